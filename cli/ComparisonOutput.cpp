// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ComparisonOutput.h"

#include "backup/core/BackupParameters.h"
#include "cli/ModuleId.h"
#include "common/TextTable.h"

#include <QCoreApplication>
#include <QJsonArray>

QString ComparisonOutput::kindName(SnapshotComparison::Kind kind)
{
    return SnapshotComparison::kindName(kind);
}

QString ComparisonOutput::text(const SnapshotComparison& comparison, const QString& firstTitle,
                               const QString& secondTitle, const QString& matches)
{
    if (comparison.matches())
        return matches + QLatin1Char('\n');
    TextTable table(SnapshotComparison::headers(firstTitle, secondTitle));
    for (const SnapshotComparison::Row& row : comparison.rows())
        table.addRow(BackupParameters::shown(SnapshotComparison::cells(row)));
    const int n = int(comparison.rows().size());
    return table.render()
        + (n == 1 ? QCoreApplication::translate("ComparisonOutput", "\n%1 difference.\n")
                  : QCoreApplication::translate("ComparisonOutput", "\n%1 differences.\n"))
              .arg(n);
}

QJsonObject ComparisonOutput::json(const SnapshotComparison& comparison, const QString& first,
                                   const QString& second)
{
    QJsonArray rows;
    for (const SnapshotComparison::Row& row : comparison.rows()) {
        // Numbers as numbers, null where nothing is known; the texts people read beside them.
        const auto number = [](const std::optional<int>& n) { return n ? QJsonValue(*n) : QJsonValue(); };
        QJsonObject o{{QStringLiteral("kind"), kindName(row.kind)},
                      {QStringLiteral("module"), row.moduleName},
                      {QStringLiteral("set"),
                       row.value ? QJsonValue(BackupParameters::setKey(row.value->set)) : QJsonValue()},
                      {QStringLiteral("parameter"), row.parameter},
                      {QStringLiteral("first"), number(row.firstNumber)},
                      {QStringLiteral("second"), number(row.secondNumber)},
                      {QStringLiteral("firstText"), row.first},
                      {QStringLiteral("secondText"), row.second}};
        if (row.module)
            o[QStringLiteral("id")] = ModuleId::nameOf(*row.module);
        if (row.value)
            o[QStringLiteral("key")] = BackupParameters::key(*row.value);
        rows.append(o);
    }
    return QJsonObject{{QStringLiteral("first"), first},
                       {QStringLiteral("second"), second},
                       {QStringLiteral("matches"), comparison.matches()},
                       {QStringLiteral("differences"), rows}};
}
