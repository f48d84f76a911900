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
    // 2: each module holds what its type can report, and the file says how the scan saw the system
    // (its view, the places that did not answer) and which values came back out of range.
    static constexpr int kFormatVersion = 2;

    static QByteArray write(const SystemSnapshot& snapshot);
    // A JSON string literal, quotes included.
    static QString quoted(const QString& text);
    // How a file names a module's family in its lists: "track", "gx20", "yq".
    static QString familyKey(ModuleFamily family);
};
