// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"

#include "backup/core/BackupFile.h"
#include "backup/core/BackupGaps.h"
#include "backup/core/BackupService.h"
#include "backup/core/UndoFile.h"
#include "backup/core/UndoHistory.h"
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "backup/widgets/UndoHistoryDialog.h"
#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "common/ProgressFeedback.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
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
    // One difference gets the singular text; any other count uses the plural form with the number.
    return n == 1 ? QCoreApplication::translate("BackupCommands", "1 difference")
                  : QCoreApplication::translate("BackupCommands", "%1 differences").arg(n);
}

// The line above the tables: what differs, and apart from it what is not known.
QString comparisonSummary(const SnapshotComparison& comparison, const QString& between)
{
    const std::size_t n = comparison.rows().size();
    const std::size_t unknown = comparison.notKnown().size();
    // With nothing unknown, the summary only counts differences, e.g. "3 differences between ...".
    if (unknown == 0)
        return QCoreApplication::translate("BackupCommands", "%1 between %2.").arg(differences(n), between);
    const QString places = unknown == 1
        ? QCoreApplication::translate("BackupCommands", "1 place not known")
        : QCoreApplication::translate("BackupCommands", "%1 places not known").arg(unknown);
    // When nothing differs but some places are unknown, the text says so instead of "0
    // differences".
    if (n == 0)
        return QCoreApplication::translate("BackupCommands",
                                           "No difference where both are known, and %1, between %2.")
            .arg(places, between);
    return QCoreApplication::translate("BackupCommands", "%1 and %2 between %3.")
        .arg(differences(n), places, between);
}

// Holds the window's busy state for as long as a job runs.
class BusyScope {
public:
    // The setter gets true here and false in the destructor, so the busy state ends on every way
    // out of the scope.
    BusyScope(const std::function<void(bool)>& set) : m_set(set) { m_set(true); }
    ~BusyScope() { m_set(false); }

private:
    // A copy is held, so the setter outlives the temporary lambda that the caller passes in.
    std::function<void(bool)> m_set;
};

} // namespace

// The undo folder starts as the standard one; an empty folder turns off both keeping undo files
// and listing them.
BackupCommands::BackupCommands(Session& session, ScanListener& listener, FileDialogs& files,
                               ProgressFeedback& progress, QWidget* window)
    : QObject(window),
      m_session(session),
      m_listener(listener),
      m_files(&files),
      m_progress(&progress),
      m_window(window),
      m_undoFolder(UndoFile::defaultFolder())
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

UndoHistoryDialog* BackupCommands::undoHistoryDialog() const
{
    return m_history.data();
}

