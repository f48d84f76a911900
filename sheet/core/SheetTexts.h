// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The texts a sheet shows for values, versions and times, in the chosen language. Files and
// records keep the raw numbers; these are for people only.
namespace SheetTexts {

// A value as the tabs show it: a track setting with its meaning where it has one ("1 (Moderate)",
// "16"); a GX20 timing and power level as the GX20 report reads them ("200ms", "Default", "High").
QString value(const ValueRef& ref, int value);
// What the tab's report shows for a GX20 timing: "200ms", or "Default" for 0.
QString timing(int sixtieths);
// A version as the status views show it ("1.03 A", "Unknown" for 0); "not known" when none was read.
QString version(std::optional<int> version);
// A moment as a person reads it: "2025-03-14 09:30" in English, the language's short form otherwise.
QString moment(const QDateTime& time);
// "not known": a value or a place the reading got no answer for.
QString notKnown();
// The setting's name as a person reads it: "HFI level", "Device 5 timing".
QString setting(const ValueRef& ref);
// "Active", "Permanent".
QString set(SettingsSet set);

} // namespace SheetTexts
