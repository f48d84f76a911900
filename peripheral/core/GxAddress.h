// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Dispatcher.h"
#include "protocol/Addressing.h"

#include <QtGlobal>
#include <vector>

// How a GX20 unit (0..7) is named on the bus, and which units a selector item stands for.
namespace GxAddress {

constexpr int kUnits = Addressing::kGx20Units;

// The address value of a unit's frames: 64 + the unit.
quint8 addressByte(int unit);
// Units of the item code: one unit, or all eight addresses for "All".
std::vector<int> unitsFor(int code);
// How dispatch reaches GX20 units.
ModuleRoute route();

} // namespace GxAddress
