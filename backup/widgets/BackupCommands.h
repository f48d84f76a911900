// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupOutput.h"
#include "backup/core/RestorePlan.h"

#include <QObject>
#include <QPointer>

class BackupService;
class CompareDialog;
class FileDialogs;
class ProgressFeedback;
class ReportDialog;
class RestorePlanDialog;
class UndoHistoryDialog;
class ScanListener;
struct Session;

// The File menu's commands: back up the system to a file, compare it with a backup (or two
// backups with each other) and restore a backup. The flows are the backup service's; this class
// picks the files, holds the window's line while a job runs, and shows the results in dialogs.
class BackupCommands : public QObject, private BackupOutput {
    Q_OBJECT
public:
    BackupCommands(Session& session, ScanListener& listener, FileDialogs& files, ProgressFeedback& progress,
                   QWidget* window);
    ~BackupCommands() override;

    void setFileDialogs(FileDialogs& files) { m_files = &files; }
    void setProgressFeedback(ProgressFeedback& progress) { m_progress = &progress; }

    void backUp();
    void compareWithBackup();
    void compareTwoBackups();
    void restoreFromBackup();
    // Lists the undo files kept and restores the one chosen, as restoreFile() does.
    void undoEarlierRestore();
    // The restore flow for a file already chosen: read, plan, question, report. `sets` ticks the
    // sets to write ("permanent", "active"); empty for the usual choice.
    void restoreFile(const QString& path, const QStringList& sets = {});
    // Writes what the plan dialog shows, after the user confirms, and reports on every value.
    // `undoPath` is the undo file the plan named.
    void restore(const RestorePlan& planner, const RestorePlan::Result& plan, const QString& undoPath = {});

    // Where restores keep what they replace; empty keeps nothing.
    void setUndoFolder(const QString& folder) { m_undoFolder = folder; }

    // A job or its dialogs hold the line: no other command may start.
    bool isBusy() const { return m_busy; }

    // The last result windows, while they are open.
    CompareDialog* compareDialog() const;
    RestorePlanDialog* restorePlanDialog() const;
    ReportDialog* reportDialog() const;
    UndoHistoryDialog* undoHistoryDialog() const;

signals:
    void busyChanged(bool busy);

private:
    bool portOpen();
    void setBusy(bool busy);
    BackupService service();

    // BackupOutput: the window's dialogs and boxes.
    void backupSaved(const SystemSnapshot& snapshot, const QString& path, const QStringList& notes) override;
    void comparison(const SnapshotComparison& comparison, const ComparisonSides& sides) override;
    void restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file) override;
    void restoreReport(const RestoreJob::Result& result, const QString& summary) override;
    void undoFileKept(const QString& path, const QString& command) override;

    Session& m_session;
    ScanListener& m_listener;
    FileDialogs* m_files;
    ProgressFeedback* m_progress;
    QWidget* m_window;
    bool m_busy = false;
    QPointer<CompareDialog> m_compare;
    QPointer<RestorePlanDialog> m_plan;
    QPointer<ReportDialog> m_report;
    QPointer<UndoHistoryDialog> m_history;
    QString m_undoFolder;
    QString m_undoFile; // kept by the restore being reported
    QString m_undoCommand;
};
