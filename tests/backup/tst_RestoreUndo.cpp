// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/BackupService.h"
#include "backup/core/SystemReader.h"
#include "backup/core/UndoFile.h"

#include "JobRig.h"
#include "OtherValue.h"
#include "RecordingProgress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// A restore keeps what it replaces before its first write, names the file in the plan and the
// report, writes nothing when it cannot keep it, and keeps it when it stops part way.
class tst_RestoreUndo : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatItReplacesBeforeTheFirstWrite();
    void undoFileThatCannotBeSavedStopsTheRestore_data();
    void undoFileThatCannotBeSavedStopsTheRestore();
    void cancelledRestoreKeepsItsUndoFile();
    void theFiftyFirstUndoFileRemovesTheOldest_data();
    void theFiftyFirstUndoFileRemovesTheOldest();
    void noUndoFolderKeepsNothing();
    void dryRunNamesNoUndoFile();
};

namespace {

// The output calls are recorded in the order the service makes them during a restore, together
// with the last planned and kept undo paths, the command and the report.
struct RecordingOutput final : BackupOutput {
    QStringList calls;
    QString planned;
    QString kept;
    QString command;
    std::optional<RestoreJob::Result> report;

    void backupSaved(const SystemSnapshot&, const QString&, const QStringList&) override {}
    void comparison(const SnapshotComparison&, const ComparisonSides&) override {}
    void restorePlan(const RestorePlan::Result&, const SystemSnapshot&) override
    {
        calls << QStringLiteral("plan");
    }
    void restoreReport(const RestoreJob::Result& r, const QString&) override
    {
        calls << QStringLiteral("report");
        report = r;
    }
    void undoFilePlanned(const QString& path) override
    {
        calls << QStringLiteral("undo planned");
        planned = path;
    }
    void undoFileKept(const QString& path, const QString& c) override
    {
        calls << QStringLiteral("undo kept");
        kept = path;
        command = c;
    }
};

// The rig reads the live snapshot from the simulated controller and starts the backup as an equal
// copy. Its service keeps undo files in a folder inside a temporary directory.
struct UndoRig : JobRig {
    RecordingProgress progress;
    RecordingOutput output;
    QTemporaryDir dir;
    BackupService service{session, listener, progress, output};
    // Frames the controller saw while the undo folder held no file.
    int framesBeforeUndo = 0;
    SystemSnapshot live;
    SystemSnapshot file;

    explicit UndoRig(const Scenario& scenario = Scenario::defaultScenario()) : JobRig(scenario)
    {
        service.setUndoFolder(folder());
        live = SystemReader(session, listener).read().snapshot;
        file = live;
        auto answer = port.responder;
        // The wrapper counts each frame sent while the undo folder holds no file yet, then hands
        // it on to the earlier responder unchanged.
        port.responder = [this, answer](FakeSerialPort& p, const QByteArray& written) {
            if (UndoFile(folder()).files().isEmpty())
                ++framesBeforeUndo;
            answer(p, written);
        };
    }
    QString folder() const { return dir.filePath(QStringLiteral("before-restore")); }

    // The KX-R's HFI level and a GX20 device's power in both sets differ from the file: four writes.
    void changeFile()
    {
        for (SettingsSet set : {SettingsSet::Permanent, SettingsSet::Active}) {
            const ValueRef hfi = ValueRef::track(ModuleKey::track(0), set, 1);
            const ValueRef power = ValueRef::gx20(ModuleKey::gx20(0), set, GxField::Power, 3);
            QVERIFY(file.setValue(hfi, otherTrackValue(1, quint8(*live.value(hfi)))));
            // Adding one modulo 4 always gives another value. For example, 3 becomes 0.
            QVERIFY(file.setValue(power, (*live.value(power) + 1) % 4));
        }
    }
    // This returns the simulated controller's current values, for comparing before and after a
    // restore.
    Scenario state() { return vc.scenario(); }
};

// The units and GX20s of a and b are compared by index, active and permanent sets alike. b must
// hold at least as many of each as a.
bool sameValues(const Scenario& a, const Scenario& b)
{
    for (std::size_t u = 0; u < a.track.size(); ++u) {
        if (a.track[u].active != b.track[u].active || a.track[u].permanent != b.track[u].permanent)
            return false;
    }
    for (std::size_t g = 0; g < a.gx.size(); ++g) {
        if (!(a.gx[g].active == b.gx[g].active) || !(a.gx[g].permanent == b.gx[g].permanent))
            return false;
    }
    return true;
}

} // namespace

