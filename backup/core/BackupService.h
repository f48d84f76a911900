// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupOutput.h"
#include "backup/core/RestorePlan.h"
#include "backup/core/ServiceOutcome.h"
#include "backup/core/SystemReader.h"

#include <QString>
#include <optional>

class FileDialogs;
class ProgressFeedback;
class ScanListener;
struct Session;

// Backup, comparison and restore as one flow for both front ends: the window and korvelctl differ
// only in how they ask (the session's MessageBoxes, FileDialogs), show progress (ProgressFeedback)
// and show results (BackupOutput). Every rule about what is read, re-read, saved, compared and
// written lives here.
class BackupService {
public:
    // Reading rounds for values that did not arrive: the first again without asking, the others
    // only when the user says so.
    static constexpr int kReadRounds = 3;

    // Where a backup goes: a file, or standard output for "-".
    struct Destination {
        QString path;
        bool replace = false; // an existing file may be replaced (--force, or the window asked)
        bool standardOutput() const { return path == QLatin1String("-"); }
    };

    // files: where the window asks for another place when a save fails; none on the command line.
    BackupService(Session& session, ScanListener& listener, ProgressFeedback& progress, BackupOutput& output,
                  FileDialogs* files = nullptr);

    // Why a backup may not be written to the destination before anything is read; empty when it
    // may: a missing folder, a file there without `replace`, something there that is no file.
    static QString refusal(const Destination& destination);

    ServiceOutcome backUp(const Destination& destination);
    ServiceOutcome compareWithSystem(const QString& path);
    ServiceOutcome compareFiles(const QString& firstPath, const QString& secondPath);

    // Reads the live system for a system sheet, with a backup's re-reading and its gaps told as a
    // comparison tells them; empty after telling the user why it stopped (lastStop()).
    std::optional<SystemSnapshot> readForSheet();

    // A backup file, checked in full; empty after telling the user why it cannot be used.
    std::optional<SystemSnapshot> load(const QString& path);
    // Reads the live system for a restore: empty after telling the user why it stopped.
    std::optional<RestorePlan> prepareRestore(SystemSnapshot file);
    // Shows the plan, asks, writes, reads back and reports; the master/slave summary follows
    // whenever a master/slave mode went out, also when the restore stopped. A dry run shows the
    // plan and sends nothing.
    ServiceOutcome restore(const RestorePlan& planner, const RestorePlan::Result& plan, bool dryRun = false);

    // Where a restore keeps what it replaces before its first write; an empty folder keeps
    // nothing (--no-undo-file). `planned` is the file the plan has already named, if any.
    void setUndoFolder(const QString& folder, const QString& planned = {});
    const QString& undoFolder() const { return m_undoFolder; }

    // How the last read of the live system ended when it gave nothing.
    ServiceOutcome lastStop() const { return m_lastStop; }

    // "Write 1 value to the system?", "Write 12 values to the system?"
    static QString writeQuestion(std::size_t writes);

private:
    // Reads the live system with the re-read policy; empty after telling the user why it stopped.
    std::optional<SystemSnapshot> readSystem(const QString& title, const QString& cancelled,
                                             const QString& stopped);
    // Writes the file in one go; `notes` gains what an earlier file held that this one lacks.
    bool save(const Destination& destination, const SystemSnapshot& snapshot, QStringList& notes);
    ServiceOutcome compare(const SystemSnapshot& first, const SystemSnapshot& second,
                           const BackupOutput::ComparisonSides& sides);
    void tellGaps(const SystemSnapshot& snapshot, const QString& context);
    // Saves what the plan replaces; false after telling the user why nothing will be written.
    bool keepUndoFile(const RestorePlan& planner, const RestorePlan::Result& plan, const QString& planned,
                      QString& kept);

    Session& m_session;
    ScanListener& m_listener;
    ProgressFeedback& m_progress;
    BackupOutput& m_output;
    FileDialogs* m_files;
    ServiceOutcome m_lastStop = ServiceOutcome::Stopped; // why the last readSystem() gave nothing
    QString m_undoFolder;
    QString m_plannedUndo;
};
