// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LineLease.h"
#include "watch/core/SystemWatch.h"
#include "watch/core/WatchReport.h"

#include "../WatchRig.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// "kx3 disappeared Active -> Not Found": enough to tell events apart in a failure message.
QString brief(const WatchEvent& e)
{
    // The multi-argument arg fills all four places in one pass. An empty `was`, as for a found
    // event, leaves two spaces before the arrow, as in "kx0 found  -> Active".
    return QStringLiteral("%1 %2 %3 -> %4").arg(e.module.id(), WatchEvent::kindName(e.kind), e.was, e.now);
}

// Starting at `from` lets a test skip the events of earlier scans and compare only what came
// after.
QStringList briefs(const EventStore& store, qsizetype from = 0)
{
    QStringList out;
    for (qsizetype i = from; i < store.size(); ++i)
        out << brief(store.at(i));
    return out;
}

// Only the script is replaced; every other setting stays at the default scenario. Each step gives
// a time, a module, a property and the value it takes.
Scenario scripted(std::initializer_list<ScriptStep> steps)
{
    Scenario s = Scenario::defaultScenario();
    s.script = steps;
    return s;
}

} // namespace

// The watch against the virtual controller's scripted changes, on a fake clock.
class tst_SystemWatch : public QObject {
    Q_OBJECT
private slots:
    void firstScanFindsTheSystemAndLeavesTheTabsAlone();
    void scriptedChanges_data();
    void scriptedChanges();
    void silenceIsToldOnceAndTheReturnToo();
    void silenceHalfwayThroughAScanIsOneEvent();
    void closedPortIsAnEventNotABox();
    void vanishedPortIsOpenedAgain_data();
    void vanishedPortIsOpenedAgain();
    void lineHealthCountsTheInjectedFaults();
    void lineHealthKeepsHours();
    void lostHeartbeatIsNoBoxWhileWatching();
    void waitsWhileAnotherJobHoldsTheLine();
    void waitsWhileTheWindowIsBusy();
    void oneLostReplyIsNoEvent();
    void placeNotKnownIsNeitherFoundNorGone();
    void clearForgetsEventsButNotTheSystem();
    void intervalHasAFloor();
};

void tst_SystemWatch::firstScanFindsTheSystemAndLeavesTheTabsAlone()
{
    WatchRig rig;
    QSignalSpy added(&rig.watch, &SystemWatch::eventAdded);
    QList<bool> told; // what isRunning() said when the change was announced
    // Each entry records whether isRunning() already agreed with the announced value when the
    // signal fired. Two trues mean the state is set before both the start and the stop
    // announcement.
    connect(&rig.watch, &SystemWatch::runningChanged, this,
            [&](bool running) { told << (running == rig.watch.isRunning()); });
    rig.watch.start();
    QVERIFY(rig.watch.isRunning());
    // start() runs the first scan at once, without waiting for the timer.
    QCOMPARE(rig.watch.scans(), quint64(1));
    // One event per row, the controller and then eight modules, each found from nothing, so the
    // `was` part is empty.
    const QStringList expected{"controller found  -> OK", "kx0 found  -> Active", "kx1 found  -> Active",
                               "kx2 found  -> Active",    "kx6 found  -> Active", "kx1.1 found  -> Active",
                               "gx0 found  -> Active",    "gx2 found  -> Active", "yq0 found  -> Active"};
    QCOMPARE(briefs(rig.watch.events()), expected);
    QCOMPARE(added.size(), expected.size());
    const auto rows = rig.watch.rows();
    QCOMPARE(int(rows.size()), expected.size());
    QCOMPARE(rows[0].state.version, QStringLiteral("ZB-E 1.01 A"));
    QCOMPARE(rows[1].state.type, QStringLiteral("KX-R"));
    // The row's since stamp equals the wall clock after the first scan, because nothing has moved
    // the fake clock since then.
    QCOMPARE(rows[1].since, rig.wallNow());
    QVERIFY(rig.watch.controllerAnswering());
    // The tabs' registry is the Status button's alone; the watch scans into its own.
    QCOMPARE(rig.registry.kxType, ModuleRegistry{}.kxType);
    // The store's start time is the wall time at start(), which equals wallStart because no fake
    // time had passed before it.
    QCOMPARE(rig.watch.events().startTime(), rig.wallStart);
    QVERIFY(rig.boxes.boxes.empty());
    rig.watch.stop();
    QVERIFY(!rig.watch.isRunning());
    QCOMPARE(told, (QList<bool>{true, true}));
}

