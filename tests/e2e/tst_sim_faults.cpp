// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/QtSerialPort.h"
#include "sim/SimulatorHost.h"
#include "track/core/TrackAddress.h"

#include "RecordingMessageBoxes.h"

#include <QTest>
#include <memory>

// Registers Fault so that it can be a data column.
Q_DECLARE_METATYPE(Fault)

namespace {

// Passes everything to the real port and keeps what the link read and how often it woke up.
class TappingPort final : public SerialPort {
public:
    // Only a reference is kept, so the inner port must outlive the tap; Rig declares port before
    // tap.
    explicit TappingPort(SerialPort& inner) : m_inner(inner) {}

    void setPortName(const QString& device) override { m_inner.setPortName(device); }
    QString portName() const override { return m_inner.portName(); }
    bool open() override { return m_inner.open(); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    qint64 bytesAvailable() const override { return m_inner.bytesAvailable(); }
    // Records only bytes that were actually read. read keeps growing until transact clears it.
    bool readByte(quint8& byte) override
    {
        const bool ok = m_inner.readByte(byte);
        if (ok)
            read.append(char(byte));
        return ok;
    }
    bool write(const QByteArray& bytes) override { return m_inner.write(bytes); }
    // Counts only the waits that returned with data, so a reply arriving in several pieces raises
    // wakeups once per piece.
    bool waitForReadyRead(std::chrono::milliseconds timeout) override
    {
        const bool ok = m_inner.waitForReadyRead(timeout);
        wakeups += ok;
        return ok;
    }
    void clearInput() override { m_inner.clearInput(); }
    // Forwarding isBroken lets the link notice the vanished line and close it.
    bool isBroken() const override { return m_inner.isBroken(); }
    QString errorString() const override { return m_inner.errorString(); }

    QByteArray read;
    int wakeups = 0;

private:
    SerialPort& m_inner;
};

// The real link on the real QSerialPort, talking to a virtual controller over a pty.
struct Rig {
    explicit Rig(const Scenario& scenario, bool wireTiming = false) : host(scenario)
    {
        // Set before start, so the controller runs with the chosen timing from its first byte.
        host.setWireTiming(wireTiming);
        QString error;
        if (!host.start(&error))
            qFatal("cannot start the virtual controller: %s", qPrintable(error));
        tap.setPortName(host.devicePath());
        if (!tap.open())
            qFatal("cannot open %s", qPrintable(host.devicePath()));
        // Keeps only the parameter reports among the unsolicited replies, in arrival order,
        // trimmed the same way as replyData.
        QObject::connect(&link, &Link::unsolicitedReply, &link, [this](const Reply& r) {
            if (TrackAddress::isParameterReport(r))
                reports.append(QByteArray(reinterpret_cast<const char*>(r.bytes.data()) + 1, r.count()));
        });
    }
    // Closes the port before the members go, host included.
    ~Rig() { tap.close(); }

    // Clears the record and the wakeup count so that each check sees one exchange only. An empty
    // list sends an empty frame, and the result says whether a reply came.
    bool transact(std::initializer_list<quint8> data)
    {
        tap.read.clear();
        tap.wakeups = 0;
        return link.exchange(data).has_value();
    }
    QByteArray replyData() const
    {
        const Reply& r = link.lastFrame();
        // Drops the first byte of the frame and keeps count() bytes after it, which is the form of
        // the expected byte lists.
        return QByteArray(reinterpret_cast<const char*>(r.bytes.data()) + 1, r.count());
    }

    SimulatorHost host;
    QtSerialPort port;
    TappingPort tap{port};
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    // link is declared after tap, clock and boxes, which it refers to, so they are built before it
    // and destroyed after it.
    Link link{tap, clock, boxes};
    QByteArrayList reports;
};

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int v : list)
        out.append(char(v));
    return out;
}

// Counts bytes below 128. A clean reply of seven read bytes has exactly one, and the second-header
// fault makes it two.
int headersIn(const QByteArray& read)
{
    return int(std::count_if(read.begin(), read.end(), [](char c) { return quint8(c) < 128; }));
}

} // namespace

// Each fault of the virtual controller as the link layer sees it, through a real pty.
class tst_sim_faults : public QObject {
    Q_OBJECT

private slots:
    void linkSeesEachFault_data();
    void linkSeesEachFault();
    void moduleFaultHitsOnlyThatModule();
    void controllerGoesSilentAfterNFrames();
    void silentModuleNeverReports();
    void lateAnswersArriveInOrderInEmptyFrames();
    void settingsMadeThroughTheLinkReachTheModel();
    void wireTimingKeepsTheConversationIntact();
};

