// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxFormat.h"

namespace GxFormat {

QString rightAligned(quint8 n, quint8 width)
{
    const QString padded = QString(9, u' ') + QString::number(n);
    return padded.right(width);
}

QString timingText(quint8 t)
{
    if (t == 0)
        return QStringLiteral(" Default");
    // Sixtieths of a second to milliseconds, rounded down.
    const int ms = int(t) * 100 / 6;
    return (QString::number(ms) + QStringLiteral("ms")).rightJustified(8, u' ');
}

QString powerText(quint8 level)
{
    switch (level) {
    case 0:
        return QStringLiteral("Normal");
    case 1:
        return QStringLiteral("Low");
    case 2:
        return QStringLiteral("High");
    case 3:
        return QStringLiteral("Unlimited");
    default:
        return QStringLiteral("Invalid setting");
    }
}

} // namespace GxFormat
