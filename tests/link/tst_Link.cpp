// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "link/LineLease.h"
#include "link/Link.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <QTest>
#include <vector>

using namespace std::chrono_literals;
using Bytes = std::vector<quint8>;

namespace {

// Builds expected replies with the codec's own encoder, so the checksums in the rows are computed
// rather than written by hand.
QByteArray frame(quint8 header, Bytes values)
{
    return FrameCodec::encode(header, values);
}

// A link over a scripted port on a fake clock, logging into a string.
struct Rig {
    // Shared by the port and the link, so scripted delivery times and the link's reply timeout are
    // measured on one clock.
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    Link link{port, clock, boxes};
    QString log;
    // Read through the stop flag source for each frame, so a test can flip it between exchanges.
    bool stop = true;
    // Filled from the link's signals, one entry per emission, for the tests to inspect afterwards.
    std::vector<Reply> unsolicited;
    std::vector<ExchangeRecord> records;

    Rig()
    {
        // The name is listed as openable before opening, so every test starts with an open port
        // and can exchange at once.
        port.openable << QStringLiteral("/dev/fake");
        port.setPortName(QStringLiteral("/dev/fake"));
        port.open();
        // The sink may be called with text in pieces; joined, they give exactly the lines the
        // tests compare, line ends included.
        link.setLogSink([this](const QString& t) { log += t; });
        link.setStopFlagSource([this] { return stop; });
        QObject::connect(&link, &Link::unsolicitedReply, &link,
                         [this](const Reply& r) { unsolicited.push_back(r); });
        QObject::connect(&link, &Link::exchanged, &link,
                         [this](const ExchangeRecord& r) { records.push_back(r); });
    }
    // The ten-byte buffer of the last received frame: header, up to seven values and checksum, all
    // with bit 7 dropped, and zeros after the checksum.
    std::array<quint8, 10> reply() const { return link.lastFrame().bytes; }
};

} // namespace

// Link over a scripted port on a fake clock: receiving, timeouts, log lines, the toggle and Stop
// bits, heartbeat and leases, and the records and signals each exchange produces.
class tst_Link : public QObject {
    Q_OBJECT
private slots:
    void receive_data();
    void receive();
    void noReplyWaitsTheFullTimeWithoutSpinning();
    void lostLineEndsTheWaitAtOnce();
    void leftoverBytesAreDiscardedBeforeTheNextRequest();
    void logLines_data();
    void logLines();
    void toggleAlternatesAcrossUnansweredFrames();
    void stopFlagIsReadForEveryFrame();
    void heartbeatRules();
    void failedHeartbeatWarnsOnceAndStops();
    void leaseHoldsTheHeartbeatUntilTheLastOneEnds();
    void quietLeaseShowsNoBox();
    void droppedBytesAreNoise_data();
    void droppedBytesAreNoise();
    void quietHeartbeatShowsNoBox();
    void unsolicitedReplies_data();
    void unsolicitedReplies();
    void exchangeRecords_data();
    void exchangeRecords();
    void replyOutlivesLaterExchanges();
    void headerSurvivesAReceiveWithoutOne();
};

