// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Reply.h"
#include "protocol/Addressing.h"

#include <QtGlobal>

// How a track-module unit is named on the bus: units 0..15 are the modules at those addresses,
// 16..31 the second units of KX60 modules. The one place that builds and reads these values.
namespace TrackAddress {

constexpr int kUnits = Addressing::kTrackUnits;

// The address value of a unit's frames: 32 + the module address.
quint8 addressByte(int unit);
// The operation value of a unit's frames: 16 for a second unit, plus the operation.
quint8 operationByte(int unit, quint8 operation);
// The unit an address value and an operation value name; -1 when the address is no track module's.
int unitOf(quint8 addressByte, quint8 operationByte);

// A reply carrying a track module's parameter report: at least five data values, the first 0,
// the second a track-module address.
bool isParameterReport(const Reply& reply);

} // namespace TrackAddress
