// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"
#include "protocol/GxProtocol.h"
#include "protocol/TrackProtocol.h"

#include <QString>
#include <QStringList>

// The names, ranges and texts of the values a backup holds, as the protocol table states them.
class BackupParameters {
public:
    // Track parameters 1..12 are the ones a module can report, and so the ones a backup can hold.
    static constexpr int kTrackParameters = TrackProtocol::kLastReportableCode;
    static constexpr int kGxDevices = GxProtocol::kDevices;

    // Whether the value can stand in a backup: exactly the values the tabs can write.
    static bool accepts(const ValueRef& ref, int value);
    // The accepted values for a message: "0..15", or "2, 4, 8, 16, 32".
    static QString rangeText(const ValueRef& ref);

    // Its name in a file, below its set: "hfiLevel", "defaultTiming", "devices[5].timing".
    static QString key(const ValueRef& ref);
    // Its name for people: "HFI level", "Default timing", "Device 5 timing".
    static QString label(const ValueRef& ref);
    // The meaning of a value where it has one (an option's name, a delay in ms); empty when it has none.
    static QString meaning(const ValueRef& ref, int value);
    // The value with its meaning where it has one: "12 (200ms)".
    static QString valueText(const ValueRef& ref, int value);

    // "active" or "permanent", as a file names the set; "Active" or "Permanent" for people.
    static QString setKey(SettingsSet set);
    static QString setLabel(SettingsSet set);
    // A cell of a comparison or a restore plan as a person reads it: set labels, parameter labels
    // and option names in the program's language; numbers and names of modules as they are.
    static QString shown(const QString& text);
    static QStringList shown(const QStringList& cells);
};
