// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ExchangeRecord.h"
#include "watch/core/WatchReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

// The milliseconds of a local time on the test day; the forms turn them back into local text, so
// the hours below come out as given.
qint64 at(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
}

} // namespace

// Events and line health as text, CSV and JSON.
class tst_WatchReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eventForms_data();
    void eventForms();
    void health();
};

void tst_WatchReport::initTestCase()
{
    // Local time is what the forms show; pin it so the offsets below are known.
    qputenv("TZ", "Europe/Amsterdam");
    // tzset makes the C library reread TZ. Doing this in initTestCase means it runs before every
    // row, and in March this zone is at +01:00, which is what the expected strings carry.
    tzset();
}

void tst_WatchReport::eventForms_data()
{
    // clang-format off: one row per line
    QTest::addColumn<WatchEvent>("event");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("json");
    // The text form pads the module and kind into fixed columns and shows "was -> now"; CSV and
    // JSON keep milliseconds and the offset, and the JSON keys come out in alphabetical order.
    QTest::newRow("disappeared")
        << WatchEvent{at(20, 1, 2, 345), WatchModule::track(3), WatchEvent::Kind::Disappeared, "Active",
                      "Not Found"}
        << "2025-03-14 20:01:02  kx3         disappeared    Active -> Not Found"
        << "2025-03-14T20:01:02.345+01:00,kx3,disappeared,Active,Not Found"
        << R"({"event":"disappeared","module":"kx3","now":"Not Found","time":"2025-03-14T20:01:02.345+01:00","was":"Active"})";
    // An empty "was" leaves only "now" in the text, an empty field in the CSV, and "" in the JSON.
    QTest::newRow("found, nothing before")
        << WatchEvent{at(9, 0, 0), WatchModule::track(19), WatchEvent::Kind::Found, "", "Active"}
        << "2025-03-14 09:00:00  kx3.1       found          Active"
        << "2025-03-14T09:00:00.000+01:00,kx3.1,found,,Active"
        << R"({"event":"found","module":"kx3.1","now":"Active","time":"2025-03-14T09:00:00.000+01:00","was":""})";
    // The widest module and kind fill their columns exactly and still keep the two-space gap.
    QTest::newRow("the widest module and kind")
        << WatchEvent{at(23, 59, 59), WatchModule::controller(), WatchEvent::Kind::SystemStatus, "OK",
                      "Fault+Hold"}
        << "2025-03-14 23:59:59  controller  system status  OK -> Fault+Hold"
        << "2025-03-14T23:59:59.000+01:00,controller,system status,OK,Fault+Hold"
        << R"({"event":"system status","module":"controller","now":"Fault+Hold","time":"2025-03-14T23:59:59.000+01:00","was":"OK"})";
    // The CSV field is quoted because it holds a comma, and its quotes are doubled; the JSON
    // escapes them with backslashes; the text shows them as they are.
    QTest::newRow("a text that needs quotes")
        << WatchEvent{at(12, 0, 0), WatchModule::gx20(7), WatchEvent::Kind::Version, "1.00, \"E\"", "1.01"}
        << "2025-03-14 12:00:00  gx7         version        1.00, \"E\" -> 1.01"
        << "2025-03-14T12:00:00.000+01:00,gx7,version,\"1.00, \"\"E\"\"\",1.01"
        << R"({"event":"version","module":"gx7","now":"1.01","time":"2025-03-14T12:00:00.000+01:00","was":"1.00, \"E\""})";
    // clang-format on
}

void tst_WatchReport::eventForms()
{
    QFETCH(WatchEvent, event);
    QFETCH(QString, text);
    QFETCH(QString, csv);
    QFETCH(QString, json);
    QCOMPARE(WatchReport::eventText(event), text);
    QCOMPARE(WatchReport::eventCsv(event), csv);
    QCOMPARE(WatchReport::eventJsonLine(event), json);
    // The header has one comma per field boundary; a comma inside the quoted "was" adds one more
    // to the row, so it is taken off.
    QCOMPARE(WatchReport::csvHeader().count(u','), csv.count(u',') - (event.was.contains(u',') ? 1 : 0));
}

void tst_WatchReport::health()
{
    // With no exchanges there are no reply times, so the text ends after the noise part and the
    // JSON median is null.
    HealthFigures f;
    QCOMPARE(WatchReport::healthText(f),
             QStringLiteral("exchanges 0, lost 0 (0 bad checksum), noise before 0 replies (0 bytes)"));
    QVERIFY(WatchReport::healthJson(f).value(QStringLiteral("replyMedianMs")).isNull());
    // Two answered exchanges of 4.7 ms and 12.1 ms, only the first with noise (3 bytes), and then
    // a default record, which the text counts as the one lost exchange.
    ExchangeRecord r;
    r.answered = true;
    r.replyTime = 4700us;
    r.noiseBytes = 3;
    f.add(r);
    r.replyTime = 12100us;
    r.noiseBytes = 0;
    f.add(r);
    f.add(ExchangeRecord{});
    QCOMPARE(f.replyTimes.worst(), std::chrono::nanoseconds(12100us));
    const QString text = WatchReport::healthText(f);
    // The median is fixed only to "4." here and to within 0.25 of 4.7 in the JSON, while the worst
    // reply is exact at 12.1 ms.
    QVERIFY2(text.startsWith(
                 QStringLiteral("exchanges 3, lost 1 (0 bad checksum), noise before 1 replies (3 bytes), "
                                "reply median 4.")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(" ms, worst 12.1 ms")), qPrintable(text));
    const QJsonObject json = WatchReport::healthJson(f);
    QCOMPARE(json.value(QStringLiteral("lost")).toInt(), 1);
    QCOMPARE(json.value(QStringLiteral("replyWorstMs")).toDouble(), 12.1);
    QVERIFY(std::abs(json.value(QStringLiteral("replyMedianMs")).toDouble() - 4.7) < 0.25);
}

QTEST_GUILESS_MAIN(tst_WatchReport)
#include "tst_WatchReport.moc"
