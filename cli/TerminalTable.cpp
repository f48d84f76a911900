// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalTable.h"

#include <algorithm>

namespace {
const QString kGap = QStringLiteral("  ");
} // namespace

// One alignment flag per header, all left-aligned at first.
TerminalTable::TerminalTable(QStringList headers)
    : m_headers(std::move(headers)), m_right(m_headers.size(), false)
{}

void TerminalTable::alignRight(int column)
{
    // Out-of-range columns are ignored.
    if (column >= 0 && column < m_right.size())
        m_right[column] = true;
}

void TerminalTable::addRow(QStringList cells)
{
    // Every row ends up with exactly as many cells as headers, which render() relies on when it
    // indexes widths and alignment flags.
    cells.resize(m_headers.size());
    m_rows.append(std::move(cells));
}

QString TerminalTable::render() const
{
    // Each width is the longest cell of its column, header included: header "Unit" over cells
    // "KX60" and "A" gives 4.
    QList<qsizetype> widths(m_headers.size(), 0);
    const auto measure = [&widths](const QStringList& cells) {
        for (qsizetype c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    };
    measure(m_headers);
    for (const QStringList& row : m_rows)
        measure(row);

    QString out;
    const auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c > 0)
                text += kGap;
            // Padding to the column width lines the columns up; no cell is ever cut, as each width
            // is at least its cell's length.
            text += m_right[c] ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]);
        }
        // Trailing blanks of short last columns are noise in a terminal and in a diff.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out += text + QLatin1Char('\n');
    };
    line(m_headers);
    for (const QStringList& row : m_rows)
        line(row);
    return out;
}
