// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ExchangeRecord.h"
#include "watch/core/LineHealth.h"

#include <QDateTime>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A reply that came back after `time`, with `noise` stray bytes seen alongside it.
ExchangeRecord answered(std::chrono::nanoseconds time, int noise = 0)
{
    ExchangeRecord r;
    r.answered = true;
    r.replyTime = time;
    r.noiseBytes = noise;
    return r;
}

// An exchange with no reply, flagged as a bad checksum when asked, with any stray bytes counted.
ExchangeRecord lost(bool badChecksum = false, int noise = 0)
{
    ExchangeRecord r;
    r.badChecksum = badChecksum;
    r.noiseBytes = noise;
    return r;
}

// Local wall-clock time on one fixed day, in milliseconds since the epoch, so that hour boundaries
// are easy to place.
qint64 at(int hour, int minute)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute)).toMSecsSinceEpoch();
}

} // namespace

// The line's health: reply-time bins, counters, and the hours they fall in.
class tst_LineHealth : public QObject {
    Q_OBJECT
private slots:
    void binsCoverTheirRange_data();
    void binsCoverTheirRange();
    void medianAndWorst_data();
    void medianAndWorst();
    void countsEachKindOfTrouble();
    void hoursOfTheClock();
    void keepsAWeekOfHours();
};

