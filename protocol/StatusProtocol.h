// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The status requests a scan sends to the controller and the bits of their replies. Every status
// request starts with Addressing::kControllerFrame.
namespace StatusProtocol {

// The second data value of a status request.
constexpr quint8 kProtocolVersion = 2;
constexpr quint8 kSystemParameter = 3; // classic view: one item of the system, by the third value
constexpr quint8 kControllerType = 10;
constexpr quint8 kModuleStatus = 11; // extended view: one unit, by its status address

// Items of the classic view's request; the reply repeats the item in the high nibble of its first
// bitmap value.
constexpr quint8 kAllParameters = 127; // the system state and the fault bitmap in one reply
constexpr quint8 kDipSwitches = 0;
constexpr quint8 kTrackPresence = 2;
constexpr quint8 kTrackFaults = 3;
constexpr quint8 kTrackTypes = 4;
constexpr quint8 kPeripheralPresence = 6;

// A status address names a track module by Addressing::kTrackBase + a and the second unit of the
// KX60 at a by a alone; GX20 and YQ units by their family's base.

// The system state in a reply header.
constexpr quint8 kHoldBit = 0x10;
constexpr quint8 kFaultBit = 0x20;

// A unit's status value.
constexpr quint8 kPresentBit = 0x08;
constexpr quint8 kIdleBit = 0x10;
constexpr quint8 kFaultOrHoldBit = 0x20;
constexpr quint8 kTypeMask = 0x07;

// Controllers up to this protocol version (3.10) know only the classic view.
constexpr int kLastClassicProtocol = 3100;

} // namespace StatusProtocol
