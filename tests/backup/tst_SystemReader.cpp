// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupGaps.h"
#include "backup/core/SystemReader.h"
#include "common/ModuleRegistry.h"

#include "JobRig.h"

#include <QTest>

using namespace std::chrono_literals;

// Reading the live system: the scan, every value from both sets, back to back, matched by
// content; missing values; line faults, Cancel and a closed port.
class tst_SystemReader : public QObject {
    Q_OBJECT

private slots:
    void readsTheWholeSystem();
    void readsGoOutBackToBack();
    void progressAndTheHeartbeat();
    void silentModuleIsMissingAndReadAgain();
    void valueOutOfRangeIsNamedNotMissing();
    void oneLostReplyCostsOneValue_data();
    void oneLostReplyCostsOneValue();
    void unmatchedPollIsAskedAgain_data();
    void unmatchedPollIsAskedAgain();
    void classicViewIsRecorded();
    void lineFault_data();
    void lineFault();
    void cancel_data();
    void cancel();
    void portClosedSendsNothing();
};

namespace {

// The value the model holds for a reference.
int modelValue(const VirtualController& vc, const ValueRef& ref)
{
    const bool perm = ref.permanent();
    if (ref.module.family == ModuleFamily::Track)
        return vc.trackValue(ref.module.registryIndex(), ref.code, perm);
    const Scenario::GxSettings& g = vc.gxSettings(ref.module.address, perm);
    switch (ref.field) {
    case GxField::DefaultTiming:
        return g.defaultTiming;
    case GxField::Timing:
        return g.timing[std::size_t(ref.device)];
    case GxField::Power:
        return g.power[std::size_t(ref.device)];
    }
    return -1;
}

// Frames with data values that read a value, from the given frame on.
int readRequests(const JobRig& rig, std::size_t from = 0)
{
    int n = 0;
    for (std::size_t i = from; i < rig.port.writes.size(); ++i) {
        const QByteArray v = JobRig::values(rig.port.writes[i]);
        n += v.size() >= 3 && v[0] == 0;
    }
    return n;
}

// Every value the default system lets the tool read.
// A KX-R reports twelve settings per set, each unit of a KX60 nine.
constexpr int kDefaultValues = 24 + 2 * 18 + 2 * 258;
// The extended scan of the default system: versions, 16 track addresses, the second unit of the
// KX60, 8 GX20 and 16 YQ addresses, and the closing empty frame.
constexpr int kDefaultScanFrames = 2 + 16 + 1 + 8 + 16 + 1;

} // namespace

void tst_SystemReader::readsTheWholeSystem()
{
    JobRig rig(Scenario::defaultScenario());
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();

    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(result.stopReason, QString());
    QVERIFY(rig.boxes.boxes.empty());
    const SystemSnapshot& s = result.snapshot;
    QVERIFY(s.controller == (SystemSnapshot::Controller{2, 3101, 1011}));
    const std::vector<ModuleKey> modules{ModuleKey::track(0), ModuleKey::track(1), ModuleKey::track(1, 1),
                                         ModuleKey::track(2), ModuleKey::track(6), ModuleKey::gx20(0),
                                         ModuleKey::gx20(2),  ModuleKey::yq(0)};
    QVERIFY(s.modules() == modules);
    const Scenario& model = rig.vc.scenario();
    for (const auto& m : s.track)
        QCOMPARE(m.version, std::optional<int>(model.track[std::size_t(m.key().registryIndex())].version));
    for (const auto& m : s.gx20)
        QCOMPARE(m.version, std::optional<int>(model.gx[std::size_t(m.address)].version));
    QCOMPARE(s.yq.front().version, std::optional<int>(model.yq[0].version));
    QCOMPARE(s.trackType(ModuleKey::track(6)), int(KxCode::Unrecognised));

    const auto refs = s.valueRefs();
    QCOMPARE(int(refs.size()), kDefaultValues);
    for (const ValueRef& ref : refs)
        QCOMPARE(s.value(ref), std::optional<int>(modelValue(rig.vc, ref)));
    QCOMPARE(s.missingCount(), 0);
    // The module lists of the tabs follow the scan.
    QVERIFY(rig.listener.calls.contains(QStringLiteral("fillKx")));
    QVERIFY(rig.listener.calls.contains(QStringLiteral("fillGx")));
    QCOMPARE(rig.registry.kxType[17], KxCode::KX60);
}

