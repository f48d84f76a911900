// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows of text under a header, each column as wide as its widest cell, for a terminal.
class TerminalTable {
public:
    explicit TerminalTable(QStringList headers);

    // Numbers read better flush right.
    void alignRight(int column);
    // A row with fewer cells than headers is padded with empty ones; extra cells are dropped.
    void addRow(QStringList cells);
    bool isEmpty() const { return m_rows.isEmpty(); }
    int rowCount() const { return int(m_rows.size()); }

    // The header and the rows, two blanks between columns, no blanks at a line's end.
    QString render() const;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QList<bool> m_right;
};
