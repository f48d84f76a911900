// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+C and a polite kill end a long command at its next step instead of in mid-exchange; a
// second one ends the program at once, with exit status 128 + the signal (130 for Ctrl+C).
namespace Interruption {
// Catches SIGINT and SIGTERM from now on. A blocking read of the terminal is not resumed after
// them, so a prompt returns at once.
void install();
bool raised();
} // namespace Interruption
