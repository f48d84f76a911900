// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/JobProgress.h"

#include <QCoreApplication>

// Empty without an estimate. Under a minute it shows seconds only; otherwise minutes and seconds,
// so 125 s gives "About 2 min 5 s left".
QString JobProgress::leftText() const
{
    if (!left)
        return {};
    const auto seconds = left->count();
    if (seconds < 60)
        return QCoreApplication::translate("JobProgress", "About %1 s left").arg(seconds);
    return QCoreApplication::translate("JobProgress", "About %1 min %2 s left")
        .arg(seconds / 60)
        .arg(seconds % 60);
}

QString JobProgress::shownStep() const
{
    // Translated at display time under the JobProgress context; a step with no entry stays as it
    // is.
    return QCoreApplication::translate("JobProgress", step.toUtf8().constData());
}

QString JobProgress::text() const
{
    QString out = shownStep();
    // The count line is left out while total is 0.
    if (total > 0)
        out += QCoreApplication::translate("JobProgress", "\n%1 of %2").arg(done).arg(total);
    if (const QString l = leftText(); !l.isEmpty())
        out += QLatin1Char('\n') + l;
    return out;
}
