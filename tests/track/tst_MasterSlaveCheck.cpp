// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/MasterSlaveCheck.h"

#include "SessionRig.h"
#include "tests/track/FakeTrackBus.h"

#include <QTest>

// The master/slave check over a scripted controller: report lines, verdicts, polling, stops.
class tst_MasterSlaveCheck : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void answerAfterEmptyFrames();
    void answerInTheRequestsOwnReply();
    void answerAtTheDeadlineStillCounts();
    void silentModuleStopsTheCheck();
    void answerRecognition_data();
    void answerRecognition();
    void portClosedSendsNothing();
    void unansweredRequestStopsSilently();
};

using Modes = std::map<int, int>; // registry index -> mode the unit reports
// Registered so the map can be a QTest data column and be read with QFETCH; each key is a registry
// index, where 16 and above names the second unit of module index - 16.
Q_DECLARE_METATYPE(Modes)
Q_DECLARE_METATYPE(Reply)

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Joins a SessionRig to a FakeTrackBus: attaching makes the bus the port's responder, so every
// frame the check writes is recorded in bus.frames and answered with a scripted reply.
struct Rig : SessionRig {
    FakeTrackBus bus;

    Rig() : SessionRig(QStringLiteral("p"))
    {
        // Starts from an empty registry, so only indices set through add() or by a test count as
        // modules for the check to ask.
        registry.kxType.fill(KxCode::None);
        bus.attach(port);
    }
    // Registers a unit of the given type that reports `mode` for parameter byte 11.
    FakeTrackBus::Unit& add(int index, qint16 type, int mode)
    {
        registry.kxType[index] = type;
        // The bus keys units by the index it recomputes from each request, (address byte - 32) +
        // 16 * (operation byte / 16); unit 19 asked with bytes 35 and 24 gives 3 + 16 = 19, so the
        // request reaches this same entry.
        FakeTrackBus::Unit& u = bus.units[index];
        u.values[11] = quint8(mode);
        // A reference into std::map stays valid while later units are added, so tests can set
        // delay, silent or header on the returned unit.
        return u;
    }
    MasterSlaveCheck::Result run()
    {
        // The check runs to an outcome first; present() then turns that result into the message
        // boxes the tests read through boxes.
        MasterSlaveCheck check(link, registry, clock);
        const MasterSlaveCheck::Result r = check.run();
        MasterSlaveCheck::present(r, boxes);
        return r;
    }
};

// Fills the header and five data values and leaves the rest at zero, checksum position included;
// rows marked true show isAnswerFor accepting such replies.
Reply reply(quint8 header, quint8 d1, quint8 d2, quint8 d3, quint8 d4, quint8 d5)
{
    return Reply{{header, d1, d2, d3, d4, d5, 0, 0, 0, 0}};
}

} // namespace

void tst_MasterSlaveCheck::verdicts_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Modes>("kxr");
    QTest::addColumn<Modes>("kx60");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("icon");

    // Report lines follow registry index order, not type: index 17 is the second unit of KX60
    // module 1, printed as "1.1", and KX60 names carry two spaces before the number.
    QTest::newRow("one master") << Modes{{0, 1}} << Modes{{1, 2}, {17, 2}}
                                << "KX-R 0 is master\r\nKX60  1.0 is slave\r\nKX60  1.1 is slave\r\n\r\n"
                                   "Your master/slave settings are OK"
                                << int(BoxIcon::None);
    // Indices 0, 1, 6 and 17 interleave the two types, showing one ordering over the whole
    // registry; with only slaves the verdict is critical.
    QTest::newRow("no master") << Modes{{0, 2}, {6, 2}} << Modes{{1, 2}, {17, 2}}
                               << "KX-R 0 is slave\r\nKX60  1.0 is slave\r\nKX-R 6 is slave\r\n"
                                  "KX60  1.1 is slave\r\n\r\nYour system has no master!"
                               << int(BoxIcon::Critical);
    // Mode 0 gives an error line and counts as no master, leaving the single KX-R master as the
    // only one, so the verdict stays OK with no icon.
    QTest::newRow("auto is an error, not a master")
        << Modes{{4, 1}} << Modes{{2, 0}}
        << "KX60  2.0 returns error: 0\r\nKX-R 4 is master\r\n\r\n"
           "Your master/slave settings are OK"
        << int(BoxIcon::None);
    // A mode other than 1 or 2 is shown with its number as an error; with the only other unit a
    // slave, no master is left.
    QTest::newRow("odd mode value") << Modes{{4, 2}} << Modes{{2, 77}}
                                    << "KX60  2.0 returns error: 77\r\nKX-R 4 is slave\r\n\r\n"
                                       "Your system has no master!"
                                    << int(BoxIcon::Critical);
    QTest::newRow("two masters") << Modes{{3, 1}, {15, 1}} << Modes{}
                                 << "KX-R 3 is master\r\nKX-R 15 is master\r\n\r\n"
                                    "Your system has multiple masters!"
                                 << int(BoxIcon::Critical);
    // Masters are counted over both types and both KX60 units: 1 + 2 = 3.
    QTest::newRow("three masters over both units") << Modes{{0, 1}} << Modes{{5, 1}, {21, 1}}
                                                   << "KX-R 0 is master\r\nKX60  5.0 is master\r\n"
                                                      "KX60  5.1 is master\r\n\r\n"
                                                      "Your system has multiple masters!"
                                                   << int(BoxIcon::Critical);
    // clang-format on
}

