// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ServiceOutcome.h"

// What korvelctl's exit status tells a script.
namespace ExitCode {
constexpr int Success = 0;
constexpr int Differences = 1; // compare: the two sides differ
constexpr int Usage = 2;       // an unknown command or option, a missing or malformed argument
constexpr int Line = 3;        // no port, a port that will not open, no answer, a line fault
constexpr int BadFile = 4;     // a file that cannot be read, is not a backup, or holds a bad value

// What a backup, comparison or restore tells a script.
constexpr int of(ServiceOutcome outcome)
{
    switch (outcome) {
    case ServiceOutcome::Complete:
    case ServiceOutcome::Declined:
        return Success;
    case ServiceOutcome::Differences:
        return Differences;
    case ServiceOutcome::Refused:
        return BadFile;
    case ServiceOutcome::Incomplete:
    case ServiceOutcome::Stopped:
    case ServiceOutcome::Cancelled:
        return Line;
    }
    return Line;
}
} // namespace ExitCode
