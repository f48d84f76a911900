// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The port number under which the tool offers its built-in virtual controller.
namespace SimulatedPort {

constexpr int kPreferred = 16;

// The highest number from 16 down that no "N=PATH" override claims; 0 when every one is taken.
int choose(const QStringList& overrides);

} // namespace SimulatedPort
