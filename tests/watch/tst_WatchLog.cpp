// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchLog.h"
#include "watch/core/WatchReport.h"

#include <QBuffer>
#include <QDateTime>
#include <QTest>

using Kind = WatchEvent::Kind;

Q_DECLARE_METATYPE(std::vector<WatchTimeline::Span>)

namespace {

// Every event time below is this local moment plus an offset in milliseconds, so kStart + 1000 is
// one second in and kStart + 90000 is a minute and a half in.
const qint64 kStart = QDateTime(QDate(2025, 3, 14), QTime(20, 0)).toMSecsSinceEpoch();

// Builds one event line by string formatting rather than through WatchReport::eventJsonLine, so a
// row can carry a module or event name that no WatchModule or Kind could hold; the values go in
// unescaped, so they must contain no quote or backslash.
QByteArray eventLine(qint64 time, const QString& module, const QString& kind, const QString& was,
                     const QString& now)
{
    return QStringLiteral(R"({"time":"%1","module":"%2","event":"%3","was":"%4","now":"%5"})")
        .arg(WatchReport::isoTime(time), module, kind, was, now)
        .toUtf8();
}

// Two valid lines, each ending in a newline, both one second in; a refusal row appends its bad
// line after them, which makes that line number 3.
QByteArray goodStart()
{
    return eventLine(kStart + 1000, QStringLiteral("controller"), QStringLiteral("found"), QString(),
                     QStringLiteral("OK"))
        + '\n'
        + eventLine(kStart + 1000, QStringLiteral("kx3.1"), QStringLiteral("found"), QString(),
                    QStringLiteral("Active"))
        + '\n';
}

// WatchLog::read takes a QIODevice, so the bytes are wrapped in a read-only QBuffer; QBuffer needs
// a non-const QByteArray pointer, which is why the bytes are copied first.
bool readBytes(const QByteArray& bytes, WatchLog::Record& record, QString* error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return WatchLog::read(buffer, record, error);
}

} // namespace

// A saved watch log read back, and every way a file can fail to be one.
class tst_WatchLog : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheWatchWrites();
    void refusesWithTheLineNamed_data();
    void refusesWithTheLineNamed();
    void aTornLastLineIsLeftOut_data();
    void aTornLastLineIsLeftOut();
    void whenTheWatchesRan_data();
    void whenTheWatchesRan();
    void modulesByTheirIds();
    void parseTime_data();
    void parseTime();
};

// Events written by WatchReport::eventJsonLine must come back equal, and two watches appended to
// one log must read as one record.
void tst_WatchLog::readsWhatTheWatchWrites()
{
    const std::vector<WatchEvent> written{
        {kStart + 1000, WatchModule::controller(), Kind::Found, QString(), QStringLiteral("OK")},
        {kStart + 1000, WatchModule::track(19), Kind::Found, QString(), QStringLiteral("Active")},
        {kStart + 11000, WatchModule::track(19), Kind::Disappeared, QStringLiteral("Active"),
         QStringLiteral("Not Found")},
        {kStart + 21000, WatchModule::gx20(2), Kind::Status, QStringLiteral("Active"),
         QStringLiteral("Hold")},
        {kStart + 31000, WatchModule::controller(), Kind::Silent, QStringLiteral("OK"), QStringLiteral("-")},
    };
    QByteArray bytes;
    for (const WatchEvent& e : written)
        bytes += WatchReport::eventJsonLine(e).toUtf8() + '\n';
    // Two watches appended to one log, each with its summary; a blank line between does no harm.
    bytes += QStringLiteral(R"({"summary":{"started":"%1","ended":"%2","scans":4}})")
                 .arg(WatchReport::isoTime(kStart), WatchReport::isoTime(kStart + 35000))
                 .toUtf8()
        + "\n\n";
    bytes += WatchReport::eventJsonLine(
                 {kStart + 60000, WatchModule::yq(0), Kind::Found, QString(), QStringLiteral("Idle")})
                 .toUtf8()
        + '\n';
    bytes += QStringLiteral(R"({"summary":{"started":"%1","ended":"%2","scans":3}})")
                 .arg(WatchReport::isoTime(kStart + 59000), WatchReport::isoTime(kStart + 90000))
                 .toUtf8();

    WatchLog::Record record;
    QString error;
    QVERIFY2(readBytes(bytes, record, &error), qPrintable(error));
    // Five written events plus the single yq(0) event of the second watch make six; summary lines
    // add no events.
    QCOMPARE(record.events.size(), qsizetype(written.size() + 1));
    for (std::size_t i = 0; i < written.size(); ++i)
        QCOMPARE(record.events.at(qsizetype(i)), written[i]);
    QCOMPARE(record.events.at(5).module, WatchModule::yq(0));
    // from and to come from the summaries, the first "started" and the last "ended", not from the
    // first and last event times (kStart + 1000 and kStart + 60000).
    QCOMPARE(record.from, kStart);
    QCOMPARE(record.to, kStart + 90000);
    QCOMPARE(record.events.startTime(), kStart);
    QVERIFY(record.scansKnown);
    // Scans add up across summaries: 4 + 3 = 7.
    QCOMPARE(record.scans, quint64(7));

    // Without a summary (a watch killed hard) the log spans its events and the scans are unknown.
    WatchLog::Record cut;
    QVERIFY2(readBytes(goodStart(), cut, &error), qPrintable(error));
    // With no summary, both ends fall on the event times, and both events of goodStart are at
    // kStart + 1000.
    QCOMPARE(cut.from, kStart + 1000);
    QCOMPARE(cut.to, kStart + 1000);
    QVERIFY(!cut.scansKnown);
}

