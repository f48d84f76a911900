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
// table can return to. A place one side's scan could not tell is no difference: it is listed
// apart, as not known, and nothing of it is compared.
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
        ModuleNotKnown, // one side's scan got no answer from the place: whether a module is there is not known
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

    static const QString kMissing;  // a value that never arrived
    static const QString kAbsent;   // a module that is not there
    static const QString kNotKnown; // a place the scan got no answer from

    SnapshotComparison(const SystemSnapshot& first, const SystemSnapshot& second);

    // The differences.
    const std::vector<Row>& rows() const { return m_rows; }
    // The places where one side could not tell whether a module is there, in place order; none
    // where both could not.
    const std::vector<Row>& notKnown() const { return m_notKnown; }
    // Nothing differs and nothing is left unknown: only then do the two sides match.
    bool matches() const { return m_rows.empty() && m_notKnown.empty(); }

    // Column titles: "Module", "Set", "Parameter", then the two given ones ("In file", "Now").
    static QStringList headers(const QString& firstTitle, const QString& secondTitle);
    // The table as plain text with aligned columns, for the clipboard; the places not known follow
    // under notKnownHeading().
    QString text(const QString& firstTitle, const QString& secondTitle) const;
    // What the rows of notKnown() are, above their own table.
    static QString notKnownHeading();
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
    std::vector<Row> m_notKnown;
};
