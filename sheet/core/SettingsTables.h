// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"
#include "sheet/core/SheetDocument.h"

#include <QCoreApplication>

// The settings of a snapshot's modules as tables with the active and permanent sets side by side:
// a track module's settings by name, both units of a KX60 in one table, and a GX20 unit's default
// timing and its 64 devices' timing and power, in two halves that share a page.
class SettingsTables {
    Q_DECLARE_TR_FUNCTIONS(SettingsTables)

public:
    // The mark of a setting whose two sets differ.
    static QString differenceMark();

    // The track module at an address, with every unit of it that holds settings; an empty table
    // (no rows) when none does.
    static SheetTable track(const SystemSnapshot& snapshot, int address);
    static SheetTable gx20(const SystemSnapshot& snapshot, const SystemSnapshot::Gx20Module& unit);

    // A value as the sheet shows it: a value with its meaning, or "not known" (also for one
    // reported out of range, which the backup does not keep as a value).
    static SheetCell cell(const SystemSnapshot& snapshot, const ValueRef& ref);
    // Whether both sets hold the setting and hold it differently.
    static bool differ(const SystemSnapshot& snapshot, const ValueRef& active);
};
