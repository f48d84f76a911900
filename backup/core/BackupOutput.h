// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestoreJob.h"
#include "backup/core/RestorePlan.h"
#include "backup/core/SnapshotComparison.h"
#include "backup/core/SystemSnapshot.h"

#include <QByteArray>
#include <QString>

// Where a backup, comparison or restore puts its results: dialogs in the window, tables or JSON on
// standard output for korvelctl. Messages and questions go through the session's MessageBoxes.
class BackupOutput {
public:
    // The names a comparison gives its two sides.
    struct ComparisonSides {
        QString title;       // "Compare With Backup"
        QString first;       // column heads: "In file", "monday.json"
        QString second;      // "Now"
        QString firstPlace;  // what was compared, for a program: the file's path
        QString secondPlace; // "live", or the second file's path
        QString matches;     // "The system matches the backup of ..."
        QString between;     // "the backup in a.json, made ... and the system now"
    };

    virtual ~BackupOutput() = default;

    // A backup was written to `path` (empty when it went to standardOutput()); `notes` says what
    // it lacks, one line each, and what an earlier file at the path held that this one does not.
    virtual void backupSaved(const SystemSnapshot& snapshot, const QString& path,
                             const QStringList& notes) = 0;
    // Where a backup goes that is asked for on standard output; false when there is none.
    virtual bool writeStandardOutput(const QByteArray& text)
    {
        Q_UNUSED(text);
        return false;
    }
    // Why the last writeStandardOutput() failed: the stream and the reason.
    virtual QString standardOutputError() const { return {}; }
    virtual void comparison(const SnapshotComparison& comparison, const ComparisonSides& sides) = 0;
    // The plan, before the question whether to write it.
    virtual void restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file) = 0;
    virtual void restoreReport(const RestoreJob::Result& result, const QString& summary) = 0;
    // Where the restore about to be shown keeps what it replaces; called before restorePlan().
    virtual void undoFilePlanned(const QString& path) { Q_UNUSED(path); }
    // The undo file the restore kept and the command that restores it; called before restoreReport().
    virtual void undoFileKept(const QString& path, const QString& command)
    {
        Q_UNUSED(path);
        Q_UNUSED(command);
    }
};