void tst_Link::receive_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Bytes>("replyFrame");

    // 0x0A + 1 + 0 = 11, so the checksum is 128 - 11 = 117 = 0x75; the stored frame keeps it
    // without bit 7.
    const QByteArray twoValues = frame(0x0A, {1, 0});
    QTest::newRow("plain reply") << twoValues << QStringLiteral(" 0A 01 00 75")
                                 << Bytes{0x0A, 1, 0, 0x75, 0, 0, 0, 0, 0, 0};
    // Bytes with bit 7 set that come before any header are skipped.
    QTest::newRow("stray bytes before the header")
        << (QByteArray("\x85\xF0\x80", 3) + twoValues) << QStringLiteral(" 0A 01 00 75")
        << Bytes{0x0A, 1, 0, 0x75, 0, 0, 0, 0, 0, 0};
    // Three bytes of a four-value frame, then a new header: the receiver starts over at 0x09, and
    // 0x09 + 5 = 14 gives the checksum 0x72.
    QTest::newRow("second header restarts the frame")
        << (frame(0x0C, {1, 2, 3, 4}).left(3) + frame(0x09, {5})) << QStringLiteral(" 09 05 72")
        << Bytes{0x09, 5, 0x72, 0, 0, 0, 0, 0, 0, 0};
    // 0x76 where 0x75 belongs: no text comes back, yet the buffer still holds what arrived.
    QTest::newRow("bad checksum") << QByteArray::fromHex("0A8180F6") << QString()
                                  << Bytes{0x0A, 1, 0, 0x76, 0, 0, 0, 0, 0, 0};
    QTest::newRow("seven data bytes")
        << frame(0x0F, {1, 2, 3, 4, 5, 6, 7}) << QStringLiteral(" 0F 01 02 03 04 05 06 07 55")
        << Bytes{0x0F, 1, 2, 3, 4, 5, 6, 7, 0x55, 0};
    // Header and three of four values, then nothing: no text, and the buffer holds the partial
    // frame.
    QTest::newRow("incomplete frame")
        << frame(0x0C, {1, 2, 3, 4}).left(4) << QString() << Bytes{0x0C, 1, 2, 3, 0, 0, 0, 0, 0, 0};
    // The bits above the count in the header reach the stored frame unchanged; 0x3C + 1 + 2 + 0x1A
    // + 9 = 98, so the checksum is 30 = 0x1E.
    QTest::newRow("status bits pass through")
        << frame(0x3C, {1, 2, 0x1A, 9}) << QStringLiteral(" 3C 01 02 1A 09 1E")
        << Bytes{0x3C, 1, 2, 0x1A, 9, 0x1E, 0, 0, 0, 0};
    // clang-format on
}

void tst_Link::receive()
{
    QFETCH(QByteArray, incoming);
    QFETCH(QString, text);
    QFETCH(Bytes, replyFrame);

    Rig rig;
    // Delivered in two pieces, as a real line splits a reply.
    rig.port.deliver(incoming.left(2), 1ms);
    rig.port.deliver(incoming.mid(2), 4ms);
    QCOMPARE(rig.link.receiveFrame(), text);
    const auto r = rig.reply();
    QCOMPARE(Bytes(r.begin(), r.end()), replyFrame);
}

void tst_Link::noReplyWaitsTheFullTimeWithoutSpinning()
{
    Rig rig;
    // No replies are scripted, so the exchange can only end by timing out.
    const auto start = rig.clock.now();
    QVERIFY(!rig.link.exchange({}).has_value());
    // The fake clock must have moved by at least the full timeout and by less than 50 ms more, so
    // the wait neither ends early nor overshoots.
    QVERIFY(rig.clock.now() - start >= Link::kReplyTimeout);
    QVERIFY(rig.clock.now() - start < Link::kReplyTimeout + 50ms);
    QVERIFY2(rig.port.waitCalls <= 2, "the wait must sleep in the port, not poll it");
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
}

void tst_Link::lostLineEndsTheWaitAtOnce()
{
    Rig rig;
    // A partial frame at 2 ms, then the line disappears at 10 ms, long before the reply timeout
    // would end the wait.
    rig.port.deliver(frame(0x0C, {1, 2, 3, 4}).left(3), 2ms);
    rig.port.vanish(10ms);
    const auto start = rig.clock.now();
    QVERIFY(!rig.link.exchange({1, 2}).has_value());
    QVERIFY(rig.clock.now() - start < 100ms);
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
    // The device is gone: the port is closed, so commands ask for a port instead of timing out.
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.link.heartbeat().isActive());
    // A tick on the closed port writes nothing, so the one write is still the exchange's request.
    rig.link.heartbeatTick();
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
}

