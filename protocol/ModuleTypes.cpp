// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ModuleTypes.h"

#include "protocol/TrackProtocol.h"

#include <initializer_list>

namespace ModuleTypes {

namespace {

using namespace TrackProtocol;

// Builds a mask with bit c set for each code. For example, bits({4, 6}) is 16 | 64 = 0x50. Codes
// must stay below 32 for the shift and for Capabilities, which the parameter codes 1..15 do.
constexpr quint32 bits(std::initializer_list<int> codes)
{
    quint32 b = 0;
    for (int c : codes)
        b |= 1u << c;
    return b;
}

// The bank-0 switch delays, which every panel set offers.
constexpr quint32 kSwitchBank0 = bits({SwitchOffDelayBank0, SwitchOnDelayBank0});
constexpr quint32 kSwitchBank1 = bits({SwitchOffDelayBank1, SwitchOnDelayBank1});
// The panels shared by KX60 and KX-R.
constexpr quint32 kCommon = bits({HfiLevel, AlarmOffDelay, AlarmOnDelay, DcShift, PwmMultiplier, OcdMode});
// Adds the bank-1 delays, MS mode and power control; only the KX-R sets use these bits.
constexpr quint32 kKxROnly = kSwitchBank1 | bits({MsMode, PowerControl});
// Repeats the bank-1 delays, because the WZLA-m set is built without kKxROnly.
constexpr quint32 kWzlaOnly = kSwitchBank1 | bits({LoopCurrentA, LoopCurrentB, Address});
// The bank-1 bits appear in two parts, but OR-ing them again changes nothing.
constexpr quint32 kEverything = kSwitchBank0 | kCommon | kKxROnly | kWzlaOnly;

// A KX60 shows its MS mode and answers for it, but takes it only from the system, never as a Set.
constexpr Capabilities kKxR{kSwitchBank0 | kCommon | kKxROnly, kSwitchBank0 | kCommon | kKxROnly};
// MsMode is in the readable mask but not the writable one, so canRead(MsMode) is true and
// canWrite(MsMode) is false. whyNotWritable then gives the "can be read but not written" message
// for it.
constexpr Capabilities kKx60{kSwitchBank0 | kCommon | bits({MsMode}), kSwitchBank0 | kCommon};
// The readable mask is empty, so whyNotReadable answers "reports none of its settings" for every
// parameter.
constexpr Capabilities kWzlaM{0, kSwitchBank0 | kWzlaOnly};
// A module of unrecognised type may be written any parameter, but none can be read.
constexpr Capabilities kUnrecognised{0, kEverything};

QString article(int code)
{
    // "a KX60", "a KX-R", "a WZLA-m", "a module of unknown type"
    return code == KxCode::Unrecognised ? QStringLiteral("a module of unknown type")
                                        : QStringLiteral("a ") + displayName(code);
}

} // namespace

// A field of 3 or more gives Unrecognised, never None.
qint16 fromStatusTypeField(int field)
{
    switch (field) {
    case 0:
        return KxCode::KXR;
    case kSecondUnitTypeField:
        return KxCode::KX60;
    case 2:
        return KxCode::WZLAm;
    default:
        return KxCode::Unrecognised;
    }
}

QString fileName(int code)
{
    // None and any unlisted code reach the default and give an empty string.
    switch (code) {
    case KxCode::KXR:
        return QStringLiteral("KX-R");
    case KxCode::KX60:
        return QStringLiteral("KX60");
    case KxCode::WZLAm:
        return QStringLiteral("WZLA-m");
    case KxCode::Unrecognised:
        return QStringLiteral("unknown");
    default:
        return {};
    }
}

std::optional<qint16> fromFileName(QStringView name)
{
    // Matches exactly and case-sensitively against fileName(), so "kx-r" gives nullopt. None is
    // not in the list, so no name maps back to it.
    for (qint16 code : {KxCode::Unrecognised, KxCode::KXR, KxCode::WZLAm, KxCode::KX60}) {
        if (name == fileName(code))
            return code;
    }
    return std::nullopt;
}

QString displayName(int code)
{
    // None and Unrecognised both read as "Unknown", although their file names differ.
    return code == KxCode::Unrecognised || code == KxCode::None ? QStringLiteral("Unknown") : fileName(code);
}

Capabilities track(int code)
{
    // None and any unlisted code get default Capabilities with both masks zero, so canRead and
    // canWrite are false for every parameter.
    switch (code) {
    case KxCode::KXR:
        return kKxR;
    case KxCode::KX60:
        return kKx60;
    case KxCode::WZLAm:
        return kWzlaM;
    case KxCode::Unrecognised:
        return kUnrecognised;
    default:
        return {};
    }
}

QString whyNotWritable(int typeCode, int parameterCode)
{
    const Capabilities caps = track(typeCode);
    const ParameterInfo* p = parameter(parameterCode);
    // An unknown parameter code gives an empty string, just as a writable parameter does.
    if (!p || caps.canWrite(parameterCode))
        return {};
    // This check comes before the None check. It catches a parameter the type reads but may not be
    // given, such as a KX60's MS mode. None reads nothing, so it falls through to the next check.
    if (caps.canRead(parameterCode))
        return QStringLiteral("%1's %2 can be read but not written")
            .arg(article(typeCode), QLatin1String(p->logName));
    if (typeCode == KxCode::None)
        return QStringLiteral("no module is there");
    return QStringLiteral("%1 has no %2").arg(article(typeCode), QLatin1String(p->logName));
}

QString whyNotReadable(int typeCode, int parameterCode)
{
    const Capabilities caps = track(typeCode);
    const ParameterInfo* p = parameter(parameterCode);
    if (!p || caps.canRead(parameterCode))
        return {};
    if (typeCode == KxCode::None)
        return QStringLiteral("no module is there");
    // This is reached for a WZLA-m and a module of unrecognised type, since both have empty
    // readable masks. For example, whyNotReadable(WZLAm, HfiLevel) gives "a WZLA-m reports none of
    // its settings".
    if (!caps.readsAnything())
        return QStringLiteral("%1 reports none of its settings").arg(article(typeCode));
    // This is only reached by a type that reads something. Codes 13..15 are never reported, so a
    // KX-R asked for its address gets this message rather than "has no".
    if (parameterCode > kLastReportableCode)
        return QStringLiteral("a module is given its %1 but never reports it").arg(QLatin1String(p->logName));
    return QStringLiteral("%1 has no %2").arg(article(typeCode), QLatin1String(p->logName));
}

} // namespace ModuleTypes
