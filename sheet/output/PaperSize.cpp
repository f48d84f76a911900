// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/PaperSize.h"

#include <algorithm>

namespace PaperSize {

// Picks the default paper. paperLocale takes the locale from the variables the C library uses,
// forEnvironment takes that locale's territory, and forTerritory gives Letter for the listed
// territories and A4 for any other, including an unknown territory.
QPageSize::PageSizeId forTerritory(QLocale::Territory territory)
{
    // Where Letter is the paper in the shops, as the C library's locales have it.
    static constexpr QLocale::Territory kLetter[] = {
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,   QLocale::PuertoRico,
        QLocale::Philippines,  QLocale::Chile,     QLocale::Colombia, QLocale::Venezuela,
        QLocale::CostaRica,    QLocale::Guatemala, QLocale::Panama,   QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua, QLocale::Belize,
    };
    return std::find(std::begin(kLetter), std::end(kLetter), territory) != std::end(kLetter)
        ? QPageSize::Letter
        : QPageSize::A4;
}

QLocale paperLocale(const QProcessEnvironment& environment)
{
    // The first non-empty variable decides even if a later one names another country; a variable
    // set to an empty value counts as unset.
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = environment.value(QLatin1String(name));
        if (!value.isEmpty())
            return QLocale(value);
    }
    return QLocale::system();
}

QPageSize::PageSizeId forEnvironment(const QProcessEnvironment& environment)
{
    return forTerritory(paperLocale(environment).territory());
}

} // namespace PaperSize