void tst_Link::leftoverBytesAreDiscardedBeforeTheNextRequest()
{
    Rig rig;
    // A reply followed by a stale header-like byte and a whole stale frame.
    rig.port.replies = {frame(0x08, {}) + QByteArray("\x0A\x81", 2) + frame(0x09, {3}), frame(0x09, {7})};
    QVERIFY(rig.link.exchange({}).has_value());
    QVERIFY(!rig.port.pending().isEmpty());
    // The link must discard the pending bytes before it writes; otherwise the stale 0x09 frame
    // with value 3 would be taken as this reply.
    QVERIFY(rig.link.exchange({5}).has_value());
    QCOMPARE(int(rig.reply()[1]), 7);
    // Only the second exchange logs, because an empty request answered without data writes
    // nothing. The request header 0x69 has Stop and toggle 1 (second frame); 0x69 + 5 = 110 gives
    // checksum 0x12, and the reply 0x09 + 7 = 16 gives 0x70.
    QCOMPARE(rig.log, QStringLiteral(">> 69 05 12                    << 09 07 70\r\n"));
}

void tst_Link::logLines_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("log");

    // The request text padded to its fixed width, then the reply after "<<", then CR LF.
    QTest::newRow("request answered") << Bytes{1, 2} << frame(0x0A, {1, 2})
                                      << QStringLiteral(">> 2A 01 02 53                 << 0A 01 02 73\r\n");
    QTest::newRow("request unanswered")
        << Bytes{1, 2} << QByteArray() << QStringLiteral(">> 2A 01 02 53               \r\n");
    QTest::newRow("empty frame answered with data")
        << Bytes{} << frame(0x09, {4}) << QStringLiteral(">> 28 58                       << 09 04 73\r\n");
    // An empty frame answered without data leaves nothing in the log; one left unanswered leaves
    // only its line end.
    QTest::newRow("empty frame answered without data") << Bytes{} << frame(0x08, {}) << QString();
    QTest::newRow("empty frame unanswered") << Bytes{} << QByteArray() << QStringLiteral("\r\n");
    // clang-format on
}

void tst_Link::logLines()
{
    QFETCH(Bytes, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, log);

    Rig rig;
    rig.port.replies = {reply};
    // exchange yields a value only when a valid reply came.
    QCOMPARE(rig.link.exchange(request).has_value(), !reply.isEmpty());
    QCOMPARE(rig.log, log);
}

void tst_Link::toggleAlternatesAcrossUnansweredFrames()
{
    Rig rig;
    // Answered and unanswered frames alternate, to show that the toggle flips on every frame and
    // not only after a reply.
    rig.port.replies = {frame(0x08, {}), QByteArray(), frame(0x08, {}), QByteArray(), frame(0x08, {})};
    QList<int> toggles;
    for (int i = 0; i < 5; ++i) {
        rig.link.exchange({});
        // Bit 6 (0x40) of the written header is the toggle.
        toggles << ((quint8(rig.port.writes.back()[0]) >> 6) & 1);
    }
    QCOMPARE(toggles, (QList<int>{0, 1, 0, 1, 0}));
    // After five frames, the toggle the next frame will use is 1.
    QCOMPARE(rig.link.toggle(), 1);
}

void tst_Link::stopFlagIsReadForEveryFrame()
{
    Rig rig;
    rig.port.replies = {frame(0x08, {}), frame(0x08, {})};
    rig.stop = false;
    rig.link.exchange({});
    rig.stop = true;
    rig.link.exchange({});
    // Stop clear gives 0x08 with toggle 0; Stop set on the second frame gives 0x68, with the
    // toggle now 1.
    QCOMPARE(rig.port.writes[0], QByteArray::fromHex("08F8"));
    QCOMPARE(rig.port.writes[1], QByteArray::fromHex("6898"));
}

