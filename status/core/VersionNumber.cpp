// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/VersionNumber.h"

int VersionNumber::fromBytes(quint8 b1, quint8 b2)
{
    return (b1 / 8) * 1000 + (b1 % 8) * 100 + (b2 / 8) * 10 + (b2 % 8);
}

QString VersionNumber::text(int version)
{
    const QString digits = QStringLiteral("%1").arg(version, 4, 10, QLatin1Char('0'));
    // Five-digit versions keep only their first three digits: the display has room for x.yy.
    QString text = digits.left(1) + QLatin1Char('.') + digits.mid(1, 2);
    const int letter = version % 10;
    if (letter > 0)
        text += QLatin1Char(' ') + QChar(u'A' + letter - 1);
    return text;
}
