// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/Scenario.h"

#include <QLatin1StringView>
#include <array>

// The names a scenario file uses, shared by its reader and its writer.
namespace ScenarioFormat {

// Track-module parameter names, indexed by parameter code (entry 0 unused).
inline constexpr std::array<const char*, 16> kTrackParameters{"",
                                                              "hfi",
                                                              "alarmOffDelay",
                                                              "alarmOnDelay",
                                                              "switchOffDelayBank0",
                                                              "switchOffDelayBank1",
                                                              "switchOnDelayBank0",
                                                              "switchOnDelayBank1",
                                                              "dcShift",
                                                              "pwmMultiplier",
                                                              "ocdMode",
                                                              "msMode",
                                                              "powerControl",
                                                              "loopCurrentA",
                                                              "loopCurrentB",
                                                              "address"};

// Type names of the track-module type field 0..2; other fields are written as numbers.
inline constexpr std::array<const char*, 3> kTrackTypes{"KX-R", "KX60", "WZLA-m"};

// The largest version the two 7-bit fields can carry.
constexpr int kMaxVersion = 15857;

// A version as the two 7-bit values b1 = thousands x 8 + hundreds, b2 = tens x 8 + units, where
// thousands and tens may reach 15 and hundreds and units 7; {-1, -1} when v cannot be sent.
// Filling the higher fields first finds a split whenever one exists.
constexpr std::array<int, 2> versionBytes(int v)
{
    if (v < 0 || v > kMaxVersion)
        return {-1, -1};
    const int thousands = v / 1000 < 15 ? v / 1000 : 15;
    const int rest = v - thousands * 1000;
    const int hundreds = rest / 100 < 7 ? rest / 100 : 7;
    const int tens = (rest - hundreds * 100) / 10;
    const int units = rest % 10;
    if (tens > 15 || units > 7)
        return {-1, -1};
    return {thousands * 8 + hundreds, tens * 8 + units};
}

constexpr bool versionEncodable(int v)
{
    return versionBytes(v)[0] >= 0;
}

} // namespace ScenarioFormat
