// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/JobLine.h"
#include "backup/core/PendingReads.h"
#include "link/FrameCodec.h"

#include "SessionRig.h"

#include <QTest>

using namespace std::chrono_literals;
using Left = std::optional<std::chrono::seconds>;
Q_DECLARE_METATYPE(Left)

// The line as a long job sees it: the heartbeat kept quiet, progress with an estimate, Cancel,
// line faults, the final poll for late answers, and reads matched to their answers.
class tst_JobLine : public QObject {
    Q_OBJECT

private slots:
    void progressText_data();
    void progressText();
    void estimateOfTheTimeLeft_data();
    void estimateOfTheTimeLeft();
    void heartbeatQuietDuringTheJob();
    void heartbeatStaysOffAfterAFault();
    void anUnansweredExchangeOfAnyoneFailsTheJob();
    void aReadingJobStopsAtTheSecondLossInARow();
    void cancelIsAskedAtEachCheckpointAndKept();
    void lateAnswersAreWaitedFor_data();
    void lateAnswersAreWaitedFor();
    void answersCountOnlyForReadsSent();
};

namespace {

QByteArray reply(std::initializer_list<quint8> values)
{
    return FrameCodec::encode(quint8(8 + values.size()), values);
}

// Every frame answered with an empty reply after `delay`.
void answerAll(SessionRig& rig, std::chrono::milliseconds delay = 3ms)
{
    rig.port.responder = [delay](FakeSerialPort& p, const QByteArray&) { p.deliver(reply({}), delay); };
}

} // namespace

void tst_JobLine::progressText_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<Left>("left");
    QTest::addColumn<QString>("text");
    QTest::newRow("scan: no count") << 0 << 0 << Left() << "Step";
    QTest::newRow("no estimate yet") << 3 << 588 << Left() << "Step\n3 of 588";
    QTest::newRow("seconds") << 300 << 588 << Left(12s) << "Step\n300 of 588\nAbout 12 s left";
    QTest::newRow("a minute and more")
        << 10 << 2832 << Left(125s) << "Step\n10 of 2832\nAbout 2 min 5 s left";
    QTest::newRow("exactly a minute") << 10 << 20 << Left(60s) << "Step\n10 of 20\nAbout 1 min 0 s left";
    // clang-format on
}

void tst_JobLine::progressText()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(Left, left);
    const JobProgress progress{QStringLiteral("Step"), done, total, left};
    QTEST(progress.text(), "text");
}

void tst_JobLine::estimateOfTheTimeLeft_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("done");
    QTest::addColumn<Left>("left");
    // Each exchange takes 100 ms; the estimate is the time so far for the units still to do.
    QTest::newRow("a quarter done") << 100 << 25 << Left(8s);
    QTest::newRow("rounded up") << 100 << 30 << Left(7s);
    QTest::newRow("all done") << 40 << 40 << Left(0s);
    QTest::newRow("too early to tell") << 100 << 7 << Left();
    QTest::newRow("no count") << 0 << 25 << Left();
    // clang-format on
}

void tst_JobLine::estimateOfTheTimeLeft()
{
    QFETCH(int, total);
    QFETCH(int, done);
    SessionRig rig;
    answerAll(rig, 100ms);
    std::vector<JobProgress> seen;
    JobLine line(rig.link, rig.clock, {[&](const JobProgress& p) { seen.push_back(p); }, {}});
    line.beginStep(QStringLiteral("Reading"), total);
    for (int i = 0; i < done; ++i) {
        QVERIFY(line.exchange({0, 32, 8, 1}));
        line.advance();
    }
    QVERIFY(!line.checkpoint());
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].done, done);
    QCOMPARE(seen[0].total, total);
    QTEST(seen[0].left, "left");
}

void tst_JobLine::heartbeatQuietDuringTheJob()
{
    SessionRig rig;
    answerAll(rig);
    bool beatingAtReport = false;
    {
        JobLine line(rig.link, rig.clock,
                     {[&](const JobProgress&) { beatingAtReport |= rig.link.heartbeat().isActive(); }, {}});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!line.checkpoint());
            QVERIFY(line.exchange({}));
            QVERIFY(!rig.link.heartbeat().isActive());
        }
        // A scan talks to the link directly; under the job's lease that starts no heartbeat either.
        QVERIFY(rig.link.exchange({}));
        QVERIFY(!rig.link.heartbeat().isActive());
        QVERIFY(rig.link.isLeased());
        QVERIFY(!line.checkpoint());
    }
    QVERIFY(!beatingAtReport);
    QVERIFY2(rig.link.heartbeat().isActive(), "the job ended well: the heartbeat goes on");
}

void tst_JobLine::heartbeatStaysOffAfterAFault()
{
    SessionRig rig;
    {
        JobLine line(rig.link, rig.clock, {});
        QVERIFY(!line.exchange({}));
        QVERIFY(line.failed());
        QVERIFY(!line.exchange({}));
    }
    QCOMPARE(int(rig.port.writes.size()), 1);
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QVERIFY(!rig.link.heartbeat().isActive());
}

void tst_JobLine::anUnansweredExchangeOfAnyoneFailsTheJob()
{
    SessionRig rig;
    JobLine line(rig.link, rig.clock, {});
    QVERIFY(!line.failed());
    QCOMPARE(line.stopReason(), QString());
    rig.link.exchange({1, 2}); // as the status scan does, past the job's line
    QVERIFY(line.failed());
    QVERIFY(line.checkpoint());
    QCOMPARE(line.stopReason(), QStringLiteral("no reply from the controller"));
    rig.port.close();
    QCOMPARE(line.stopReason(), QStringLiteral("the serial port was lost"));
}

