// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Addressing.h"

#include <array>
#include <cstddef>

// What the last scan found, as numbers rather than texts: the controller's type and versions and
// every module's version. -1 where nothing answered (or the classic view, which has no versions).
struct ScanNumbers {
    static constexpr int kTrackUnits = Addressing::kTrackUnits; // 16..31: second units of KX60 modules
    static constexpr int kPeripherals = Addressing::kGx20Units;
    static constexpr int kYqModules = Addressing::kYqModules;

    int controllerType = -1;
    int protocolVersion = -1;
    int systemVersion = -1;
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

private:
    template <std::size_t N> static std::array<int, N> filled()
    {
        std::array<int, N> a;
        a.fill(-1);
        return a;
    }
};
