// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How the bus names its units: the first data value of a frame says whether it is for a module or
// for the controller, the next one which module. The address bases of every family live here.
namespace Addressing {

constexpr quint8 kModuleFrame = 0;     // first data value of a module's request or report
constexpr quint8 kControllerFrame = 1; // first data value of a request to the controller itself

// Track modules: 32 + address; the second unit of a KX60 adds 16 to the operation value.
constexpr quint8 kTrackBase = 32;
constexpr int kTrackAddresses = 16;
constexpr int kTrackUnits = 32; // registry indices: 16 + a is the second unit of the KX60 at a
constexpr quint8 kSecondUnitOperation = 16;

// GX20 peripheral units: 64 + unit.
constexpr quint8 kGx20Base = 64;
constexpr int kGx20Units = 8;

// YQ modules, which answer only the status poll: 96 + address.
constexpr quint8 kYqBase = 96;
constexpr int kYqModules = 16;

// A data value carries seven bits.
constexpr int kDataValueMax = 127;

} // namespace Addressing
