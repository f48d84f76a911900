// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/EventStore.h"
#include "watch/core/WatchTimeline.h"

#include <QTest>

using WatchTimeline::Segment;
using WatchTimeline::State;
using Kind = WatchEvent::Kind;

Q_DECLARE_METATYPE(WatchTimeline::State)

namespace {

const QString kActive = QStringLiteral("Active");
const QString kOk = QStringLiteral("OK");
const QString kDash = QStringLiteral("-");
const QString kNotFound = QStringLiteral("Not Found");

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
};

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
    for (int i = 0; i < 6; ++i) {
        store.add({100 + 20 * i, kx3, Kind::Disappeared, kActive, kNotFound});
        store.add({110 + 20 * i, kx3, Kind::Appeared, kNotFound, kActive});
    }
    store.add({300, kx3, Kind::Version, QStringLiteral("1.02"), QStringLiteral("1.03")});
    const auto lanes = WatchTimeline::build(store, 400);
    QCOMPARE(int(lanes.size()), 2);
    QCOMPARE(lanes[0].segments, (std::vector<Segment>{{10, 400, State::Good, kOk}}));
    const auto* lane = laneOf(lanes, kx3);
    QVERIFY(lane);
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
    store.add({100, WatchModule::controller(), Kind::Silent, kOk, kDash});
    store.add({200, WatchModule::controller(), Kind::Answering, kDash, kOk});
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
    EventStore store(2);
    store.begin(0);
    const WatchModule kx1 = WatchModule::track(1);
    store.add({0, kx1, Kind::Found, QString(), kActive});
    store.add({50, kx1, Kind::Status, kActive, QStringLiteral("Fault")});
    store.add({80, kx1, Kind::Status, QStringLiteral("Fault"), kActive});
    // The Found event has left; the record begins where it left off, with kx1 Active.
    const auto lanes = WatchTimeline::build(store, 100);
    QCOMPARE(laneOf(lanes, kx1)->segments,
             (std::vector<Segment>{{0, 50, State::Good, kActive},
                                   {50, 80, State::Fault, QStringLiteral("Fault")},
                                   {80, 100, State::Good, kActive}}));
    // A controller lane is always there, even before anything is known of it.
    QCOMPARE(lanes[0].module, WatchModule::controller());
    QVERIFY(lanes[0].segments.empty());
}

QTEST_GUILESS_MAIN(tst_WatchTimeline)
#include "tst_WatchTimeline.moc"
