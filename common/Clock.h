// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Source of time for every wait, so tests can run a 2 s timeout in no time.
// Monotonic on purpose: a wall clock that jumps (midnight, NTP) must not cut a wait short.
class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;
    virtual time_point now() const = 0;
};

// The production clock.
class SteadyClock final : public Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};