void tst_Link::heartbeatRules()
{
    Rig rig;
    QVERIFY(!rig.link.heartbeat().isActive());
    // The interval is in milliseconds.
    QCOMPARE(rig.link.heartbeat().interval(), 50);

    rig.port.replies = {frame(0x08, {}), QByteArray()};
    // A tick sends a frame even while the timer is off, and its answer starts the timer.
    rig.link.heartbeatTick();
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
    QVERIFY2(rig.link.heartbeat().isActive(), "a successful exchange starts the heartbeat");

    rig.link.heartbeatTick();
    QVERIFY2(!rig.link.heartbeat().isActive(), "an unanswered frame stops it");

    rig.port.replies = {frame(0x08, {})};
    rig.link.exchange({});
    QVERIFY(rig.link.heartbeat().isActive());
    rig.port.close();
    // The three writes are the two ticks and the exchange; the tick on the closed port adds none.
    rig.link.heartbeatTick();
    QVERIFY2(!rig.link.heartbeat().isActive(), "a tick that finds the port closed stops it");
    QCOMPARE(rig.port.writes.size(), std::size_t(3));
}

void tst_Link::failedHeartbeatWarnsOnceAndStops()
{
    Rig rig;
    // Answers only the first three writes, the exchange and two heartbeat frames; the fourth
    // write, the third beat, goes unanswered.
    rig.port.responder = [](FakeSerialPort& p, const QByteArray&) {
        if (p.writes.size() <= 3)
            p.deliver(frame(0x08, {}), 2ms);
    };
    rig.link.exchange({});
    // Let the real timer run: two answered beats, then one that fails; nothing after it.
    QTRY_COMPARE_WITH_TIMEOUT(rig.boxes.boxes.size(), std::size_t(1), 5000);
    // 300 ms more would allow several further beats; still four writes and one box show that the
    // heartbeat stopped.
    QTest::qWait(300);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
    QCOMPARE(rig.port.writes.size(), std::size_t(4));
    QVERIFY(!rig.link.heartbeat().isActive());
    // The answered empty frames log nothing, and the unanswered beat logs only its line end.
    QCOMPARE(rig.log, QStringLiteral("\r\n"));
}

void tst_Link::leaseHoldsTheHeartbeatUntilTheLastOneEnds()
{
    Rig rig;
    int ended = 0;
    QObject::connect(&rig.link, &Link::leaseEnded, &rig.link, [&ended] { ++ended; });
    // Every write gets an empty reply 1 ms later.
    rig.port.responder = [](FakeSerialPort& p, const QByteArray&) { p.deliver(frame(0x08, {}), 1ms); };
    {
        LineLease outer(rig.link);
        QVERIFY(rig.link.isLeased());
        {
            LineLease inner(rig.link);
            rig.link.exchange({});
            QVERIFY2(!rig.link.heartbeat().isActive(), "an answered exchange under a lease starts no beat");
        }
        // Leases nest: ending the inner one neither frees the line nor emits leaseEnded.
        QVERIFY2(rig.link.isLeased(), "the outer lease still holds the line");
        QCOMPARE(ended, 0);
        // Under a lease a tick writes nothing and leaves the timer off; the one write is the
        // exchange's.
        rig.link.heartbeatTick();
        QCOMPARE(rig.port.writes.size(), std::size_t(1));
        QVERIFY(!rig.link.heartbeat().isActive());
    }
    QVERIFY(!rig.link.isLeased());
    // leaseEnded fires once, when the outermost lease ends, and the heartbeat then starts because
    // the last exchange was answered.
    QCOMPARE(ended, 1);
    QVERIFY2(rig.link.heartbeat().isActive(),
             "the beat goes on after a job whose last exchange was answered");

    // A job whose last exchange went unanswered leaves the heartbeat off, as any failed command does.
    rig.port.responder = nullptr;
    {
        LineLease lease(rig.link);
        rig.link.exchange({});
    }
    QVERIFY(!rig.link.heartbeat().isActive());
    QCOMPARE(ended, 2);
}

void tst_Link::quietLeaseShowsNoBox()
{
    Rig rig;
    {
        // A quiet lease suppresses the box for a failed exchange, but lastAnswered still records
        // the failure.
        LineLease lease(rig.link, LineLease::Boxes::Quiet);
        QVERIFY(!rig.link.exchange({}));
        QVERIFY(rig.boxes.boxes.empty());
        QVERIFY(!rig.link.lastAnswered());
    }
    // Once the quiet lease has ended, the same failure shows a box again.
    QVERIFY(!rig.link.exchange({}));
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
}

