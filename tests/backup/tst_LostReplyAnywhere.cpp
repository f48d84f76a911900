// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupService.h"

#include "JobRig.h"
#include "RecordingProgress.h"

#include <QTest>

// A backup of the largest system with one reply lost at a single place of the job, walked over the
// whole job: the version request, every kind of status poll, the reads of both sets, the wait for
// the last answers. Every run must end as the run without a fault does: saved, complete, the
// extended view, every unit and every value.
class tst_LostReplyAnywhere : public QObject {
    Q_OBJECT
private slots:
    void backupSurvivesOneLostReply();
};

namespace {

// Places among the reads walked in one run, besides every request of the status scan.
constexpr int kReadPlaces = 100;

// Takes the backup as standard output would, so that no run waits on a disk.
struct SavedOutput final : BackupOutput {
    std::optional<SystemSnapshot> saved;
    bool writeStandardOutput(const QByteArray&) override { return true; }
    void backupSaved(const SystemSnapshot& snapshot, const QString&, const QStringList&) override
    {
        saved = snapshot;
    }
    void comparison(const SnapshotComparison&, const ComparisonSides&) override {}
    void restorePlan(const RestorePlan::Result&, const SystemSnapshot&) override {}
    void restoreReport(const RestoreJob::Result&, const QString&) override {}
};

struct Run {
    ServiceOutcome outcome = ServiceOutcome::Stopped;
    std::optional<SystemSnapshot> snapshot;
    qint64 frames = 0;
    QStringList boxes;
};

// A backup over the virtual controller's model; lostAt < 0 spoils no reply.
Run backUp(int lostAt, Fault fault)
{
    JobRig rig(Scenario::largestScenario());
    if (lostAt >= 0)
        rig.vc.scenario().faults.atFrame.insert(lostAt, fault);
    RecordingProgress progress;
    SavedOutput output;
    BackupService service(rig.session, rig.listener, progress, output);
    Run run;
    run.outcome = service.backUp({QStringLiteral("-")});
    run.snapshot = output.saved;
    run.frames = rig.vc.framesReceived();
    run.boxes = rig.boxes.texts();
    return run;
}

// What differs between two backups of one system, apart from when they were made.
QStringList differences(const SystemSnapshot& expected, const SystemSnapshot& actual)
{
    QStringList out;
    if (actual.classicView != expected.classicView)
        out << QStringLiteral("view");
    if (actual.modules() != expected.modules())
        out << QStringLiteral("modules");
    for (const ValueRef& ref : expected.valueRefs()) {
        if (actual.value(ref) != expected.value(ref))
            out << SystemReader::stepText(expected, ref);
    }
    return out;
}

} // namespace

void tst_LostReplyAnywhere::backupSurvivesOneLostReply()
{
    const Run clean = backUp(-1, Fault::None);
    QCOMPARE(clean.outcome, ServiceOutcome::Complete);
    QVERIFY(clean.snapshot);
    QVERIFY(!clean.snapshot->classicView);
    QCOMPARE(clean.snapshot->missingCount(), 0);
    QCOMPARE(int(clean.snapshot->track.size()), 32);
    QCOMPARE(int(clean.snapshot->gx20.size()), 8);

    // Every request of the status scan one by one, then places spread over the reads to the end.
    const int frames = int(clean.frames);
    const int scanFrames = 2 + 16 + 16 + 8 + 16 + 1;
    std::vector<int> places;
    for (int p = 0; p < scanFrames; ++p)
        places.push_back(p);
    const int step = std::max(1, (frames - scanFrames) / kReadPlaces);
    for (int p = scanFrames; p < frames - 1; p += step)
        places.push_back(p);
    places.push_back(frames - 1);
    QVERIFY(places.size() >= 100);

    for (std::size_t i = 0; i < places.size(); ++i) {
        // The request taken in but its reply never sent, or the reply and what it carried spoilt.
        const Fault fault = i % 2 ? Fault::BadChecksum : Fault::NoReply;
        const Run run = backUp(places[i], fault);
        const QByteArray where = QByteArray(fault == Fault::NoReply ? "no reply" : "bad checksum")
            + " at frame " + QByteArray::number(places[i]);
        QVERIFY2(run.outcome == ServiceOutcome::Complete, where);
        QVERIFY2(run.boxes.isEmpty(), where + ": " + run.boxes.join(QLatin1Char('|')).toUtf8());
        QVERIFY2(run.snapshot, where);
        QVERIFY2(run.snapshot->missingCount() == 0, where);
        const QStringList diff = differences(*clean.snapshot, *run.snapshot);
        QVERIFY2(diff.isEmpty(), where + ": " + diff.join(QStringLiteral(", ")).toUtf8());
    }
}

QTEST_GUILESS_MAIN(tst_LostReplyAnywhere)
#include "tst_LostReplyAnywhere.moc"