void BackupCommands::setBusy(bool busy)
{
    // Repeated calls with the same state emit nothing.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

bool BackupCommands::portOpen()
{
    if (m_session.link.port().isOpen())
        return true;
    // Without an open port, the user is asked to choose one and the command does nothing.
    m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
    return false;
}

BackupService BackupCommands::service()
{
    // Each command gets a fresh service that reports back to this object and shares the session,
    // listener, progress and file dialogs.
    return BackupService(m_session, m_listener, *m_progress, *this, m_files);
}

void BackupCommands::backUp()
{
    // Every command that talks to the system returns at once while another job runs or no port is
    // open.
    if (m_busy || !portOpen())
        return;
    const QString path =
        m_files->saveFileName(title(kBackUp), BackupFile::defaultFileName(QDateTime::currentDateTime()));
    if (path.isEmpty())
        return;
    // The window becomes busy only after the file dialog, so cancelling the dialog leaves the
    // window as it was.
    const BusyScope busy([this](bool b) { setBusy(b); });
    // The file dialog has asked before an existing file is replaced.
    service().backUp({path, true});
}

std::optional<SystemSnapshot> BackupCommands::load(const QString& path)
{
    return service().load(path);
}

std::optional<SystemSnapshot> BackupCommands::readForSheet()
{
    // nullopt when busy or when no port is open, as well as when the service's read gives none.
    if (m_busy || !portOpen())
        return std::nullopt;
    const BusyScope busy([this](bool b) { setBusy(b); });
    return service().readForSheet();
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
    // Comparing two files needs no port; only busy blocks it, and no busy state is set while the
    // files are compared.
    if (m_busy)
        return;
    const QString first = m_files->openFileName(title(kCompareTwo) + tr(": First Backup"));
    // The first file is loaded before the second is asked for, so a first file that cannot be
    // loaded ends the command there.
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
    restoreFile(path);
}

void BackupCommands::undoEarlierRestore()
{
    if (m_busy || !portOpen())
        return;
    std::vector<UndoHistory::Entry> entries;
    // An empty folder name leaves the list empty, so the user gets the message below.
    if (!m_undoFolder.isEmpty())
        entries = UndoHistory::list(m_undoFolder);
    if (entries.empty()) {
        m_session.boxes.show(tr("No restore has been kept to undo."), BoxIcon::Information, BoxButtons::Ok,
                             tr("Every restore keeps the values it replaces in %1.")
                                 .arg(QDir::toNativeSeparators(m_undoFolder)));
        return;
    }
    // Only one history list is open at a time: closing the previous one also deletes it, because
    // of WA_DeleteOnClose.
    if (m_history)
        m_history->close();
    auto* dialog = new UndoHistoryDialog(std::move(entries), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The usual restore flow, once the list has gone: plan, question, report.
        const QString path = dialog->chosenPath();
        // The path is copied out first because the dialog deletes itself on close; the queued call
        // runs restoreFile after this signal has returned.
        QMetaObject::invokeMethod(
            this, [this, path] { restoreFile(path); }, Qt::QueuedConnection);
    });
    m_history = dialog;
    dialog->open();
}

void BackupCommands::restoreFile(const QString& path, const QStringList& sets)
{
    // restoreFile is also reached from the history list and from the Undo button, so it checks
    // busy and the port again.
    if (m_busy || !portOpen())
        return;
    auto file = service().load(path);
    if (!file)
        return;
    // The source line names the file, its date and the tool that made it, for the plan dialog.
    const QString source =
        tr("Backup: %1, made %2 by %3")
            .arg(QFileInfo(path).fileName(), SnapshotComparison::dateText(file->created), file->tool);
    // The window is busy only while planning: restore() refuses to start while busy, so this scope
    // must end before the dialog can be accepted.
    std::optional<RestorePlan> planner;
    {
        const BusyScope busy([this](bool b) { setBusy(b); });
        planner = service().prepareRestore(std::move(*file));
    }
    if (!planner)
        return;
    // Sets passed in by the Undo button override the planner's choice of sets; an empty list
    // leaves that choice as it was.
    if (!sets.isEmpty()) {
        planner->options.permanent = sets.contains(BackupParameters::setKey(SettingsSet::Permanent));
        planner->options.active = sets.contains(BackupParameters::setKey(SettingsSet::Active));
    }
    auto* dialog = new RestorePlanDialog(std::move(*planner), source, m_window);
    // The undo file's name is chosen now, so the plan dialog can show where the replaced values
    // will go.
    const QString undoPath =
        m_undoFolder.isEmpty() ? QString() : UndoFile(m_undoFolder).freePath(QDateTime::currentDateTime());
    dialog->setUndoFile(undoPath);
    // undoPath is captured by value, so restore() is given the name that the dialog showed.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, undoPath] { restore(dialog->plan(), dialog->result(), undoPath); });
    // Not deleted on close: the restore runs while the dialog is still finishing, and its
    // progress lets events run; the dialog goes once it has finished.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Kept so that restorePlanDialog() can hand out the open dialog.
    m_plan = dialog;
    dialog->open();
}

