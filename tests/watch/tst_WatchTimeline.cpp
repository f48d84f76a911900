// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/EventStore.h"
#include "watch/core/WatchTimeline.h"

#include <QTest>

using WatchTimeline::Segment;
using WatchTimeline::State;
using Kind = WatchEvent::Kind;

// Registered so that QTest data columns can carry states and span lists.
Q_DECLARE_METATYPE(WatchTimeline::State)
Q_DECLARE_METATYPE(std::vector<WatchTimeline::Span>)

namespace {

const QString kActive = QStringLiteral("Active");
const QString kOk = QStringLiteral("OK");
const QString kDash = QStringLiteral("-");
const QString kNotFound = QStringLiteral("Not Found");

// A linear search by module that returns nullptr when the module has no lane; the pointer is only
// valid while the lanes vector lives.
const WatchTimeline::Lane* laneOf(const std::vector<WatchTimeline::Lane>& lanes, WatchModule module)
{
    for (const auto& lane : lanes) {
        if (lane.module == module)
            return &lane;
    }
    return nullptr;
}

} // namespace

// The timeline's lanes as data, from the events alone.
class tst_WatchTimeline : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void aModuleThatDropsOut();
    void silenceGreysEveryModule();
    void recordThatLostItsOldestEvents();
    void nothingIsDrawnBetweenTwoWatches();
    void gapsBetweenWatches_data();
    void gapsBetweenWatches();
};

// Fault outweighs hold in "Fault+Hold", "Not found" is Absent in either case, and a status not
// known, such as "port closed", is treated as no answer.
void tst_WatchTimeline::classify_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("status");
    QTest::addColumn<State>("state");
    QTest::newRow("Active") << "Active" << State::Good;
    QTest::newRow("OK") << "OK" << State::Good;
    QTest::newRow("Idle") << "Idle" << State::Idle;
    QTest::newRow("Hold") << "Hold" << State::Hold;
    QTest::newRow("Fault") << "Fault" << State::Fault;
    QTest::newRow("Fault+Hold") << "Fault+Hold" << State::Fault;
    QTest::newRow("Error") << "Error" << State::Fault;
    QTest::newRow("Not Found") << "Not Found" << State::Absent;
    QTest::newRow("Not found") << "Not found" << State::Absent;
    QTest::newRow("-") << "-" << State::NoAnswer;
    QTest::newRow("Unknown") << "Unknown" << State::NoAnswer;
    QTest::newRow("port closed") << "port closed" << State::NoAnswer;
    // clang-format on
}

void tst_WatchTimeline::classify()
{
    QFETCH(QString, status);
    QFETCH(State, state);
    QCOMPARE(WatchTimeline::classify(status), state);
}

void tst_WatchTimeline::aModuleThatDropsOut()
{
    EventStore store;
    store.begin(0);
    const WatchModule kx3 = WatchModule::track(3);
    store.add({10, WatchModule::controller(), Kind::Found, QString(), kOk});
    store.add({10, kx3, Kind::Found, QString(), kActive});
    // Six dropouts: disappeared at 100, 120, … 200 and back 10 ms later each time, the last return
    // at 210.
    for (int i = 0; i < 6; ++i) {
        store.add({100 + 20 * i, kx3, Kind::Disappeared, kActive, kNotFound});
        store.add({110 + 20 * i, kx3, Kind::Appeared, kNotFound, kActive});
    }
    // A version change starts no new segment, so the last segment stays Active from 210 to 400.
    store.add({300, kx3, Kind::Version, QStringLiteral("1.02"), QStringLiteral("1.03")});
    // 400 is where the timeline ends; the last segment of each lane runs up to it.
    const auto lanes = WatchTimeline::build(store, 400);
    QCOMPARE(int(lanes.size()), 2);
    QCOMPARE(lanes[0].segments, (std::vector<Segment>{{10, 400, State::Good, kOk}}));
    const auto* lane = laneOf(lanes, kx3);
    QVERIFY(lane);
    // 13 changes: the "found" plus 6 disappearances and 6 returns; the version event is not
    // counted.
    QCOMPARE(lane->changes, 13);
    QCOMPARE(int(lane->segments.size()), 13);
    QCOMPARE(lane->segments[0], (Segment{10, 100, State::Good, kActive}));
    QCOMPARE(lane->segments[1], (Segment{100, 110, State::Absent, kNotFound}));
    QCOMPARE(lane->segments.back(), (Segment{210, 400, State::Good, kActive}));
    int dropouts = 0;
    for (const Segment& s : lane->segments)
        dropouts += s.state == State::Absent;
    QCOMPARE(dropouts, 6);
}

void tst_WatchTimeline::silenceGreysEveryModule()
{
    EventStore store;
    store.begin(0);
    const WatchModule gx0 = WatchModule::gx20(0);
    store.add({0, WatchModule::controller(), Kind::Found, QString(), kOk});
    store.add({0, gx0, Kind::Found, QString(), kActive});
    // While the controller is silent, every lane shows NoAnswer with "-" from 100 to 200, gx0
    // included, even though gx0 had no event of its own then.
    store.add({100, WatchModule::controller(), Kind::Silent, kOk, kDash});
    store.add({200, WatchModule::controller(), Kind::Answering, kDash, kOk});
    // gx0's own status at 200 ends its grey, and it goes to Hold rather than back to Active.
    store.add({200, gx0, Kind::Status, kActive, QStringLiteral("Hold")});
    const auto lanes = WatchTimeline::build(store, 300);
    QCOMPARE(lanes[0].segments,
             (std::vector<Segment>{{0, 100, State::Good, kOk},
                                   {100, 200, State::NoAnswer, kDash},
                                   {200, 300, State::Good, kOk}}));
    QCOMPARE(laneOf(lanes, gx0)->segments,
             (std::vector<Segment>{{0, 100, State::Good, kActive},
                                   {100, 200, State::NoAnswer, kDash},
                                   {200, 300, State::Hold, QStringLiteral("Hold")}}));
}