void tst_WatchLog::refusesWithTheLineNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // the start of what the refusal says
    const QByteArray start = goodStart();
    const QString third = QStringLiteral("line 3: ");
    QTest::newRow("text log") << start + "2025-03-14 20:00:10  kx2  disappeared  Active -> Not Found\n"
                              << third + "not a watch event";
    QTest::newRow("a backup file") << QByteArray("{\n  \"format\": \"korvel-backup\",\n")
                                   << QStringLiteral("line 1: not a watch event");
    QTest::newRow("JSON array") << start + "[1, 2]\n" << third + "not a watch event";
    QTest::newRow("no module") << start
            + R"({"time":"2025-03-14T20:00:30+01:00","event":"found","was":"","now":"OK"})"
                               << third + "\"module\"";
    QTest::newRow("unknown module") << start + eventLine(kStart + 2000, "kx40", "found", "", "OK")
                                    << third + "\"module\"";
    QTest::newRow("unknown event") << start + eventLine(kStart + 2000, "kx2", "exploded", "", "OK")
                                   << third + "\"event\"";
    QTest::newRow("no time") << start
            + R"({"time":"yesterday","module":"kx2","event":"found","was":"","now":"OK"})"
                             << third + "\"time\"";
    QTest::newRow("now not a text") << start
            + R"({"time":"2025-03-14T20:00:30+01:00","module":"kx2","event":"found","was":"","now":3})"
                                    << third + "\"was\" and \"now\"";
    QTest::newRow("time goes back") << start + eventLine(kStart, "kx2", "found", "", "Active")
                                    << third + "earlier than the line before";
    // 5000 characters in "now" take the line past the 4096-byte limit.
    QTest::newRow("line too long") << start
            + eventLine(kStart + 2000, "kx2", "status", "Active", QString(5000, u'x'))
                                   << third + "longer than 4096 bytes";
    // A summary line is checked too: one without "scans" is refused, not skipped.
    QTest::newRow("summary without scans") << start
            + QStringLiteral(R"({"summary":{"started":"%1","ended":"%1"}})")
                  .arg(WatchReport::isoTime(kStart))
                  .toUtf8() << third + "a summary without";
    // Blank lines are skipped, so this reaches the end with no event at all and the refusal names
    // no line.
    QTest::newRow("nothing in it") << QByteArray("\n\n") << QStringLiteral("no watch events");
    // Damage is refused wherever it is but at the very end of the file.
    QTest::newRow("cut short in the middle")
        << start + R"({"time":"2025-03-1)" + "\n" + eventLine(kStart + 2000, "kx2", "found", "", "OK") + "\n"
        << third + "not a watch event";
    // With a newline after it, the fragment is a complete line and is refused; only a last line
    // with no line end counts as torn.
    QTest::newRow("cut short, with its line end") << start + R"({"time":"2025-03-1)" + "\n"
                                                  << third + "not a watch event";
    // This JSON parses as a whole even without a line end, so it is checked as an event and fails
    // on its missing "module", rather than being left out as torn.
    QTest::newRow("whole JSON at the end, no event")
        << start + R"({"time":"2025-03-14T20:00:00"})" << third + "\"module\"";
    // Leaving the torn line out leaves nothing, so the refusal is the same as for an empty file.
    QTest::newRow("nothing but a torn line")
        << QByteArray(R"({"time":"2025-03-1)") << QStringLiteral("no watch events");
}

