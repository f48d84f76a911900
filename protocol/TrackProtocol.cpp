// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/TrackProtocol.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>

namespace TrackProtocol {

namespace {

// The multipliers are taken by their number alone.
constexpr Option kPwm[] = {{2, "", ""}, {4, "", ""}, {8, "", ""}, {16, "", ""}, {32, "", ""}};
// Each option value lies in its row's lo..hi. The name is marked for translation under
// "TrackProtocol", while the token is the fixed lower-case word the command line takes.
constexpr Option kOcd[] = {{0, QT_TRANSLATE_NOOP("TrackProtocol", "Fast"), "fast"},
                           {1, QT_TRANSLATE_NOOP("TrackProtocol", "Moderate"), "moderate"},
                           {2, QT_TRANSLATE_NOOP("TrackProtocol", "Slow"), "slow"}};
constexpr Option kMs[] = {{0, QT_TRANSLATE_NOOP("TrackProtocol", "Auto"), "auto"},
                          {1, QT_TRANSLATE_NOOP("TrackProtocol", "Master"), "master"},
                          {2, QT_TRANSLATE_NOOP("TrackProtocol", "Slave"), "slave"}};
constexpr Option kPowerControl[] = {{0, QT_TRANSLATE_NOOP("TrackProtocol", "Single"), "single"},
                                    {1, QT_TRANSLATE_NOOP("TrackProtocol", "Double"), "double"}};

// One row per parameter, kept on one line each so the table reads as one.
// clang-format off
const std::array<ParameterInfo, kLastCode> kParameters{{
    {HfiLevel, "hfiLevel", QT_TRANSLATE_NOOP("TrackProtocol", "HFI level"), QT_TRANSLATE_NOOP("FrameMeaning", "HFI level"), 0, 15, {}},
    {AlarmOffDelay, "alarmOffDelay", QT_TRANSLATE_NOOP("TrackProtocol", "Alarm off-delay"), QT_TRANSLATE_NOOP("FrameMeaning", "alarm off-delay"), 0, 127, {}},
    {AlarmOnDelay, "alarmOnDelay", QT_TRANSLATE_NOOP("TrackProtocol", "Alarm on-delay"), QT_TRANSLATE_NOOP("FrameMeaning", "alarm on-delay"), 0, 127, {}},
    {SwitchOffDelayBank0, "switchOffDelayBank0", QT_TRANSLATE_NOOP("TrackProtocol", "Switch off-delay bank 0"), QT_TRANSLATE_NOOP("FrameMeaning", "switch off-delay bank 0"), 0, 7, {}},
    {SwitchOffDelayBank1, "switchOffDelayBank1", QT_TRANSLATE_NOOP("TrackProtocol", "Switch off-delay bank 1"), QT_TRANSLATE_NOOP("FrameMeaning", "switch off-delay bank 1"), 0, 7, {}},
    {SwitchOnDelayBank0, "switchOnDelayBank0", QT_TRANSLATE_NOOP("TrackProtocol", "Switch on-delay bank 0"), QT_TRANSLATE_NOOP("FrameMeaning", "switch on-delay bank 0"), 0, 7, {}},
    {SwitchOnDelayBank1, "switchOnDelayBank1", QT_TRANSLATE_NOOP("TrackProtocol", "Switch on-delay bank 1"), QT_TRANSLATE_NOOP("FrameMeaning", "switch on-delay bank 1"), 0, 7, {}},
    {DcShift, "dcShift", QT_TRANSLATE_NOOP("TrackProtocol", "DC shift"), QT_TRANSLATE_NOOP("FrameMeaning", "DC shift"), 0, 7, {}},
    {PwmMultiplier, "pwmMultiplier", QT_TRANSLATE_NOOP("TrackProtocol", "PWM multiplier"), QT_TRANSLATE_NOOP("FrameMeaning", "PWM multiplier"), 2, 32, kPwm},
    {OcdMode, "ocdMode", QT_TRANSLATE_NOOP("TrackProtocol", "OCD mode"), QT_TRANSLATE_NOOP("FrameMeaning", "OCD mode"), 0, 2, kOcd},
    {MsMode, "msMode", QT_TRANSLATE_NOOP("TrackProtocol", "MS mode"), QT_TRANSLATE_NOOP("FrameMeaning", "MS mode"), 0, 2, kMs},
    {PowerControl, "powerControl", QT_TRANSLATE_NOOP("TrackProtocol", "Power control"), QT_TRANSLATE_NOOP("FrameMeaning", "power control"), 0, 1, kPowerControl},
    {LoopCurrentA, "loopCurrentA", QT_TRANSLATE_NOOP("TrackProtocol", "Loop current A"), QT_TRANSLATE_NOOP("FrameMeaning", "loop current A"), 20, 70, {}},
    {LoopCurrentB, "loopCurrentB", QT_TRANSLATE_NOOP("TrackProtocol", "Loop current B"), QT_TRANSLATE_NOOP("FrameMeaning", "loop current B"), 20, 70, {}},
    {Address, "address", QT_TRANSLATE_NOOP("TrackProtocol", "Address"), QT_TRANSLATE_NOOP("FrameMeaning", "address"), 0, 15, {}},
}};
// clang-format on

} // namespace

std::span<const ParameterInfo> parameters()
{
    // The array converts to a span over all kLastCode rows. Row i holds code i + 1.
    return kParameters;
}

const ParameterInfo* parameter(int code)
{
    // Rows are indexed by code - 1, which relies on the table listing codes 1..15 in order. For
    // example, parameter(4) is row 3, SwitchOffDelayBank0.
    return code >= kFirstCode && code <= kLastCode ? &kParameters[std::size_t(code - 1)] : nullptr;
}

const ParameterInfo* parameter(QStringView key)
{
    // This is a linear, case-sensitive match on the key: "hfiLevel" finds row 0, while "hfilevel"
    // finds nothing.
    const auto it = std::find_if(kParameters.begin(), kParameters.end(),
                                 [&](const ParameterInfo& p) { return key == QLatin1String(p.key); });
    return it == kParameters.end() ? nullptr : &*it;
}

bool accepts(int code, int value)
{
    const ParameterInfo* p = parameter(code);
    if (!p)
        return false;
    // A range parameter accepts lo..hi inclusive. For example, accepts(HfiLevel, 15) is true and
    // accepts(HfiLevel, 16) is false.
    if (p->options.empty())
        return value >= p->lo && value <= p->hi;
    // An option parameter ignores lo..hi and needs an exact option. For example,
    // accepts(PwmMultiplier, 3) is false even though 3 lies within 2..32.
    return std::any_of(p->options.begin(), p->options.end(),
                       [value](const Option& o) { return o.value == value; });
}

QString optionName(int code, int value)
{
    const ParameterInfo* p = parameter(code);
    if (!p)
        return {};
    // The PWM options have empty names, so optionName(PwmMultiplier, 8) gives an empty string,
    // just like a value that matches no option.
    for (const Option& o : p->options) {
        if (o.value == value)
            return QLatin1String(o.name);
    }
    return {};
}

std::optional<int> optionValue(int code, QStringView name)
{
    const ParameterInfo* p = parameter(code);
    if (!p)
        return std::nullopt;
    for (const Option& o : p->options) {
        // Options with an empty token are skipped, so a PWM multiplier is never found by name. For
        // OcdMode, "MODERATE" gives 1.
        if (*o.token && name.compare(QLatin1String(o.token), Qt::CaseInsensitive) == 0)
            return o.value;
    }
    return std::nullopt;
}

QString rangeText(int code)
{
    const ParameterInfo* p = parameter(code);
    if (!p)
        return {};
    // A range parameter prints as lo..hi; for example, the alarm delays give "0..127".
    if (p->options.empty())
        return QStringLiteral("%1..%2").arg(p->lo).arg(p->hi);
    QStringList values;
    for (const Option& o : p->options)
        values << QString::number(o.value);
    // Options that cover every value from lo to hi collapse to a range. OCD's 0, 1 and 2 give
    // "0..2". PWM has five options against 32 - 2 + 1 = 31 values, so they are listed as "2, 4, 8,
    // 16, 32".
    if (values.size() == p->hi - p->lo + 1)
        return QStringLiteral("%1..%2").arg(p->lo).arg(p->hi);
    return values.join(QStringLiteral(", "));
}

QString optionCaption(int code, int value)
{
    // PWM options have no name, so their caption comes back empty.
    return shown(optionName(code, value));
}

QString shown(const QString& text)
{
    // Only names marked under "TrackProtocol" find a translation here: the labels and option
    // names. The log names, marked under "FrameMeaning", come back unchanged.
    return text.isEmpty() ? text : QCoreApplication::translate("TrackProtocol", text.toUtf8().constData());
}

} // namespace TrackProtocol
