// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Every difference between two snapshots, a backup and the live system or two backups: values
// that differ, values missing on either side, modules found on one side only, and changed types
// and versions. Rows come in a natural order (controller, then module by module) that a sortable
// table can return to.
class SnapshotComparison {
public:
    enum class Kind {
        Controller,      // the controller's type or a version differs
        ModuleOnlyFirst, // the module is in the first snapshot only
        ModuleOnlySecond,
        Type, // another type of module at the same address: its values are not compared
        Version,
        Value,        // both have the value, and they differ
        MissingFirst, // the first snapshot lacks the value
        MissingSecond,
    };

    struct Row {
        Kind kind = Kind::Value;
        int order = 0;                   // position in the natural order
        std::optional<ModuleKey> module; // empty for the controller
        std::optional<ValueRef> value;   // set for the value kinds
        QString moduleName;
        QString set; // "Active", "Permanent" or empty
        QString parameter;
        QString first;
        QString second;
        // The numbers behind first and second where there are any: values, versions, types.
        std::optional<int> firstNumber;
        std::optional<int> secondNumber;
    };

    static const QString kMissing; // a value that never arrived
    static const QString kAbsent;  // a module that is not there

    SnapshotComparison(const SystemSnapshot& first, const SystemSnapshot& second);

    const std::vector<Row>& rows() const { return m_rows; }
    bool matches() const { return m_rows.empty(); }

    // Column titles: "Module", "Set", "Parameter", then the two given ones ("In file", "Now").
    static QStringList headers(const QString& firstTitle, const QString& secondTitle);
    // The table as plain text with aligned columns, for the clipboard.
    QString text(const QString& firstTitle, const QString& secondTitle) const;
    // The row's cells in column order.
    static QStringList cells(const Row& row);
    // The kind as a program reads it, the same in every language: "controller", "value",
    // "moduleOnlyFirst", ...
    static QString kindName(Kind kind);

    // "The system matches the backup of 2025-03-14 09:30" (local time).
    static QString systemMatches(const QDateTime& created);
    static QString backupsMatch(const QDateTime& first, const QDateTime& second);
    static QString dateText(const QDateTime& time);

private:
    void add(Row row);
    void compareController(const SystemSnapshot::Controller& a, const SystemSnapshot::Controller& b);
    void compareModule(const ModuleKey& key, const SystemSnapshot& a, const SystemSnapshot& b);

    std::vector<Row> m_rows;
};