void tst_SystemReader::readsGoOutBackToBack()
{
    JobRig rig(Scenario::defaultScenario());
    SystemReader(rig.session, rig.listener, rig.hooks()).read();
    // Every read once, one after the other; then empty frames only for the answers still to come
    // (the last module answers two frames late).
    QCOMPARE(readRequests(rig), kDefaultValues);
    QCOMPARE(int(rig.port.writes.size()), kDefaultScanFrames + kDefaultValues + 2);
    for (int i = kDefaultScanFrames; i < kDefaultScanFrames + kDefaultValues; ++i)
        QVERIFY(!JobRig::values(rig.port.writes[std::size_t(i)]).isEmpty());
}

void tst_SystemReader::progressAndTheHeartbeat()
{
    JobRig rig(Scenario::defaultScenario());
    rig.link.heartbeat().start();
    SystemReader(rig.session, rig.listener, rig.hooks()).read();

    QVERIFY2(!rig.heartbeatSeen, "no heartbeat frame may come between the job's exchanges");
    QVERIFY(rig.link.heartbeat().isActive());
    QCOMPARE(rig.progress.front().step, QStringLiteral("Scanning the system"));
    QCOMPARE(rig.progress.front().total, 0);
    QStringList steps;
    int lastDone = -1;
    for (const JobProgress& p : rig.progress) {
        if (p.total != kDefaultValues)
            continue;
        QVERIFY(p.done >= lastDone);
        lastDone = p.done;
        if (steps.isEmpty() || steps.back() != p.step)
            steps << p.step;
    }
    QCOMPARE(steps,
             (QStringList{"Reading KX-R 0, active set", "Reading KX-R 0, permanent set",
                          "Reading KX60 1.0, active set", "Reading KX60 1.0, permanent set",
                          "Reading KX60 1.1, active set", "Reading KX60 1.1, permanent set",
                          "Reading GX20 0, active set", "Reading GX20 0, permanent set",
                          "Reading GX20 2, active set", "Reading GX20 2, permanent set",
                          "Waiting for the last answers"}));
    QCOMPARE(lastDone, kDefaultValues);
    QVERIFY(rig.progress.back().left.has_value());
}

void tst_SystemReader::silentModuleIsMissingAndReadAgain()
{
    Scenario scenario = Scenario::defaultScenario();
    scenario.track[17].silent = true; // the second unit of the KX60 at 1
    JobRig rig(scenario);
    SystemReader reader(rig.session, rig.listener, rig.hooks());
    const auto first = reader.read();

    QCOMPARE(first.outcome, JobOutcome::Done);
    const auto missing = first.snapshot.missingValues();
    QCOMPARE(int(missing.size()), 18);
    for (const ValueRef& ref : missing)
        QVERIFY(ref.module == ModuleKey::track(1, 1));
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(SystemReader::missingText(first.snapshot),
             QStringLiteral("18 values did not arrive: KX60 1.1 (18)."));

    rig.vc.scenario().track[17].silent = false;
    const std::size_t before = rig.port.writes.size();
    const auto again = reader.readAgain(first.snapshot, missing);

    QCOMPARE(again.outcome, JobOutcome::Done);
    QCOMPARE(again.snapshot.missingCount(), 0);
    for (const ValueRef& ref : missing)
        QCOMPARE(again.snapshot.value(ref), std::optional<int>(modelValue(rig.vc, ref)));
    // Just those values, no scan.
    QCOMPARE(readRequests(rig, before), 18);
    QVERIFY(JobRig::values(rig.port.writes[before]).startsWith(QByteArray("\x00\x21\x18", 3)));
}

