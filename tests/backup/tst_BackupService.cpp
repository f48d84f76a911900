// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/BackupService.h"

#include "FakeFileDialogs.h"
#include "JobRig.h"
#include "OtherValue.h"
#include "RecordingProgress.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// ServiceOutcome is declared as a metatype so it can be a data column in
// dryRunThatAPlaceNotKnownLeavesOpen_data.
Q_DECLARE_METATYPE(ServiceOutcome)

// The one flow of backup, compare and restore: what it reads again, what it refuses to write or
// replace, what it keeps when a second reading or a save fails, and the order and default of its
// last question.
class tst_BackupService : public QObject {
    Q_OBJECT
private slots:
    void missingValuesAreReadAgainOnceThenAsked();
    void secondReadingThatStopsKeepsTheFirst();
    void refusesWhatItMayNotReplace_data();
    void refusesWhatItMayNotReplace();
    void replacingAFileSaysWhatItHeldMore();
    void failedSaveOffersAnotherFile();
    void restoreShowsThePlanThenAsksWithNoAsDefault();
    void dryRunSendsNothing();
    void dryRunThatAPlaceNotKnownLeavesOpen_data();
    void dryRunThatAPlaceNotKnownLeavesOpen();
    void restoreStoppedAfterAModeWentOutStillChecksTheMaster();
};

namespace {

// What the service showed, in order.
struct RecordingOutput final : BackupOutput {
    // The names of the output callbacks, one per call in the order they came, so tests can check
    // both which ones ran and their order.
    QStringList calls;
    // The notes from the last backupSaved call; each later save replaces them.
    QStringList notes;
    QString savedPath;
    // The result of the last restoreReport call; it is empty until a report is made.
    std::optional<RestoreJob::Result> report;

    void backupSaved(const SystemSnapshot&, const QString& path, const QStringList& n) override
    {
        calls << QStringLiteral("saved");
        savedPath = path;
        notes = n;
    }
    void comparison(const SnapshotComparison&, const ComparisonSides&) override
    {
        calls << QStringLiteral("comparison");
    }
    void restorePlan(const RestorePlan::Result&, const SystemSnapshot&) override
    {
        calls << QStringLiteral("plan");
    }
    void restoreReport(const RestoreJob::Result& r, const QString&) override
    {
        calls << QStringLiteral("report");
        report = r;
    }
};

// Members are built in the order they are declared, so progress, output and files already exist
// when service is constructed with them. The session, listener, port, boxes and vc all come from
// JobRig.
struct ServiceRig : JobRig {
    RecordingProgress progress;
    RecordingOutput output;
    FakeFileDialogs files;
    BackupService service{session, listener, progress, output, &files};

