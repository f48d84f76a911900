// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"
#include "backup/core/SystemReader.h"

#include <QObject>
#include <QPointer>
#include <optional>

class CompareDialog;
class FileDialogs;
class ProgressFeedback;
class ReportDialog;
class RestorePlanDialog;
class ScanListener;
struct Session;

// The File menu's commands: back up the system to a file, compare it with a backup (or two
// backups with each other) and restore a backup. Each long part runs under the progress feedback;
// the results show in dialogs of the main window.
class BackupCommands : public QObject {
    Q_OBJECT
public:
    BackupCommands(Session& session, ScanListener& listener, FileDialogs& files, ProgressFeedback& progress,
                   QWidget* window);

    void setFileDialogs(FileDialogs& files) { m_files = &files; }
    void setProgressFeedback(ProgressFeedback& progress) { m_progress = &progress; }

    void backUp();
    void compareWithBackup();
    void compareTwoBackups();
    void restoreFromBackup();
    // Writes what the plan dialog shows, after the user confirms, and reports on every value.
    void restore(const RestorePlan::Result& plan);

    // A job or its dialogs hold the line: no other command may start.
    bool isBusy() const { return m_busy; }

    // The last result windows, while they are open.
    CompareDialog* compareDialog() const;
    RestorePlanDialog* restorePlanDialog() const;
    ReportDialog* reportDialog() const;

signals:
    void busyChanged(bool busy);

private:
    bool portOpen();
    // Asks for a backup file and reads it; empty when the user cancelled or the file is no backup
    // (the user has been told).
    std::optional<SystemSnapshot> loadBackup(const QString& title, QString* path);
    // Reads the live system under the progress feedback, offering to read missing values again;
    // empty when it stopped, after telling the user (`stopped` takes the reason as %1).
    std::optional<SystemSnapshot> readSystem(const QString& title, const QString& cancelled,
                                             const QString& stopped);
    void setBusy(bool busy);
    // The differences in a dialog, or the plain `matches` message when there are none.
    void showComparison(const SystemSnapshot& first, const SystemSnapshot& second, const QString& title,
                        const QString& firstTitle, const QString& secondTitle, const QString& matches,
                        const QString& between);

    Session& m_session;
    ScanListener& m_listener;
    FileDialogs* m_files;
    ProgressFeedback* m_progress;
    QWidget* m_window;
    bool m_busy = false;
    QPointer<CompareDialog> m_compare;
    QPointer<RestorePlanDialog> m_plan;
    QPointer<ReportDialog> m_report;
};
