// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SnapshotComparison.h"

#include <QJsonObject>
#include <QString>

// A comparison of two snapshots for a terminal (a table of the differences, the places not known
// apart) and for a program.
class ComparisonOutput {
public:
    // firstTitle, secondTitle: the columns' heads, e.g. "In file" and "Now". matches: the line
    // printed when there is no difference.
    static QString text(const SnapshotComparison& comparison, const QString& firstTitle,
                        const QString& secondTitle, const QString& matches);
    // first, second: what was compared, e.g. the file's path and "live".
    static QJsonObject json(const SnapshotComparison& comparison, const QString& first,
                            const QString& second);
    // "value", "moduleOnlyFirst", "moduleNotKnown", ...
    static QString kindName(SnapshotComparison::Kind kind);

private:
    static QJsonObject rowJson(const SnapshotComparison::Row& row);
};
