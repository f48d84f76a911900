// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/GxProtocol.h"

#include <QCoreApplication>

namespace GxProtocol {

namespace {
// Indexed by power value 0..kPowerMax. QT_TRANSLATE_NOOP only marks each English name for
// translation, so the array holds the untranslated names that powerName() and powerValue() use.
constexpr const char* kPowerLevels[kPowerMax + 1] = {
    QT_TRANSLATE_NOOP("GxProtocol", "Normal"), QT_TRANSLATE_NOOP("GxProtocol", "Low"),
    QT_TRANSLATE_NOOP("GxProtocol", "High"), QT_TRANSLATE_NOOP("GxProtocol", "Unlimited")};
} // namespace

QString powerName(int power)
{
    return power >= 0 && power <= kPowerMax ? QLatin1String(kPowerLevels[power]) : QString();
}

int powerValue(const QString& name)
{
    // Compares against the untranslated names, so "HIGH" or "high" gives 2 whatever the program's
    // language.
    for (int p = 0; p <= kPowerMax; ++p) {
        if (name.compare(QLatin1String(kPowerLevels[p]), Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

QString shownPowerName(int power)
{
    const QString name = powerName(power);
    // The context "GxProtocol" must be the one used in the marks above for the translation to be
    // found; an empty name skips the lookup.
    return name.isEmpty() ? name : QCoreApplication::translate("GxProtocol", name.toLatin1().constData());
}

} // namespace GxProtocol
