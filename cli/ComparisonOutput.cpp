// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ComparisonOutput.h"

#include "backup/core/BackupParameters.h"
#include "cli/ModuleId.h"
#include "common/TextTable.h"

#include <QCoreApplication>
#include <QJsonArray>

// Hands the work to SnapshotComparison::kindName, so the "kind" field in rowJson and any caller of
// this class use the same names.
QString ComparisonOutput::kindName(SnapshotComparison::Kind kind)
{
    return SnapshotComparison::kindName(kind);
}

// With matches() true only the given line is printed. Otherwise the differences come first, with
// their count, and the not-known rows follow as a second table under their own heading.
QString ComparisonOutput::text(const SnapshotComparison& comparison, const QString& firstTitle,
                               const QString& secondTitle, const QString& matches)
{
    if (comparison.matches())
        return matches + QLatin1Char('\n');
    // Each call builds a fresh TextTable with the same headers, so both tables have identical
    // column heads. The cells pass through BackupParameters::shown before they are added.
    const auto table = [&](const std::vector<SnapshotComparison::Row>& rows) {
        TextTable t(SnapshotComparison::headers(firstTitle, secondTitle));
        for (const SnapshotComparison::Row& row : rows)
            t.addRow(BackupParameters::shown(SnapshotComparison::cells(row)));
        return t.render();
    };
    QString out;
    // For example, n == 1 gives "1 difference." and n == 3 gives "3 differences.", each after a
    // blank line below the table. When n is 0 a sentence replaces the table, so the output never
    // opens with an empty table.
    const int n = int(comparison.rows().size());
    if (n == 0)
        out = QCoreApplication::translate("ComparisonOutput", "No difference where both sides are known.\n");
    else
        out = table(comparison.rows())
            + (n == 1 ? QCoreApplication::translate("ComparisonOutput", "\n%1 difference.\n")
                      : QCoreApplication::translate("ComparisonOutput", "\n%1 differences.\n"))
                  .arg(n);
    // Apart from the differences: what one side could not tell is no difference.
    if (!comparison.notKnown().empty())
        out += QLatin1Char('\n') + SnapshotComparison::notKnownHeading() + QLatin1Char('\n')
            + table(comparison.notKnown());
    return out;
}

// All five keys are always present. When the snapshots match, "differences" and "notKnown" are
// empty arrays rather than absent.
QJsonObject ComparisonOutput::json(const SnapshotComparison& comparison, const QString& first,
                                   const QString& second)
{
    const auto list = [](const std::vector<SnapshotComparison::Row>& rows) {
        QJsonArray out;
        for (const SnapshotComparison::Row& row : rows)
            out.append(rowJson(row));
        return out;
    };
    return QJsonObject{{QStringLiteral("first"), first},
                       {QStringLiteral("second"), second},
                       {QStringLiteral("matches"), comparison.matches()},
                       {QStringLiteral("differences"), list(comparison.rows())},
                       {QStringLiteral("notKnown"), list(comparison.notKnown())}};
}

QJsonObject ComparisonOutput::rowJson(const SnapshotComparison::Row& row)
{
    // Numbers as numbers, null where nothing is known; the texts people read beside them.
    const auto number = [](const std::optional<int>& n) { return n ? QJsonValue(*n) : QJsonValue(); };
    // "set", "first" and "second" are always present and are JSON null when nothing is known.
    QJsonObject o{{QStringLiteral("kind"), kindName(row.kind)},
                  {QStringLiteral("module"), row.moduleName},
                  {QStringLiteral("set"),
                   row.value ? QJsonValue(BackupParameters::setKey(row.value->set)) : QJsonValue()},
                  {QStringLiteral("parameter"), row.parameter},
                  {QStringLiteral("first"), number(row.firstNumber)},
                  {QStringLiteral("second"), number(row.secondNumber)},
                  {QStringLiteral("firstText"), row.first},
                  {QStringLiteral("secondText"), row.second}};
    // Unlike "set", "id" and "key" are added only when the row has a module or a value. A reader
    // must test whether the key exists, not compare it with null.
    if (row.module)
        o[QStringLiteral("id")] = ModuleId::nameOf(*row.module);
    if (row.value)
        o[QStringLiteral("key")] = BackupParameters::key(*row.value);
    return o;
}
