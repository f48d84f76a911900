// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"

#include "backup/core/BackupFile.h"
#include "backup/core/BackupGaps.h"
#include "backup/core/BackupService.h"
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "common/ProgressFeedback.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <functional>

namespace {

const char* const kBackUp = QT_TRANSLATE_NOOP("BackupCommands", "Back Up System");
const char* const kCompare = QT_TRANSLATE_NOOP("BackupCommands", "Compare With Backup");
const char* const kCompareTwo = QT_TRANSLATE_NOOP("BackupCommands", "Compare Two Backups");
const char* const kRestore = QT_TRANSLATE_NOOP("BackupCommands", "Restore From Backup");

// The titles are marked above and translated where they are shown.
QString title(const char* text)
{
    return QCoreApplication::translate("BackupCommands", text);
}
// A box shows this many gaps by name; the rest are counted.
constexpr int kGapLinesShown = 12;

QString differences(std::size_t n)
{
    return n == 1 ? QCoreApplication::translate("BackupCommands", "1 difference")
                  : QCoreApplication::translate("BackupCommands", "%1 differences").arg(n);
}

// Holds the window's busy state for as long as a job runs.
class BusyScope {
public:
    BusyScope(const std::function<void(bool)>& set) : m_set(set) { m_set(true); }
    ~BusyScope() { m_set(false); }

private:
    std::function<void(bool)> m_set;
};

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

BackupCommands::~BackupCommands() = default;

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

BackupService BackupCommands::service()
{
    return BackupService(m_session, m_listener, *m_progress, *this, m_files);
}

void BackupCommands::backUp()
{
    if (m_busy || !portOpen())
        return;
    const QString path =
        m_files->saveFileName(title(kBackUp), BackupFile::defaultFileName(QDateTime::currentDateTime()));
    if (path.isEmpty())
        return;
    const BusyScope busy([this](bool b) { setBusy(b); });
    // The file dialog has asked before an existing file is replaced.
    service().backUp({path, true});
}

void BackupCommands::compareWithBackup()
{
    if (m_busy || !portOpen())
        return;
    const QString path = m_files->openFileName(title(kCompare));
    if (path.isEmpty())
        return;
    const BusyScope busy([this](bool b) { setBusy(b); });
    service().compareWithSystem(path);
}

void BackupCommands::compareTwoBackups()
{
    if (m_busy)
        return;
    const QString first = m_files->openFileName(title(kCompareTwo) + tr(": First Backup"));
    if (first.isEmpty() || !service().load(first))
        return;
    const QString second = m_files->openFileName(title(kCompareTwo) + tr(": Second Backup"));
    if (second.isEmpty())
        return;
    service().compareFiles(first, second);
}

void BackupCommands::restoreFromBackup()
{
    if (m_busy || !portOpen())
        return;
    const QString path = m_files->openFileName(title(kRestore));
    if (path.isEmpty())
        return;
    auto file = service().load(path);
    if (!file)
        return;
    const QString source =
        tr("Backup: %1, made %2 by %3")
            .arg(QFileInfo(path).fileName(), SnapshotComparison::dateText(file->created), file->tool);
    std::optional<RestorePlan> planner;
    {
        const BusyScope busy([this](bool b) { setBusy(b); });
        planner = service().prepareRestore(std::move(*file));
    }
    if (!planner)
        return;
    auto* dialog = new RestorePlanDialog(std::move(*planner), source, m_window);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { restore(dialog->plan(), dialog->result()); });
    // Not deleted on close: the restore runs while the dialog is still finishing, and its
    // progress lets events run; the dialog goes once it has finished.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    m_plan = dialog;
    dialog->open();
}

void BackupCommands::restore(const RestorePlan& planner, const RestorePlan::Result& plan)
{
    if (m_busy || plan.writes.empty())
        return;
    const BusyScope busy([this](bool b) { setBusy(b); });
    service().restore(planner, plan);
}

void BackupCommands::backupSaved(const SystemSnapshot& snapshot, const QString& path,
                                 const QStringList& notes)
{
    Q_UNUSED(snapshot);
    QStringList detail;
    if (const QString summary = BackupGaps::summary(snapshot); !summary.isEmpty())
        detail << summary;
    QStringList shown = notes.mid(0, kGapLinesShown);
    if (notes.size() > kGapLinesShown)
        shown << tr("... and %1 more").arg(notes.size() - kGapLinesShown);
    detail << shown;
    m_session.boxes.show(tr("The backup is saved in %1.").arg(path), BoxIcon::Information, BoxButtons::Ok,
                         detail.join(QLatin1Char('\n')));
}

void BackupCommands::comparison(const SnapshotComparison& comparison, const ComparisonSides& sides)
{
    if (comparison.matches()) {
        m_session.boxes.show(sides.matches, BoxIcon::None);
        return;
    }
    if (m_compare)
        m_compare->close();
    m_compare =
        new CompareDialog(comparison, sides.title,
                          tr("%1 between %2.").arg(differences(comparison.rows().size()), sides.between),
                          sides.first, sides.second, m_window);
    m_compare->setAttribute(Qt::WA_DeleteOnClose);
    m_compare->show();
}

void BackupCommands::restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file)
{
    // The plan dialog has shown it, and the user pressed Write there.
    Q_UNUSED(plan);
    Q_UNUSED(file);
}

void BackupCommands::restoreReport(const RestoreJob::Result& result, const QString& summary)
{
    if (m_report)
        m_report->close();
    m_report = new ReportDialog(tr("Restore Report"), summary, result.report.text(), m_window);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    m_report->show();
}
