// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QByteArray>
#include <QString>

// Writes a snapshot as the text of a backup file: UTF-8 JSON, indented, every key in a fixed
// order and every value present (null when missing), so that two backups differ only where the
// systems do.
class BackupFileWriter {
public:
    static constexpr const char* kFormatName = "korvel-backup";
    static constexpr int kFormatVersion = 1;

    static QByteArray write(const SystemSnapshot& snapshot);
    // A JSON string literal, quotes included.
    static QString quoted(const QString& text);
};