    // The lambda uses boxesSeen, which is declared after service. It is still built before this
    // body runs, so the lambda never touches an unbuilt list.
    explicit ServiceRig(const Scenario& scenario = Scenario::defaultScenario()) : JobRig(scenario)
    {
        // The boxes record the questions; the next answer comes from the test.
        boxes.onShow = [this](const RecordingMessageBoxes::Box& b) { boxesSeen << b.text; };
    }
    QStringList boxesSeen;
};

// A file that cannot be opened gives an empty array, so a comparison with the expected content
// fails rather than throws.
QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each of the 18 values the silent unit should send is missing. The backup reads the first round
// again on its own, then asks once. The single Cancel answer saves the file without those values.
void tst_BackupService::missingValuesAreReadAgainOnceThenAsked()
{
    Scenario scenario = Scenario::defaultScenario();
    scenario.track[17].silent = true; // the second unit of the KX60 at 1
    ServiceRig rig(scenario);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.json"));
    rig.boxes.answers = {BoxAnswer::Cancel};

    const ServiceOutcome outcome = rig.service.backUp({path, false});
    QCOMPARE(outcome, ServiceOutcome::Incomplete);
    // The first round again without asking, then one question; Cancel goes on without them.
    QCOMPARE(rig.progress.titles, QStringList{"Back Up System"});
    QCOMPARE(rig.progress.ended, 1);
    QCOMPARE(rig.boxes.texts().size(), 1);
    QCOMPARE(rig.boxes.texts().front(),
             QStringLiteral("18 values did not arrive: KX60 1.1 (18). Read them again?"));
    QCOMPARE(rig.output.calls, QStringList{"saved"});
    // There is one note per missing value, and the saved file counts the same 18 as missing.
    QCOMPARE(rig.output.notes.size(), 18);
    QVERIFY(rig.output.notes.front().startsWith(
        QStringLiteral("KX60 1.1, active set, hfiLevel: did not arrive")));
    const auto saved = BackupFile::load(path, nullptr);
    QVERIFY(saved);
    QCOMPARE(saved->missingCount(), 18);
}

// The missing values are read again here. The controller stops answering partway through that
// second read, and the file must still hold everything the first read got.
void tst_BackupService::secondReadingThatStopsKeepsTheFirst()
{
    Scenario scenario = Scenario::defaultScenario();
    scenario.track[17].silent = true;
    ServiceRig rig(scenario);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.json"));
    // The controller falls silent while the missing values are read again.
    rig.progress.onShow = [&rig](const JobProgress& p) {
        // The second progress title only appears when the missing values are read again, so this
        // fires during the second read, not the first. Setting silentAfter to the frames received
        // so far makes every later frame go unanswered.
        if (p.step.startsWith(QStringLiteral("Reading KX60 1.1")) && rig.progress.titles.size() == 2)
            rig.vc.scenario().faults.silentAfter = int(rig.vc.framesReceived());
    };
    const ServiceOutcome outcome = rig.service.backUp({path, false});

    QCOMPARE(outcome, ServiceOutcome::Incomplete);
    QVERIFY(rig.boxes.texts().contains(
        QStringLiteral("Reading the missing values again stopped: no reply from the controller.")));
    // Everything the first reading got is in the file.
    const auto saved = BackupFile::load(path, nullptr);
    QVERIFY(saved);
    QCOMPARE(saved->missingCount(), 18);
    // The number of values saved is the same as the first read alone gives. The 18 missing values
    // are still saved, flagged as missing.
    QCOMPARE(int(saved->valueRefs().size()), 24 + 2 * 18 + 2 * 258);
}

// Each row names what is at the target, whether replacing it is allowed, and a part of the refusal
// text. A pipe, a folder or a link to a pipe is refused even when replacing is allowed.
void tst_BackupService::refusesWhatItMayNotReplace_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file, without leave") << "file" << false << "exists already and is left as it is.";
    QTest::newRow("a pipe") << "fifo" << true << "is not a regular file; a backup replaces only a file.";
    QTest::newRow("a folder") << "folder" << true << "is not a regular file; a backup replaces only a file.";
    QTest::newRow("a link to a pipe")
        << "link" << true << "is not a regular file; a backup replaces only a file.";
    QTest::newRow("no such folder") << "nofolder" << true << "cannot write a file in";
}

// The kind of thing the row names is created at the target path. For "nofolder", the path points
// into a folder that does not exist.
void tst_BackupService::refusesWhatItMayNotReplace()
{
    QFETCH(QString, what);
    QFETCH(bool, replace);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("target"));
    if (what == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
    } else if (what == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target")));
    } else if (what == QLatin1String("link")) {
        // A symbolic link to a pipe is not a regular file, even though the link itself sits at a
        // plain path.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("pipe")), path));
    } else {
        path = dir.filePath(QStringLiteral("gone/target"));
    }
    ServiceRig rig;
    QCOMPARE(rig.service.backUp({path, replace}), ServiceOutcome::Refused);
    // QVERIFY2 prints the actual box text when it lacks the expected part.
    QVERIFY2(rig.boxes.texts().front().contains(message), qPrintable(rig.boxes.texts().front()));
    // Refused before anything was sent, and nothing at the place changed.
    QVERIFY(rig.port.writes.empty());
    if (what == QLatin1String("file"))
        QCOMPARE(fileText(path), QByteArray("precious"));
    // The pipe and the link still exist and are still not regular files, so nothing was written
    // over them.
    if (what == QLatin1String("fifo") || what == QLatin1String("link"))
        QVERIFY(!QFileInfo(path).isFile());
}

