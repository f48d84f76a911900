// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"

#include "backup/core/BackupFile.h"
#include "backup/core/RestoreJob.h"
#include "backup/core/SnapshotComparison.h"
#include "backup/widgets/CompareDialog.h"
#include "common/FileDialogs.h"
#include "backup/widgets/ProgressFeedback.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "common/MessageBoxes.h"
#include "common/widgets/BusyCursor.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "track/core/MasterSlaveCheck.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

const QString kBackUp = QStringLiteral("Back Up System");
const QString kCompare = QStringLiteral("Compare With Backup");
const QString kCompareTwo = QStringLiteral("Compare Two Backups");
const QString kRestore = QStringLiteral("Restore From Backup");

// What the user is told when a job ends early: when cancelled, and when the line failed (%1: why).
struct StopTexts {
    QString cancelled;
    QString stopped;
};

// "korvel-backup-20250314-0930.json, made 2025-03-14 09:30 by KorvelConfig 1.31"
QString sourceText(const QString& path, const SystemSnapshot& s)
{
    return QStringLiteral("%1, made %2 by %3")
        .arg(QFileInfo(path).fileName(), SnapshotComparison::dateText(s.created), s.tool);
}

QString differences(std::size_t n)
{
    return n == 1 ? QStringLiteral("1 difference") : QStringLiteral("%1 differences").arg(n);
}

} // namespace

BackupCommands::BackupCommands(Session& session, ScanListener& listener, FileDialogs& files,
                               ProgressFeedback& progress, QWidget* window)
    : QObject(window),
      m_session(session),
      m_listener(listener),
      m_files(&files),
      m_progress(&progress),
      m_window(window)
{}

CompareDialog* BackupCommands::compareDialog() const
{
    return m_compare.data();
}

RestorePlanDialog* BackupCommands::restorePlanDialog() const
{
    return m_plan.data();
}

ReportDialog* BackupCommands::reportDialog() const
{
    return m_report.data();
}

void BackupCommands::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

bool BackupCommands::portOpen()
{
    if (m_session.link.port().isOpen())
        return true;
    m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
    return false;
}

std::optional<SystemSnapshot> BackupCommands::loadBackup(const QString& title, QString* path)
{
    *path = m_files->openFileName(title);
    if (path->isEmpty())
        return std::nullopt;
    QString error;
    auto snapshot = BackupFile::load(*path, &error);
    if (!snapshot)
        m_session.boxes.show(QStringLiteral("This file cannot be used as a backup:\n%1").arg(error),
                             BoxIcon::Warning);
    return snapshot;
}

std::optional<SystemSnapshot> BackupCommands::readSystem(const QString& title, const QString& cancelled,
                                                         const QString& stopped)
{
    setBusy(true);
    m_progress->begin(title);
    SystemReader reader(m_session, m_listener, m_progress->hooks());
    SystemReader::Result result = reader.read();
    while (result.outcome == JobOutcome::Done) {
        const QString missing = SystemReader::missingText(result.snapshot);
        if (missing.isEmpty())
            break;
        m_progress->end();
        const BoxAnswer again = m_session.boxes.show(
            missing + QStringLiteral(" Read them again?"), BoxIcon::Warning, BoxButtons::OkCancel,
            QStringLiteral("OK reads just those values again; Cancel goes on without them."));
        if (again != BoxAnswer::Ok)
            break;
        m_progress->begin(title);
        const std::vector<ValueRef> refs = result.snapshot.missingValues();
        result = reader.readAgain(std::move(result.snapshot), refs);
    }
    m_progress->end();
    setBusy(false);

    switch (result.outcome) {
    case JobOutcome::Done:
        return std::move(result.snapshot);
    case JobOutcome::Cancelled:
        m_session.boxes.show(cancelled, BoxIcon::None);
        break;
    case JobOutcome::LineFault:
    case JobOutcome::PortClosed:
        m_session.boxes.show(stopped.arg(result.stopReason), BoxIcon::Warning);
        break;
    }
    return std::nullopt;
}

void BackupCommands::backUp()
{
    if (m_busy || !portOpen())
        return;
    const QString path =
        m_files->saveFileName(kBackUp, BackupFile::defaultFileName(QDateTime::currentDateTime()));
    if (path.isEmpty())
        return;
    const auto snapshot =
        readSystem(kBackUp, QStringLiteral("The backup was cancelled. No file was written."),
                   QStringLiteral("The backup stopped: %1. No file was written."));
    if (!snapshot)
        return;
    QString error;
    if (!BackupFile::save(path, *snapshot, &error)) {
        m_session.boxes.show(QStringLiteral("The backup could not be saved:\n%1").arg(error),
                             BoxIcon::Critical);
        return;
    }
    const int missing = snapshot->missingCount();
    m_session.boxes.show(
        QStringLiteral("The backup is saved in %1.").arg(path), BoxIcon::Information, BoxButtons::Ok,
        missing == 0
            ? QString()
            : QStringLiteral("%1 of its values did not arrive and are recorded as missing.").arg(missing));
}

