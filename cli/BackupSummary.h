// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QJsonObject>
#include <QString>

// What a backup holds, module by module: how many values each gave and how many never came.
class BackupSummary {
public:
    static QString text(const SystemSnapshot& snapshot, const QString& path);
    static QJsonObject json(const SystemSnapshot& snapshot, const QString& path);
};