// The first, complete backup writes the file with no notes. The second has GX20 2 silent and may
// replace the file. It compares the old file with the new backup and adds, as its last note, how
// many values only the old file held.
void tst_BackupService::replacingAFileSaysWhatItHeldMore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.json"));
    {
        ServiceRig rig;
        QCOMPARE(rig.service.backUp({path, false}), ServiceOutcome::Complete);
        QVERIFY(rig.output.notes.isEmpty());
    }
    Scenario scenario = Scenario::defaultScenario();
    scenario.gx[2].silent = true; // 258 values of GX20 2 will not come
    ServiceRig rig(scenario);
    rig.boxes.answers = {BoxAnswer::Cancel};
    QCOMPARE(rig.service.backUp({path, true}), ServiceOutcome::Incomplete);
    QCOMPARE(rig.output.notes.back(),
             QStringLiteral("The file it replaced held 258 values that this backup lacks."));
}

// The folder is removed each time progress is shown, so the save into it fails. The service then
// says why and offers another file. The fake dialog gives back elsewhere, and the backup still
// ends Complete, saved there.
void tst_BackupService::failedSaveOffersAnotherFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("stick")));
    const QString path = dir.filePath(QStringLiteral("stick/b.json"));
    const QString elsewhere = dir.filePath(QStringLiteral("b.json"));
    ServiceRig rig;
    // The memory stick is pulled while the system is read.
    rig.progress.onShow = [&](const JobProgress&) {
        QDir(dir.filePath(QStringLiteral("stick"))).removeRecursively();
    };
    rig.files.saves = {elsewhere};
    QCOMPARE(rig.service.backUp({path, false}), ServiceOutcome::Complete);
    QVERIFY(rig.boxes.texts().front().startsWith(QStringLiteral("The backup could not be saved:")));
    // The failure message comes first and the question second.
    QCOMPARE(rig.boxes.texts().at(1), QStringLiteral("Save the backup in another file?"));
    QCOMPARE(rig.output.savedPath, elsewhere);
    QVERIFY(BackupFile::load(elsewhere, nullptr));
}

// One permanent value of track module 0 is changed, so the plan has exactly one write. The onShow
// lambda records how many output calls came before the question with Cancel as its default. A
// count of 1 means only "plan" came first. Answering Cancel gives Declined and sends no frame.
void tst_BackupService::restoreShowsThePlanThenAsksWithNoAsDefault()
{
    ServiceRig rig;
    auto planner = rig.service.prepareRestore(SystemReader(rig.session, rig.listener).read().snapshot);
    QVERIFY(planner);
    SystemSnapshot file = planner->file();
    QVERIFY(file.setValue(ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 1), 3));
    // The changed file is planned against the live snapshot that the service's own planner read.
    RestorePlan changed(file, planner->live());
    int planShownAtBox = -1;
    rig.boxes.onShow = [&](const RecordingMessageBoxes::Box& b) {
        if (b.buttons == BoxButtons::OkCancelDefaultCancel)
            planShownAtBox = int(rig.output.calls.size());
    };
    rig.boxes.answers = {BoxAnswer::Cancel};
    const std::size_t framesBefore = rig.port.writes.size();
    QCOMPARE(rig.service.restore(changed, changed.build()), ServiceOutcome::Declined);
    QCOMPARE(planShownAtBox, 1); // the plan first, then the question
    QCOMPARE(rig.boxes.boxes.front().text, QStringLiteral("Write 1 value to the system?"));
    QCOMPARE(rig.boxes.boxes.front().buttons, BoxButtons::OkCancelDefaultCancel);
    QCOMPARE(rig.port.writes.size(), framesBefore);
}

// A dry run shows the plan and then stops: no question is asked and no frame is sent. With
// identical snapshots the outcome is Complete; once GX20 device 3's power differs, it is
// Differences.
void tst_BackupService::dryRunSendsNothing()
{
    ServiceRig rig;
    const SystemSnapshot live = SystemReader(rig.session, rig.listener).read().snapshot;
    SystemSnapshot file = live;
    RestorePlan same(file, live);
    QCOMPARE(rig.service.restore(same, same.build(), true), ServiceOutcome::Complete);
    QVERIFY(file.setValue(ValueRef::gx20(ModuleKey::gx20(0), SettingsSet::Permanent, GxField::Power, 3), 2));
    RestorePlan changed(file, live);
    const std::size_t framesBefore = rig.port.writes.size();
    QCOMPARE(rig.service.restore(changed, changed.build(), true), ServiceOutcome::Differences);
    QCOMPARE(rig.port.writes.size(), framesBefore);
    QVERIFY(rig.boxes.boxes.empty());
    // The plan is shown once per dry run, twice in all, and nothing else is shown.
    QCOMPARE(rig.output.calls, (QStringList{"plan", "plan"}));
}