void tst_WatchLog::refusesWithTheLineNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    WatchLog::Record record;
    QString why;
    // Only the start of the refusal is fixed; it may say more after it.
    QVERIFY(!readBytes(bytes, record, &why));
    QVERIFY2(why.startsWith(error), qPrintable(why));
}

void tst_WatchLog::aTornLastLineIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("tail");
    // None of the tails ends in a newline, which is what makes each one a torn last line.
    QTest::newRow("an event") << QByteArray(R"({"time":"2025-03-14T20:0)");
    QTest::newRow("a summary") << QByteArray(R"({"summary":{"started":"2025-03-14T20:00:00.000+01:00","en)");
    QTest::newRow("one byte") << QByteArray("{");
}

void tst_WatchLog::aTornLastLineIsLeftOut()
{
    QFETCH(QByteArray, tail);
    // A full disk stopped the last write of a watch: what came before stands.
    const QByteArray bytes =
        goodStart() + eventLine(kStart + 11000, "kx3.1", "status", "Active", "Fault") + '\n' + tail;
    WatchLog::Record record;
    QString error;
    QVERIFY2(readBytes(bytes, record, &error), qPrintable(error));
    QCOMPARE(record.tornLine, qint64(4));
    // Only the three complete events count, so "to" is the status time kStart + 11000.
    QCOMPARE(record.events.size(), qsizetype(3));
    QCOMPARE(record.to, kStart + 11000);
    // A whole log names no line.
    WatchLog::Record whole;
    QVERIFY2(readBytes(goodStart(), whole, &error), qPrintable(error));
    // Zero means that no line was torn.
    QCOMPARE(whole.tornLine, qint64(0));
}

void tst_WatchLog::whenTheWatchesRan_data()
{
    using Spans = std::vector<WatchTimeline::Span>;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Spans>("watches");
    QTest::addColumn<bool>("scansPartly");
    // Each helper appends its own newline, so the rows below are plain concatenations of whole
    // lines.
    const auto found = [](qint64 at, const char* module) {
        return eventLine(kStart + at, QString::fromLatin1(module), QStringLiteral("found"), QString(),
                         QStringLiteral("Active"))
            + '\n';
    };
    const auto status = [](qint64 at) {
        return eventLine(kStart + at, QStringLiteral("kx2"), QStringLiteral("status"),
                         QStringLiteral("Active"), QStringLiteral("Fault"))
            + '\n';
    };
    const auto summary = [](qint64 from, qint64 to) {
        return QStringLiteral(R"({"summary":{"started":"%1","ended":"%2","scans":5}})")
                   .arg(WatchReport::isoTime(kStart + from), WatchReport::isoTime(kStart + to))
                   .toUtf8()
            + '\n';
    };
    // 24 × 60 × 60 × 1000 ms, enough to keep the two watches apart.
    const qint64 day = 86'400'000;
    // Each span is its summary's started and ended; scansPartly is false because every watch gave
    // a scan count.
    QTest::newRow("two watches, each with its summary")
        << found(1000, "controller") + status(5000) + summary(0, 7000) + found(day + 1000, "controller")
            + summary(day, day + 7000)
        << Spans{{kStart, kStart + 7000}, {kStart + day, kStart + day + 7000}} << false;
    // The killed watch spans from its first to its last event (kStart + 1000 to kStart + 5000);
    // only one of the two watches has a scan count, so scansPartly is true.
    QTest::newRow("a killed watch, then one with its summary")
        << found(1000, "controller") + status(5000) + found(day + 1000, "controller") + status(day + 3000)
            + summary(day, day + 7000)
        << Spans{{kStart + 1000, kStart + 5000}, {kStart + day, kStart + day + 7000}} << true;
    // The second span begins at the second controller "found", a day later; with no summary at
    // all, the scans are unknown, not partly known.
    QTest::newRow("two killed watches")
        << found(1000, "controller") + found(1000, "kx2") + status(5000) + found(day + 1000, "controller")
            + status(day + 3000)
        << Spans{{kStart + 1000, kStart + 5000}, {kStart + day + 1000, kStart + day + 3000}} << false;
    // Events alone with no second controller "found" make one span, from the first event to the
    // last.
    QTest::newRow("the window's save of one watch") << found(1000, "controller") + status(5000) + status(9000)
                                                    << Spans{{kStart + 1000, kStart + 9000}} << false;
}

