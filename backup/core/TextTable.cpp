// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/TextTable.h"

#include <algorithm>

QString TextTable::format(const std::vector<QStringList>& lines)
{
    // widths[c] ends as the longest cell of column c; the vector grows with each line that has
    // more cells than any before it.
    std::vector<qsizetype> widths;
    for (const QStringList& line : lines) {
        widths.resize(std::max(widths.size(), std::size_t(line.size())), 0);
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], line[c].size());
    }
    QString out;
    for (const QStringList& line : lines) {
        QString text;
        for (qsizetype c = 0; c < line.size(); ++c)
            text += c + 1 < line.size() ? line[c].leftJustified(widths[std::size_t(c)] + 2) : line[c];
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out += text + QLatin1Char('\n');
    }
    return out;
}
