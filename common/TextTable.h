// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Rows of text under a header, each column as wide as its widest cell, two blanks between columns:
// for a terminal, and for tables copied to the clipboard to read in a fixed-pitch font.
class TextTable {
public:
    explicit TextTable(QStringList headers);

    // Numbers read better flush right.
    void alignRight(int column);
    // A row with fewer cells than headers is padded with empty ones; extra cells are dropped.
    void addRow(QStringList cells);
    bool isEmpty() const { return m_rows.isEmpty(); }
    int rowCount() const { return int(m_rows.size()); }

    // The header and the rows, two blanks between columns, no blanks at a line's end.
    QString render() const;
    // The first line as the header, the others as rows.
    static QString format(const std::vector<QStringList>& lines);

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QList<bool> m_right;
};