void tst_MasterSlaveCheck::verdicts()
{
    QFETCH(Modes, kxr);
    QFETCH(Modes, kx60);
    QFETCH(QString, summary);
    QFETCH(int, icon);

    Rig rig;
    for (auto [i, mode] : kxr)
        rig.add(i, KxCode::KXR, mode);
    for (auto [i, mode] : kx60)
        rig.add(i, KxCode::KX60, mode);
    // Modules the check must leave alone.
    rig.registry.kxType[8] = KxCode::WZLAm;
    rig.registry.kxType[9] = KxCode::Unrecognised;

    const MasterSlaveCheck::Result r = rig.run();
    QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Finished);
    QCOMPARE(rig.boxes.texts(), QStringList{summary});
    QCOMPARE(int(rig.boxes.boxes[0].icon), icon);
    QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::Ok);

    // One active-mode request per KX-R and KX60 unit, in address order, framed by empty frames.
    std::vector<Bytes> expected;
    // Request data: 0, address 32 + index % 16, operation 16 * (index / 16) + 8, parameter 11;
    // index 17 gives {0, 33, 24, 11}.
    for (int i = 0; i < 32; ++i)
        if (kxr.count(i) || kx60.count(i))
            expected.push_back(Bytes{0, quint8(32 + i % 16), quint8(16 * (i / 16) + 8), 11});
    // requests() drops the empty poll frames, so only the order and content of the questions is
    // compared here.
    QCOMPARE(rig.bus.requests(), expected);
    // An empty frame opens the exchange before any request and another closes it after the last
    // answer.
    QVERIFY(rig.bus.frames.front().empty());
    QVERIFY(rig.bus.frames.back().empty());
}

void tst_MasterSlaveCheck::answerAfterEmptyFrames()
{
    Rig rig;
    rig.add(2, KxCode::KXR, 1).delay = 6;
    rig.add(7, KxCode::KXR, 2).delay = 3;
    const MasterSlaveCheck::Result r = rig.run();
    QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Finished);
    QCOMPARE(r.report, QStringLiteral("KX-R 2 is master\r\nKX-R 7 is slave\r\n"));
    QCOMPARE(r.masters, 1);
    // The check polled with empty frames until each answer came, and asked nothing meanwhile.
    const auto& f = rig.bus.frames;
    // Unit 7's request: address 32 + 7 = 39, operation 8 for a first unit.
    const Bytes second{0, 39, 8, 11};
    const auto at = std::find(f.begin(), f.end(), second) - f.begin();
    // Unit 2's request is frame 1 and its answer is queued for frame 1 + 6 = 7, so polls fill
    // frames 2 to 7 and unit 7's request is frame 8.
    QCOMPARE(rig.bus.emptyFramesBetween(1, std::size_t(at)), 6);
    // Unit 7's request at 8 with delay 3 needs polls 9, 10 and 11, the last reply carrying the
    // answer; frame 12 closes, giving 13 frames.
    QCOMPARE(f.size(), std::size_t(at) + 3 + 2); // three polls, then the closing frame
}

