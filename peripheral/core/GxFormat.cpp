// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxFormat.h"

#include "protocol/GxProtocol.h"

namespace GxFormat {

QString rightAligned(quint8 n, quint8 width)
{
    // Nine blanks go before the digits, then the rightmost width characters are kept: 5 with width
    // 6 gives five blanks and 5.
    const QString padded = QString(9, u' ') + QString::number(n);
    return padded.right(width);
}

QString timingText(quint8 t)
{
    if (t == 0)
        return QStringLiteral(" Default");
    const int ms = GxProtocol::timingMilliseconds(t);
    // rightJustified only pads and never truncates, so a text longer than eight characters is kept
    // whole.
    return (QString::number(ms) + QStringLiteral("ms")).rightJustified(8, u' ');
}

QString powerText(quint8 level)
{
    const QString name = GxProtocol::powerName(level);
    return name.isEmpty() ? QStringLiteral("Invalid setting") : name;
}

} // namespace GxFormat
