// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ModuleId.h"
#include "track/core/TrackParameters.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// One value that get and set reach, by the name a backup file gives it: a track-module parameter
// ("hfiLevel", "alarmOnDelay", ...) or a GX20 value ("defaultTiming", "device17.timing",
// "device17.power").
struct Setting {
    enum class Kind { Track, DefaultTiming, DeviceTiming, DevicePower };

    Kind kind = Kind::Track;
    KxParam param = KxParam::HFI; // track parameters
    KxChoices choices;            // track parameters: which of a panel's codes
    int device = 0;               // GX20 device timing and power: 0..63

    // Also takes the backup file's "devices[17].timing" for a device value.
    static std::optional<Setting> parse(QStringView name, ModuleId::Family family);
    // The names a family knows, for a message; devices as "device0.timing .. device63.timing".
    static QStringList names(ModuleId::Family family);

    QString name() const;
    // The track parameter code 1..15, without the Permanent flag.
    quint8 code() const;

    bool accepts(int value) const;
    // "0..15", or "2, 4, 8, 16, 32".
    QString rangeText() const;
    // A whole number, or the command-line name of one of the parameter's options; empty when neither.
    std::optional<int> parseValue(QStringView text) const;
    // What a value stands for (an option's name, a delay, a power level); empty for a plain number.
    QString meaning(int value) const;
};
