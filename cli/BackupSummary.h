#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QJsonObject>
#include <QString>

// What a backup holds, module by module: how many values each gave and how many never came.
class BackupSummary {
public:
    static QString text(const SystemSnapshot& snapshot, const QString& path);
    static QJsonObject json(const SystemSnapshot& snapshot, const QString& path);
    // "26 values did not arrive: KX60 1.1 (24), GX20 2 (2)."; empty when none is missing.
    static QString missingText(const SystemSnapshot& snapshot);
};
