// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/core/SheetDocument.h"

#include <QStringList>

// Finds the parts of a sheet a test looks at, by what people read on it.
namespace SheetLookup {

inline const SheetSection* section(const SheetDocument& doc, const QString& heading)
{
    for (const SheetSection& s : doc.sections) {
        if (s.heading == heading)
            return &s;
    }
    return nullptr;
}

inline const SheetTable* table(const SheetDocument& doc, const QString& caption)
{
    for (const SheetSection& s : doc.sections) {
        for (const SheetTable& t : s.tables) {
            if (t.caption == caption)
                return &t;
        }
    }
    return nullptr;
}

inline QStringList texts(const std::vector<SheetCell>& row)
{
    QStringList out;
    for (const SheetCell& c : row)
        out << c.text;
    return out;
}

// The row whose first cell reads `first`; empty when there is none.
inline std::vector<SheetCell> row(const SheetTable& table, const QString& first)
{
    for (const auto& r : table.rows) {
        if (!r.empty() && r.front().text == first)
            return r;
    }
    return {};
}

inline QString fact(const SheetDocument& doc, const QString& label)
{
    for (const auto& [l, text] : doc.facts) {
        if (l == label)
            return text;
    }
    return {};
}

// The record of a system sheet by family, address, unit, set and key; empty when there is none.
inline QStringList record(const SheetDocument& doc, const QStringList& where)
{
    for (const QStringList& r : doc.records) {
        if (r.mid(0, 3) == where.mid(0, 3) && r[5] == where[3] && r[6] == where[4])
            return r;
    }
    return {};
}

} // namespace SheetLookup
