// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Setting.h"

#include "peripheral/core/GxFormat.h"
#include "protocol/Addressing.h"
#include "protocol/GxProtocol.h"
#include "protocol/TrackProtocol.h"

#include <QRegularExpression>

namespace {

// Upper bound of a data value, used by meaning() before a value is narrowed to quint8.
constexpr int kDataValueMax = Addressing::kDataValueMax;

// The tab panel and choices that send a parameter code.
Setting trackSetting(int code)
{
    using namespace TrackProtocol;
    Setting s;
    // Several codes share one panel, and choices records which one: SwitchOnDelayBank1 gives SW
    // with switchOn and bank1 both true, SwitchOffDelayBank0 gives SW with both false.
    switch (code) {
    case HfiLevel:
        s.param = KxParam::HFI;
        break;
    case AlarmOffDelay:
    case AlarmOnDelay:
        s.param = KxParam::AL;
        s.choices.alarmOn = code == AlarmOnDelay;
        break;
    case SwitchOffDelayBank0:
    case SwitchOffDelayBank1:
    case SwitchOnDelayBank0:
    case SwitchOnDelayBank1:
        s.param = KxParam::SW;
        s.choices.switchOn = code == SwitchOnDelayBank0 || code == SwitchOnDelayBank1;
        s.choices.bank1 = code == SwitchOffDelayBank1 || code == SwitchOnDelayBank1;
        break;
    case DcShift:
        s.param = KxParam::DCShift;
        break;
    case PwmMultiplier:
        s.param = KxParam::PWMM;
        break;
    case OcdMode:
        s.param = KxParam::OCD;
        break;
    case MsMode:
        s.param = KxParam::MS;
        break;
    case PowerControl:
        s.param = KxParam::PC;
        break;
    case LoopCurrentA:
    case LoopCurrentB:
        s.param = KxParam::LC;
        s.choices.loopB = code == LoopCurrentB;
        break;
    // Any code not listed above lands on AD.
    default:
        s.param = KxParam::AD;
        break;
    }
    return s;
}

std::optional<int> wholeNumber(QStringView text)
{
    // One to three ASCII digits only: a sign, a space or a fourth digit fails, so the result lies
    // in 0..999 and the range is left to accepts().
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text.toString()).hasMatch())
        return std::nullopt;
    return text.toInt();
}

} // namespace

std::optional<Setting> Setting::parse(QStringView name, ModuleId::Family family)
{
    if (family == ModuleId::Family::Track) {
        // A track name counts only if TrackProtocol's table knows it; its code then picks the
        // panel and choices.
        if (const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(name))
            return trackSetting(p->code);
        return std::nullopt;
    }
    if (name == u"defaultTiming")
        return Setting{Kind::DefaultTiming, KxParam::HFI, {}, 0};
    // Both "device17.timing" and "devices[17].power" match, with one or two digits; the device
    // number comes from whichever capture is not empty.
    static const QRegularExpression device(
        QStringLiteral("^(?:device([0-9]{1,2})|devices\\[([0-9]{1,2})\\])\\.(timing|power)$"));
    const QRegularExpressionMatch m = device.match(name.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const int d = (m.capturedView(1).isEmpty() ? m.capturedView(2) : m.capturedView(1)).toInt();
    // Two digits allow up to 99, so the upper limit is checked here against kDeviceMax.
    if (d > GxProtocol::kDeviceMax)
        return std::nullopt;
    const Kind kind = m.capturedView(3) == u"timing" ? Kind::DeviceTiming : Kind::DevicePower;
    // For GX20 kinds param and choices are left at their defaults; code() reads them only for
    // Kind::Track.
    return Setting{kind, KxParam::HFI, {}, d};
}

QStringList Setting::names(ModuleId::Family family)
{
    if (family == ModuleId::Family::Gx20) {
        return {QStringLiteral("defaultTiming"), QStringLiteral("device0.timing .. device63.timing"),
                QStringLiteral("device0.power .. device63.power")};
    }
    QStringList out;
    for (const TrackProtocol::ParameterInfo& p : TrackProtocol::parameters())
        out.append(QLatin1String(p.key));
    return out;
}

quint8 Setting::code() const
{
    // GX20 kinds have no track code and give 0.
    return kind == Kind::Track ? TrackParameters::code(param, choices) : 0;
}

QString Setting::name() const
{
    switch (kind) {
    case Kind::Track:
        // The name is found again from the code, so a param and choices that map to no listed code
        // give an empty name.
        if (const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(code()))
            return QLatin1String(p->key);
        return QString();
    case Kind::DefaultTiming:
        return QStringLiteral("defaultTiming");
    case Kind::DeviceTiming:
        return QStringLiteral("device%1.timing").arg(device);
    case Kind::DevicePower:
        return QStringLiteral("device%1.power").arg(device);
    }
    return QString();
}

bool Setting::accepts(int value) const
{
    switch (kind) {
    case Kind::Track:
        return TrackProtocol::accepts(code(), value);
    case Kind::DefaultTiming:
    case Kind::DeviceTiming:
        return value >= 0 && value <= GxProtocol::kTimeMax;
    case Kind::DevicePower:
        return value >= 0 && value <= GxProtocol::kPowerMax;
    }
    return false;
}

QString Setting::rangeText() const
{
    switch (kind) {
    case Kind::Track:
        return TrackProtocol::rangeText(code());
    case Kind::DefaultTiming:
    case Kind::DeviceTiming:
        return QStringLiteral("0..%1").arg(GxProtocol::kTimeMax);
    case Kind::DevicePower:
        return QStringLiteral("0..%1").arg(GxProtocol::kPowerMax);
    }
    return QString();
}

std::optional<int> Setting::parseValue(QStringView text) const
{
    // Digits are tried first, so "3" is taken as the number even where an option is also named;
    // the range is not checked here.
    if (const auto n = wholeNumber(text))
        return n;
    if (kind == Kind::DevicePower) {
        const int level = GxProtocol::powerValue(text.toString());
        // powerValue answers below zero when the text names no power level.
        return level >= 0 ? std::optional<int>(level) : std::nullopt;
    }
    if (kind == Kind::Track)
        return TrackProtocol::optionValue(code(), text);
    return std::nullopt;
}

QString Setting::meaning(int value) const
{
    // Values out of range return empty before the quint8 casts below, which would otherwise wrap:
    // 300 would be read as 44.
    if (value < 0 || value > kDataValueMax)
        return QString();
    switch (kind) {
    case Kind::Track:
        return TrackProtocol::optionName(code(), value);
    case Kind::DefaultTiming:
    case Kind::DeviceTiming:
        // The timing text is trimmed so no padding reaches the caller.
        return GxFormat::timingText(quint8(value)).trimmed();
    case Kind::DevicePower:
        return GxFormat::powerText(quint8(value));
    }
    return QString();
}
