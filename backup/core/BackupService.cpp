// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupService.h"

#include "backup/core/BackupFile.h"
#include "backup/core/BackupGaps.h"
#include "backup/core/RestoreJob.h"
#include "backup/core/SnapshotComparison.h"
#include "backup/core/UndoFile.h"
#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "common/ProgressFeedback.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "track/core/MasterSlaveCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Marked so that lupdate collects them; title() translates each one where it is shown.
const char* const kBackUp = QT_TRANSLATE_NOOP("BackupService", "Back Up System");
const char* const kCompare = QT_TRANSLATE_NOOP("BackupService", "Compare With Backup");
const char* const kCompareTwo = QT_TRANSLATE_NOOP("BackupService", "Compare Two Backups");
const char* const kRestore = QT_TRANSLATE_NOOP("BackupService", "Restore From Backup");
const char* const kSheet = QT_TRANSLATE_NOOP("BackupService", "System Sheet");

// The titles are marked above and translated where they are shown.
QString title(const char* text)
{
    return QCoreApplication::translate("BackupService", text);
}

// "korvel-backup-20250314-0930.json, made 2025-03-14 09:30 by KorvelConfig 1.31"
QString sourceText(const QString& path, const SystemSnapshot& s)
{
    // Uses only the file name from the path, not its folders.
    return QCoreApplication::translate("BackupService", "%1, made %2 by %3")
        .arg(QFileInfo(path).fileName(), SnapshotComparison::dateText(s.created), s.tool);
}

// A result that a gap of the reading leaves open says so, whatever it found besides: with a place
// not known it can tell neither that everything matches nor that what it lists is all there is.
ServiceOutcome withGaps(ServiceOutcome outcome, bool open)
{
    // Only Complete and Differences claim something a gap could falsify. Refused, Cancelled,
    // Stopped and the rest pass through unchanged. An open gap with Differences gives Incomplete.
    const bool claims = outcome == ServiceOutcome::Complete || outcome == ServiceOutcome::Differences;
    return open && claims ? ServiceOutcome::Incomplete : outcome;
}

// Values an earlier file holds that the new snapshot lacks: what replacing it would lose.
int valuesLost(const SystemSnapshot& earlier, const SystemSnapshot& now)
{
    // Counts each of the earlier file's value refs that holds a value there but none in now.
    int lost = 0;
    for (const ValueRef& ref : earlier.valueRefs()) {
        if (earlier.value(ref) && !now.value(ref))
            ++lost;
    }
    return lost;
}

} // namespace

// files is null where there is no dialog to offer, as on the command line. The undo folder starts
// at UndoFile's default until setUndoFolder() changes it.
BackupService::BackupService(Session& session, ScanListener& listener, ProgressFeedback& progress,
                             BackupOutput& output, FileDialogs* files)
    : m_session(session),
      m_listener(listener),
      m_progress(progress),
      m_output(output),
      m_files(files),
      m_undoFolder(UndoFile::defaultFolder())
{}

// An empty folder turns the undo file off; restore() checks for that. An empty planned path lets
// restore() pick a free name at its own time.
void BackupService::setUndoFolder(const QString& folder, const QString& planned)
{
    m_undoFolder = folder;
    m_plannedUndo = planned;
}

// On success kept holds the path of the saved undo file. On failure kept is empty, the user is
// told, and the caller writes nothing.
bool BackupService::keepUndoFile(const RestorePlan& planner, const RestorePlan::Result& plan,
                                 const QString& planned, QString& kept)
{
    const UndoFile undo(m_undoFolder);
    QString error;
    kept = undo.save(planned, UndoFile::contents(planner, plan), &error);
    if (kept.isEmpty()) {
        m_session.boxes.show(
            QCoreApplication::translate("BackupService",
                                        "The restore wrote nothing: the values it would replace could not "
                                        "be saved first.\n%1")
                .arg(error),
            BoxIcon::Critical, BoxButtons::Ok,
            QCoreApplication::translate("BackupService",
                                        "They are kept in %1 so that the restore can be undone; make room "
                                        "there, or restore with korvelctl restore --no-undo-file.")
                .arg(QDir::toNativeSeparators(m_undoFolder)));
        return false;
    }
    // Older files go only once the new one is safely there.
    undo.prune(kept);
    return true;
}

// Counts are shown in full, e.g. "Write 3 values to the system?".
QString BackupService::writeQuestion(std::size_t writes)
{
    return writes == 1
        ? QCoreApplication::translate("BackupService", "Write 1 value to the system?")
        : QCoreApplication::translate("BackupService", "Write %1 values to the system?").arg(writes);
}

