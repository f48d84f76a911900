// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"
#include "track/core/TrackParameters.h"

#include <QString>
#include <QStringView>
#include <array>

// A track-module parameter that a backup keeps: its code, its names, and the tab panel whose
// rules (parameter byte, range) it follows.
struct TrackParameter {
    int code = 0;
    const char* key = "";   // its name in a backup file
    const char* label = ""; // its name in tables and reports
    KxParam param = KxParam::HFI;
    KxChoices choices;
};

// What a backup holds per set of a module, with each value's names, range and text.
class BackupParameters {
public:
    static constexpr int kTrackParameters = 12; // codes 1..12: the parameters a module lets us read
    static constexpr int kGxDevices = 64;

    static const std::array<TrackParameter, kTrackParameters>& trackParameters();
    // nullptr for a code or name that a backup does not keep.
    static const TrackParameter* trackParameter(int code);
    static const TrackParameter* trackParameter(QStringView key);

    // Whether the value can stand in a backup: exactly the values the tabs can write.
    static bool accepts(const ValueRef& ref, int value);
    // The accepted values for a message: "0..15", or "2, 4, 8, 16, 32".
    static QString rangeText(const ValueRef& ref);

    // Its name in a file, below its set: "hfiLevel", "defaultTiming", "devices[5].timing".
    static QString key(const ValueRef& ref);
    // Its name for people: "HFI level", "Default timing", "Device 5 timing".
    static QString label(const ValueRef& ref);
    // The value with its meaning where it has one: "1 (Moderate)", "12 (200ms)".
    static QString valueText(const ValueRef& ref, int value);

    // "active" or "permanent", as a file names the set; "Active" or "Permanent" for people.
    static QString setKey(SettingsSet set);
    static QString setLabel(SettingsSet set);
};
