// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Setting.h"

#include "backup/core/BackupParameters.h"
#include "peripheral/core/GxFormat.h"
#include "peripheral/core/GxSettings.h"

#include <QRegularExpression>

namespace {

constexpr int kDataValueMax = 127;

// The settings a backup does not keep (a module never reports them) but a Set still reaches; the
// rest are named as a backup file names them.
struct ExtraName {
    int code;
    const char* name;
    KxParam param;
    bool loopB;
};
constexpr ExtraName kExtraNames[] = {
    {13, "loopCurrentA", KxParam::LC, false},
    {14, "loopCurrentB", KxParam::LC, true},
    {15, "address", KxParam::AD, false},
};

Setting trackSetting(KxParam param, const KxChoices& choices)
{
    Setting s;
    s.param = param;
    s.choices = choices;
    return s;
}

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
        if (const TrackParameter* p = BackupParameters::trackParameter(name))
            return trackSetting(p->param, p->choices);
        for (const ExtraName& e : kExtraNames) {
            if (name == QLatin1String(e.name)) {
                KxChoices choices;
                choices.loopB = e.loopB;
                return trackSetting(e.param, choices);
            }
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
    for (const TrackParameter& p : BackupParameters::trackParameters())
        out.append(QLatin1String(p.key));
    for (const ExtraName& e : kExtraNames)
        out.append(QLatin1String(e.name));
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
        if (const TrackParameter* p = BackupParameters::trackParameter(code()))
            return QLatin1String(p->key);
        for (const ExtraName& e : kExtraNames) {
            if (e.code == code())
                return QLatin1String(e.name);
        }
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