// An empty result means the destination may be written. Standard output is never refused.
QString BackupService::refusal(const Destination& destination)
{
    if (destination.standardOutput())
        return {};
    const QString& path = destination.path;
    const QFileInfo info(path);
    // exists() is false for a link whose target is gone, so isSymLink() brings such a link into
    // the check too. Its target is not a file, so the path is refused.
    if (info.exists() || info.isSymLink()) {
        // A device, a pipe or a folder is never replaced by a backup; nor is a link to one.
        const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : path);
        if (!target.isFile())
            return QCoreApplication::translate("BackupService",
                                               "%1 is not a regular file; a backup replaces only a file.")
                .arg(path);
        // An existing regular file is replaced only when the destination says so.
        if (!destination.replace)
            return QCoreApplication::translate("BackupService", "%1 exists already and is left as it is.")
                .arg(path);
    }
    // For a path that does not exist yet, only its folder is checked: it must be a folder and
    // writable.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return QCoreApplication::translate("BackupService", "%1: cannot write a file in %2.")
            .arg(path, QDir::toNativeSeparators(folder.filePath()));
    return {};
}

// Returns the snapshot whenever the reading finishes, gaps and all. On Cancel or a stop it shows
// why, sets m_lastStop for the caller and returns nullopt.
std::optional<SystemSnapshot> BackupService::readSystem(const QString& title, const QString& cancelled,
                                                        const QString& stopped)
{
    m_progress.begin(title);
    SystemReader reader(m_session, m_listener, m_progress.hooks());
    SystemReader::Result result = reader.read();
    QString rereadStopped;
    // A value that did not arrive is asked for again: once at once, then at the user's word.
    for (int round = 1;
         round < kReadRounds && result.outcome == JobOutcome::Done && result.snapshot.missingCount() > 0;
         ++round) {
        // From the second round on, the progress display is closed while the question is open and
        // reopened only when the user asks for another reading.
        if (round > 1) {
            m_progress.end();
            const BoxAnswer again = m_session.boxes.show(
                SystemReader::missingText(result.snapshot)
                    + QCoreApplication::translate("BackupService", " Read them again?"),
                BoxIcon::Warning, BoxButtons::OkCancel,
                QCoreApplication::translate(
                    "BackupService", "OK reads just those values again; Cancel goes on without them."));
            // Declining keeps the snapshot with its gaps. Progress was already ended above, so
            // nothing is left open.
            if (again != BoxAnswer::Ok)
                return std::move(result.snapshot);
            m_progress.begin(title);
        }
        // Only the refs still missing are read again, on top of the snapshot read so far.
        SystemReader::Result retry = reader.readAgain(result.snapshot, result.snapshot.missingValues());
        // What was read stays read, whatever stops the second reading.
        result.snapshot = std::move(retry.snapshot);
        // Cancel means the whole job, whichever reading it comes in.
        if (retry.outcome == JobOutcome::Cancelled) {
            result.outcome = JobOutcome::Cancelled;
            break;
        }
        if (retry.outcome != JobOutcome::Done) {
            rereadStopped = retry.stopReason;
            break;
        }
    }
    // A Cancel that came with the last exchange still counts: nothing is kept of a cancelled job.
    if (const JobHooks hooks = m_progress.hooks();
        result.outcome == JobOutcome::Done && hooks.cancelRequested && hooks.cancelRequested())
        result.outcome = JobOutcome::Cancelled;
    m_progress.end();

    // Only Done returns a snapshot. Even when a rereading stopped, what was read before is
    // returned after a warning.
    switch (result.outcome) {
    case JobOutcome::Done:
        if (!rereadStopped.isEmpty())
            m_session.boxes.show(
                QCoreApplication::translate("BackupService", "Reading the missing values again stopped: %1.")
                    .arg(rereadStopped),
                BoxIcon::Warning, BoxButtons::Ok,
                QCoreApplication::translate("BackupService", "The values read before are kept."));
        return std::move(result.snapshot);
    case JobOutcome::Cancelled:
        // The same words as every other Cancel; what it left undone goes below them.
        m_session.boxes.show(Msg::Cancelled, BoxIcon::None, BoxButtons::Ok, cancelled);
        // Read by callers that return early on an empty result, so each can report how the reading
        // ended.
        m_lastStop = ServiceOutcome::Cancelled;
        break;
    case JobOutcome::LineFault:
    case JobOutcome::PortClosed:
        m_session.boxes.show(stopped.arg(result.stopReason), BoxIcon::Warning);
        m_lastStop = ServiceOutcome::Stopped;
        break;
    }
    return std::nullopt;
}