void tst_sim_faults::linkSeesEachFault_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("answered");
    QTest::newRow("none") << Fault::None << true;
    QTest::newRow("stray bytes") << Fault::StrayBytes << true;
    QTest::newRow("split reply") << Fault::SplitReply << true;
    QTest::newRow("second header") << Fault::SecondHeader << true;
    QTest::newRow("bad checksum") << Fault::BadChecksum << false;
    QTest::newRow("vanish") << Fault::Vanish << false;
    QTest::newRow("no reply") << Fault::NoReply << false; // waits the full 2 s
    // clang-format on
}

void tst_sim_faults::linkSeesEachFault()
{
    QFETCH(Fault, fault);
    QFETCH(bool, answered);
    Scenario s = Scenario::defaultScenario();
    // The first transact is frame 0, so the fault lands on the {1, 10} request.
    s.faults.atFrame.insert(1, fault);
    s.faults.splitPauseMs = 30;
    Rig rig(s);
    // Frame 0 is clean and answered.
    QVERIFY(rig.transact({}));

    QCOMPARE(rig.transact({1, 10}), answered);
    QCOMPARE(rig.boxes.texts(),
             answered ? QStringList() : QStringList{QStringLiteral("Geen antwoord van Korvel")});
    if (answered)
        QCOMPARE(rig.replyData(), bytes({1, 10, 2, 0x08, 0x09}));
    switch (fault) {
    case Fault::StrayBytes:
        // The stray bytes are read before the reply itself.
        QCOMPARE(rig.tap.read.left(3), QByteArray("\x85\xAA\xFF", 3));
        break;
    case Fault::SplitReply:
        // At least three wakeups show that the reply came in pieces; the count is printed on
        // failure.
        QVERIFY2(rig.tap.wakeups >= 3, qPrintable(QString::number(rig.tap.wakeups)));
        break;
    case Fault::SecondHeader:
        QCOMPARE(headersIn(rig.tap.read), 2);
        break;
    case Fault::BadChecksum:
        QCOMPARE(rig.tap.read.size(), 7); // the whole reply came, and was refused
        break;
    case Fault::Vanish:
        QVERIFY(!rig.tap.isOpen()); // a broken line is closed by the link
        QVERIFY(!rig.host.isServing());
        break;
    case Fault::NoReply:
        QVERIFY(rig.tap.read.isEmpty());
        break;
    default:
        QCOMPARE(rig.tap.read.size(), 7);
        QCOMPARE(headersIn(rig.tap.read), 1);
        break;
    }
    // Whatever went wrong, the next exchange works again; a vanished port once plugged back in.
    if (fault == Fault::Vanish) {
        QVERIFY(rig.host.start());
        QVERIFY(rig.host.isServing());
        rig.tap.setPortName(rig.host.devicePath());
        QVERIFY(rig.tap.open());
    }
    rig.boxes.clear();
    QVERIFY(rig.transact({1, 10}));
    QCOMPARE(rig.replyData(), bytes({1, 10, 2, 0x08, 0x09}));
}

void tst_sim_faults::moduleFaultHitsOnlyThatModule()
{
    Scenario s = Scenario::defaultScenario();
    s.track[17].inject = Fault::BadChecksum; // the second unit of the KX60 at address 1
    Rig rig(s);
    QVERIFY(rig.transact({0, 33, 8, 1, 5}));
    // Only the request with 24, which reaches unit 17, fails. The same address with 8 and the next
    // address are answered, so there is one box.
    QVERIFY(!rig.transact({0, 33, 24, 1, 5}));
    QVERIFY(rig.transact({0, 34, 8, 1, 5}));
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
}

void tst_sim_faults::controllerGoesSilentAfterNFrames()
{
    Scenario s = Scenario::defaultScenario();
    // Frames 0 to 2 are answered and the fourth is not.
    s.faults.silentAfter = 3;
    Rig rig(s);
    QVERIFY(rig.transact({}));
    QVERIFY(rig.transact({1, 0}));
    QVERIFY(rig.transact({}));
    QVERIFY(!rig.transact({}));
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
}