void tst_SystemWatch::scriptedChanges_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("restored");
    QTest::addColumn<QString>("comes"); // the event at the scan after the change
    QTest::addColumn<QString>("goes");  // the event at the scan after it is undone
    QTest::newRow("module drops out") << "kx2"
                                      << "present" << 0 << 1 << "kx2 disappeared Active -> Not Found"
                                      << "kx2 appeared Not Found -> Active";
    // The script names the unit kx17, while the event carries the id kx1.1.
    QTest::newRow("second unit drops out") << "kx17"
                                           << "present" << 0 << 1 << "kx1.1 disappeared Active -> Not Found"
                                           << "kx1.1 appeared Not Found -> Active";
    QTest::newRow("new module") << "kx9"
                                << "present" << 1 << 0 << "kx9 appeared Not Found -> Active"
                                << "kx9 disappeared Active -> Not Found";
    QTest::newRow("fault bit") << "kx0"
                               << "fault" << 1 << 0 << "kx0 status Active -> Fault"
                               << "kx0 status Fault -> Active";
    QTest::newRow("track idle") << "kx6"
                                << "idle" << 1 << 0 << "kx6 status Active -> Idle"
                                << "kx6 status Idle -> Active";
    QTest::newRow("GX20 hold") << "gx2"
                               << "hold" << 1 << 0 << "gx2 status Active -> Hold"
                               << "gx2 status Hold -> Active";
    QTest::newRow("YQ idle") << "yq0"
                             << "idle" << 1 << 0 << "yq0 status Active -> Idle"
                             << "yq0 status Idle -> Active";
    QTest::newRow("module version") << "gx0"
                                    << "version" << 1007 << 1005 << "gx0 version 1.00 E -> 1.00 G"
                                    << "gx0 version 1.00 G -> 1.00 E";
    QTest::newRow("module type") << "kx2"
                                 << "type" << 0 << 2 << "kx2 type WZLA-m -> KX-R"
                                 << "kx2 type KX-R -> WZLA-m";
    QTest::newRow("controller hold") << "controller"
                                     << "hold" << 1 << 0 << "controller system status OK -> Hold"
                                     << "controller system status Hold -> OK";
    QTest::newRow("controller fault") << "controller"
                                      << "fault" << 1 << 0 << "controller system status OK -> Fault"
                                      << "controller system status Fault -> OK";
    QTest::newRow("controller version")
        << "controller"
        << "systemVersion" << 1020 << 1011 << "controller version ZB-E 1.01 A -> ZB-E 1.02"
        << "controller version ZB-E 1.02 -> ZB-E 1.01 A";
    // clang-format on
}