void tst_RestoreUndo::keepsWhatItReplacesBeforeTheFirstWrite()
{
    UndoRig rig;
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    planner.options = {true, true, true};
    const RestorePlan::Result plan = planner.build();
    QCOMPARE(plan.writes.size(), std::size_t(4));
    QStringList callsAtQuestion;
    // The calls made by the moment the OK/Cancel question appears are kept, to show what was
    // announced before the user answered.
    rig.boxes.onShow = [&](const RecordingMessageBoxes::Box& b) {
        if (b.buttons == BoxButtons::OkCancelDefaultCancel)
            callsAtQuestion = rig.output.calls;
    };
    // The count starts from zero here, so only frames of the restore count. Zero afterwards shows
    // that nothing was sent before the undo file existed.
    rig.framesBeforeUndo = 0;
    QCOMPARE(rig.service.restore(planner, plan), ServiceOutcome::Complete);

    // Named in the plan, before the question; kept under that name before anything was sent.
    QCOMPARE(callsAtQuestion, (QStringList{"undo planned", "plan"}));
    // The undo name comes before the plan, and the kept file comes after the question and before
    // the report.
    QCOMPARE(rig.output.calls, (QStringList{"undo planned", "plan", "undo kept", "report"}));
    QCOMPARE(rig.framesBeforeUndo, 0);
    QVERIFY(rig.output.planned.startsWith(rig.folder() + QLatin1Char('/')));
    QCOMPARE(rig.output.kept, rig.output.planned);
    QCOMPARE(rig.output.command,
             QStringLiteral("korvelctl restore %1 --sets permanent,active").arg(rig.output.kept));

    // It holds the modules written to, as they were before.
    QString error;
    const auto undo = BackupFile::load(rig.output.kept, &error);
    QVERIFY2(undo, qPrintable(error));
    // The undo file holds only the modules that were written, track 0 and GX20 0, as they were
    // before the restore.
    QCOMPARE(undo->modules(), (std::vector<ModuleKey>{ModuleKey::track(0), ModuleKey::gx20(0)}));
    QCOMPARE(*undo->findTrack(ModuleKey::track(0)), *rig.live.findTrack(ModuleKey::track(0)));
    QCOMPARE(*undo->findGx20(ModuleKey::gx20(0)), *rig.live.findGx20(ModuleKey::gx20(0)));
}

// Each fault makes the undo file impossible to write: the folder cannot be made, or the file
// cannot be completed.
void tst_RestoreUndo::undoFileThatCannotBeSavedStopsTheRestore_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("the folder is a file") << "folder is a file";
    QTest::newRow("its parent is a file") << "parent is a file";
    QTest::newRow("a full disk") << "full";
    QTest::newRow("a read-only folder") << "read-only";
}

