// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+C and a polite kill end a long command at its next step instead of in mid-exchange.
namespace Interruption {
// Catches SIGINT and SIGTERM from now on.
void install();
bool raised();
} // namespace Interruption