void tst_SystemWatch::scriptedChanges()
{
    QFETCH(QString, module);
    QFETCH(QString, property);
    QFETCH(int, changed);
    QFETCH(int, restored);
    QFETCH(QString, comes);
    QFETCH(QString, goes);
    // Trace: the scan at 4 s comes before the 5 s change and adds nothing. At 10 s it sees the
    // change, at 14 s there is nothing new, and at 20 s it sees the restore made at 15 s.
    WatchRig rig(scripted({{5s, module, property, changed}, {15s, module, property, restored}}));
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    rig.scanAt(4s);
    QCOMPARE(rig.watch.events().size(), found);
    rig.scanAt(10s);
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{comes});
    // Stamped when the scan that saw it ended.
    const qint64 seen = rig.watch.events().at(found).time - rig.wallStart;
    // The scan starts at 10 s and each frame takes a few fake milliseconds, so the stamp lands
    // just after 10 000 ms and well before 10 500.
    QVERIFY2(seen > 10'000 && seen < 10'500, qPrintable(QString::number(seen)));
    rig.scanAt(14s);
    QCOMPARE(rig.watch.events().size(), found + 1);
    rig.scanAt(20s);
    QCOMPARE(briefs(rig.watch.events(), found), (QStringList{comes, goes}));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatch::silenceIsToldOnceAndTheReturnToo()
{
    // The controller goes silent at 5 s, kx2 leaves at 15 s while the controller is still silent,
    // and the controller answers again at 25 s.
    WatchRig rig(scripted(
        {{5s, "controller", "silent", 1}, {15s, "kx2", "present", 0}, {25s, "controller", "silent", 0}}));
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    rig.scanAt(10s);
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{"controller silent OK -> -"});
    QVERIFY(!rig.watch.controllerAnswering());
    // A silent controller's row shows "-" as its status.
    QCOMPARE(rig.watch.rows()[0].state.status, QStringLiteral("-"));
    const int writes = int(rig.port.writes.size());
    rig.scanAt(20s);
    // Asked again at its time, told no more: the first request and its second asking, and no new
    // event.
    QCOMPARE(int(rig.port.writes.size()), writes + 2);
    // kx2 left before this scan, but with the controller silent its departure is not reported yet.
    QCOMPARE(rig.watch.events().size(), found + 1);
    QVERIFY(rig.watch.isRunning());
    rig.scanAt(30s);
    // Once the controller answers, one scan reports both its return and the module that left
    // during the silence, in that order.
    QCOMPARE(briefs(rig.watch.events(), found),
             (QStringList{"controller silent OK -> -", "controller answering - -> OK",
                          "kx2 disappeared Active -> Not Found"}));
    QVERIFY(rig.watch.controllerAnswering());
    // Four scans: the one in start() and those at 10, 20 and 30 s.
    QCOMPARE(rig.watch.scans(), quint64(4));
    QVERIFY2(rig.boxes.boxes.empty(), qPrintable(rig.boxes.texts().join(u'|')));
}

void tst_SystemWatch::silenceHalfwayThroughAScanIsOneEvent()
{
    // The scan at 10 s takes about 3 ms a frame; the controller stops answering 20 ms into it.
    WatchRig rig(scripted({{10020ms, "controller", "silent", 1}}));
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    rig.scanAt(10s);
    // Frames before 10 020 ms were answered and the later ones were not, yet the scan yields a
    // single silence event.
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{"controller silent OK -> -"});
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatch::closedPortIsAnEventNotABox()
{
    WatchRig rig;
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    // The port is closed before both scans, and the two scans on the closed port still give only
    // one event.
    rig.port.close();
    rig.scanAt(10s);
    rig.scanAt(20s);
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{"controller silent OK -> port closed"});
    QVERIFY(rig.boxes.boxes.empty());
    rig.port.open();
    rig.scanAt(30s);
    // Reading from found + 1 skips the closed-port event, leaving only the return.
    QCOMPARE(briefs(rig.watch.events(), found + 1), QStringList{"controller answering port closed -> OK"});
}

void tst_SystemWatch::vanishedPortIsOpenedAgain_data()
{
    QTest::addColumn<bool>("controllerBack"); // the controller answers once the port is back
    QTest::addColumn<QString>("back");        // the event that tells the port's return
    QTest::newRow("controller answers") << true << "controller answering port closed -> OK";
    QTest::newRow("controller silent") << false << "controller silent port closed -> -";
}