// Any note about what the replaced file held is appended to notes. Returns false after telling the
// user why nothing was saved.
bool BackupService::save(const Destination& destination, const SystemSnapshot& snapshot, QStringList& notes)
{
    // Standard output skips the destination check and the comparison with an earlier file.
    if (destination.standardOutput()) {
        if (m_output.writeStandardOutput(BackupFile::toJson(snapshot)))
            return true;
        m_session.boxes.show(QCoreApplication::translate(
                                 "BackupService", "The backup could not be written to standard output."),
                             BoxIcon::Critical, BoxButtons::Ok, m_output.standardOutputError());
        return false;
    }
    // Checked again at the last moment: the place may have changed while the system was read.
    if (const QString why = refusal(destination); !why.isEmpty()) {
        m_session.boxes.show(
            QCoreApplication::translate("BackupService", "The backup could not be saved:\n%1").arg(why),
            BoxIcon::Critical);
        return false;
    }
    const QFileInfo info(destination.path);
    // A link is followed: the backup is saved at the link's target path.
    const QString path = info.isSymLink() ? info.symLinkTarget() : destination.path;
    std::optional<SystemSnapshot> earlier;
    // The earlier file is read without an error text. A file that does not load gives no note
    // about lost values.
    if (QFileInfo::exists(path))
        earlier = BackupFile::load(path, nullptr);
    QString error;
    if (!BackupFile::save(path, snapshot, &error)) {
        m_session.boxes.show(
            QCoreApplication::translate("BackupService", "The backup could not be saved:\n%1").arg(error),
            BoxIcon::Critical);
        return false;
    }
    // The note is added only once the new file is saved.
    if (earlier) {
        if (const int lost = valuesLost(*earlier, snapshot))
            notes << QCoreApplication::translate("BackupService",
                                                 "The file it replaced held %1 %2 that this backup lacks.")
                         .arg(lost)
                         .arg(lost == 1 ? QCoreApplication::translate("BackupService", "value")
                                        : QCoreApplication::translate("BackupService", "values"));
    }
    return true;
}

// A refused destination ends the job before the system is read at all.
ServiceOutcome BackupService::backUp(const Destination& destination)
{
    if (const QString why = refusal(destination); !why.isEmpty()) {
        m_session.boxes.show(why, BoxIcon::Warning);
        return ServiceOutcome::Refused;
    }
    // An empty result comes from a Cancel or a stop, whose outcome readSystem() left in
    // m_lastStop.
    const auto snapshot = readSystem(
        title(kBackUp),
        QCoreApplication::translate("BackupService", "The backup was cancelled. No file was written."),
        QCoreApplication::translate("BackupService", "The backup stopped: %1. No file was written."));
    if (!snapshot)
        return m_lastStop;

    QStringList notes;
    Destination target = destination;
    // Each failed save may lead to another path chosen in a dialog. The loop ends on success or on
    // the user's Cancel.
    while (!save(target, *snapshot, notes)) {
        // The values read are worth another place; the command line has none to offer.
        if (!m_files || target.standardOutput())
            return ServiceOutcome::Refused;
        if (m_session.boxes.show(
                QCoreApplication::translate("BackupService", "Save the backup in another file?"),
                BoxIcon::Warning, BoxButtons::OkCancel,
                QCoreApplication::translate("BackupService", "Cancel drops the values read."))
            != BoxAnswer::Ok)
            return ServiceOutcome::Refused;
        // The path the user picks may replace an existing file; refusal() still rejects a folder,
        // a device or an unwritable place.
        target.path = m_files->saveFileName(title(kBackUp), QFileInfo(target.path).fileName());
        target.replace = true;
        if (target.path.isEmpty())
            return ServiceOutcome::Refused;
    }
    // Notes come in this order: the gap lines, then the classic-view note, then what the replaced
    // file held.
    QStringList all = BackupGaps::lines(*snapshot);
    if (const QString classic = BackupGaps::classicNote(*snapshot); !classic.isEmpty())
        all << classic;
    all << notes;
    m_output.backupSaved(*snapshot, target.standardOutput() ? QString() : target.path, all);
    // A classic view with no other gap still gives Complete, since none() does not look at the
    // view.
    return BackupGaps::none(*snapshot) ? ServiceOutcome::Complete : ServiceOutcome::Incomplete;
}

