// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ModuleKey.h"

// A module's two sets of settings: the ones in use and the stored ones it starts with.
enum class SettingsSet { Active, Permanent };

// The values of a GX20 unit's set: its default timing, and timing and power level per device.
enum class GxField { DefaultTiming, Timing, Power };

// One value a backup holds: a module, a set, and a track parameter or a GX20 field.
struct ValueRef {
    ModuleKey module;
    SettingsSet set = SettingsSet::Permanent;
    int code = 0;                           // track modules: parameter code 1..12
    GxField field = GxField::DefaultTiming; // GX20 units
    int device = 0;                         // GX20 timing and power: device 0..63

    static constexpr ValueRef track(ModuleKey module, SettingsSet set, int code)
    {
        return {module, set, code, GxField::DefaultTiming, 0};
    }
    static constexpr ValueRef gx20(ModuleKey module, SettingsSet set, GxField field, int device = 0)
    {
        return {module, set, 0, field, field == GxField::DefaultTiming ? 0 : device};
    }

    constexpr bool permanent() const { return set == SettingsSet::Permanent; }

    bool operator==(const ValueRef&) const = default;
};