void tst_SystemWatch::vanishedPortIsOpenedAgain()
{
    QFETCH(bool, controllerBack);
    QFETCH(QString, back);
    WatchRig rig;
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    const QString device = rig.port.portName();
    // The adapter is pulled out during the next scan.
    rig.port.vanish(1ms);
    rig.scanAt(10s);
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{"controller silent OK -> port closed"});
    // While it stays out, each scan tries to open it again, and the silence is not told twice.
    rig.port.openable.remove(device);
    // Counted from here, each of the next two scans makes one open attempt, using the same device
    // name.
    const qsizetype tried = rig.port.openAttempts.size();
    rig.scanAt(20s);
    rig.scanAt(30s);
    QCOMPARE(rig.port.openAttempts.size(), tried + 2);
    QCOMPARE(rig.port.openAttempts.back(), device);
    QCOMPARE(rig.watch.events().size(), found + 1);
    // Plugged back in under the same name.
    rig.port.openable << device;
    // Without a responder the reopened port gets no answers, which gives the silent row's event.
    if (!controllerBack)
        rig.port.responder = nullptr;
    rig.scanAt(40s);
    // The scan at 40 s reopens the port by itself; the test never calls open().
    QVERIFY(rig.port.isOpen());
    QCOMPARE(briefs(rig.watch.events(), found + 1), QStringList{back});
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatch::lineHealthCountsTheInjectedFaults()
{
    WatchRig rig;
    rig.watch.start();
    const HealthFigures first = rig.watch.health().total();
    // Every write is one exchange, and each reply arrives 3 ms after its request, so the worst
    // time after a clean scan is 3 ms.
    QCOMPARE(first.exchanges, quint64(rig.port.writes.size()));
    QCOMPARE(first.lost, quint64(0));
    QCOMPARE(first.replyTimes.worst(), std::chrono::nanoseconds(3ms));

    // The next scan: frame 0 asks for the version, 1 for the controller, 2 for kx0, ... 9 for kx7.
    rig.faultAt(2, Fault::BadChecksum);
    rig.faultAt(5, Fault::StrayBytes);
    rig.faultAt(6, Fault::SecondHeader);
    rig.faultAt(9, Fault::NoReply);
    rig.faultAt(11, Fault::SplitReply);
    rig.scanAt(10s);
    const HealthFigures f = rig.watch.health().total();
    QCOMPARE(f.exchanges, quint64(rig.port.writes.size()));
    // Two exchanges count as lost, one as a bad checksum, and two as noisy with three noise bytes
    // each.
    QCOMPARE(f.lost, quint64(2));
    QCOMPARE(f.badChecksums, quint64(1));
    QCOMPARE(f.noisy, quint64(2));
    QCOMPARE(f.noiseBytes, quint64(3 + 3));
    // Only the exchanges that got a timed reply are in replyTimes, two fewer than the exchanges.
    QCOMPARE(f.replyTimes.count(), f.exchanges - 2);
    // A split reply takes its pauses: the worst, while the median stays at the usual 3 ms.
    const auto splitPause = std::chrono::milliseconds(Scenario{}.faults.splitPauseMs);
    // The responder delays the i-th part of a reply by 3 ms plus i pauses. The worst time of 3 ms
    // plus two pauses is therefore the split reply's third part.
    QCOMPARE(f.replyTimes.worst(), std::chrono::nanoseconds(3ms + 2 * splitPause));
    QVERIFY(f.replyTimes.median() > 2850us && f.replyTimes.median() < 3150us);
    QVERIFY(rig.boxes.boxes.empty());

    // After stop(), an exchange made directly on the link is no longer counted in the watch's
    // health.
    rig.watch.stop();
    rig.link.exchange({});
    QCOMPARE(rig.watch.health().total().exchanges, f.exchanges);
}

void tst_SystemWatch::lineHealthKeepsHours()
{
    WatchRig rig;
    // The watch starts ten seconds before the hour, so the scan 20 s later falls into the next
    // hour.
    rig.wallStart = QDateTime(QDate(2025, 3, 14), QTime(20, 59, 50)).toMSecsSinceEpoch();
    rig.watch.start();
    const quint64 before = rig.watch.health().total().exchanges;
    rig.scanAt(20s);
    const auto& hours = rig.watch.health().hours();
    QCOMPARE(int(hours.size()), 2);
    // Each hour is keyed by its whole-hour start, and the two hours add up to the total.
    QCOMPARE(hours[0].start, QDateTime(QDate(2025, 3, 14), QTime(20, 0)).toMSecsSinceEpoch());
    QCOMPARE(hours[1].start, QDateTime(QDate(2025, 3, 14), QTime(21, 0)).toMSecsSinceEpoch());
    QCOMPARE(hours[0].figures.exchanges, before);
    QCOMPARE(hours[0].figures.exchanges + hours[1].figures.exchanges, rig.watch.health().total().exchanges);
}

