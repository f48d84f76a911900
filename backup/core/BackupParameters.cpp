// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupParameters.h"

#include "peripheral/core/GxFormat.h"
#include "peripheral/core/GxSettings.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int kDataValueMax = 127;

KxChoices alarm(bool on)
{
    KxChoices c;
    c.alarmOn = on;
    return c;
}

KxChoices switchDelay(bool on, bool bank1)
{
    KxChoices c;
    c.switchOn = on;
    c.bank1 = bank1;
    return c;
}

const std::array<TrackParameter, BackupParameters::kTrackParameters> kTrack{{
    {1, "hfiLevel", "HFI level", KxParam::HFI, {}},
    {2, "alarmOffDelay", "Alarm off-delay", KxParam::AL, alarm(false)},
    {3, "alarmOnDelay", "Alarm on-delay", KxParam::AL, alarm(true)},
    {4, "switchOffDelayBank0", "Switch off-delay bank 0", KxParam::SW, switchDelay(false, false)},
    {5, "switchOffDelayBank1", "Switch off-delay bank 1", KxParam::SW, switchDelay(false, true)},
    {6, "switchOnDelayBank0", "Switch on-delay bank 0", KxParam::SW, switchDelay(true, false)},
    {7, "switchOnDelayBank1", "Switch on-delay bank 1", KxParam::SW, switchDelay(true, true)},
    {8, "dcShift", "DC shift", KxParam::DCShift, {}},
    {9, "pwmMultiplier", "PWM multiplier", KxParam::PWMM, {}},
    {10, "ocdMode", "OCD mode", KxParam::OCD, {}},
    {11, "msMode", "MS mode", KxParam::MS, {}},
    {12, "powerControl", "Power control", KxParam::PC, {}},
}};

// The captions of the tab's option buttons, by value.
QString optionName(KxParam param, int value)
{
    static const QStringList ocd{QStringLiteral("Fast"), QStringLiteral("Moderate"), QStringLiteral("Slow")};
    static const QStringList ms{QStringLiteral("Auto"), QStringLiteral("Master"), QStringLiteral("Slave")};
    static const QStringList pc{QStringLiteral("Single"), QStringLiteral("Double")};
    const QStringList* names = param == KxParam::OCD ? &ocd
        : param == KxParam::MS                       ? &ms
        : param == KxParam::PC                       ? &pc
                                                     : nullptr;
    return names && value >= 0 && value < names->size() ? names->at(value) : QString();
}

int gxMax(GxField field)
{
    return field == GxField::Power ? GxSettings::kPowerMax : GxSettings::kTimeMax;
}

} // namespace

const std::array<TrackParameter, BackupParameters::kTrackParameters>& BackupParameters::trackParameters()
{
    return kTrack;
}

const TrackParameter* BackupParameters::trackParameter(int code)
{
    return code >= 1 && code <= kTrackParameters ? &kTrack[std::size_t(code - 1)] : nullptr;
}

const TrackParameter* BackupParameters::trackParameter(QStringView key)
{
    const auto it = std::find_if(kTrack.begin(), kTrack.end(),
                                 [&](const TrackParameter& p) { return key == QLatin1String(p.key); });
    return it == kTrack.end() ? nullptr : &*it;
}

bool BackupParameters::accepts(const ValueRef& ref, int value)
{
    if (value < 0 || value > kDataValueMax)
        return false;
    if (ref.module.family == ModuleFamily::Gx20)
        return value <= gxMax(ref.field);
    const TrackParameter* p = trackParameter(ref.code);
    if (!p)
        return false;
    if (const auto range = TrackParameters::fieldRange(p->param))
        return value >= range->lo && value <= range->hi;
    return TrackParameters::isOptionValue(p->param, value);
}

QString BackupParameters::rangeText(const ValueRef& ref)
{
    QList<int> values;
    for (int v = 0; v <= kDataValueMax; ++v) {
        if (accepts(ref, v))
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

QString BackupParameters::key(const ValueRef& ref)
{
    if (ref.module.family != ModuleFamily::Gx20) {
        const TrackParameter* p = trackParameter(ref.code);
        return p ? QLatin1String(p->key) : QString();
    }
    switch (ref.field) {
    case GxField::DefaultTiming:
        return QStringLiteral("defaultTiming");
    case GxField::Timing:
        return QStringLiteral("devices[%1].timing").arg(ref.device);
    case GxField::Power:
        return QStringLiteral("devices[%1].power").arg(ref.device);
    }
    return QString();
}

QString BackupParameters::label(const ValueRef& ref)
{
    if (ref.module.family != ModuleFamily::Gx20) {
        const TrackParameter* p = trackParameter(ref.code);
        return p ? QLatin1String(p->label) : QString();
    }
    switch (ref.field) {
    case GxField::DefaultTiming:
        return QStringLiteral("Default timing");
    case GxField::Timing:
        return QStringLiteral("Device %1 timing").arg(ref.device);
    case GxField::Power:
        return QStringLiteral("Device %1 power").arg(ref.device);
    }
    return QString();
}

QString BackupParameters::valueText(const ValueRef& ref, int value)
{
    const QString number = QString::number(value);
    QString meaning;
    if (ref.module.family == ModuleFamily::Gx20) {
        if (value >= 0 && value <= kDataValueMax) {
            meaning = ref.field == GxField::Power ? GxFormat::powerText(quint8(value))
                                                  : GxFormat::timingText(quint8(value)).trimmed();
        }
    } else if (const TrackParameter* p = trackParameter(ref.code)) {
        meaning = optionName(p->param, value);
    }
    return meaning.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, meaning);
}

QString BackupParameters::setKey(SettingsSet set)
{
    return set == SettingsSet::Permanent ? QStringLiteral("permanent") : QStringLiteral("active");
}

QString BackupParameters::setLabel(SettingsSet set)
{
    return set == SettingsSet::Permanent ? QStringLiteral("Permanent") : QStringLiteral("Active");
}
