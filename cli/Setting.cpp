#include "cli/Setting.h"

#include "peripheral/core/GxFormat.h"
#include "peripheral/core/GxSettings.h"

#include <QRegularExpression>
#include <array>

namespace {

constexpr int kDataValueMax = 127;

struct TrackName {
    const char* name;
    KxParam param;
    KxChoices choices;
};

KxChoices choice(bool alarmOn, bool switchOn, bool bank1, bool loopB)
{
    KxChoices c;
    c.alarmOn = alarmOn;
    c.switchOn = switchOn;
    c.bank1 = bank1;
    c.loopB = loopB;
    return c;
}

// In the order of their parameter codes, 1..15.
const std::array<TrackName, 15> kTrackNames{{
    {"hfiLevel", KxParam::HFI, {}},
    {"alarmOffDelay", KxParam::AL, {}},
    {"alarmOnDelay", KxParam::AL, choice(true, false, false, false)},
    {"switchOffDelayBank0", KxParam::SW, {}},
    {"switchOffDelayBank1", KxParam::SW, choice(false, false, true, false)},
    {"switchOnDelayBank0", KxParam::SW, choice(false, true, false, false)},
    {"switchOnDelayBank1", KxParam::SW, choice(false, true, true, false)},
    {"dcShift", KxParam::DCShift, {}},
    {"pwmMultiplier", KxParam::PWMM, {}},
    {"ocdMode", KxParam::OCD, {}},
    {"msMode", KxParam::MS, {}},
    {"powerControl", KxParam::PC, {}},
    {"loopCurrentA", KxParam::LC, {}},
    {"loopCurrentB", KxParam::LC, choice(false, false, false, true)},
    {"address", KxParam::AD, {}},
}};

// The captions of the track tab's option buttons, by value.
QStringList optionNames(KxParam param)
{
    switch (param) {
    case KxParam::OCD:
        return {QStringLiteral("Fast"), QStringLiteral("Moderate"), QStringLiteral("Slow")};
    case KxParam::MS:
        return {QStringLiteral("Auto"), QStringLiteral("Master"), QStringLiteral("Slave")};
    case KxParam::PC:
        return {QStringLiteral("Single"), QStringLiteral("Double")};
    default:
        return {};
    }
}

const QStringList kPowerNames{QStringLiteral("Normal"), QStringLiteral("Low"), QStringLiteral("High"),
                              QStringLiteral("Unlimited")};

std::optional<int> wholeNumber(QStringView text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text.toString()).hasMatch())
        return std::nullopt;
    return text.toInt();
}

} // namespace

std::optional<Setting> Setting::parse(QStringView name, ModuleId::Family family)
{
    if (family == ModuleId::Family::Track) {
        for (const TrackName& t : kTrackNames) {
            if (name == QLatin1String(t.name))
                return Setting{Kind::Track, t.param, t.choices, 0};
        }
        return std::nullopt;
    }
    if (name == u"defaultTiming")
        return Setting{Kind::DefaultTiming, KxParam::HFI, {}, 0};
    static const QRegularExpression device(
        QStringLiteral("^(?:device([0-9]{1,2})|devices\\[([0-9]{1,2})\\])\\.(timing|power)$"));
    const QRegularExpressionMatch m = device.match(name.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const int d = (m.capturedView(1).isEmpty() ? m.capturedView(2) : m.capturedView(1)).toInt();
    if (d > GxSettings::kDeviceMax)
        return std::nullopt;
    const Kind kind = m.capturedView(3) == u"timing" ? Kind::DeviceTiming : Kind::DevicePower;
    return Setting{kind, KxParam::HFI, {}, d};
}

QStringList Setting::names(ModuleId::Family family)
{
    if (family == ModuleId::Family::Gx20) {
        return {QStringLiteral("defaultTiming"), QStringLiteral("device0.timing .. device63.timing"),
                QStringLiteral("device0.power .. device63.power")};
    }
    QStringList out;
    for (const TrackName& t : kTrackNames)
        out.append(QLatin1String(t.name));
    return out;
}

quint8 Setting::code() const
{
    return kind == Kind::Track ? TrackParameters::code(param, choices) : 0;
}

QString Setting::name() const
{
    switch (kind) {
    case Kind::Track:
        return QLatin1String(kTrackNames[std::size_t(code() - 1)].name);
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
        if (const auto range = TrackParameters::fieldRange(param))
            return value >= range->lo && value <= range->hi;
        return value >= 0 && value <= kDataValueMax && TrackParameters::isOptionValue(param, value);
    case Kind::DefaultTiming:
    case Kind::DeviceTiming:
        return value >= 0 && value <= GxSettings::kTimeMax;
    case Kind::DevicePower:
        return value >= 0 && value <= GxSettings::kPowerMax;
    }
    return false;
}

QString Setting::rangeText() const
{
    QList<int> values;
    for (int v = 0; v <= kDataValueMax; ++v) {
        if (accepts(v))
            values.append(v);
    }
    if (values.isEmpty())
        return QString();
    if (values.back() - values.front() + 1 == values.size())
        return QStringLiteral("%1..%2").arg(values.front()).arg(values.back());
    QStringList parts;
    for (int v : values)
        parts.append(QString::number(v));
    return parts.join(QStringLiteral(", "));
}

std::optional<int> Setting::parseValue(QStringView text) const
{
    if (const auto n = wholeNumber(text))
        return n;
    const QStringList options = kind == Kind::DevicePower ? kPowerNames
        : kind == Kind::Track                             ? optionNames(param)
                                                          : QStringList();
    for (int v = 0; v < options.size(); ++v) {
        if (text.compare(options[v], Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

QString Setting::meaning(int value) const
{
    if (value < 0 || value > kDataValueMax)
        return QString();
    switch (kind) {
    case Kind::Track: {
        const QStringList options = optionNames(param);
        return value < options.size() ? options[value] : QString();
    }
    case Kind::DefaultTiming:
    case Kind::DeviceTiming:
        return GxFormat::timingText(quint8(value)).trimmed();
    case Kind::DevicePower:
        return GxFormat::powerText(quint8(value));
    }
    return QString();
}
