// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupParameters.h"

#include "peripheral/core/GxFormat.h"
#include "protocol/Addressing.h"

#include <QCoreApplication>

namespace {

// Power has its own maximum; every other GX20 field, default timing included, uses the timing
// maximum.
int gxMax(GxField field)
{
    return field == GxField::Power ? GxProtocol::kPowerMax : GxProtocol::kTimeMax;
}

} // namespace

// Every family is first bounded by the protocol's data value range. GX20 values are then bounded
// by their field's maximum. A track value also needs a code no higher than kTrackParameters, even
// where the protocol table would accept it.
bool BackupParameters::accepts(const ValueRef& ref, int value)
{
    if (value < 0 || value > Addressing::kDataValueMax)
        return false;
    if (ref.module.family == ModuleFamily::Gx20)
        return value <= gxMax(ref.field);
    return ref.code <= kTrackParameters && TrackProtocol::accepts(ref.code, value);
}

// GX20 ranges always start at 0, e.g. "0..N" with N from gxMax(); track ranges come from the
// protocol table.
QString BackupParameters::rangeText(const ValueRef& ref)
{
    if (ref.module.family == ModuleFamily::Gx20)
        return QStringLiteral("0..%1").arg(gxMax(ref.field));
    return TrackProtocol::rangeText(ref.code);
}

// For a track code the protocol table does not know, the key is empty.
QString BackupParameters::key(const ValueRef& ref)
{
    if (ref.module.family != ModuleFamily::Gx20) {
        const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(ref.code);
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
        const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(ref.code);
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

QString BackupParameters::meaning(const ValueRef& ref, int value)
{
    if (ref.module.family != ModuleFamily::Gx20)
        return TrackProtocol::optionName(ref.code, value);
    // Checked before the narrowing cast to quint8 below, which would otherwise wrap a value such
    // as 256 to 0.
    if (value < 0 || value > Addressing::kDataValueMax)
        return {};
    return ref.field == GxField::Power ? GxFormat::powerText(quint8(value))
                                       : GxFormat::timingText(quint8(value)).trimmed();
}

// With no meaning, only the number is shown, e.g. "7".
QString BackupParameters::valueText(const ValueRef& ref, int value)
{
    const QString number = QString::number(value);
    const QString m = meaning(ref, value);
    return m.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, m);
}

QString BackupParameters::setKey(SettingsSet set)
{
    return set == SettingsSet::Permanent ? QStringLiteral("permanent") : QStringLiteral("active");
}

QString BackupParameters::setLabel(SettingsSet set)
{
    return set == SettingsSet::Permanent ? QStringLiteral("Permanent") : QStringLiteral("Active");
}

QStringList BackupParameters::shown(const QStringList& cells)
{
    QStringList out;
    for (const QString& cell : cells)
        out.append(shown(cell));
    return out;
}

QString BackupParameters::shown(const QString& text)
{
    // The set labels as lupdate must find them; the table itself is not read.
    [[maybe_unused]] static const char* const kSets[] = {QT_TRANSLATE_NOOP("SettingsSet", "Permanent"),
                                                         QT_TRANSLATE_NOOP("SettingsSet", "Active")};
    // An empty cell is returned as it is, with no lookup.
    if (text.isEmpty())
        return text;
    // translate() returns its source text when no translation exists. A result that differs from
    // the text therefore means the cell was a set label; anything else goes on to
    // TrackProtocol::shown().
    const QString set = QCoreApplication::translate("SettingsSet", text.toUtf8().constData());
    return set != text ? set : TrackProtocol::shown(text);
}