void tst_SystemWatch::lostHeartbeatIsNoBoxWhileWatching()
{
    // Silent from 5 s, so the heartbeat after the clock moves 6 s goes unanswered.
    WatchRig rig(scripted({{5s, "controller", "silent", 1}}));
    rig.watch.start();
    // While the watch runs, the link's heartbeat is quiet: a missed beat is counted as lost, not
    // shown in a box.
    QVERIFY(rig.link.quietHeartbeat());
    rig.clock.advance(6s);
    rig.link.heartbeatTick();
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(rig.watch.health().total().lost, quint64(1));
    // The lost beat brings the next scan forward, and the scan tells the silence.
    QTRY_COMPARE(rig.watch.scans(), quint64(2));
    QCOMPARE(briefs(rig.watch.events()).last(), QStringLiteral("controller silent OK -> -"));
    rig.watch.stop();
    QVERIFY2(!rig.link.quietHeartbeat(), "the heartbeat is as before the watch");
    // With the watch stopped, the same missed beat raises the NoAnswer box.
    rig.link.heartbeatTick();
    QCOMPARE(rig.boxes.texts(), QStringList{Msg::NoAnswer});
}

void tst_SystemWatch::waitsWhileAnotherJobHoldsTheLine()
{
    WatchRig rig(scripted({{5s, "kx2", "present", 0}}));
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    std::size_t writes = 0;
    {
        // The lease holds the line for this block, and the exchange stands for the job's own work
        // on it.
        LineLease backup(rig.link);
        rig.link.exchange({1, 10});
        writes = rig.port.writes.size();
        rig.scanAt(10s);
        // The scan that fell due waits rather than being dropped, and writes nothing while the
        // lease is held.
        QVERIFY(rig.watch.scheduler().isWaiting());
        QCOMPARE(rig.port.writes.size(), writes);
        QCOMPARE(rig.watch.scans(), quint64(1));
        // The job's own progress dialog lets events run; the watch still keeps off the line.
        QTest::qWait(2 * int(ScanScheduler::kRetry.count()));
        QCOMPARE(rig.port.writes.size(), writes);
    }
    // The scan that fell due comes right after the job, once the job has finished its own work.
    QCOMPARE(rig.watch.scans(), quint64(1));
    // QTRY_COMPARE spins the event loop until the waiting scan runs after the lease is released.
    QTRY_COMPARE(rig.watch.scans(), quint64(2));
    QVERIFY(!rig.watch.scheduler().isWaiting());
    QCOMPARE(briefs(rig.watch.events(), found), QStringList{"kx2 disappeared Active -> Not Found"});
}

void tst_SystemWatch::waitsWhileTheWindowIsBusy()
{
    WatchRig rig;
    bool busy = false;
    // While the check returns true, a scan that falls due waits; it runs once the check turns
    // false.
    rig.watch.scheduler().setBusyCheck([&busy] { return busy; });
    rig.watch.start();
    busy = true;
    rig.scanAt(10s);
    QVERIFY(rig.watch.scheduler().isWaiting());
    QCOMPARE(rig.watch.scans(), quint64(1));
    busy = false;
    QTRY_COMPARE(rig.watch.scans(), quint64(2));
}

