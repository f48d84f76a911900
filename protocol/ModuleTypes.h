// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// Registry codes of the track-module types (the kxType table); -1 means no module.
namespace KxCode {
constexpr qint16 None = -1;
constexpr qint16 Unrecognised = 0;
constexpr qint16 KXR = 1;
constexpr qint16 WZLAm = 2;
constexpr qint16 KX60 = 3;
} // namespace KxCode

// What each kind of module is called and which of its settings the tool may read and write. A
// type offers exactly what the track tab's panels offer a single module of it: a KX60 has no bank 1,
// no power control and a read-only MS mode; a WZLA-m is written only; a module of an unrecognised
// type may be given anything but reports nothing the tool would trust. Both units of a KX60 are
// alike.
namespace ModuleTypes {

// The type field of an extended status reply: 0 KX-R, 1 KX60, 2 WZLA-m; the registry code for it.
qint16 fromStatusTypeField(int field);
// The type field a KX60's second unit answers with.
constexpr int kSecondUnitTypeField = 1;

// The name a backup file and korvelctl use: "KX-R", "KX60", "WZLA-m", "unknown"; empty for None.
QString fileName(int code);
std::optional<qint16> fromFileName(QStringView name);
// The name people read: "KX-R", "KX60", "WZLA-m", "Unknown".
QString displayName(int code);

// Which track parameters (by code) a type takes, as a set of bits 1 << code.
struct Capabilities {
    quint32 readable = 0;
    quint32 writable = 0;

    bool canRead(int code) const { return code > 0 && code < 32 && (readable >> code & 1u); }
    bool canWrite(int code) const { return code > 0 && code < 32 && (writable >> code & 1u); }
    bool readsAnything() const { return readable != 0; }
    bool operator==(const Capabilities&) const = default;
};
Capabilities track(int code);

// Why a type does not take a parameter, for a plan or a refusal: "a KX60 has no switch off-delay
// bank 1", "a KX60's MS mode can be read but not written"; empty when it takes it.
QString whyNotWritable(int typeCode, int parameterCode);
QString whyNotReadable(int typeCode, int parameterCode);

} // namespace ModuleTypes
