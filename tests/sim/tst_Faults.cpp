// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimFrames.h"
#include "sim/SimOptions.h"
#include "sim/VirtualController.h"

#include <QTest>

using namespace SimFrames;

// Fault is used as the column type in shapesTheReply_data, so it has to be registered for QFETCH.
Q_DECLARE_METATYPE(Fault)

// What each injected fault does to the bytes of a reply, and which frames it reaches.
class tst_Faults : public QObject {
    Q_OBJECT

private slots:
    void shapesTheReply_data();
    void shapesTheReply();
    void frameFaultHitsOnlyItsFrame();
    void moduleFaultHitsOnlyItsModule();
    void frameFaultOutranksModuleFault();
    void lostReplyKeepsQueuedAnswers();
    void controllerGoesSilent();
    void requestFaultHitsTheNthOfItsContent_data();
    void requestFaultHitsTheNthOfItsContent();
    void foreignReplyAnswersAnotherRequest_data();
    void foreignReplyAnswersAnotherRequest();
    void foreignReplyWhereverAFaultGoes_data();
    void foreignReplyWhereverAFaultGoes();
};

namespace {
// Sent in every row of shapesTheReply and by cleanReply, so a faulted reply can always be compared
// with the same request answered without a fault.
const QByteArray kControllerRequest = values({1, 10});

// The controller reply as it goes out without a fault.
QByteArray cleanReply()
{
    // A fresh controller each time, so no state from a test reaches the reply used as the
    // baseline.
    VirtualController vc(Scenario::defaultScenario());
    return vc.respond(request(kControllerRequest));
}

// Reads the bytes as the tool does: noise before a header is dropped, a header starts afresh.
Parsed asTheToolReadsIt(const QByteArray& bytes)
{
    // Reading starts at the first byte under 128; any bytes before it are dropped as noise.
    const auto start = std::find_if(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 128; });
    qsizetype at = start - bytes.begin();
    // Every later byte under 128 starts the frame again, so the last header wins; with no such
    // byte, at equals the size, mid returns empty, and parse fails.
    for (qsizetype i = at; i < bytes.size(); ++i) {
        if (quint8(bytes[i]) < 128)
            at = i;
    }
    return parse(bytes.mid(at));
}
} // namespace

void tst_Faults::shapesTheReply_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Fault>("fault");
    // writes is how many separate writes went out, and extraBytes is the difference in size from
    // the clean reply; -7 in the rows with nothing sent shows that the clean reply is seven bytes
    // long.
    QTest::addColumn<int>("writes");
    QTest::addColumn<bool>("toolAccepts");
    QTest::addColumn<int>("extraBytes");
    QTest::newRow("none") << Fault::None << 1 << true << 0;
    QTest::newRow("no reply") << Fault::NoReply << 0 << false << -7;
    QTest::newRow("bad checksum") << Fault::BadChecksum << 1 << false << 0;
    QTest::newRow("stray bytes") << Fault::StrayBytes << 1 << true << 3;
    // The three writes of a split reply together hold no more bytes than the clean reply.
    QTest::newRow("split reply") << Fault::SplitReply << 3 << true << 0;
    QTest::newRow("second header") << Fault::SecondHeader << 1 << true << 3;
    QTest::newRow("vanish") << Fault::Vanish << 0 << false << -7;
    // clang-format on
}

void tst_Faults::shapesTheReply()
{
    QFETCH(Fault, fault);
    QFETCH(int, writes);
    QFETCH(bool, toolAccepts);
    QFETCH(int, extraBytes);
    Scenario s = Scenario::defaultScenario();
    s.faults.everyFrame = fault;
    VirtualController vc(s);
    const VirtualController::Reply reply = vc.respondDetailed(request(kControllerRequest));
    const QByteArray bytes = reply.bytes();

    QCOMPARE(reply.writes.size(), writes);
    QCOMPARE(reply.vanish, fault == Fault::Vanish);
    QCOMPARE(bytes.size(), cleanReply().size() + extraBytes);
    const Parsed p = asTheToolReadsIt(bytes);
    QCOMPARE(p.ok, toolAccepts);
    // Where the tool accepts the reply, the clean reply is its tail, so stray bytes or a second
    // header can only come before it.
    if (toolAccepts)
        QCOMPARE(bytes.right(cleanReply().size()), cleanReply());
    // The request was taken in whatever happened to the reply.
    QCOMPARE(vc.receivedFrames().size(), 1);
}

void tst_Faults::frameFaultHitsOnlyItsFrame()
{
    Scenario s = Scenario::defaultScenario();
    // atFrame counts frames from 0, so it is the third exchange that fails.
    s.faults.atFrame.insert(2, Fault::BadChecksum);
    VirtualController vc(s);
    QList<bool> accepted;
    for (int i = 0; i < 4; ++i)
        accepted << exchange(vc, {}).ok;
    QCOMPARE(accepted, (QList<bool>{true, true, false, true}));
}