// Reply times from tens of microseconds up to two seconds. The row names place the first bin's
// upper edge at 50 µs, so 50'001 ns must fall just past it.
void tst_LineHealth::binsCoverTheirRange_data()
{
    // clang-format off: one row per line
    QTest::addColumn<qint64>("ns");
    QTest::newRow("pty round trip") << qint64(90'000);
    QTest::newRow("one frame at 19200 baud") << qint64(4'700'000);
    QTest::newRow("USB latency timer") << qint64(16'000'000);
    QTest::newRow("the reply limit") << qint64(2'000'000'000);
    QTest::newRow("just above the first bin") << qint64(50'001);
    // clang-format on
}

// Each time must land in neither the first nor the last bin. Its bin's middle must also lie within
// 5% of the time: for 4.7 ms, that means within 235 µs.
void tst_LineHealth::binsCoverTheirRange()
{
    QFETCH(qint64, ns);
    const int bin = ReplyTimes::binOf(std::chrono::nanoseconds(ns));
    QVERIFY(bin > 0 && bin < ReplyTimes::kBins - 1);
    const double middle = double(ReplyTimes::middleOf(bin).count());
    QVERIFY2(std::abs(middle - double(ns)) <= 0.05 * double(ns), qPrintable(QString::number(middle)));
}

// Inputs are in microseconds. For an even count the median is the lower of the middle two, so
// {1000, 3000, 9000, 9000} gives 3000, not 6000.
void tst_LineHealth::medianAndWorst_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QList<qint64>>("micros");
    QTest::addColumn<qint64>("median");
    QTest::addColumn<qint64>("worst");
    QTest::newRow("one") << QList<qint64>{4700} << qint64(4700) << qint64(4700);
    QTest::newRow("odd count") << QList<qint64>{100, 5000, 900'000} << qint64(5000) << qint64(900'000);
    QTest::newRow("lower of the middle two")
        << QList<qint64>{1000, 3000, 9000, 9000} << qint64(3000) << qint64(9000);
    QTest::newRow("mostly quick, one slow")
        << QList<qint64>{300, 300, 300, 300, 1'900'000} << qint64(300) << qint64(1'900'000);
    // All three values share the first bin, so only the worst value is held to an exact check; the
    // median test below waives the tolerance when the median is under 50.
    QTest::newRow("below the first bin") << QList<qint64>{10, 20, 30} << qint64(25) << qint64(30);
    // clang-format on
}

// An empty ReplyTimes reports a median of zero.
void tst_LineHealth::medianAndWorst()
{
    QFETCH(QList<qint64>, micros);
    QFETCH(qint64, median);
    QFETCH(qint64, worst);
    ReplyTimes times;
    QCOMPARE(times.median(), std::chrono::nanoseconds(0));
    for (qint64 us : micros)
        times.add(std::chrono::microseconds(us));
    QCOMPARE(times.count(), quint64(micros.size()));
    // The worst time is compared exactly, so it is kept apart from the binning. The median is only
    // checked to within 5%.
    QCOMPARE(times.worst(), std::chrono::nanoseconds(std::chrono::microseconds(worst)));
    const double got = double(std::chrono::duration_cast<std::chrono::microseconds>(times.median()).count());
    QVERIFY2(std::abs(got - double(median)) <= 0.05 * double(median) || median < 50,
             qPrintable(QString::number(got)));
    QVERIFY(times.median() <= times.worst());
}

// Five exchanges: three are lost and one of those has a bad checksum. Two records carry stray
// bytes, 3 + 2 = 5 in all. Only the two answered ones add reply times, and the worst of those is 5
// ms.
void tst_LineHealth::countsEachKindOfTrouble()
{
    LineHealth health;
    health.record(answered(3ms), at(20, 0));
    health.record(answered(5ms, 3), at(20, 1));
    health.record(lost(true), at(20, 2));
    health.record(lost(false, 2), at(20, 3));
    health.record(lost(), at(20, 4));
    const HealthFigures& f = health.total();
    QCOMPARE(f.exchanges, quint64(5));
    QCOMPARE(f.lost, quint64(3));
    QCOMPARE(f.badChecksums, quint64(1));
    QCOMPARE(f.noisy, quint64(2));
    QCOMPARE(f.noiseBytes, quint64(5));
    QCOMPARE(f.replyTimes.count(), quint64(2));
    QCOMPARE(f.replyTimes.worst(), std::chrono::nanoseconds(5ms));
}

// 20:59 falls in hour 20, while 21:00 and 21:59 both fall in hour 21, which gives two exchanges
// with one lost. No exchange happens in hour 22, so the next entry starts at 23:00.
void tst_LineHealth::hoursOfTheClock()
{
    LineHealth health;
    health.record(answered(3ms), at(20, 59));
    health.record(lost(), at(21, 0));
    health.record(answered(3ms), at(21, 59));
    health.record(answered(3ms), at(23, 30)); // an hour without exchanges has no entry
    const auto& hours = health.hours();
    QCOMPARE(int(hours.size()), 3);
    QCOMPARE(hours[0].start, at(20, 0));
    QCOMPARE(hours[1].start, at(21, 0));
    QCOMPARE(hours[2].start, at(23, 0));
    QCOMPARE(hours[1].figures.exchanges, quint64(2));
    QCOMPARE(hours[1].figures.lost, quint64(1));
    QCOMPARE(health.total().exchanges, quint64(4));
    // clear() resets both the running total and the list of hours.
    health.clear();
    QCOMPARE(health.total().exchanges, quint64(0));
    QVERIFY(health.hours().empty());
}

// kHours + 5 records, one hour apart, starting at 00:30. Only the newest kHours hours are kept and
// the five oldest are counted as dropped, but the total still counts every exchange. The first
// kept hour is the sixth record's hour, rounded down to its start by hourStart().
void tst_LineHealth::keepsAWeekOfHours()
{
    LineHealth health;
    const qint64 start = at(0, 30);
    const int hours = LineHealth::kHours + 5;
    for (int h = 0; h < hours; ++h)
        health.record(answered(3ms), start + qint64(h) * 3'600'000);
    QCOMPARE(int(health.hours().size()), LineHealth::kHours);
    QCOMPARE(health.droppedHours(), quint64(5));
    QCOMPARE(health.total().exchanges, quint64(hours));
    QCOMPARE(health.hours().front().start, LineHealth::hourStart(start + 5 * qint64(3'600'000)));
}

QTEST_GUILESS_MAIN(tst_LineHealth)
#include "tst_LineHealth.moc"
