// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidgetItem>

// A read-only table cell that sorts as people count: "KX60 2.0" before "KX60 10.0", "8" before
// "16 (...)", whatever the desktop's language.
class SortableItem : public QTableWidgetItem {
public:
    explicit SortableItem(const QString& text);

    bool operator<(const QTableWidgetItem& other) const override;
    // Negative, zero or positive, comparing runs of digits by their value.
    static int compare(const QString& a, const QString& b);
};
