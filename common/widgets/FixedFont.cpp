// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FixedFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>

namespace FixedFont {

namespace {

// What the log and the GX20 report are made of: hex, digits, headings, arrows and separators.
const QString kSample = QStringLiteral(" 0123456789ABCDEFabcdef<>:-.#()iWmMlI");

} // namespace

bool columnsAlign(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(kSample.front());
    for (QChar c : kSample) {
        if (metrics.horizontalAdvance(c) != advance)
            return false;
    }
    return advance > 0;
}

QFont logFont(int pointSize)
{
    QList<QFont> candidates;
    candidates.append(QFont(QStringLiteral("Lucida Console"), pointSize));
    QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    system.setPointSize(pointSize);
    candidates.append(system);
    for (const char* family :
         {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Courier New", "monospace"}) {
        QFont f(QString::fromLatin1(family), pointSize);
        f.setStyleHint(QFont::TypeWriter);
        candidates.append(f);
    }
    for (const QFont& f : candidates) {
        if (columnsAlign(f))
            return f;
    }
    return system; // nothing better on this machine
}

} // namespace FixedFont
