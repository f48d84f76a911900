// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Addressing.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A unit's state as the scan learnt it, in the words of neither view: the classic "OK" and the
// extended "Active" are both Active, "Not found" and "Not Found" both Absent.
enum class UnitState : std::int8_t { NotKnown, Absent, Active, Idle, Fault, Hold, Error };

// How a scan ended.
enum class ScanEnd {
    Complete,  // every request got its answer, or was asked twice
    Silent,    // two requests in a row got no valid reply: the controller is off or unplugged
    NoVersion, // the controller did not tell its protocol version, so no view could be chosen
    Stopped,   // the port closed or the job stopped it
};

// What the last scan found, as numbers rather than texts: the controller's type and versions and
// every module's version. -1 where nothing answered (or the classic view, which has no versions).
struct ScanNumbers {
    static constexpr int kTrackUnits = Addressing::kTrackUnits; // 16..31: second units of KX60 modules
    static constexpr int kPeripherals = Addressing::kGx20Units;
    static constexpr int kYqModules = Addressing::kYqModules;

    int controllerType = -1;
    int protocolVersion = -1;
    int systemVersion = -1;
    int systemStatus = -1; // the hold and fault bits of the first reply's header
    ScanEnd end = ScanEnd::Stopped;
    // A registered module's version; 0 is a module that gave none.
    std::array<int, kTrackUnits> trackVersion = filled<kTrackUnits>();
    std::array<int, kPeripherals> gxVersion = filled<kPeripherals>();
    // YQ modules are never registered: a version of 0 or more is a YQ module that answered present.
    std::array<int, kYqModules> yqVersion = filled<kYqModules>();

    // Whether the scan learnt what is at a place (a module or nothing); false where no answer came.
    // Second units count only where the first unit answered as a KX60.
    bool classic = false;
    std::array<bool, kTrackUnits> trackKnown{};
    std::array<bool, kPeripherals> gxKnown{};
    std::array<bool, kYqModules> yqKnown{};
    std::array<UnitState, kTrackUnits> trackState{};
    std::array<UnitState, kPeripherals> gxState{};
    std::array<UnitState, kYqModules> yqState{};

private:
    template <std::size_t N> static std::array<int, N> filled()
    {
        std::array<int, N> a;
        a.fill(-1);
        return a;
    }
};