void tst_SystemReader::valueOutOfRangeIsNamedNotMissing()
{
    JobRig rig(Scenario::defaultScenario());
    rig.vc.scenario().track[0].active[9] = 6;       // PWM multiplier 6: no panel writes it
    rig.vc.scenario().gx[2].permanent.power[7] = 4; // power level 4
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();
    const SystemSnapshot& s = result.snapshot;
    const ValueRef pwm = ValueRef::track(ModuleKey::track(0), SettingsSet::Active, 9);
    const ValueRef power = ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Permanent, GxField::Power, 7);
    // Not a value the tool could write back, and not one that did not arrive: never read again.
    QCOMPARE(s.missingCount(), 0);
    QCOMPARE(SystemReader::missingText(s), QString());
    QVERIFY(!s.value(pwm) && !s.value(power));
    QCOMPARE(s.reportedOutOfRange(pwm), std::optional<int>(6));
    QCOMPARE(s.reportedOutOfRange(power), std::optional<int>(4));
    QCOMPARE(BackupGaps::lines(s),
             (QStringList{"KX-R 0, active set, pwmMultiplier: reported 6, outside 2, 4, 8, 16, 32",
                          "GX20 2, permanent set, devices[7].power: reported 4, outside 0..3"}));
    QCOMPARE(BackupGaps::summary(s), QStringLiteral("2 values were reported out of range."));
    // A later answer within range replaces the report.
    SystemSnapshot later = s;
    QVERIFY(later.setValue(pwm, 8));
    QCOMPARE(later.outOfRangeCount(), 1);
}

void tst_SystemReader::oneLostReplyCostsOneValue_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("missing");
    // The controller keeps an answer it could not hand over for the next reply.
    QTest::newRow("no reply") << Fault::NoReply << 0;
    // A reply that arrives broken takes its answer with it.
    QTest::newRow("bad checksum") << Fault::BadChecksum << 1;
}

void tst_SystemReader::oneLostReplyCostsOneValue()
{
    QFETCH(Fault, fault);
    JobRig rig(Scenario::defaultScenario());
    // The reply to the 60th read is lost; the module's answer to that read rode on it.
    rig.faultAt(kDefaultScanFrames + 60, fault);
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();
    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(result.lostReplies, 1);
    QTEST(result.snapshot.missingCount(), "missing");
    QCOMPARE(readRequests(rig), kDefaultValues);
    // Told once at the end by whoever runs the job, not by a box per lost reply.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemReader::unmatchedPollIsAskedAgain_data()
{
    QTest::addColumn<int>("wrongReplies");
    QTest::addColumn<bool>("known");
    QTest::newRow("once: asked again, found") << 1 << true;
    QTest::newRow("twice: not known") << 2 << false;
}

void tst_SystemReader::unmatchedPollIsAskedAgain()
{
    QFETCH(int, wrongReplies);
    QFETCH(bool, known);
    JobRig rig(Scenario::defaultScenario());
    // The status poll of the KX-R at 0 is answered with another module's late parameter report.
    int wrong = wrongReplies;
    rig.port.responder = [&rig, &wrong](FakeSerialPort& p, const QByteArray& written) {
        const VirtualController::Reply reply = rig.vc.respondDetailed(written);
        if (JobRig::values(written) == QByteArray(" ", 3) && wrong-- > 0) {
            p.deliver(FrameCodec::encode(0x0d, {0, 0x21, 0x0a, 0x01, 0x05}), std::chrono::milliseconds(3));
            return;
        }
        p.deliver(reply.bytes(), std::chrono::milliseconds(3));
    };
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();
    QCOMPARE(result.outcome, JobOutcome::Done);
    const SystemSnapshot& s = result.snapshot;
    QCOMPARE(s.findTrack(ModuleKey::track(0)) != nullptr, known);
    const bool notKnown =
        std::find(s.notKnown.begin(), s.notKnown.end(), ModuleKey::track(0)) != s.notKnown.end();
    QCOMPARE(notKnown, !known);
    QCOMPARE(int(s.notKnown.size()), known ? 0 : 1);
    QCOMPARE(BackupGaps::none(s), known);
    if (!known) {
        QCOMPARE(BackupGaps::lines(s).front(),
                 QStringLiteral("track module 0: the status scan got no answer, so whether a module is there "
                                "is not known"));
    }
}

void tst_SystemReader::classicViewIsRecorded()
{
    JobRig rig(Scenario::classicScenario());
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();
    QCOMPARE(result.outcome, JobOutcome::Done);
    const SystemSnapshot& s = result.snapshot;
    QVERIFY(s.classicView);
    QVERIFY(s.notKnown.empty());
    QVERIFY(!BackupGaps::classicNote(s).isEmpty());
    // The classic view shows the KX60 at 1 as a KX-R: it is read for what both types report, so
    // nothing a KX60 lacks goes missing.
    QCOMPARE(s.trackType(ModuleKey::track(1)), int(KxCode::KXR));
    QVERIFY(!s.contains(ModuleKey::track(1, 1)));
    QCOMPARE(int(s.valueRefs(ModuleKey::track(1)).size()), 18);
    QCOMPARE(s.missingCount(), 0);
}

void tst_SystemReader::lineFault_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("frames"); // in a row
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no reply to the first request, asked twice")
        << 0 << 2 << Fault::NoReply << "no reply from the controller";
    QTest::newRow("no reply twice during the scan")
        << 5 << 2 << Fault::NoReply << "no reply from the controller";
    QTest::newRow("no reply to two reads")
        << kDefaultScanFrames + 60 << 2 << Fault::NoReply << "no reply from the controller";
    QTest::newRow("bad checksum on two reads")
        << kDefaultScanFrames + 200 << 2 << Fault::BadChecksum << "no reply from the controller";
    QTest::newRow("port lost during the reads")
        << kDefaultScanFrames + 100 << 1 << Fault::Vanish << "the serial port was lost";
    QTest::newRow("port lost in the last poll")
        << kDefaultScanFrames + kDefaultValues << 1 << Fault::Vanish << "the serial port was lost";
    // clang-format on
}

