// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestoreJob.h"
#include "backup/core/SystemReader.h"
#include "backup/core/ValueRequests.h"
#include "common/ModuleRegistry.h"

#include "JobRig.h"

#include <QTest>

using Outcome = RestoreReport::Outcome;
using Outcomes = QList<Outcome>;
Q_DECLARE_METATYPE(Outcomes)

// Carrying out a restore: the writes with the tabs' own requests, the read-back and its account,
// and a restore stopped part way by a line fault or Cancel.
class tst_RestoreJob : public QObject {
    Q_OBJECT

private slots:
    void writesAndConfirmsEachValue();
    void valueThatDoesNotStickReadsBackDifferent();
    void silentModuleIsWrittenButNotConfirmed();
    void lateAnswerToAnEarlierReadConfirmsNothing();
    void stopped_data();
    void stopped();
    void portClosedWritesNothing();
};

namespace {

const ModuleKey kKxr = ModuleKey::track(0);
const ModuleKey kKx60Second = ModuleKey::track(1, 1);
const ModuleKey kGx2 = ModuleKey::gx20(2);

// The live system read through the rig, and a backup of it whose values differ in four places
// (two in the permanent set, two in the active one).
struct Restore {
    SystemSnapshot live;
    SystemSnapshot file;

    explicit Restore(JobRig& rig)
    {
        live = SystemReader(rig.session, rig.listener).read().snapshot;
        file = live;
        file.setValue(ValueRef::track(kKxr, SettingsSet::Permanent, 1), 3);
        file.setValue(ValueRef::track(kKx60Second, SettingsSet::Permanent, 3), 77);
        file.setValue(ValueRef::gx20(kGx2, SettingsSet::Permanent, GxField::Power, 9), 3);
        file.setValue(ValueRef::gx20(kGx2, SettingsSet::Active, GxField::DefaultTiming), 99);
        rig.port.writes.clear();
        rig.progress.clear();
    }

    RestorePlan::Result plan(bool active = true) const
    {
        RestorePlan p(file, live);
        p.options.active = active;
        return p.build();
    }
};

QList<Outcome> outcomes(const RestoreReport& report)
{
    QList<Outcome> out;
    for (const auto& e : report.entries())
        out << e.outcome;
    return out;
}

} // namespace

