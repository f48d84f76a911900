// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/core/SheetTexts.h"

#include "backup/core/BackupParameters.h"
#include "common/Language.h"
#include "protocol/GxProtocol.h"
#include "protocol/TrackProtocol.h"
#include "status/core/StatusTexts.h"

#include <QCoreApplication>

namespace SheetTexts {

QString timing(int sixtieths)
{
    // 0 stands for the default timing; any other count goes through
    // GxProtocol::timingMilliseconds.
    if (sixtieths == 0)
        return QCoreApplication::translate("SheetTexts", "Default");
    return QString::number(GxProtocol::timingMilliseconds(sixtieths)) + QStringLiteral("ms");
}

QString value(const ValueRef& ref, int value)
{
    const QString number = QString::number(value);
    // For a GX20, every field but Power is a timing, the default timing included. A power level
    // without a name falls back to its number.
    if (ref.module.family == ModuleFamily::Gx20) {
        if (ref.field != GxField::Power)
            return timing(value);
        const QString power = GxProtocol::shownPowerName(value);
        return power.isEmpty() ? number : power;
    }
    // A track setting shows its number with the caption in parentheses where optionCaption has
    // one, so 1 with "Moderate" reads "1 (Moderate)".
    const QString meaning = TrackProtocol::optionCaption(ref.code, value);
    return meaning.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, meaning);
}

QString version(std::optional<int> version)
{
    return version ? StatusTexts::shown(StatusTexts::moduleVersion(*version)) : notKnown();
}

QString moment(const QDateTime& time)
{
    // An invalid time reads "not known". English gets a fixed format in local time; other
    // languages get Language::dateTimeText.
    if (!time.isValid())
        return notKnown();
    if (Language::isEnglish())
        return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return Language::dateTimeText(time.toMSecsSinceEpoch());
}

QString notKnown()
{
    return QCoreApplication::translate("SheetTexts", "not known");
}

QString setting(const ValueRef& ref)
{
    // Every family but GX20 takes its name from the backup label.
    if (ref.module.family != ModuleFamily::Gx20)
        return TrackProtocol::shown(BackupParameters::label(ref));
    switch (ref.field) {
    case GxField::DefaultTiming:
        return QCoreApplication::translate("SheetTexts", "Default timing");
    case GxField::Timing:
        return QCoreApplication::translate("SheetTexts", "Device %1 timing").arg(ref.device);
    case GxField::Power:
        return QCoreApplication::translate("SheetTexts", "Device %1 power").arg(ref.device);
    }
    // Reached only for a field outside the three cases.
    return {};
}

QString set(SettingsSet set)
{
    return BackupParameters::shown(BackupParameters::setLabel(set));
}

} // namespace SheetTexts