void tst_JobLine::aReadingJobStopsAtTheSecondLossInARow()
{
    SessionRig rig;
    // Frames 1 and 3 go unanswered, then 5 and 6 in a row.
    rig.port.responder = [](FakeSerialPort& p, const QByteArray&) {
        const std::size_t n = p.writes.size();
        if (n != 1 && n != 3 && n != 5 && n != 6)
            p.deliver(reply({}), 3ms);
    };
    JobLine line(rig.link, rig.clock, {}, JobLine::Tolerance::StopAfterTwoInARow);
    for (int frame = 1; frame <= 4; ++frame) {
        line.exchange({});
        QVERIFY2(!line.failed(), qPrintable(QStringLiteral("frame %1").arg(frame)));
    }
    QCOMPARE(line.lostReplies(), 2);
    line.exchange({});
    QVERIFY(!line.failed());
    line.exchange({});
    QVERIFY(line.failed());
    QCOMPARE(line.stopReason(), QStringLiteral("no reply from the controller"));
    QVERIFY(!line.exchange({}));
    QCOMPARE(int(rig.port.writes.size()), 6);
    // It tells of lost replies at its end, not in a box each.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_JobLine::cancelIsAskedAtEachCheckpointAndKept()
{
    SessionRig rig;
    answerAll(rig);
    int asked = 0;
    JobLine line(rig.link, rig.clock, {{}, [&] { return ++asked == 2; }});
    QVERIFY(!line.checkpoint());
    QVERIFY(line.exchange({}));
    QVERIFY(line.checkpoint());
    QVERIFY(line.cancelled());
    QVERIFY(line.checkpoint());
    QCOMPARE(line.stopReason(), QStringLiteral("cancelled"));
    QVERIFY(!line.failed());
}

void tst_JobLine::lateAnswersAreWaitedFor_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("answers");  // how many answers are outstanding
    QTest::addColumn<int>("everyNth"); // one comes with every n-th empty frame; 0 never
    QTest::addColumn<int>("frames");   // empty frames sent
    QTest::addColumn<bool>("allIn");
    QTest::newRow("nothing outstanding") << 0 << 0 << 0 << true;
    QTest::newRow("one answer, next frame") << 1 << 1 << 1 << true;
    QTest::newRow("three answers, every frame") << 3 << 1 << 3 << true;
    // 100 ms a frame: each answer restarts the two seconds of waiting.
    QTest::newRow("two answers, every 15th frame") << 2 << 15 << 30 << true;
    QTest::newRow("never: two seconds and a frame") << 2 << 0 << 21 << false;
    QTest::newRow("one of two, then quiet") << 2 << 5 << 26 << false;
    // clang-format on
}

void tst_JobLine::lateAnswersAreWaitedFor()
{
    QFETCH(int, answers);
    QFETCH(int, everyNth);
    SessionRig rig;
    answerAll(rig, 100ms);
    JobLine line(rig.link, rig.clock, {});
    int outstanding = answers;
    int frames = 0;
    const int last = QTest::currentDataTag() == QByteArray("one of two, then quiet") ? 1 : answers;
    const bool ok =
        line.pollLate([&] { return outstanding == 0; },
                      [&](const Reply&) {
                          ++frames;
                          if (everyNth > 0 && frames % everyNth == 0 && answers - outstanding < last) {
                              --outstanding;
                              return true;
                          }
                          return false;
                      });
    QVERIFY(ok);
    QTEST(int(rig.port.writes.size()), "frames");
    QTEST(outstanding == 0, "allIn");
}

void tst_JobLine::answersCountOnlyForReadsSent()
{
    const auto answer = [](std::initializer_list<quint8> v) {
        Reply r;
        r.bytes[0] = quint8(8 + v.size());
        std::copy(v.begin(), v.end(), r.bytes.begin() + 1);
        return r;
    };
    const ValueRef hfi = ValueRef::track(ModuleKey::track(0), SettingsSet::Active, 1);
    const ValueRef timing = ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Permanent, GxField::Timing, 5);
    PendingReads pending;
    QVERIFY(!pending.take(answer({0, 32, 10, 1, 7}))); // not asked for: an earlier command's
    pending.sent(hfi, 4);
    pending.sent(timing, 9);
    QCOMPARE(pending.count(), 2);
    QVERIFY(!pending.take(answer({0, 32, 10, 65, 7}))); // the other set
    QVERIFY(!pending.take(answer({0, 33, 10, 1, 7})));  // another module
    const auto taken = pending.take(answer({0, 32, 10, 1, 7}));
    QVERIFY(taken);
    QVERIFY(taken->answer.ref == hfi);
    QCOMPARE(taken->answer.value, 7);
    QCOMPARE(taken->tag, 4);
    QVERIFY(!pending.take(answer({0, 32, 10, 1, 8}))); // a second answer is no news
    QCOMPARE(pending.tags(), std::vector<int>{9});
    QCOMPARE(pending.take(answer({0, 66, 114, 5, 30}))->tag, 9);
    QVERIFY(pending.empty());
}

QTEST_GUILESS_MAIN(tst_JobLine)
#include "tst_JobLine.moc"
