// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/JobProgress.h"

QString JobProgress::leftText() const
{
    if (!left)
        return {};
    const auto seconds = left->count();
    if (seconds < 60)
        return QStringLiteral("About %1 s left").arg(seconds);
    return QStringLiteral("About %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

QString JobProgress::text() const
{
    QString out = step;
    if (total > 0)
        out += QStringLiteral("\n%1 of %2").arg(done).arg(total);
    if (const QString l = leftText(); !l.isEmpty())
        out += QLatin1Char('\n') + l;
    return out;
}