void tst_WatchTimeline::recordThatLostItsOldestEvents()
{
    // The store holds two events, so the third add drops the "found".
    EventStore store(2);
    store.begin(0);
    const WatchModule kx1 = WatchModule::track(1);
    store.add({0, kx1, Kind::Found, QString(), kActive});
    store.add({50, kx1, Kind::Status, kActive, QStringLiteral("Fault")});
    store.add({80, kx1, Kind::Status, QStringLiteral("Fault"), kActive});
    // The Found event has left; the record begins where it left off, with kx1 Active.
    const auto lanes = WatchTimeline::build(store, 100);
    // The lane starts at 0 with the "was" of the oldest kept event, Active, up to that event at
    // 50.
    QCOMPARE(laneOf(lanes, kx1)->segments,
             (std::vector<Segment>{{0, 50, State::Good, kActive},
                                   {50, 80, State::Fault, QStringLiteral("Fault")},
                                   {80, 100, State::Good, kActive}}));
    // A controller lane is always there, even before anything is known of it.
    QCOMPARE(lanes[0].module, WatchModule::controller());
    QVERIFY(lanes[0].segments.empty());
}

void tst_WatchTimeline::nothingIsDrawnBetweenTwoWatches()
{
    // Two watches of one log, a day apart: kx2 ended the first in Fault; the second found it
    // Active. kx5 was there in the first only.
    const qint64 day = 86'400'000;
    const WatchModule kx2 = WatchModule::track(2);
    const WatchModule kx5 = WatchModule::track(5);
    const QString fault = QStringLiteral("Fault");
    EventStore store;
    store.begin(0);
    store.add({10, WatchModule::controller(), Kind::Found, QString(), kOk});
    store.add({10, kx2, Kind::Found, QString(), kActive});
    store.add({10, kx5, Kind::Found, QString(), kActive});
    store.add({500, kx2, Kind::Status, kActive, fault});
    store.add({day + 10, WatchModule::controller(), Kind::Found, QString(), kOk});
    store.add({day + 10, kx2, Kind::Found, QString(), kActive});
    // The spans are given explicitly; each segment is cut at the end of its watch and nothing is
    // drawn in between.
    const std::vector<WatchTimeline::Span> watches{{0, 1000}, {day, day + 1000}};

    const auto lanes = WatchTimeline::build(store, watches);
    // kx2's Fault ends at 1000, the end of the first watch; it is not carried on to day + 10.
    QCOMPARE(laneOf(lanes, kx2)->segments,
             (std::vector<Segment>{{10, 500, State::Good, kActive},
                                   {500, 1000, State::Fault, fault},
                                   {day + 10, day + 1000, State::Good, kActive}}));
    // Three changes: found, the fault, and found again in the second watch.
    QCOMPARE(laneOf(lanes, kx2)->changes, 3);
    // What the second watch did not find is not known then, never still Active from the first.
    QCOMPARE(laneOf(lanes, kx5)->segments, (std::vector<Segment>{{10, 1000, State::Good, kActive}}));
    // The controller lane likewise shows one segment per watch.
    QCOMPARE(lanes[0].segments,
             (std::vector<Segment>{{10, 1000, State::Good, kOk}, {day + 10, day + 1000, State::Good, kOk}}));

    // One watch is drawn as it always was.
    QCOMPARE(WatchTimeline::build(store, {{0, day + 1000}})[1].segments,
             WatchTimeline::build(store, day + 1000)[1].segments);
}

void tst_WatchTimeline::gapsBetweenWatches_data()
{
    using Spans = std::vector<WatchTimeline::Span>;
    QTest::addColumn<Spans>("watches");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<Spans>("gaps");
    // Gaps are the times between consecutive watches, clipped to from and to.
    QTest::newRow("one watch") << Spans{{0, 100}} << qint64(0) << qint64(100) << Spans{};
    QTest::newRow("two") << Spans{{0, 100}, {300, 400}} << qint64(0) << qint64(400) << Spans{{100, 300}};
    // Only the gap from 400 to 600 meets the range from 350 to 650; the one from 100 to 300 lies
    // before it.
    QTest::newRow("three, a part") << Spans{{0, 100}, {300, 400}, {600, 700}} << qint64(350) << qint64(650)
                                   << Spans{{400, 600}};
    // A range that lies wholly inside a gap comes back as itself.
    QTest::newRow("a span inside the gap")
        << Spans{{0, 100}, {300, 400}} << qint64(150) << qint64(200) << Spans{{150, 200}};
    // A range that lies wholly inside a watch has no gap.
    QTest::newRow("a span inside a watch")
        << Spans{{0, 100}, {300, 400}} << qint64(10) << qint64(90) << Spans{};
}

void tst_WatchTimeline::gapsBetweenWatches()
{
    using Spans = std::vector<WatchTimeline::Span>;
    QFETCH(Spans, watches);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(Spans, gaps);
    QCOMPARE(WatchTimeline::gaps(watches, from, to), gaps);
}

QTEST_GUILESS_MAIN(tst_WatchTimeline)
#include "tst_WatchTimeline.moc"