void tst_RestoreJob::writesAndConfirmsEachValue()
{
    JobRig rig(Scenario::defaultScenario());
    const Restore restore(rig);
    const auto plan = restore.plan();
    QCOMPARE(int(plan.writes.size()), 4);

    const auto result = RestoreJob(rig.session, rig.hooks()).run(plan);

    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(outcomes(result.report), Outcomes(4, Outcome::Confirmed));
    QVERIFY(rig.boxes.boxes.empty());
    QVERIFY(!result.report.msModeWritten());
    // An opening empty frame, then the writes exactly as planned, then their reads.
    QVERIFY(JobRig::values(rig.port.writes.at(0)).isEmpty());
    for (std::size_t i = 0; i < plan.writes.size(); ++i) {
        const auto& data = plan.writes[i].data;
        QCOMPARE(JobRig::values(rig.port.writes.at(1 + i)),
                 QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
        QVERIFY(data == ValueRequests::write(plan.writes[i].target, plan.writes[i].value));
        const auto& read = plan.writes[i].readBack;
        QCOMPARE(JobRig::values(rig.port.writes.at(1 + plan.writes.size() + i)),
                 QByteArray(reinterpret_cast<const char*>(read.data()), qsizetype(read.size())));
    }
    const Scenario& model = rig.vc.scenario();
    QCOMPARE(int(model.track[0].permanent[1]), 3);
    QCOMPARE(int(model.track[17].permanent[3]), 77);
    QCOMPARE(int(model.gx[2].permanent.power[9]), 3);
    QCOMPARE(int(model.gx[2].active.defaultTiming), 99);
    QVERIFY(!rig.heartbeatSeen);
    QCOMPARE(rig.progress.front().total, 4);
    QCOMPARE(rig.progress.at(1).step, QStringLiteral("Writing KX-R 0, permanent set"));
}

void tst_RestoreJob::valueThatDoesNotStickReadsBackDifferent()
{
    JobRig rig(Scenario::defaultScenario());
    const Restore restore(rig);
    // The controller takes the write of the KX-R's HFI level, but the module never gets it.
    rig.swallow = [](const QByteArray& v) { return v == QByteArray("\x00\x20\x08\x41\x03", 5); };
    const auto result = RestoreJob(rig.session, rig.hooks()).run(restore.plan());

    QCOMPARE(result.outcome, JobOutcome::Done);
    const auto& e = result.report.entries();
    QCOMPARE(e[0].outcome, Outcome::ReadsBackDifferent);
    QCOMPARE(e[0].readBack, std::optional<int>(rig.vc.trackValue(0, 1, true)));
    QCOMPARE(result.report.count(Outcome::Confirmed), 3);
}

void tst_RestoreJob::silentModuleIsWrittenButNotConfirmed()
{
    JobRig rig(Scenario::defaultScenario());
    const Restore restore(rig);
    rig.vc.scenario().gx[2].silent = true;
    const auto result = RestoreJob(rig.session, rig.hooks()).run(restore.plan());

    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(outcomes(result.report),
             (Outcomes{Outcome::Confirmed, Outcome::Confirmed, Outcome::Written, Outcome::Written}));
    QCOMPARE(result.report.entries()[2].why, QStringLiteral("no answer when read back"));
    // Silent units still take writes.
    QCOMPARE(int(rig.vc.scenario().gx[2].permanent.power[9]), 3);
}

void tst_RestoreJob::lateAnswerToAnEarlierReadConfirmsNothing()
{
    JobRig rig(Scenario::defaultScenario());
    // The KX-R answers so late that reading the system gives up on it: its reads are still owed.
    rig.vc.scenario().track[0].answerDelay = 1500;
    const SystemSnapshot live = SystemReader(rig.session, rig.listener).read().snapshot;
    const ValueRef hfi = ValueRef::track(kKxr, SettingsSet::Permanent, 1);
    QVERIFY(!live.value(hfi));
    // The file holds the value the module has; the write never reaches the module, and the owed
    // answer of the earlier read (that very value) arrives while the restore reads back.
    SystemSnapshot file = live;
    QVERIFY(file.setValue(hfi, rig.vc.trackValue(0, 1, true)));
    rig.swallow = [](const QByteArray& v) { return v.size() == 5 && v[1] == 0x20 && v[3] == 0x41; };
    RestorePlan planner(file, live);
    planner.options = {true, false, true};
    const RestorePlan::Result plan = planner.build();
    QCOMPARE(plan.writes.size(), std::size_t(1));

    const auto result = RestoreJob(rig.session, rig.hooks()).run(plan);
    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(outcomes(result.report), Outcomes{Outcome::Written});
    QCOMPARE(result.report.entries()[0].why, QStringLiteral("no answer when read back"));
}

void tst_RestoreJob::stopped_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("frame");   // the frame that fails, counted from the opening empty frame
    QTest::addColumn<Fault>("fault"); // None: Cancel before that frame instead
    QTest::addColumn<JobOutcome>("outcome");
    QTest::addColumn<Outcomes>("expected");
    QTest::addColumn<int>("changed"); // values the model now holds as written
    QTest::addColumn<QString>("why");
    const auto W = Outcome::Written;
    const auto N = Outcome::NotWritten;
    const auto U = Outcome::Uncertain;
    const auto C = Outcome::Confirmed;
    QTest::newRow("no reply to the opening frame")
        << 0 << Fault::NoReply << JobOutcome::LineFault << Outcomes{N, N, N, N} << 0
        << "no reply from the controller";
    // The controller acted on the request; only its reply was lost: perhaps written.
    QTest::newRow("no reply to the second write")
        << 2 << Fault::NoReply << JobOutcome::LineFault << Outcomes{W, U, N, N} << 2
        << "no reply from the controller";
    QTest::newRow("port lost at the third write") << 3 << Fault::Vanish << JobOutcome::LineFault
                                                  << Outcomes{W, W, U, N} << 2 << "the serial port was lost";
    QTest::newRow("port lost while reading back") << 6 << Fault::Vanish << JobOutcome::LineFault
                                                  << Outcomes{W, W, W, W} << 4 << "the serial port was lost";
    QTest::newRow("cancel before the third write")
        << 3 << Fault::None << JobOutcome::Cancelled << Outcomes{W, W, N, N} << 2 << "cancelled";
    // The first value's answer came with the second read; the others never had the time.
    QTest::newRow("cancel while reading back")
        << 7 << Fault::None << JobOutcome::Cancelled << Outcomes{C, W, W, W} << 4 << "cancelled";
    // clang-format on
}

void tst_RestoreJob::stopped()
{
    QFETCH(int, frame);
    QFETCH(Fault, fault);
    QFETCH(Outcomes, expected);
    QFETCH(QString, why);
    JobRig rig(Scenario::defaultScenario());
    const Restore restore(rig);
    if (fault == Fault::None)
        rig.cancelAfter = frame + 1; // one progress report before each frame
    else
        rig.faultAt(frame, fault);
    const auto result = RestoreJob(rig.session, rig.hooks()).run(restore.plan());

    QTEST(result.outcome, "outcome");
    QCOMPARE(result.stopReason, why);
    QCOMPARE(outcomes(result.report), expected);
    // Not a frame after the one that failed or the Cancel.
    QCOMPARE(int(rig.port.writes.size()), fault == Fault::None ? frame : frame + 1);
    const Scenario& model = rig.vc.scenario();
    const int changed = (model.track[0].permanent[1] == 3) + (model.track[17].permanent[3] == 77)
        + (model.gx[2].permanent.power[9] == 3) + (model.gx[2].active.defaultTiming == 99);
    QTEST(changed, "changed");
    // Every value says what became of it.
    for (const auto& e : result.report.entries()) {
        if (e.outcome == Outcome::NotWritten)
            QCOMPARE(e.why, why);
        else if (e.outcome == Outcome::Written)
            QCOMPARE(e.why, QStringLiteral("not read back: %1").arg(why));
    }
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(fault == Fault::None ? 0 : 1));
}

void tst_RestoreJob::portClosedWritesNothing()
{
    JobRig rig(Scenario::defaultScenario());
    const Restore restore(rig);
    rig.port.close();
    const auto result = RestoreJob(rig.session, rig.hooks()).run(restore.plan());
    QCOMPARE(result.outcome, JobOutcome::PortClosed);
    QCOMPARE(outcomes(result.report), Outcomes(4, Outcome::NotWritten));
    QCOMPARE(result.report.entries()[0].why, QStringLiteral("no serial port is open"));
    QVERIFY(rig.port.writes.empty());
}

QTEST_GUILESS_MAIN(tst_RestoreJob)
#include "tst_RestoreJob.moc"
