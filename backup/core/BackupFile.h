// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Backup files on disk: written atomically, read with every check.
class BackupFile {
public:
    // Larger than any real system's backup by two orders; a bigger file is not one of ours.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // The default file name for a backup made at the given local time:
    // "korvel-backup-20250314-0930.json".
    static QString defaultFileName(const QDateTime& localTime);

    static QByteArray toJson(const SystemSnapshot& snapshot);
    static std::optional<SystemSnapshot> fromJson(const QByteArray& json, QString* error);

    // Writes the whole file or nothing: a failed save leaves any earlier file at the path as it
    // was and no partial file behind. The error names the path and the reason.
    static bool save(const QString& path, const SystemSnapshot& snapshot, QString* error);
    // Reads and checks a file; the error names the path and the place in the file.
    static std::optional<SystemSnapshot> load(const QString& path, QString* error);
};
