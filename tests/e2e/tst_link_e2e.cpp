// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "log/widgets/MessageLogDialog.h"

#include "WindowRig.h"

#include <QComboBox>
#include <QTest>

// The real QSerialPort over a pty to the virtual controller: port choice, heartbeat, log lines.
class tst_link_e2e : public QObject {
    Q_OBJECT
private slots:
    void pickingTheSimulatedPortStartsTheHeartbeatAfterTheFirstExchange();
    void heartbeatCarriesALateAnswerIntoTheLog();
    void vanishedPortStopsEverythingWithOneWarning();

private:
    struct Rig : WindowRig {
        QString log() const { return window->messageLog() ? window->messageLog()->text() : QString(); }
    };
};

void tst_link_e2e::pickingTheSimulatedPortStartsTheHeartbeatAfterTheFirstExchange()
{
    Rig rig;
    auto* cbo = rig.window->findChild<QComboBox*>(QStringLiteral("cboPort"));
    QCOMPARE(cbo->count(), 1);
    QCOMPARE(cbo->itemText(0), QStringLiteral(" 16"));
    const int probes = rig.framesReceived();
    QCOMPARE(probes, 0);

    emit cbo->activated(0);
    QVERIFY(rig.port.isOpen());
    QTest::qWait(200);
    QCOMPARE(rig.framesReceived(), 0); // opening sends nothing

    rig.window->resetFault();
    QCOMPARE(rig.log(), QStringLiteral(">> 2A 01 00 55                 << 08 78\r\n"));
    QVERIFY(rig.window->link().heartbeat().isActive());
    QTRY_VERIFY(rig.framesReceived() >= 5);
    // The heartbeat's empty frames alternate their toggle bit and are answered without data.
    QList<QByteArray> frames;
    rig.host.inspect([&](VirtualController& vc) { frames = vc.receivedFrames(); });
    for (int i = 1; i < 5; ++i) {
        QCOMPARE(frames[i].size(), 2);
        QCOMPARE((quint8(frames[i][0]) >> 6) & 1, i % 2);
    }
    QCOMPARE(rig.log(), QStringLiteral(">> 2A 01 00 55                 << 08 78\r\n"));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_link_e2e::heartbeatCarriesALateAnswerIntoTheLog()
{
    Rig rig;
    rig.window->ports().open(16);
    // A parameter Get to the KX-R the default scenario has at address 0: its report comes in the
    // reply to a later empty frame and lands in the log as one line.
    rig.window->registry().kxType[0] = 1;
    rig.window->fillTrackSelector({{{QStringLiteral(" 0"), 0}}, 0});
    rig.window->session().dispatcher.sendToSelected(32, 2, 8, 15, 0);
    QTRY_VERIFY(rig.log().contains(QStringLiteral("<< 0D 00 20 0A 0F")));
    const QStringList lines = rig.log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const std::array<quint8, 4> get{0, 32, 8, 15};
    QCOMPARE(lines.first().left(29), FrameCodec::requestText(FrameCodec::encodeRequest(get, true, 1)));
    for (const QString& line : lines) {
        QCOMPARE(line.mid(29, 4), QStringLiteral("  <<"));
    }
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_link_e2e::vanishedPortStopsEverythingWithOneWarning()
{
    Rig rig;
    rig.host.inspect([](VirtualController& vc) { vc.scenario().faults.atFrame.insert(3, Fault::Vanish); });
    rig.window->ports().open(16);
    rig.window->resetFault();
    QTRY_COMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
    QTest::qWait(300);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
    QVERIFY(!rig.window->link().heartbeat().isActive());
    QVERIFY(!rig.port.isOpen());
    rig.boxes.clear();
    rig.window->resetFault();
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
}

QTEST_MAIN(tst_link_e2e)
#include "tst_link_e2e.moc"