void tst_SystemReader::lineFault()
{
    QFETCH(int, frame);
    QFETCH(int, frames);
    QFETCH(Fault, fault);
    JobRig rig(Scenario::defaultScenario());
    for (int i = 0; i < frames; ++i)
        rig.faultAt(frame + i, fault);
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();

    QCOMPARE(result.outcome, JobOutcome::LineFault);
    QTEST(result.stopReason, "reason");
    // No box per lost reply (the job's owner says why it stopped), and not a frame more after the
    // last one that failed.
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(int(rig.port.writes.size()), frame + frames);
    QVERIFY(!rig.link.heartbeat().isActive());
}

void tst_SystemReader::cancel_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("after"); // progress reports before Cancel is seen
    QTest::addColumn<bool>("scanned");
    QTest::newRow("before the first request") << 1 << false;
    QTest::newRow("during the scan") << 10 << true;
    QTest::newRow("during the reads") << 200 << true;
    QTest::newRow("in the last poll") << kDefaultValues + 46 << true;
    // clang-format on
}

void tst_SystemReader::cancel()
{
    QFETCH(int, after);
    QFETCH(bool, scanned);
    JobRig rig(Scenario::defaultScenario());
    rig.cancelAfter = after;
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();

    QCOMPARE(result.outcome, JobOutcome::Cancelled);
    QCOMPARE(result.stopReason, QStringLiteral("cancelled"));
    QVERIFY(rig.boxes.boxes.empty());
    // Cancel takes effect before the next exchange.
    QCOMPARE(int(rig.port.writes.size()), rig.framesAtCancel);
    QCOMPARE(int(rig.progress.size()), after);
    // A scan cut short still lists what it found.
    QCOMPARE(rig.listener.calls.contains(QStringLiteral("fillKx")), scanned);
    QVERIFY(rig.link.heartbeat().isActive() == (after > 1));
}

void tst_SystemReader::portClosedSendsNothing()
{
    JobRig rig(Scenario::defaultScenario());
    rig.port.close();
    const auto result = SystemReader(rig.session, rig.listener, rig.hooks()).read();
    QCOMPARE(result.outcome, JobOutcome::PortClosed);
    QVERIFY(rig.port.writes.empty());
    QVERIFY(rig.boxes.boxes.empty());
    QVERIFY(rig.progress.empty());
}

QTEST_GUILESS_MAIN(tst_SystemReader)
#include "tst_SystemReader.moc"