void tst_RestoreUndo::undoFileThatCannotBeSavedStopsTheRestore()
{
    QFETCH(QString, fault);
    UndoRig rig;
    QTemporaryDir place;
    QString folder = place.filePath(QStringLiteral("before-restore"));
    // The file-size limit is lowered only for the full-disk row. The scope guard puts the soft
    // limit back if the test leaves early, and it is dismissed once the limit has been reset by
    // hand.
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t softLimit = limit.rlim_cur;
    auto restoreLimit = qScopeGuard([&] {
        limit.rlim_cur = softLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    if (fault == QLatin1String("folder is a file")) {
        // A plain file takes the folder's name, so the folder cannot be created.
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (fault == QLatin1String("parent is a file")) {
        QFile f(folder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A folder below a plain file cannot be created either.
        folder += QStringLiteral("/korvelconfig");
    } else if (fault == QLatin1String("read-only")) {
        QVERIFY(QDir().mkpath(folder));
        // With the owner's write bit removed, the probe shows whether this user can write anyway.
        // Root can, so the row is skipped.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes into a read-only folder (root)");
        }
    } else {
        // A disk that fills after the first kilobyte: the write fails half way.
        std::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    rig.service.setUndoFolder(folder);
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    const RestorePlan::Result plan = planner.build();
    QVERIFY(!plan.writes.empty());
    const Scenario before = rig.state();
    // The frame count before the restore shows afterwards that no frame was sent.
    const std::size_t framesBefore = rig.port.writes.size();

    QCOMPARE(rig.service.restore(planner, plan), ServiceOutcome::Refused);
    restoreLimit.dismiss();
    limit.rlim_cur = softLimit;
    setrlimit(RLIMIT_FSIZE, &limit);

    // Nothing sent, nothing changed, the user told why, and no file of it left behind.
    QCOMPARE(rig.port.writes.size(), framesBefore);
    QVERIFY(sameValues(rig.state(), before));
    QVERIFY(!rig.output.report);
    const QStringList texts = rig.boxes.texts();
    QCOMPARE(texts.size(), 2); // the question, then why nothing was written
    QVERIFY2(texts.back().startsWith(QStringLiteral("The restore wrote nothing: the values it would replace "
                                                    "could not be saved first.\n")),
             qPrintable(texts.back()));
    QVERIFY(rig.boxes.boxes.back().detail.contains(QStringLiteral("--no-undo-file")));
    // If the folder exists, it must hold no file, hidden ones included, so a half-written undo
    // file was removed.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_RestoreUndo::cancelledRestoreKeepsItsUndoFile()
{
    UndoRig rig;
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    planner.options = {true, true, true};
    const RestorePlan::Result plan = planner.build();
    // Cancel after the second write's report: some values went out.
    rig.progress.cancelAfter = int(rig.progress.reports.size()) + 3;
    QCOMPARE(rig.service.restore(planner, plan), ServiceOutcome::Cancelled);
    QVERIFY(rig.output.report);
    QVERIFY(rig.output.report->report.count(RestoreReport::Outcome::NotWritten) > 0);
    // Between one and three writes are not written: some values went out and some did not.
    QVERIFY(rig.output.report->report.count(RestoreReport::Outcome::NotWritten) < 4);
    QVERIFY(!rig.output.kept.isEmpty());
    QCOMPARE(UndoFile(rig.folder()).files(), QStringList{rig.output.kept});
    QVERIFY(BackupFile::load(rig.output.kept, nullptr));
    // The command restores the set that went out.
    QCOMPARE(rig.output.command,
             QStringLiteral("korvelctl restore %1 --sets permanent").arg(rig.output.kept));
}

void tst_RestoreUndo::theFiftyFirstUndoFileRemovesTheOldest_data()
{
    QTest::addColumn<QDateTime>("earlier"); // the time of the first of fifty earlier files
    QTest::addColumn<bool>("numbered");     // named as this version names them
    QTest::newRow("long ago") << QDateTime(QDate(2020, 1, 1), QTime(8, 0)) << true;
    // What a clock that was set back leaves: every earlier file sorts after now by its time.
    QTest::newRow("after now") << QDateTime::currentDateTime().addYears(5) << true;
    QTest::newRow("after now, named by an earlier version")
        << QDateTime::currentDateTime().addYears(5) << false;
}

void tst_RestoreUndo::theFiftyFirstUndoFileRemovesTheOldest()
{
    QFETCH(QDateTime, earlier);
    QFETCH(bool, numbered);
    UndoRig rig;
    QVERIFY(QDir().mkpath(rig.folder()));
    // The files are named a minute apart. Numbered names come from UndoFile::fileName with
    // sequence i + 1, and the other form carries only a time.
    const auto name = [&](int i) {
        const QDateTime time = earlier.addSecs(60 * i);
        return numbered ? UndoFile::fileName(i + 1, time)
                        : time.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + QStringLiteral(".json");
    };
    // The folder is filled to kKept files, so one more restore exceeds the limit.
    for (int i = 0; i < UndoFile::kKept; ++i) {
        QFile f(QDir(rig.folder()).filePath(name(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    QCOMPARE(rig.service.restore(planner, planner.build()), ServiceOutcome::Complete);
    const QStringList files = UndoFile(rig.folder()).files();
    QCOMPARE(files.size(), UndoFile::kKept);
    // The oldest file, name(0), is removed and the new file sorts last, even in the rows where the
    // earlier names carry later times.
    QCOMPARE(QFileInfo(files.front()).fileName(), name(1));
    QCOMPARE(files.back(), rig.output.kept);
    QVERIFY(BackupFile::load(rig.output.kept, nullptr));
}

void tst_RestoreUndo::noUndoFolderKeepsNothing()
{
    UndoRig rig;
    // An empty undo folder means no undo callbacks are made and no folder is created.
    rig.service.setUndoFolder(QString());
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    QCOMPARE(rig.service.restore(planner, planner.build()), ServiceOutcome::Complete);
    QCOMPARE(rig.output.calls, (QStringList{"plan", "report"}));
    QVERIFY(!QFileInfo::exists(rig.folder()));
}

void tst_RestoreUndo::dryRunNamesNoUndoFile()
{
    UndoRig rig;
    rig.changeFile();
    RestorePlan planner(rig.file, rig.live);
    // The third argument asks for a dry run. It ends with Differences and produces only the plan.
    QCOMPARE(rig.service.restore(planner, planner.build(), true), ServiceOutcome::Differences);
    QCOMPARE(rig.output.calls, QStringList{"plan"});
    QVERIFY(!QFileInfo::exists(rig.folder()));
}

QTEST_MAIN(tst_RestoreUndo)
#include "tst_RestoreUndo.moc"