// An unusable file is reported here; callers then return Refused.
std::optional<SystemSnapshot> BackupService::load(const QString& path)
{
    QString error;
    auto snapshot = BackupFile::load(path, &error);
    if (!snapshot)
        m_session.boxes.show(
            QCoreApplication::translate("BackupService", "This file cannot be used as a backup:\n%1")
                .arg(error),
            BoxIcon::Warning);
    return snapshot;
}

// The gaps are shown, but a reading with gaps still yields a snapshot for the sheet.
std::optional<SystemSnapshot> BackupService::readForSheet()
{
    auto live = readSystem(
        title(kSheet),
        QCoreApplication::translate("BackupService", "The reading was cancelled. No sheet was made."),
        QCoreApplication::translate("BackupService", "The reading stopped: %1. No sheet was made."));
    if (live)
        tellGaps(*live, QCoreApplication::translate("BackupService", "The system was read with gaps"));
    return live;
}

// Shows both sides, then the differences.
ServiceOutcome BackupService::compare(const SystemSnapshot& first, const SystemSnapshot& second,
                                      const BackupOutput::ComparisonSides& sides)
{
    const SnapshotComparison comparison(first, second);
    m_output.compared(first, second, sides);
    m_output.comparison(comparison, sides);
    // Only places not known leave the result open; missing values on their own do not.
    return withGaps(comparison.matches() ? ServiceOutcome::Complete : ServiceOutcome::Differences,
                    !comparison.notKnown().empty());
}

ServiceOutcome BackupService::compareWithSystem(const QString& path)
{
    // The file is loaded first, so a bad file stops the job before the system is read.
    const auto file = load(path);
    if (!file)
        return ServiceOutcome::Refused;
    const auto live = readSystem(
        title(kCompare), QCoreApplication::translate("BackupService", "The comparison was cancelled."),
        QCoreApplication::translate("BackupService", "The comparison stopped: %1."));
    if (!live)
        return m_lastStop;
    tellGaps(*live, QCoreApplication::translate("BackupService", "The system was read with gaps"));
    BackupOutput::ComparisonSides sides{
        title(kCompare),
        QCoreApplication::translate("BackupService", "In file"),
        QCoreApplication::translate("BackupService", "Now"),
        path,
        QStringLiteral("live"),
        SnapshotComparison::systemMatches(file->created),
        QCoreApplication::translate("BackupService", "the backup in %1 and the system now")
            .arg(sourceText(path, *file))};
    return compare(*file, *live, sides);
}

ServiceOutcome BackupService::compareFiles(const QString& firstPath, const QString& secondPath)
{
    const auto first = load(firstPath);
    if (!first)
        return ServiceOutcome::Refused;
    const auto second = load(secondPath);
    if (!second)
        return ServiceOutcome::Refused;
    QString firstTitle = QFileInfo(firstPath).fileName();
    QString secondTitle = QFileInfo(secondPath).fileName();
    // Two files with the same name in different folders would give two equal column heads, so they
    // become "First" and "Second".
    if (firstTitle == secondTitle) {
        firstTitle = QCoreApplication::translate("BackupService", "First");
        secondTitle = QCoreApplication::translate("BackupService", "Second");
    }
    BackupOutput::ComparisonSides sides{
        title(kCompareTwo),
        firstTitle,
        secondTitle,
        firstPath,
        secondPath,
        SnapshotComparison::backupsMatch(first->created, second->created),
        QCoreApplication::translate("BackupService", "%1 and %2")
            .arg(sourceText(firstPath, *first), sourceText(secondPath, *second))};
    return compare(*first, *second, sides);
}

// Shows nothing when there is no gap. Otherwise the details list one line per gap.
void BackupService::tellGaps(const SystemSnapshot& snapshot, const QString& context)
{
    const QString summary = BackupGaps::summary(snapshot);
    if (summary.isEmpty())
        return;
    m_session.boxes.show(QStringLiteral("%1: %2").arg(context, summary), BoxIcon::Warning, BoxButtons::Ok,
                         BackupGaps::lines(snapshot).join(QLatin1Char('\n')));
}

// Returns nullopt when the reading is cancelled or stops, with m_lastStop set. The file is moved
// into the plan with the live reading.
std::optional<RestorePlan> BackupService::prepareRestore(SystemSnapshot file)
{
    const auto live = readSystem(
        title(kRestore),
        QCoreApplication::translate("BackupService", "The restore was cancelled. Nothing was written."),
        QCoreApplication::translate("BackupService", "The restore stopped before writing anything: %1."));
    if (!live)
        return std::nullopt;
    tellGaps(*live, QCoreApplication::translate("BackupService", "The system was read with gaps"));
    return RestorePlan(std::move(file), *live);
}

