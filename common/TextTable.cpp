// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextTable.h"

#include <algorithm>

namespace {
const QString kGap = QStringLiteral("  ");
} // namespace

// Each column starts left-aligned; m_right has exactly one entry per header, which is what
// render() indexes by.
TextTable::TextTable(QStringList headers) : m_headers(std::move(headers)), m_right(m_headers.size(), false)
{}

void TextTable::alignRight(int column)
{
    // A column outside the headers is ignored.
    if (column >= 0 && column < m_right.size())
        m_right[column] = true;
}

void TextTable::addRow(QStringList cells)
{
    // Every row ends up with exactly as many cells as headers, so render() can index widths and
    // m_right by a row's cell position without going out of range.
    cells.resize(m_headers.size());
    m_rows.append(std::move(cells));
}

QString TextTable::render() const
{
    QList<qsizetype> widths(m_headers.size(), 0);
    // A column's width is the length of its longest cell, header included: a header "Id" over
    // cells "7" and "123" gives width 3.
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
            // Justifying never cuts a cell, since each width is a maximum; right-aligned "7" in
            // width 3 becomes "  7".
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

QString TextTable::format(const std::vector<QStringList>& lines)
{
    // No lines give an empty text, not even a header line.
    if (lines.empty())
        return {};
    // The first line fixes the column count; addRow pads or trims each later line to it.
    TextTable table(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i)
        table.addRow(lines[i]);
    return table.render();
}