void tst_MasterSlaveCheck::answerInTheRequestsOwnReply()
{
    Rig rig;
    // With delay 0 the answer is ready at the request's own frame index, and onWrite queues it
    // before choosing the reply, so the request's reply already carries it.
    rig.add(4, KxCode::KXR, 1).delay = 0;
    const MasterSlaveCheck::Result r = rig.run();
    QCOMPARE(r.report, QStringLiteral("KX-R 4 is master\r\n"));
    // Opening frame, the request, the closing frame: no poll needed.
    QCOMPARE(rig.bus.frames.size(), std::size_t(3));
}

void tst_MasterSlaveCheck::answerAtTheDeadlineStillCounts()
{
    // Each exchange takes 250 ms, so the ninth poll ends past the 2 s limit; its reply is still read.
    for (int delay : {9, 10}) {
        Rig rig;
        rig.bus.replyDelay = std::chrono::milliseconds(250);
        rig.add(1, KxCode::KXR, 1).delay = delay;
        const MasterSlaveCheck::Result r = rig.run();
        // With delay 10 the answer would need a tenth poll, which the check does not send; the
        // module counts as silent and gets the no-answer box.
        if (delay == 9) {
            QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Finished);
            QCOMPARE(r.masters, 1);
        } else {
            QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Silent);
            QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("No answer from module 1")});
        }
    }
}

void tst_MasterSlaveCheck::silentModuleStopsTheCheck()
{
    Rig rig;
    // Units 0 and 3 answer, 19 never does, and 20 comes after it in index order.
    rig.add(0, KxCode::KXR, 1);
    rig.add(3, KxCode::KX60, 2);
    rig.add(19, KxCode::KX60, 2).silent = true;
    rig.add(20, KxCode::KX60, 2);
    const auto before = rig.clock.now();
    const MasterSlaveCheck::Result r = rig.run();

    QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Silent);
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("No answer from module 19")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::None);
    // It waited two seconds for unit 19, then asked nobody else and sent no closing frame.
    QVERIFY(rig.clock.now() - before >= MasterSlaveCheck::kAnswerTimeout);
    QVERIFY(rig.clock.now() - before < MasterSlaveCheck::kAnswerTimeout + std::chrono::milliseconds(100));
    // Unit 19's request: address 32 + 3 = 35, operation 16 + 8 = 24; it is the third and last, so
    // unit 20 is never asked.
    QCOMPARE(rig.bus.requests().back(), (Bytes{0, 35, 24, 11}));
    QCOMPARE(rig.bus.requests().size(), std::size_t(3));
}

void tst_MasterSlaveCheck::answerRecognition_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("answer");

    // For unit 5 the operation byte may be 8, 10 or 15; 7 and 16 are refused below.
    QTest::newRow("report form") << reply(13, 0, 37, 10, 11, 1) << 5 << true;
    QTest::newRow("request form") << reply(13, 0, 37, 8, 11, 1) << 5 << true;
    QTest::newRow("low bits all set") << reply(13, 0, 37, 15, 11, 1) << 5 << true;
    // Unit 19 shares address 35 with unit 3 and is told apart by the operation byte: 26 = 16 + 10
    // names the second unit, 10 the first.
    QTest::newRow("second unit") << reply(13, 0, 35, 26, 11, 2) << 19 << true;
    QTest::newRow("first unit's answer for the second") << reply(13, 0, 35, 10, 11, 2) << 19 << false;
    QTest::newRow("second unit's answer for the first") << reply(13, 0, 35, 26, 11, 2) << 3 << false;
    QTest::newRow("operation 16 is another unit") << reply(13, 0, 37, 16, 11, 1) << 5 << false;
    QTest::newRow("operation below 8") << reply(13, 0, 37, 7, 11, 1) << 5 << false;
    // 75 = 64 + 11 is the Permanent form of the asked parameter 11 and is refused, as is any other
    // parameter.
    QTest::newRow("permanent form") << reply(13, 0, 37, 10, 75, 1) << 5 << false;
    QTest::newRow("another parameter") << reply(13, 0, 37, 10, 12, 1) << 5 << false;
    QTest::newRow("another module") << reply(13, 0, 38, 10, 11, 1) << 5 << false;
    // 61 = 32 + 16 + 13: the bits above 13's are ignored.
    QTest::newRow("status bits in the header") << reply(13 + 16 + 32, 0, 37, 10, 11, 1) << 5 << true;
    // The low three header bits give the data-value count, which must be exactly five: 14 gives
    // six and 12 gives four.
    QTest::newRow("six data values") << reply(14, 0, 37, 10, 11, 1) << 5 << false;
    QTest::newRow("four data values") << reply(12, 0, 37, 10, 11, 0) << 5 << false;
    // A first data value other than 0 is not a module answer.
    QTest::newRow("controller data") << reply(13, 1, 37, 10, 11, 1) << 5 << false;
    // clang-format on
}