void tst_Faults::moduleFaultHitsOnlyItsModule()
{
    Scenario s = Scenario::defaultScenario();
    s.track[17].inject = Fault::NoReply; // second unit of the KX60 at address 1
    VirtualController vc(s);
    QVERIFY(exchange(vc, values({0, 33, 8, 1, 5})).ok);   // its first unit
    QVERIFY(!exchange(vc, values({0, 33, 24, 1, 5})).ok); // the second unit itself
    QVERIFY(!exchange(vc, values({1, 11, 1})).ok);        // its status request
    QVERIFY(exchange(vc, values({1, 11, 33})).ok);
    QVERIFY(exchange(vc, {}).ok);
    // The request without a reply still reached the module.
    QCOMPARE(vc.trackValue(17, 1, false), quint8(5));
}

void tst_Faults::frameFaultOutranksModuleFault()
{
    Scenario s = Scenario::defaultScenario();
    // Three fault levels at once: the fault at frame 0 wins over both the module's fault and the
    // every-frame fault, and after that the module's own fault wins for its requests.
    s.track[0].inject = Fault::NoReply;
    s.faults.atFrame.insert(0, Fault::StrayBytes);
    s.faults.everyFrame = Fault::BadChecksum;
    VirtualController vc(s);
    const QByteArray first = vc.respond(request(values({0, 32, 8, 1})));
    QCOMPARE(quint8(first[0]), quint8(0x85));
    QVERIFY(asTheToolReadsIt(first).ok);
    QCOMPARE(vc.respond(request(values({0, 32, 8, 1}))), QByteArray()); // the module's own fault
    QVERIFY(!parse(vc.respond(request({}))).ok);                        // everything else
}

void tst_Faults::lostReplyKeepsQueuedAnswers()
{
    Scenario s = Scenario::defaultScenario();
    // With answerDelay 0 the module's answer is queued at once; the lost reply of frame 0 does not
    // drop it, so the next empty frame carries it.
    s.track[0].answerDelay = 0;
    s.faults.atFrame.insert(0, Fault::NoReply);
    VirtualController vc(s);
    QCOMPARE(vc.respond(request(values({0, 32, 8, 15}))), QByteArray());
    QCOMPARE(exchange(vc, {}).data, values({0, 32, 10, 15, 0}));
}

void tst_Faults::controllerGoesSilent()
{
    Scenario s = Scenario::defaultScenario();
    // From the fourth frame on nothing is answered, yet all five frames are still received.
    s.faults.silentAfter = 3;
    VirtualController vc(s);
    QList<bool> accepted;
    for (int i = 0; i < 5; ++i)
        accepted << exchange(vc, values({1, 0})).ok;
    QCOMPARE(accepted, (QList<bool>{true, true, true, false, false}));
    QCOMPARE(vc.receivedFrames().size(), 5);
}

void tst_Faults::requestFaultHitsTheNthOfItsContent_data()
{
    QTest::addColumn<QString>("fault");
    // The requests sent, in order; the reply to each is checked.
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::addColumn<QList<bool>>("answered");

    const QByteArray version = values({1, 2});
    const QByteArray controller = values({1, 10});
    const QByteArray empty;
    // clang-format off: one row per line
    QTest::newRow("the first of its content")
        << "1,2=no-reply@0" << QList<QByteArray>{controller, version, version}
        << QList<bool>{true, false, true};
    QTest::newRow("the second, other requests between")
        << "1,2=bad-checksum@1" << QList<QByteArray>{version, controller, empty, version, version}
        << QList<bool>{true, true, true, false, true};
    QTest::newRow("every one of its content")
        << "1,10=no-reply" << QList<QByteArray>{controller, version, controller}
        << QList<bool>{false, true, false};
    // "empty" names the frame that carries no data.
    QTest::newRow("an empty frame") << "empty=no-reply@1" << QList<QByteArray>{empty, version, empty, empty}
                                    << QList<bool>{true, true, false, true};
    QTest::newRow("a module's poll") << "1,11,33=bad-checksum@0"
                                     << QList<QByteArray>{values({1, 11, 32}), values({1, 11, 33}),
                                                          values({1, 11, 33})}
                                     << QList<bool>{true, false, true};
    // An index past the requests actually sent hits nothing.
    QTest::newRow("past the last of its content")
        << "1,2=no-reply@5" << QList<QByteArray>{version, version, version} << QList<bool>{true, true, true};
    // clang-format on
}