void tst_Link::unsolicitedReplies_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("passedOn");

    // A reply with data to an empty request is passed on whether or not the header has status
    // bits; 0x3D still counts five values in its low bits.
    QTest::newRow("track report after empty frame") << Bytes{} << frame(0x0D, {0, 37, 10, 15, 9}) << true;
    QTest::newRow("status bits in the header") << Bytes{} << frame(0x3D, {0, 37, 10, 15, 9}) << true;
    QTest::newRow("peripheral answer") << Bytes{} << frame(0x0D, {0, 64, 50, 1, 9}) << true;
    QTest::newRow("one data value") << Bytes{} << frame(0x09, {4}) << true;
    // A reply to a request that carried data is that request's answer and is not passed on.
    QTest::newRow("after a request with data") << Bytes{1, 2} << frame(0x0D, {0, 37, 10, 15, 9}) << false;
    QTest::newRow("empty reply") << Bytes{} << frame(0x08, {}) << false;
    QTest::newRow("no reply") << Bytes{} << QByteArray() << false;
    // clang-format on
}

void tst_Link::unsolicitedReplies()
{
    QFETCH(Bytes, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, passedOn);
    Rig rig;
    rig.port.replies = {reply};
    const std::optional<Reply> answer = rig.link.exchange(request);
    QCOMPARE(answer.has_value(), !reply.isEmpty());
    QCOMPARE(rig.unsolicited.size(), std::size_t(passedOn ? 1 : 0));
    // The signal carries the same bytes that exchange returned.
    if (passedOn)
        QCOMPARE(rig.unsolicited[0].bytes, answer->bytes);
}

void tst_Link::exchangeRecords_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("badChecksum");
    QTest::addColumn<int>("noiseBytes");

    QTest::newRow("answered") << Bytes{1, 2} << frame(0x0A, {1, 2}) << frame(0x0A, {1, 2}) << false << 0;
    QTest::newRow("noise before the reply")
        << Bytes{} << (QByteArray("\x85\x0C\x81", 3) + frame(0x09, {4})) << frame(0x09, {4}) << false << 3;
    QTest::newRow("stray bytes only before the header")
        << Bytes{} << (QByteArray("\x85\xAA", 2) + frame(0x08, {})) << frame(0x08, {}) << false << 2;
    QTest::newRow("a cut-off frame before the reply")
        << Bytes{1, 2} << (frame(0x0C, {1, 2, 3, 4}).left(4) + frame(0x0A, {1, 2})) << frame(0x0A, {1, 2})
        << false << 4;
    QTest::newRow("unanswered") << Bytes{1, 2} << QByteArray() << QByteArray() << false << 0;
    QTest::newRow("noise and nothing else")
        << Bytes{} << QByteArray("\x85\x86", 2) << QByteArray() << false << 2;
    // A frame still unfinished when the wait ends counts as neither a reply nor noise.
    QTest::newRow("incomplete reply")
        << Bytes{} << frame(0x0C, {1, 2, 3, 4}).left(3) << QByteArray() << false << 0;
    QTest::newRow("bad checksum") << Bytes{} << QByteArray::fromHex("0A8180F6") << QByteArray() << true << 0;
    // A bad checksum marks the record, but its bytes are not noise; only the stray 0x85 before it
    // is counted.
    QTest::newRow("noise, then a bad checksum")
        << Bytes{} << QByteArray::fromHex("85") + QByteArray::fromHex("0A8180F6") << QByteArray() << true
        << 1;
    // clang-format on
}

