// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells when the controller has gone silent: two requests in a row without a valid reply. One lost
// reply is a flaky line and costs one answer; a second in a row means the controller is off or
// unplugged, and asking on would only make the user wait out and dismiss a box per request.
class SilenceWatch {
public:
    static constexpr int kLostInARow = 2;

    // Notes whether an exchange got its reply, and hands that back.
    bool record(bool answered)
    {
        m_lost = answered ? 0 : m_lost + 1;
        return answered;
    }
    bool silent() const { return m_lost >= kLostInARow; }

private:
    int m_lost = 0;
};
