// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class QEventLoop;

// Ctrl+C and a polite kill end a long command at its next step instead of in mid-exchange; a
// second one ends the program at once, with exit status 128 + the signal (130 for Ctrl+C).
namespace Interruption {
// Catches SIGINT and SIGTERM from now on. A blocking read of the terminal is not resumed after
// them, so a prompt returns at once.
void install();
bool raised();
// Runs the loop until Ctrl+C or kill, or for `seconds` when given (the loop may also quit itself).
void runLoop(QEventLoop& loop, std::optional<int> seconds);
} // namespace Interruption
