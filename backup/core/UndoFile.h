// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"
#include "backup/core/RestoreReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>

// What a restore is about to replace, kept before its first write as a backup file of its own:
// restoring that file puts back what was there. The folder keeps the newest files only. Files are
// ordered by a number in their names that each new one counts up, never by the clock, which may
// be set back; the date and time in the name are for people.
class UndoFile {
public:
    static constexpr int kKept = 50;
    // How long a save waits for another program's save in the same folder; it then saves all the
    // same, leaving the folder's tidying to a later one.
    static constexpr std::chrono::seconds kLockWait{2};

    // $XDG_DATA_HOME/korvelconfig/before-restore, ~/.local/share/korvelconfig/before-restore by default.
    static QString defaultFolder();
    // "000042-2026-12-13T20-14-05.json": the 42nd file of the folder, at that local time.
    static QString fileName(qint64 number, const QDateTime& localTime);
    // The live system as the restore read it, for each module the plan writes to: both sets as
    // read, type, version, and how the scan saw the system. A KX60's second unit brings its first.
    static SystemSnapshot contents(const RestorePlan& planner, const RestorePlan::Result& plan);
    // The sets ("permanent", "active") a value went out in; the plan's sets when none went out.
    static QStringList setsWritten(const RestoreReport& report);
    // "korvelctl restore /path/2026-12-13T20-14-05.json --sets permanent,active"
    static QString undoCommand(const QString& path, const QStringList& sets);
    // The lines that end a restore's report: where the file is, and the command that undoes it.
    static QString reportText(const QString& path, const QString& command);

    explicit UndoFile(QString folder) : m_folder(std::move(folder)) {}

    const QString& folder() const { return m_folder; }
    // A name in the folder that no file has yet, numbered after every file there, at localTime.
    QString freePath(const QDateTime& localTime) const;
    // Writes the snapshot in one go (a temporary file renamed into place) under `path`, or under
    // the next free name when `path` was taken meanwhile; it never replaces a file. Makes the
    // folder when it is missing, and removes the temporary files a crash left there. The path
    // written, or empty with `error` saying why.
    QString save(const QString& path, const SystemSnapshot& snapshot, QString* error) const;
    // Removes the oldest undo files beyond kKept, never `kept` nor any file after it; other files
    // in the folder are left alone.
    void prune(const QString& kept) const;
    // The undo files in the folder, oldest first: files named by the time alone, as earlier
    // versions named them, by that time, then the numbered files by their number.
    QStringList files() const;

private:
    QString m_folder;
};