void tst_Faults::requestFaultHitsTheNthOfItsContent()
{
    QFETCH(QString, fault);
    QFETCH(QList<QByteArray>, requests);
    QFETCH(QList<bool>, answered);
    Scenario s = Scenario::defaultScenario();
    QString error;
    QVERIFY2(SimOptions::applyRequestFault(s, fault, &error), qPrintable(error));
    VirtualController vc(s);
    for (qsizetype i = 0; i < requests.size(); ++i)
        QCOMPARE(parse(vc.respond(request(requests[i], int(i % 2)))).ok, answered[i]);
}

void tst_Faults::foreignReplyAnswersAnotherRequest_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answers"); // the request the reply belongs to
    QTest::addColumn<QByteArray>("next");    // what the following empty frame carries: nothing is lost

    const QByteArray controller = values({1, 10});
    const QByteArray version = values({1, 2});
    // Protocol version 3.10 A: 3 x 8 + 1, 0 x 8 + 1.
    const QByteArray versionReply = values({1, 2, 25, 1});
    // clang-format off: one row per line
    QTest::newRow("GX20 poll") << values({1, 11, 66}) << controller << QByteArray();
    QTest::newRow("YQ poll") << values({1, 11, 96}) << controller << QByteArray();
    QTest::newRow("second unit poll") << values({1, 11, 1}) << controller << QByteArray();
    QTest::newRow("controller request") << controller << version << QByteArray();
    QTest::newRow("version request") << version << controller << versionReply;
    QTest::newRow("empty frame") << QByteArray() << controller << QByteArray();
    QTest::newRow("track read") << values({0, 32, 8, 1}) << controller << values({0, 32, 10, 1, 8});
    // clang-format on
}

void tst_Faults::foreignReplyAnswersAnotherRequest()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answers);
    QFETCH(QByteArray, next);
    Scenario s = Scenario::defaultScenario();
    // A known value at track 0, which the track-read row expects to find in the answer carried by
    // the next frame.
    s.track[0].active[1] = 8;
    // Built from the scenario before the fault is added, so it gives the answers the requests get
    // without a fault.
    VirtualController clean(s);
    s.faults.atFrame.insert(0, Fault::ForeignReply);
    VirtualController vc(s);

    // A frame the tool takes in, with a valid checksum, carrying another request's answer.
    const Parsed reply = exchange(vc, sent);
    QVERIFY(reply.ok);
    QCOMPARE(reply.data, exchange(clean, answers).data);
    // The foreign data must differ from the request's own answer, otherwise the row would prove
    // nothing.
    QVERIFY(reply.data != exchange(clean, sent).data);
    QCOMPARE(reply.header & 0x30, 0);
    // The request itself was acted on; its answer waits for the next frame, as after a lost reply.
    QCOMPARE(exchange(vc, {}).data, next);
}

void tst_Faults::foreignReplyWhereverAFaultGoes_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("at a frame") << "frame";
    QTest::newRow("by request") << "request";
    QTest::newRow("every frame") << "every";
    QTest::newRow("one module") << "module";
}

void tst_Faults::foreignReplyWhereverAFaultGoes()
{
    QFETCH(QString, where);
    Scenario s = Scenario::defaultScenario();
    QString error;
    // Four ways to place the same fault, each meant to hit the GX20 poll, which is the second
    // frame.
    const bool applied = where == QLatin1String("frame")
        ? SimOptions::applyFault(s, "foreign-reply@1", &error)
        : where == QLatin1String("request")
        ? SimOptions::applyRequestFault(s, "1,11,66=foreign-reply@0", &error)
        : where == QLatin1String("every") ? SimOptions::applyFault(s, "foreign-reply", &error)
                                          : SimOptions::applyModuleFault(s, "gx2=foreign-reply", &error);
    QVERIFY2(applied, qPrintable(error));
    VirtualController vc(s);
    // The GX20 poll is the second frame; the first and third (a YQ poll) are hit only by every-frame.
    QList<QByteArray> data;
    for (const QByteArray& r : {values({1, 11, 64}), values({1, 11, 66}), values({1, 11, 96})}) {
        const Parsed p = exchange(vc, r);
        QVERIFY(p.ok);
        // Only the first two values are kept: a poll reply starts 1,11, while a foreign reply
        // carries the controller answer starting 1,10.
        data << p.data.left(2);
    }
    const QByteArray poll = values({1, 11});
    const QByteArray foreign = values({1, 10});
    const bool every = where == QLatin1String("every");
    QCOMPARE(data, (QList<QByteArray>{every ? foreign : poll, foreign, every ? foreign : poll}));
}

QTEST_GUILESS_MAIN(tst_Faults)
#include "tst_Faults.moc"
