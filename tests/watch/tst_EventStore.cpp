// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/EventStore.h"

#include <QTest>

namespace {

// Builds a Status event for track unit `unit` at `time`, with the status moving from `was` to
// `now`; the brace order is time, module, kind, was, now.
WatchEvent statusEvent(qint64 time, int unit, const QString& was, const QString& now)
{
    return {time, WatchModule::track(unit), WatchEvent::Kind::Status, was, now};
}

} // namespace

// The bounded record of events and where it begins.
class tst_EventStore : public QObject {
    Q_OBJECT
private slots:
    void keepsEverythingBelowItsCapacity();
    void dropsTheOldestAndMovesItsStart();
    void versionsDoNotMoveTheStartStatus();
    void clearStartsFromTheGivenState();
    void sameTextsShareOneCopy();
};

void tst_EventStore::keepsEverythingBelowItsCapacity()
{
    // A capacity of 4 holds all four events, so nothing is dropped and the start stays where
    // begin() put it.
    EventStore store(4);
    store.begin(100);
    for (int i = 0; i < 4; ++i)
        store.add(statusEvent(200 + i, i, QStringLiteral("Active"), QStringLiteral("Fault")));
    QCOMPARE(store.size(), 4);
    QCOMPARE(store.dropped(), quint64(0));
    QCOMPARE(store.total(), quint64(4));
    QCOMPARE(store.at(0).time, qint64(200));
    QCOMPARE(store.startTime(), qint64(100));
    // The start status stays empty because no event has been dropped yet.
    QCOMPARE(store.startStatus(WatchModule::track(0)), QString());
}

// With capacity 3, the fourth add pushes out the event at 200, and its time becomes the start
// time. The dropped event's "now" becomes track 5's start status, here "Fault".
void tst_EventStore::dropsTheOldestAndMovesItsStart()
{
    EventStore store(3);
    store.begin(100);
    store.add(statusEvent(200, 5, QStringLiteral("Active"), QStringLiteral("Fault")));
    store.add(statusEvent(300, 5, QStringLiteral("Fault"), QStringLiteral("Active")));
    store.add(statusEvent(400, 6, QStringLiteral("Active"), QStringLiteral("Idle")));
    store.add(statusEvent(500, 5, QStringLiteral("Active"), QStringLiteral("-")));
    QCOMPARE(store.size(), 3);
    QCOMPARE(store.dropped(), quint64(1));
    QCOMPARE(store.total(), quint64(4));
    QCOMPARE(store.at(0).time, qint64(300));
    QCOMPARE(store.startTime(), qint64(200));
    QCOMPARE(store.startStatus(WatchModule::track(5)), QStringLiteral("Fault"));
    // Ten more track-7 events push out 300, 400 and 500 and then seven of the new ones. That makes
    // 1 + 3 + 7 = 11 dropped. Track 5's last dropped event ends at "-" and track 6's at "Idle".
    for (int i = 0; i < 10; ++i)
        store.add(statusEvent(600 + i, 7, QStringLiteral("Active"), QStringLiteral("Idle")));
    QCOMPARE(store.size(), 3);
    QCOMPARE(store.dropped(), quint64(11));
    QCOMPARE(store.startStatus(WatchModule::track(5)), QStringLiteral("-"));
    QCOMPARE(store.startStatus(WatchModule::track(6)), QStringLiteral("Idle"));
}

void tst_EventStore::versionsDoNotMoveTheStartStatus()
{
    // With capacity 1, each add drops the event before it. The Found event sets the start status
    // to "Active". The later Version and Type drops move only the start time, which ends at 20,
    // the time of the last event pushed out.
    EventStore store(1);
    store.begin(0);
    store.add({10, WatchModule::gx20(1), WatchEvent::Kind::Found, QString(), QStringLiteral("Active")});
    store.add({20, WatchModule::gx20(1), WatchEvent::Kind::Version, QStringLiteral("1.00"),
               QStringLiteral("1.01")});
    store.add(
        {30, WatchModule::gx20(1), WatchEvent::Kind::Type, QStringLiteral("GX20"), QStringLiteral("?")});
    QCOMPARE(store.startStatus(WatchModule::gx20(1)), QStringLiteral("Active"));
    QCOMPARE(store.startTime(), qint64(20));
}

// clear() empties the store and sets total back to 0. That differs from dropping, which keeps the
// count. Start statuses are then read from each module's status in the given state, and the start
// time comes from the second argument.
void tst_EventStore::clearStartsFromTheGivenState()
{
    EventStore store;
    store.begin(0);
    store.add(statusEvent(5, 1, QStringLiteral("Active"), QStringLiteral("Fault")));
    SystemState state;
    state.at(WatchModule::track(1)).status = QStringLiteral("Fault");
    state.at(WatchModule::controller()).status = QStringLiteral("Hold");
    store.clear(state, 50);
    QCOMPARE(store.size(), 0);
    QCOMPARE(store.total(), quint64(0));
    QCOMPARE(store.startTime(), qint64(50));
    QCOMPARE(store.startStatus(WatchModule::track(1)), QStringLiteral("Fault"));
    QCOMPARE(store.startStatus(WatchModule::controller()), QStringLiteral("Hold"));
}

// The loop gives i=0 "1.00">"1.01", i=1 "1.01">"1.00" and i=2 "1.00">"1.01". Equal data pointers
// show that equal texts added separately end up sharing one stored copy.
void tst_EventStore::sameTextsShareOneCopy()
{
    EventStore store;
    store.begin(0);
    // Texts built afresh for every scan, as version texts are.
    for (int i = 0; i < 3; ++i)
        store.add({i, WatchModule::gx20(0), WatchEvent::Kind::Version,
                   QStringLiteral("1.0") + QString::number(i % 2),
                   QString::fromLatin1("1.0%1").arg((i + 1) % 2)});
    QVERIFY(store.at(0).now.constData() == store.at(2).now.constData());
    QVERIFY(store.at(0).was.constData() == store.at(1).now.constData());
}

QTEST_GUILESS_MAIN(tst_EventStore)
#include "tst_EventStore.moc"