void tst_SystemWatch::oneLostReplyIsNoEvent()
{
    WatchRig rig;
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    const quint64 lostBefore = rig.watch.health().total().lost;
    rig.faultAt(0, Fault::NoReply);     // the version request
    rig.faultAt(4, Fault::BadChecksum); // kx1's primary unit, once it was asked again
    rig.scanAt(10s);
    rig.scanAt(20s);
    // Each was asked once more: the line's health counts them, the system saw no change.
    QCOMPARE(briefs(rig.watch.events(), found), QStringList());
    QVERIFY(rig.watch.controllerAnswering());
    QCOMPARE(rig.watch.health().total().lost - lostBefore, quint64(2));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatch::placeNotKnownIsNeitherFoundNorGone()
{
    // The GX20 at 2 answers only for another request, at the first scan and at the third.
    Scenario s = Scenario::defaultScenario();
    s.gx[2].inject = Fault::ForeignReply;
    WatchRig rig(s);
    rig.watch.start();
    // The first scan lists gx2 as not known with status "-", neither found nor disappeared.
    QStringList first = briefs(rig.watch.events());
    QVERIFY2(first.contains("gx2 not known  -> -"), qPrintable(first.join(u'\n')));
    QVERIFY(!first.join(u'\n').contains(QLatin1String("gx2 found")));
    // Looks up a row by module id, falling back to a default ModuleState if none matches.
    const auto rowOf = [&](const QString& id) {
        for (const SystemWatch::Row& row : rig.watch.rows()) {
            if (row.module.id() == id)
                return row.state;
        }
        return ModuleState{};
    };
    QCOMPARE(rowOf("gx2").presence, Presence::NoAnswer);
    QVERIFY(rig.watch.controllerAnswering());

    const qsizetype at = rig.watch.events().size();
    // Trace: at 10 s gx2 answers and moves from - to Active. At 20 s it answers for another
    // request again while gx0 really goes. At 30 s it answers again. A not-known scan gives a
    // not-known event, never a disappeared one.
    rig.vc.scenario().gx[2].inject = Fault::None;
    rig.scanAt(10s);
    rig.vc.scenario().gx[2].inject = Fault::ForeignReply;
    rig.vc.scenario().gx[0].present = false; // a module that really goes, meanwhile
    rig.scanAt(20s);
    rig.vc.scenario().gx[2].inject = Fault::None;
    rig.scanAt(30s);
    QCOMPARE(briefs(rig.watch.events(), at),
             (QStringList{"gx2 status - -> Active", "gx0 disappeared Active -> Not Found",
                          "gx2 not known Active -> -", "gx2 status - -> Active"}));
    QCOMPARE(rowOf("gx2").presence, Presence::Present);
    QVERIFY(rig.watch.controllerAnswering());
}

void tst_SystemWatch::clearForgetsEventsButNotTheSystem()
{
    WatchRig rig(scripted({{5s, "kx0", "fault", 1}}));
    rig.watch.start();
    rig.scanAt(10s);
    // clear() empties the events and the health figures but keeps the module rows and what the
    // watch last saw, so the kx0 Fault seen at 10 s becomes the new start status.
    rig.watch.clear();
    QCOMPARE(rig.watch.events().size(), 0);
    QCOMPARE(rig.watch.health().total().exchanges, quint64(0));
    QCOMPARE(rig.watch.events().startStatus(WatchModule::track(0)), QStringLiteral("Fault"));
    QCOMPARE(rig.watch.rows().size(), std::size_t(9));
    rig.scanAt(20s);
    // Nothing changed since the clear, so the next scan adds no event against the kept state.
    QCOMPARE(rig.watch.events().size(), 0);
}

void tst_SystemWatch::intervalHasAFloor()
{
    WatchRig rig;
    QCOMPARE(rig.watch.interval(), ScanScheduler::kDefaultInterval);
    // Values under the floor are raised to 2 s; larger ones are kept as given.
    rig.watch.setInterval(1s);
    QCOMPARE(rig.watch.interval(), 2s);
    rig.watch.setInterval(30s);
    QCOMPARE(rig.watch.interval(), 30s);
}

// QTEST_GUILESS_MAIN gives a core application with an event loop, which QTRY_COMPARE and qWait
// need, and no widgets.
QTEST_GUILESS_MAIN(tst_SystemWatch)
#include "tst_SystemWatch.moc"