ServiceOutcome BackupService::restore(const RestorePlan& planner, const RestorePlan::Result& plan,
                                      bool dryRun)
{
    // The plan names the undo file before the question; a dry run and an empty plan keep none.
    QString undoPath;
    // No undo file for a dry run, a plan with nothing to write, or an empty undo folder.
    if (!dryRun && !plan.writes.empty() && !m_undoFolder.isEmpty()) {
        undoPath = m_plannedUndo.isEmpty() ? UndoFile(m_undoFolder).freePath(QDateTime::currentDateTime())
                                           : m_plannedUndo;
        m_output.undoFilePlanned(undoPath);
    }
    m_output.restorePlan(plan, planner.file());
    // Modules skipped only for having no settings do not count as left out; every other skip and
    // every value not written does.
    const bool somethingLeftOut = !plan.notWritten.empty()
        || std::any_of(plan.skipped.begin(), plan.skipped.end(), [](const RestorePlan::Skipped& s) {
               return s.reason != RestorePlan::SkipReason::NoSettings;
           });
    // What a place not known would take is not known: a plan with one cannot say it is all.
    const bool placeNotKnown =
        std::any_of(plan.skipped.begin(), plan.skipped.end(), [](const RestorePlan::Skipped& s) {
            return s.reason == RestorePlan::SkipReason::NotKnown;
        });
    // A dry run ends after showing the plan, with no question and no writing; planned writes make
    // it Differences.
    if (dryRun)
        return withGaps(plan.writes.empty() ? ServiceOutcome::Complete : ServiceOutcome::Differences,
                        placeNotKnown);
    // With nothing to write there is no question, and the outcome rests only on what was left out.
    if (plan.writes.empty())
        return somethingLeftOut ? ServiceOutcome::Incomplete : ServiceOutcome::Complete;
    // Cancel is the default button, so a plain Enter writes nothing.
    if (m_session.boxes.show(
            writeQuestion(plan.writes.size()), BoxIcon::Warning, BoxButtons::OkCancelDefaultCancel,
            QCoreApplication::translate("BackupService", "The values listed replace the modules' settings."))
        != BoxAnswer::Ok) {
        m_session.boxes.show(Msg::Cancelled, BoxIcon::None);
        return ServiceOutcome::Declined;
    }
    // Checked after the answer, just before any writing; a closed port gives Stopped and nothing
    // is sent.
    if (!m_session.link.port().isOpen()) {
        m_session.boxes.show(Msg::SelectPort, BoxIcon::Warning);
        return ServiceOutcome::Stopped;
    }
    QString undoFile;
    // The undo file must be saved before the first write. If it cannot be, the restore returns
    // Refused and the system is untouched.
    if (!undoPath.isEmpty() && !keepUndoFile(planner, plan, undoPath, undoFile))
        return ServiceOutcome::Refused;

    m_progress.begin(title(kRestore));
    const RestoreJob::Result result = RestoreJob(m_session, m_progress.hooks()).run(plan);
    m_progress.end();

    const QString summary = RestoreJob::summary(result, true);
    // Kept whatever happened: a stopped restore may have sent some values.
    if (!undoFile.isEmpty())
        m_output.undoFileKept(undoFile,
                              UndoFile::undoCommand(undoFile, UndoFile::setsWritten(result.report)));
    m_output.restoreReport(result, summary);

    // New master/slave modes: the same summary as "Check MS mode" says whether one master remains,
    // also after a restore that stopped once a mode had gone out.
    if (result.report.msModeWritten() && m_session.link.port().isOpen()) {
        const MasterSlaveCheck::Result check =
            MasterSlaveCheck(m_session.link, m_session.registry, m_session.clock).run();
        MasterSlaveCheck::present(check, m_session.boxes);
    }

    // Only Done goes on to the count of confirmed values; Cancel and the two stops return at once.
    switch (result.outcome) {
    case JobOutcome::Done:
        break;
    case JobOutcome::Cancelled:
        return ServiceOutcome::Cancelled;
    case JobOutcome::LineFault:
    case JobOutcome::PortClosed:
        return ServiceOutcome::Stopped;
    }
    // Complete needs every report entry confirmed and nothing left out: with 10 entries and 9
    // confirmed, the result is Incomplete.
    const bool allConfirmed =
        result.report.count(RestoreReport::Outcome::Confirmed) == int(result.report.entries().size());
    return allConfirmed && !somethingLeftOut ? ServiceOutcome::Complete : ServiceOutcome::Incomplete;
}
