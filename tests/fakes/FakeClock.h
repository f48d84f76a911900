// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"

// A clock that moves only when told (or when the fake port waits on it).
class FakeClock final : public Clock {
public:
    time_point now() const override { return m_now; }
    void advance(duration d) { m_now += d; }

private:
    time_point m_now{std::chrono::hours(1000)};
};