void tst_sim_faults::silentModuleNeverReports()
{
    Scenario s = Scenario::defaultScenario();
    s.track[0].silent = true;
    Rig rig(s);
    // The exchange itself succeeds; only the module's report never comes.
    QVERIFY(rig.transact({0, 32, 8, 15}));
    // Five empty frames give any late report room to arrive.
    for (int i = 0; i < 5; ++i)
        QVERIFY(rig.transact({}));
    QVERIFY(rig.reports.isEmpty());
    // Another module answers the same request in the reply to an empty frame.
    QVERIFY(rig.transact({0, 34, 8, 15}));
    for (int i = 0; i < 5; ++i)
        QVERIFY(rig.transact({}));
    // The other module's report arrives, trimmed like replyData.
    QCOMPARE(rig.reports, QByteArrayList{bytes({0, 34, 10, 15, 2})});
}

void tst_sim_faults::lateAnswersArriveInOrderInEmptyFrames()
{
    Scenario s = Scenario::defaultScenario();
    s.track[0].answerDelay = 3;
    s.track[2].answerDelay = 1;
    s.track[17].answerDelay = 2;
    Rig rig(s);
    QVERIFY(rig.transact({0, 32, 8, 1}));  // ready at frame 3
    QVERIFY(rig.transact({0, 33, 24, 3})); // ready at frame 3, asked later
    QVERIFY(rig.transact({0, 34, 8, 15})); // ready at frame 3, asked last
    // Four empty frames are enough: all three answers are ready at frame 3, and they come in the
    // order they were asked.
    for (int i = 0; i < 4; ++i)
        QVERIFY(rig.transact({}));
    QCOMPARE(
        rig.reports,
        (QByteArrayList{bytes({0, 32, 10, 1, 8}), bytes({0, 33, 26, 3, 10}), bytes({0, 34, 10, 15, 2})}));
}

void tst_sim_faults::settingsMadeThroughTheLinkReachTheModel()
{
    Rig rig(Scenario::defaultScenario());
    QVERIFY(rig.transact({0, 33, 24, 64 + 2, 99})); // permanent alarm off-delay, unit 17
    QVERIFY(rig.transact({0, 66, 96, 9, 30}));      // GX20 2, permanent timing of device 9
    QVERIFY(rig.transact({1, 7, 0, 5}));            // controller configuration, permanent
    QVERIFY(rig.transact({40, 2, 17, 3}));          // decoder 3, F1..F4+L
    rig.host.inspect([](VirtualController& vc) {
        QCOMPARE(vc.trackValue(17, 2, true), quint8(99));
        // Writing the permanent set leaves the active set at its value of 10.
        QCOMPARE(vc.trackValue(17, 2, false), quint8(10));
        QCOMPARE(vc.gxSettings(2, true).timing[9], quint8(30));
        QCOMPARE(vc.configuration(true), quint8(0x50));
        QCOMPARE(vc.decoderCommands().size(), 1);
        QCOMPARE(vc.decoderCommands().first().decoder, 3);
        // One received frame for each of the four transacts.
        QCOMPARE(vc.receivedFrames().size(), 4);
    });
    QVERIFY(rig.transact({0, 33, 24, 64})); // erase
    // Erase puts the permanent value back to 10, the value the active set still holds.
    rig.host.inspect([](VirtualController& vc) { QCOMPARE(vc.trackValue(17, 2, true), quint8(10)); });
}

void tst_sim_faults::wireTimingKeepsTheConversationIntact()
{
    Scenario s = Scenario::defaultScenario();
    // Frame 2 is the third transact, the {1, 11, 33} poll.
    s.faults.atFrame.insert(2, Fault::SplitReply);
    Rig rig(s, true);
    QVERIFY(rig.host.wireTiming());
    QVERIFY(rig.transact({1, 2}));
    QCOMPARE(rig.replyData(), bytes({1, 2, 0x19, 0x01}));
    QVERIFY(rig.transact({1, 10}));
    QVERIFY(rig.transact({1, 11, 33})); // split, and each byte paced
    QCOMPARE(rig.replyData(), bytes({1, 11, 33, 0x09, 0x08, 0x19}));
    // Two or more wakeups show that the paced, split reply was read in parts.
    QVERIFY(rig.tap.wakeups >= 2);
}

// The link needs no widgets, so no QApplication is created.
QTEST_GUILESS_MAIN(tst_sim_faults)
#include "tst_sim_faults.moc"
