// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/GxProtocol.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// The commands that change a GX20 unit's settings, as the dispatcher takes them.
namespace GxSettings {

constexpr int kTimeMax = GxProtocol::kTimeMax; // sixtieths of a second
constexpr int kDeviceMax = GxProtocol::kDeviceMax;
constexpr int kPowerMax = GxProtocol::kPowerMax;

inline const QString EraseWarning = QString::fromUtf8(
    QT_TRANSLATE_NOOP("Msg", "Warning! This will permanently erase all settings of all selected GX20-units"));

// Count of command bytes and the bytes themselves, after the unit's addressing bytes.
struct Command {
    quint8 count = 0;
    quint8 operation = 0;
    quint8 parameter = 0;
    quint8 value = 0;
    bool operator==(const Command&) const = default;
};

// Values must already lie in their ranges (see NumberField::clamp).
Command defaultTime(bool permanent, int time);
Command deviceTime(bool permanent, int device, int time);
Command devicePower(bool permanent, int device, int power);
// Erasing is the same command whatever "Permanent" says.
Command eraseAll();

} // namespace GxSettings