void BackupCommands::showComparison(const SystemSnapshot& first, const SystemSnapshot& second,
                                    const QString& title, const QString& firstTitle,
                                    const QString& secondTitle, const QString& matches,
                                    const QString& between)
{
    const SnapshotComparison comparison(first, second);
    if (comparison.matches()) {
        m_session.boxes.show(matches, BoxIcon::None);
        return;
    }
    if (m_compare)
        m_compare->close();
    m_compare = new CompareDialog(
        comparison, title,
        QStringLiteral("%1 between %2.").arg(differences(comparison.rows().size()), between), firstTitle,
        secondTitle, m_window);
    m_compare->setAttribute(Qt::WA_DeleteOnClose);
    m_compare->show();
}

void BackupCommands::compareWithBackup()
{
    if (m_busy || !portOpen())
        return;
    QString path;
    const auto file = loadBackup(kCompare, &path);
    if (!file)
        return;
    const auto live = readSystem(kCompare, QStringLiteral("The comparison was cancelled."),
                                 QStringLiteral("The comparison stopped: %1."));
    if (!live)
        return;
    showComparison(*file, *live, kCompare, QStringLiteral("In file"), QStringLiteral("Now"),
                   SnapshotComparison::systemMatches(file->created),
                   QStringLiteral("the backup in %1 and the system now").arg(sourceText(path, *file)));
}

void BackupCommands::compareTwoBackups()
{
    if (m_busy)
        return;
    QString firstPath;
    QString secondPath;
    const auto first = loadBackup(kCompareTwo + QStringLiteral(": First Backup"), &firstPath);
    if (!first)
        return;
    const auto second = loadBackup(kCompareTwo + QStringLiteral(": Second Backup"), &secondPath);
    if (!second)
        return;
    QString firstTitle = QFileInfo(firstPath).fileName();
    QString secondTitle = QFileInfo(secondPath).fileName();
    if (firstTitle == secondTitle) {
        firstTitle = QStringLiteral("First");
        secondTitle = QStringLiteral("Second");
    }
    showComparison(
        *first, *second, kCompareTwo, firstTitle, secondTitle,
        SnapshotComparison::backupsMatch(first->created, second->created),
        QStringLiteral("%1 and %2").arg(sourceText(firstPath, *first), sourceText(secondPath, *second)));
}

void BackupCommands::restoreFromBackup()
{
    if (m_busy || !portOpen())
        return;
    QString path;
    auto file = loadBackup(kRestore, &path);
    if (!file)
        return;
    auto live = readSystem(kRestore, QStringLiteral("The restore was cancelled. Nothing was written."),
                           QStringLiteral("The restore stopped before writing anything: %1."));
    if (!live)
        return;
    const QString source = QStringLiteral("Backup: %1").arg(sourceText(path, *file));
    auto* dialog = new RestorePlanDialog(RestorePlan(std::move(*file), std::move(*live)), source, m_window);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const RestorePlan::Result plan = dialog->result();
        restore(plan);
    });
    // Not deleted on close: the restore runs while the dialog is still finishing, and its
    // progress lets events run; the dialog goes once it has finished.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    m_plan = dialog;
    dialog->open();
}

void BackupCommands::restore(const RestorePlan::Result& plan)
{
    if (m_busy || plan.writes.empty())
        return;
    const QString question = plan.writes.size() == 1
        ? QStringLiteral("Write 1 value to the system?")
        : QStringLiteral("Write %1 values to the system?").arg(plan.writes.size());
    if (m_session.boxes.show(question, BoxIcon::Warning, BoxButtons::OkCancel,
                             QStringLiteral("The values listed replace the modules' settings."))
        != BoxAnswer::Ok) {
        m_session.boxes.show(Msg::Cancelled, BoxIcon::None);
        return;
    }
    if (!portOpen())
        return;

    setBusy(true);
    m_progress->begin(kRestore);
    const RestoreJob::Result result = RestoreJob(m_session, m_progress->hooks()).run(plan);
    m_progress->end();
    setBusy(false);

    QString summary = result.report.summary();
    if (result.outcome == JobOutcome::Cancelled)
        summary = QStringLiteral("The restore was cancelled. ") + summary;
    else if (result.outcome != JobOutcome::Done)
        summary = QStringLiteral("The restore stopped: %1. ").arg(result.stopReason) + summary;
    if (m_report)
        m_report->close();
    m_report = new ReportDialog(QStringLiteral("Restore Report"), summary, result.report.text(), m_window);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    m_report->show();

    // New master/slave modes: the same summary as "Check MS mode" says whether one master remains.
    if (result.outcome == JobOutcome::Done && result.report.msModeWritten()) {
        MasterSlaveCheck::Result check;
        {
            setBusy(true);
            const BusyCursor busy;
            check = MasterSlaveCheck(m_session.link, m_session.registry, m_session.clock).run();
            setBusy(false);
        }
        MasterSlaveCheck::present(check, m_session.boxes);
    }
}