void tst_BackupService::dryRunThatAPlaceNotKnownLeavesOpen_data()
{
    QTest::addColumn<bool>("fileHasIt");    // the file holds a module at the place not known now
    QTest::addColumn<bool>("valueMissing"); // a live value did not arrive: it is simply written
    QTest::addColumn<ServiceOutcome>("outcome");
    QTest::newRow("module of the file") << true << false << ServiceOutcome::Incomplete;
    QTest::newRow("module of the file, a value to write too") << true << true << ServiceOutcome::Incomplete;
    QTest::newRow("nothing of the file there") << false << false << ServiceOutcome::Complete;
    QTest::newRow("a value that did not arrive") << false << true << ServiceOutcome::Differences;
}

// GX20 module 0 is removed from live and its place is marked as not known. The file keeps that
// module only when fileHasIt is set. A file module at an unknown place makes the outcome
// Incomplete, even when a value is missing too. A value missing on its own gives Differences,
// because it would just be written. With neither, the outcome is Complete.
void tst_BackupService::dryRunThatAPlaceNotKnownLeavesOpen()
{
    QFETCH(bool, fileHasIt);
    QFETCH(bool, valueMissing);
    QFETCH(ServiceOutcome, outcome);
    ServiceRig rig;
    const SystemSnapshot read = SystemReader(rig.session, rig.listener).read().snapshot;
    // The default scenario must have a GX20 at place 0, or removing it would test nothing.
    QVERIFY(read.contains(ModuleKey::gx20(0)));
    SystemSnapshot file = read;
    SystemSnapshot live = read;
    const ModuleKey place = ModuleKey::gx20(0);
    std::erase_if(live.gx20, [&](const auto& m) { return m.key() == place; });
    if (!fileHasIt)
        file.gx20 = live.gx20;
    live.notKnown.push_back(place);
    if (valueMissing)
        QVERIFY(live.setValue(ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 1), std::nullopt));
    RestorePlan planner(file, live);
    QCOMPARE(rig.service.restore(planner, planner.build(), true), outcome);
}

// The MS mode and the power control are both changed, so the plan has two writes. The line then
// fails after the MS mode went out, and the restore stops. The report still records that the MS
// mode was written.
void tst_BackupService::restoreStoppedAfterAModeWentOutStillChecksTheMaster()
{
    ServiceRig rig;
    const SystemSnapshot live = SystemReader(rig.session, rig.listener).read().snapshot;
    SystemSnapshot file = live;
    // The KX-R's MS mode goes out first, then the line fails at the next write.
    const ValueRef ms = ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 11);
    const ValueRef power = ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 12);
    // otherTrackValue gives a value different from the live one, so each setValue really is a
    // change, and the plan counts both writes.
    QVERIFY(file.setValue(ms, otherTrackValue(11, *live.value(ms))));
    QVERIFY(file.setValue(power, otherTrackValue(12, *live.value(power))));
    RestorePlan planner(file, live);
    const RestorePlan::Result plan = planner.build();
    QCOMPARE(plan.writes.size(), std::size_t(2));
    rig.faultAt(2, Fault::NoReply); // opening frame, the MS mode, then the power control
    QCOMPARE(rig.service.restore(planner, plan), ServiceOutcome::Stopped);
    QVERIFY(rig.output.report);
    QVERIFY(rig.output.report->report.msModeWritten());
    // The master/slave summary follows even so.
    const QStringList texts = rig.boxes.texts();
    // The master/slave summary is found by a box containing "Your ". When it is missing, QVERIFY2
    // prints every box text, joined by " | ".
    QVERIFY2(std::any_of(texts.begin(), texts.end(),
                         [](const QString& t) { return t.contains(QStringLiteral("Your ")); }),
             qPrintable(texts.join(QStringLiteral(" | "))));
}

// This file uses QTEST_MAIN rather than the GUI-less main the other test files use.
QTEST_MAIN(tst_BackupService)
#include "tst_BackupService.moc"