void tst_WatchLog::whenTheWatchesRan()
{
    using Spans = std::vector<WatchTimeline::Span>;
    QFETCH(QByteArray, bytes);
    QFETCH(Spans, watches);
    QFETCH(bool, scansPartly);
    WatchLog::Record record;
    QString error;
    QVERIFY2(readBytes(bytes, record, &error), qPrintable(error));
    QCOMPARE(record.watches, watches);
    QCOMPARE(record.scansPartly, scansPartly);
    // The record's own range runs from the start of the first span to the end of the last.
    QCOMPARE(record.from, watches.front().from);
    QCOMPARE(record.to, watches.back().to);
}

void tst_WatchLog::modulesByTheirIds()
{
    // Each slot's module must come back unchanged through its id.
    for (int slot = 0; slot < WatchModule::kSlots; ++slot) {
        const WatchModule module = WatchModule::fromSlot(slot);
        const std::optional<WatchModule> back = WatchModule::fromId(module.id());
        QVERIFY(back);
        QCOMPARE(*back, module);
    }
    // Ids are matched exactly: other casing is refused, and so is a track number past the known
    // slots.
    QVERIFY(!WatchModule::fromId(QStringLiteral("KX#3")));
    QVERIFY(!WatchModule::fromId(QStringLiteral("kx32")));
    // Every kind from Found to kLastKind must come back from its name.
    for (int k = int(Kind::Found); k <= int(WatchEvent::kLastKind); ++k)
        QCOMPARE(WatchEvent::kindOf(WatchEvent::kindName(Kind(k))).value_or(Kind::Status), Kind(k));
    // Kind names are case sensitive.
    QVERIFY(!WatchEvent::kindOf(QStringLiteral("Found")));
}

void tst_WatchLog::parseTime_data()
{
    QTest::addColumn<QString>("text");
    // A refused text gives no value, and value_or(-1) turns that into -1 for the comparison.
    QTest::addColumn<qint64>("time"); // -1: refused
    // Text with no offset is read as local time; with +01:00, the local 20:10 becomes 19:10 UTC.
    const qint64 local = QDateTime(QDate(2025, 3, 14), QTime(20, 10)).toMSecsSinceEpoch();
    const qint64 utc = QDateTime(QDate(2025, 3, 14), QTime(19, 10), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("space, minutes") << "2025-03-14 20:10" << local;
    // The 30 seconds add 30 000 ms.
    QTest::newRow("T, seconds") << "2025-03-14T20:10:30" << local + 30'000;
    QTest::newRow("offset") << "2025-03-14T20:10:00+01:00" << utc;
    // Both a date and a time are required.
    QTest::newRow("date alone") << "2025-03-14" << qint64(-1);
    QTest::newRow("time alone") << "20:10" << qint64(-1);
    // February has no 30th, so the text is refused rather than rolled over into March.
    QTest::newRow("no such day") << "2025-02-30 20:10" << qint64(-1);
    QTest::newRow("words") << "last night" << qint64(-1);
}

void tst_WatchLog::parseTime()
{
    QFETCH(QString, text);
    QFETCH(qint64, time);
    const std::optional<qint64> parsed = WatchLog::parseTime(text);
    QCOMPARE(parsed.value_or(-1), time);
}

QTEST_GUILESS_MAIN(tst_WatchLog)
#include "tst_WatchLog.moc"