void tst_MasterSlaveCheck::answerRecognition()
{
    QFETCH(Reply, reply);
    QFETCH(int, address);
    QFETCH(bool, answer);
    QCOMPARE(MasterSlaveCheck::isAnswerFor(reply, address), answer);

    // The same through the whole check: an answer counts, anything else leaves the unit silent.
    Rig rig;
    // The unit's type follows its index: second units at 16 and above exist only for KX60.
    FakeTrackBus::Unit& u = rig.add(address, address >= 16 ? KxCode::KX60 : KxCode::KXR, 2);
    // onWrite pads or cuts the queued values to header & 7 data values, so header 14 sends six and
    // 12 only four.
    u.header = reply.bytes[0];
    // handleParameter adds 16 * (address / 16) back, so the reply carries reply.bytes[3]; for
    // address 19 and byte 10, 10 - 16 wraps to 250 in quint8 and 16 + 250 wraps back to 10.
    u.operation = quint8(reply.bytes[3] - 16 * (address / 16));
    // The unit reports the row's parameter byte, such as 75, instead of the 11 asked.
    u.answerParameter = reply.bytes[4];
    // Mode 2 is stored under that byte, so an accepted answer reads as a slave.
    u.values[reply.bytes[4]] = 2;
    // Rows whose first two data values differ from what the bus sends are covered by isAnswerFor
    // alone.
    if (reply.bytes[1] != 0 || reply.bytes[2] != 32 + address % 16)
        return; // the fake bus always answers from the module that was asked
    const MasterSlaveCheck::Result r = rig.run();
    // The unit is the only one, so an accepted answer finishes the check and a refused one runs it
    // into the no-answer timeout.
    QCOMPARE(r.outcome, answer ? MasterSlaveCheck::Outcome::Finished : MasterSlaveCheck::Outcome::Silent);
}

void tst_MasterSlaveCheck::portClosedSendsNothing()
{
    Rig rig;
    rig.add(0, KxCode::KXR, 1);
    // The port is closed before the check starts; it must warn and write no frame at all.
    rig.port.close();
    const MasterSlaveCheck::Result r = rig.run();
    QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::PortClosed);
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY(rig.port.writes.empty());
}

void tst_MasterSlaveCheck::unansweredRequestStopsSilently()
{
    // Frame indices with delay 1: 0 opening, 1 unit 0's request, 2 the poll whose reply carries
    // its answer, 3 unit 1's request.
    for (int lastAnswered : {0, 1, 3}) {
        Rig rig;
        rig.add(0, KxCode::KXR, 1);
        rig.add(1, KxCode::KXR, 2);
        rig.bus.noReplyFrom = lastAnswered; // 0: the opening frame; 1: the first request; 3: the second
        const MasterSlaveCheck::Result r = rig.run();
        // A frame with no reply at all stops the check with its own outcome and message, unlike a
        // module that never answers.
        QCOMPARE(r.outcome, MasterSlaveCheck::Outcome::Stopped);
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
        // The unreplied frame is the last one sent: frames 0 to lastAnswered, hence lastAnswered +
        // 1.
        QCOMPARE(int(rig.bus.frames.size()), lastAnswered + 1);
    }
}

QTEST_GUILESS_MAIN(tst_MasterSlaveCheck)
#include "tst_MasterSlaveCheck.moc"