void tst_Link::exchangeRecords()
{
    QFETCH(Bytes, request);
    QFETCH(QByteArray, incoming);
    QFETCH(QByteArray, reply);
    QFETCH(bool, badChecksum);
    QFETCH(int, noiseBytes);
    Rig rig;
    // Every scripted reply arrives 7 ms after its request.
    rig.port.replyDelay = 7ms;
    rig.port.replies = {incoming};
    rig.link.exchange(request);
    QCOMPARE(rig.records.size(), std::size_t(1));
    const ExchangeRecord& r = rig.records[0];
    // The record holds exactly the bytes written to the port.
    QCOMPARE(r.request, rig.port.writes[0]);
    QCOMPARE(r.answered, !reply.isEmpty());
    if (r.answered)
        QCOMPARE(r.reply, reply);
    // The record's log text equals all the rig logged during the one exchange.
    QCOMPARE(r.logText, rig.log);
    QCOMPARE(r.badChecksum, badChecksum);
    QCOMPARE(r.noiseBytes, noiseBytes);
    // The fake line delivers the whole reply 7 ms after the request; only a valid one is timed.
    QCOMPARE(r.replyTime, r.answered ? std::chrono::nanoseconds(7ms) : std::chrono::nanoseconds(0));
}

void tst_Link::droppedBytesAreNoise_data()
{
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<int>("noiseBytes");
    // One stray byte read, plus the 500 the port reports dropped, gives 501.
    QTest::newRow("answered") << QByteArray("\x85", 1) + frame(0x08, {}) << 501;
    QTest::newRow("unanswered") << QByteArray() << 500;
}

void tst_Link::droppedBytesAreNoise()
{
    QFETCH(QByteArray, incoming);
    QFETCH(int, noiseBytes);
    Rig rig;
    rig.port.replies = {incoming};
    rig.port.dropped = 500;
    rig.link.exchange({});
    QCOMPARE(rig.records.size(), std::size_t(1));
    QCOMPARE(rig.records[0].noiseBytes, noiseBytes);
    rig.port.replies = {incoming};
    rig.link.exchange({});
    // The port's dropped count goes into the next record only; the second exchange shows it taken
    // and gone.
    QCOMPARE(rig.records[1].noiseBytes, noiseBytes - 500);
}

void tst_Link::quietHeartbeatShowsNoBox()
{
    Rig rig;
    // A quiet heartbeat still records its exchange and still stops the timer, but shows no box.
    rig.link.setQuietHeartbeat(true);
    rig.link.heartbeatTick();
    QVERIFY2(rig.boxes.boxes.empty(), "a lost beat is the watch's to report");
    QCOMPARE(rig.records.size(), std::size_t(1));
    QVERIFY(!rig.records[0].answered);
    QVERIFY(!rig.link.heartbeat().isActive());
    // A command of the user's still gets its box, also while the beat is quiet.
    QVERIFY(!rig.link.exchange({1, 2}));
    QCOMPARE(rig.boxes.texts(), QStringList{Msg::NoAnswer});
    rig.link.setQuietHeartbeat(false);
    rig.link.heartbeatTick();
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(2));
}

void tst_Link::replyOutlivesLaterExchanges()
{
    Rig rig;
    rig.port.replies = {frame(0x0B, {1, 11, 7}), frame(0x09, {5})};
    const std::optional<Reply> first = rig.link.exchange({1, 11, 7});
    QVERIFY(first.has_value());
    QVERIFY(rig.link.exchange({}).has_value());
    // The Reply keeps its own bytes: the later exchange replaced lastFrame with the 0x09 frame,
    // but not these.
    QCOMPARE(first->count(), 3);
    QCOMPARE(int(first->value(2)), 7);
    QCOMPARE(int(rig.link.lastFrame().value(0)), 5);
}

void tst_Link::headerSurvivesAReceiveWithoutOne()
{
    Rig rig;
    // The second reply is two value bytes with no header, so nothing valid arrives.
    rig.port.replies = {frame(0x0A, {1, 2}), QByteArray("\x81\x82", 2)};
    QVERIFY(rig.link.exchange({}).has_value());
    QVERIFY(!rig.link.exchange({}).has_value());
    const auto r = rig.reply();
    // The header of the earlier 0x0A frame stays, while its values and checksum are cleared.
    QCOMPARE(Bytes(r.begin(), r.end()), (Bytes{0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(tst_Link)
#include "tst_Link.moc"
