// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Clock;
class SerialPort;

// Tries a target before the user keeps it: opens it, exchanges one empty frame with the
// controller and closes it again. Nothing is shown; the outcome is a value with its text.
class PortTest {
public:
    enum class Outcome { Answered, Silent, WillNotOpen };
    struct Result {
        Outcome outcome = Outcome::WillNotOpen;
        QString text;
    };

    PortTest(SerialPort& port, const Clock& clock) : m_port(port), m_clock(clock) {}
    Result run(const QString& target);

private:
    SerialPort& m_port;
    const Clock& m_clock;
};
