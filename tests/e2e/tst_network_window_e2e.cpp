// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "link/TargetPort.h"
#include "log/widgets/MessageLogDialog.h"
#include "sim/SimulatorHost.h"
#include "status/widgets/StatusController.h"
#include "tests/support/Ser2Net.h"

#include "RecordingMessageBoxes.h"

#include <QComboBox>
#include <QTest>
#include <memory>

// The window through a real ser2net on loopback to the virtual controller, raw and RFC 2217: the
// port list, the heartbeat, a status scan and the log as over a cable, and a server that goes
// away while the heartbeat runs, which ends as an unplugged adapter does.
class tst_network_window_e2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void scanAndHeartbeat_data();
    void scanAndHeartbeat();
    void serverGoneIsAnUnpluggedAdapter_data();
    void serverGoneIsAnUnpluggedAdapter();
};

using Mode = Ser2Net::Mode;
// Registers Ser2Net::Mode so that QTest::addColumn<Mode> and QFETCH can carry the mode through the
// data rows.
Q_DECLARE_METATYPE(Ser2Net::Mode)

namespace {

// This is the one port number mapped to the ser2net target. Every lower number from
// PortTable::kFirst gets a device path that does not exist, so the port list shows only this port.
constexpr int kPort = 16;

// Port 16 points at ser2net in front of the virtual controller's pty; 1..15 at nothing.
struct Rig {
    SimulatorHost host{Scenario::defaultScenario()};
    std::unique_ptr<Ser2Net> server;
    TargetPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    // window is declared after port, clock and boxes, which its constructor takes. They are
    // therefore built before it and destroyed after it.
    std::unique_ptr<MainWindow> window;

    explicit Rig(Mode mode)
    {
        QString error;
        // qFatal aborts the whole test run, not just the current row.
        if (!host.start(&error))
            qFatal("cannot start the virtual controller: %s", qPrintable(error));
        server = std::make_unique<Ser2Net>(host.devicePath());
        PortTable table;
        for (int n = PortTable::kFirst; n < kPort; ++n)
            table.map(n, QStringLiteral("/dev/korvel-test-missing%1").arg(n));
        // The same target string later shows up as the tooltip of the port's list entry.
        table.map(kPort, server->target(mode));
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
    }
    int frames()
    {
        int n = 0;
        // n is captured by reference and filled inside the callback that inspect runs on the
        // controller.
        host.inspect([&](VirtualController& vc) { n = int(vc.framesReceived()); });
        return n;
    }
    // Gives an empty string while the window has no message log.
    QString log() const { return window->messageLog() ? window->messageLog()->text() : QString(); }
};

// Both data functions share these rows, so each test runs once over raw TCP and once over RFC
// 2217.
void addModes()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("raw tcp") << Mode::Raw;
    QTest::newRow("telnet rfc2217") << Mode::Telnet;
}

} // namespace

void tst_network_window_e2e::initTestCase()
{
    // A QSKIP in initTestCase skips every test of the class.
    if (Ser2Net::program().isEmpty())
        QSKIP("ser2net is not installed (Debian package ser2net): the network ports cannot be tried");
}

void tst_network_window_e2e::scanAndHeartbeat_data()
{
    addModes();
}

void tst_network_window_e2e::scanAndHeartbeat()
{
    QFETCH(Mode, mode);
    Rig rig(mode);
    auto* cbo = rig.window->findChild<QComboBox*>(QStringLiteral("cboPort"));
    // Listed without a connection: the controller saw nothing yet.
    QCOMPARE(cbo->count(), 1);
    QCOMPARE(cbo->itemText(0), QStringLiteral(" 16"));
    QCOMPARE(cbo->itemData(0, Qt::ToolTipRole).toString(), rig.server->target(mode));
    // Emitting activated chooses the port as a click would. It opens the port, but no frame is
    // sent yet.
    emit cbo->activated(0);
    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.frames(), 0);

    rig.window->resetFault();
    // resetFault makes the first exchange, and the log then holds exactly that one line: the sent
    // frame after ">>" and the reply after "<<".
    QCOMPARE(rig.log(), QStringLiteral(">> 2A 01 00 55                 << 08 78\r\n"));
    // QTRY_VERIFY keeps the event loop running, so heartbeat frames flow through ser2net until six
    // have arrived.
    QTRY_VERIFY(rig.frames() >= 6);
    // The checks that follow need the scan to have finished by the time scan returns.
    rig.window->status().scan(StatusView::Extended);
    QCOMPARE(rig.window->registry().kxType[0], 1); // KX-R
    QCOMPARE(rig.window->registry().kxType[1], 3); // KX60
    // Index 17 is the KX60's second unit, typed like the first.
    QCOMPARE(rig.window->registry().kxType[17], 3);
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_network_window_e2e::serverGoneIsAnUnpluggedAdapter_data()
{
    addModes();
}

void tst_network_window_e2e::serverGoneIsAnUnpluggedAdapter()
{
    QFETCH(Mode, mode);
    Rig rig(mode);
    // Opens the port through the port list directly instead of through the combo box.
    rig.window->ports().open(kPort);
    rig.window->resetFault();
    // Waiting for a running heartbeat and at least three frames makes the server die in the middle
    // of the heartbeat.
    QTRY_VERIFY(rig.window->link().heartbeat().isActive() && rig.frames() >= 3);
    rig.server->killNow();
    // Waits until exactly one box has appeared.
    QTRY_COMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
    QTest::qWait(300);
    // After 300 ms there is still one box: the heartbeat stopped at the first failure instead of
    // reporting again.
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
    QVERIFY(!rig.window->link().heartbeat().isActive());
    QVERIFY(!rig.port.isOpen());
    rig.boxes.clear();
    // With the port closed, resetFault asks for a port instead of sending anything.
    rig.window->resetFault();
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
}

QTEST_MAIN(tst_network_window_e2e)
#include "tst_network_window_e2e.moc"
