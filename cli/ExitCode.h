// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What korvelctl's exit status tells a script.
namespace ExitCode {
constexpr int Success = 0;
constexpr int Differences = 1; // compare: the two sides differ
constexpr int Usage = 2;       // an unknown command or option, a missing or malformed argument
constexpr int Line = 3;        // no port, a port that will not open, no answer, a line fault
constexpr int BadFile = 4;     // a file that cannot be read, is not a backup, or holds a bad value
} // namespace ExitCode