void BackupCommands::restore(const RestorePlan& planner, const RestorePlan::Result& plan,
                             const QString& undoPath)
{
    // An empty plan starts nothing and keeps no undo file.
    if (m_busy || plan.writes.empty())
        return;
    const BusyScope busy([this](bool b) { setBusy(b); });
    // Cleared first, so the report shows an undo file only when undoFileKept is called during this
    // restore.
    m_undoFile.clear();
    m_undoCommand.clear();
    BackupService restoring = service();
    // The service gets the folder and the name that the plan dialog showed.
    restoring.setUndoFolder(m_undoFolder, undoPath);
    restoring.restore(planner, plan);
}

void BackupCommands::undoFileKept(const QString& path, const QString& command)
{
    m_undoFile = path;
    m_undoCommand = command;
}

void BackupCommands::backupSaved(const SystemSnapshot& snapshot, const QString& path,
                                 const QStringList& notes)
{
    emit backupMade(snapshot, path);
    QStringList detail;
    if (const QString summary = BackupGaps::summary(snapshot); !summary.isEmpty())
        detail << summary;
    // At most kGapLinesShown notes are shown by name: with 15 notes, 12 are shown and a line says
    // "... and 3 more".
    QStringList shown = notes.mid(0, kGapLinesShown);
    if (notes.size() > kGapLinesShown)
        shown << tr("... and %1 more").arg(notes.size() - kGapLinesShown);
    detail << shown;
    m_session.boxes.show(tr("The backup is saved in %1.").arg(path), BoxIcon::Information, BoxButtons::Ok,
                         detail.join(QLatin1Char('\n')));
}

void BackupCommands::comparison(const SnapshotComparison& comparison, const ComparisonSides& sides)
{
    // A full match gets only a message, with no dialog.
    if (comparison.matches()) {
        m_session.boxes.show(sides.matches, BoxIcon::None);
        return;
    }
    // Only one comparison dialog is open at a time; closing the previous one deletes it.
    if (m_compare)
        m_compare->close();
    m_compare = new CompareDialog(comparison, sides.title, comparisonSummary(comparison, sides.between),
                                  sides.first, sides.second, m_window);
    m_compare->setAttribute(Qt::WA_DeleteOnClose);
    m_compare->show();
}

void BackupCommands::compared(const SystemSnapshot& first, const SystemSnapshot& second,
                              const ComparisonSides& sides)
{
    emit comparisonMade(first, second, sides);
}

void BackupCommands::restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file)
{
    // The plan dialog has shown it, and the user pressed Write there.
    Q_UNUSED(plan);
    Q_UNUSED(file);
}

void BackupCommands::restoreReport(const RestoreJob::Result& result, const QString& summary)
{
    // Only one report is open at a time; the old one closes and deletes itself.
    if (m_report)
        m_report->close();
    QString text = result.report.text();
    if (!m_undoFile.isEmpty()) {
        // The undo lines are set off by one blank line, whether or not the report text ends in a
        // newline.
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += QLatin1Char('\n') + UndoFile::reportText(m_undoFile, m_undoCommand);
    }
    m_report = new ReportDialog(tr("Restore Report"), summary, text, m_window);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    if (!m_undoFile.isEmpty()) {
        // The undo is a restore of its own: plan, question and report as usual.
        const QString path = m_undoFile;
        // The undo restores only the sets that went out, so a restore of the permanent set alone
        // is undone in that set alone.
        const QStringList sets = UndoFile::setsWritten(result.report);
        QPushButton* undo =
            m_report->addButton(QStringLiteral("cmdUndo"), QStringLiteral("&Undo This Restore..."));
        // A QPointer turns null once the dialog is deleted, so the click handler checks it before
        // closing the report.
        QPointer<ReportDialog> report = m_report;
        connect(undo, &QPushButton::clicked, this, [this, report, path, sets] {
            if (report)
                report->close();
            // Queued, so the new restore starts after the click handler and the report's close
            // have finished.
            QMetaObject::invokeMethod(
                this, [this, path, sets] { restoreFile(path, sets); }, Qt::QueuedConnection);
        });
    }
    m_report->show();
}
