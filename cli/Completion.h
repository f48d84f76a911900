// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The words the shell offers while a korvelctl command line is typed, taken from what korvelctl
// itself knows, so that the completion script holds no list of its own: it runs
// `korvelctl --complete KIND [WORD...]` and offers what comes back, one word per line.
namespace Completion {

// KIND is one of:
//   commands                  the commands
//   options COMMAND           its options, with "--"
//   modules                   kx0..kx15, kx0.1..kx15.1, gx0..gx7
//   settings MODULE           the settings get and set reach on such a module
//   values MODULE SETTING     the names a setting's values have (moderate, slave, high, ...)
//   ports                     the numbers 1..16 and every assigned target
//   assigned                  the numbers that have an assignment
//   targets                   the adapters' stable names and the assigned targets
// Anything else gives nothing.
QStringList words(const QStringList& request);

} // namespace Completion
