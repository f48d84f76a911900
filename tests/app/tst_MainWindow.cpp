// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "common/widgets/FixedFont.h"
#include "link/FrameCodec.h"
#include "log/widgets/MessageLogDialog.h"
#include "watch/widgets/SystemWatchDialog.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Every number from 1 to 16 gets a device path /dev/testN. Which entries the window lists
// therefore depends only on which of these paths the fake port can open.
PortTable testTable()
{
    PortTable t;
    for (int n = 1; n <= 16; ++n)
        t.map(n, QStringLiteral("/dev/test%1").arg(n));
    return t;
}

// The main window over a scripted port whose devices 2 and 5 exist.
struct Rig {
    // The port is built from the clock, so the clock must be declared first, because members are
    // initialised in declaration order.
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    // The window is declared last, so it is destroyed first, before the boxes, port and clock it
    // was handed.
    std::unique_ptr<MainWindow> window;

    Rig()
    {
        // This list must be filled before the window is made, because the window builds its port
        // list as soon as it is constructed (see portListAtStart).
        port.openable = {QStringLiteral("/dev/test2"), QStringLiteral("/dev/test5")};
        window = std::make_unique<MainWindow>(port, clock, boxes, testTable());
    }
    // Searches all of the window's descendants by object name and returns nullptr when none
    // matches, so callers that dereference the result rely on the name existing.
    template <typename T> T* find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Emits activated(1) as if the user picked the second entry, " 5". The QVERIFY failing here
    // returns only from this helper, so the calling test goes on running.
    void openPort5()
    {
        QComboBox* cbo = find<QComboBox>("cboPort");
        emit cbo->activated(1);
        QVERIFY(port.isOpen());
    }
};

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void windowAtStart();
    void topRow_data();
    void topRow();
    void portListAtStart();
    void pickingAPortOpensItAndTheFirstExchangeStartsTheHeartbeat();
    void doubleClickRevealsLogAndTestFrame();
    void logLifecycle();
    void clearLogStartsAfresh();
    void failedExchangeLeavesItsRequestLine();
    void resetFault();
    void closingTheWindowClosesTheLog();
    void toolsMenuOpensTheSystemWatch();
};

void tst_MainWindow::windowAtStart()
{
    Rig rig;
    QCOMPARE(rig.window->windowTitle(), QStringLiteral("KorvelConfig 1.31"));
    // The menu bar sits above the client area, which keeps the form's size.
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QWidget* client = rig.window->centralWidget();
    // The menu bar's height is read only after the window is exposed, so the checks below hold for
    // whatever height the platform gives it.
    const int menuHeight = rig.window->menuBar()->height();
    QVERIFY(menuHeight > 0);
    // The client area starts right under the menu bar. For example, a 24-pixel bar puts it at (0,
    // 24), and the window is then 513 by 570.
    QCOMPARE(client->geometry(), QRect(QPoint(0, menuHeight), QSize(513, 546)));
    QCOMPARE(rig.window->size(), QSize(513, 546 + menuHeight));
    auto* tabs = rig.find<QTabWidget>("SSTab1");
    QVERIFY(tabs);
    QCOMPARE(tabs->parentWidget(), client);
    QCOMPARE(tabs->geometry(), QRect(16, 48, 483, 484));
    QCOMPARE(tabs->count(), 3);
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabBar()->tabRect(i).height(), 35);
    QCOMPARE(tabs->tabText(0), QStringLiteral("KXxx / WZLA-m"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("GX20"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("ZB-E / WZLA"));
    // The third tab, "ZB-E / WZLA", is the one shown at start.
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(rig.find<QCheckBox>("Check_Stop")->isChecked());
    QVERIFY(rig.find<QGroupBox>("Frame_Test")->isHidden());
    // At start there is no heartbeat, no log, no filled model lists and no write to the port:
    // nothing talks to a controller until a port is picked.
    QVERIFY(!rig.window->link().heartbeat().isActive());
    QVERIFY(!rig.window->messageLog());
    QCOMPARE(rig.find<QComboBox>("cboKX")->count(), 0);
    QCOMPARE(rig.find<QComboBox>("cboGX")->count(), 0);
    QVERIFY(rig.port.writes.empty());
}

void tst_MainWindow::topRow_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Each geometry is relative to the client area, not the whole window.
    QTest::newRow("lblCom") << "lblCom"
                            << "CommPort" << QRect(16, 16, 49, 17);
    QTest::newRow("cboPort") << "cboPort"
                             << "" << QRect(72, 13, 49, 21);
    QTest::newRow("cmdRefresh") << "cmdRefresh"
                                << "Refresh" << QRect(136, 12, 89, 25);
    QTest::newRow("Check_Stop") << "Check_Stop"
                                << "Stop" << QRect(248, 16, 57, 17);
    QTest::newRow("cmdReset") << "cmdReset"
                              << "Reset Fault" << QRect(320, 12, 81, 25);
    QTest::newRow("cmdStatus") << "cmdStatus"
                               << "Status" << QRect(408, 12, 89, 25);
    // clang-format on
}

void tst_MainWindow::topRow()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    Rig rig;
    auto* w = rig.window->findChild<QWidget*>(name);
    QVERIFY(w);
    // Every control keeps its place in the client area below the menu bar.
    QCOMPARE(w->parentWidget(), rig.window->centralWidget());
    QCOMPARE(w->geometry(), geometry);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    // Mapped into window coordinates, each control sits lower by the menu bar's height. For
    // example, cmdReset at (320, 12) maps to (320, 12 + menuHeight).
    QCOMPARE(w->mapTo(rig.window.get(), QPoint(0, 0)),
             geometry.topLeft() + QPoint(0, rig.window->menuBar()->height()));
    // Only buttons and labels have their caption checked, so the empty caption of cboPort is never
    // compared.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), caption);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        QCOMPARE(l->text(), caption);
        // The label's own font must fit the whole caption inside the label's width, so a larger
        // font would fail here.
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(caption) <= l->width(), "the caption fits");
    }
    QVERIFY2(!w->accessibleName().isEmpty(), "every control has an accessible name");
    if (name == QLatin1String("cmdStatus"))
        QCOMPARE(w->toolTip(), QStringLiteral("Shift+Click for Classic View"));
}

void tst_MainWindow::portListAtStart()
{
    Rig rig;
    auto* cbo = rig.find<QComboBox>("cboPort");
    // Only the two openable devices are listed. Each entry text is the number with a leading
    // space, and the device path sits in the tooltip role.
    QCOMPARE(cbo->count(), 2);
    QCOMPARE(cbo->itemText(0), QStringLiteral(" 2"));
    QCOMPARE(cbo->itemText(1), QStringLiteral(" 5"));
    QCOMPARE(cbo->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("/dev/test5"));
    // No entry is selected and the port stays closed until the user chooses one.
    QCOMPARE(cbo->currentIndex(), -1);
    QVERIFY(!rig.port.isOpen());
}

void tst_MainWindow::pickingAPortOpensItAndTheFirstExchangeStartsTheHeartbeat()
{
    Rig rig;
    rig.openPort5();
    QCOMPARE(rig.port.portName(), QStringLiteral("/dev/test5"));
    QVERIFY2(!rig.window->link().heartbeat().isActive(), "opening alone sends nothing");
    QVERIFY(rig.port.writes.empty());

    // The responder runs for every write and answers each one with an encoded frame after 1 ms of
    // fake time, so the exchanges that follow all succeed.
    rig.port.responder = [](FakeSerialPort& p, const QByteArray&) {
        p.deliver(FrameCodec::encode(0x08, {}), 1ms);
    };
    rig.find<QPushButton>("cmdReset")->click();
    // The successful reset exchange is what starts the heartbeat. At least three writes means the
    // reset request plus heartbeat frames sent after it.
    QVERIFY(rig.window->link().heartbeat().isActive());
    QTRY_VERIFY(rig.port.writes.size() >= 3);
    QCOMPARE(rig.port.writes[1].size(), 2); // heartbeat frames are empty
}

void tst_MainWindow::doubleClickRevealsLogAndTestFrame()
{
    Rig rig;
    rig.window->show();
    auto* label = rig.find<QLabel>("lblCom");
    // Double-clicking the CommPort label is the gesture that reveals the message log and the
    // hidden Frame_Test group.
    QTest::mouseDClick(label, Qt::LeftButton);
    MessageLogDialog* log = rig.window->messageLog();
    QVERIFY(log);
    QVERIFY(log->isVisible());
    QCOMPARE(log->windowTitle(), QStringLiteral("Message Log"));
    QCOMPARE(log->size(), QSize(1100, 507)); // wider than it was, for the meaning column
    // The log is a top-level, modeless window, so it can stay open beside the main window.
    QVERIFY(!log->parentWidget());
    QVERIFY(!log->isModal());
    QVERIFY(rig.find<QGroupBox>("Frame_Test")->isVisible());

    auto* clear = log->findChild<QPushButton*>(QStringLiteral("cmdClear"));
    QCOMPARE(clear->text(), QStringLiteral("Clear Log"));
    QCOMPARE(clear->geometry(), QRect(8, 472, 81, 25));
    QCOMPARE(log->textView()->geometry(), QRect(8, 8, 1085, 457));
    QVERIFY(FixedFont::columnsAlign(log->textView()->font()));

    log->append(QStringLiteral("kept\r\n"));
    // A second showDiagnostics reuses the same dialog and keeps its text, rather than building a
    // fresh one.
    rig.window->showDiagnostics();
    QCOMPARE(rig.window->messageLog(), log);
    QCOMPARE(log->text(), QStringLiteral("kept\r\n"));
    QVERIFY(rig.find<QGroupBox>("Frame_Test")->isVisible());
}

void tst_MainWindow::logLifecycle()
{
    Rig rig;
    // appendLog creates the log on first use, but does not show it.
    rig.window->appendLog(QStringLiteral(">> first"));
    QPointer<MessageLogDialog> log = rig.window->messageLog();
    QVERIFY(log);
    QVERIFY2(!log->isVisible(), "an append creates the log hidden");
    rig.window->appendLog(QStringLiteral("  << reply\r\n"));
    // Appended pieces are joined as given, with nothing added between them. A request and its
    // later reply therefore form one line, ended only by the reply's CRLF.
    QCOMPARE(log->text(), QStringLiteral(">> first  << reply\r\n"));

    rig.window->showDiagnostics();
    log->close();
    // Closing deletes the dialog, possibly later from the event loop, hence QTRY. After that,
    // messageLog() gives null, and the next append builds a new, empty log.
    QTRY_VERIFY(log.isNull());
    QVERIFY(!rig.window->messageLog());
    rig.window->appendLog(QStringLiteral("again"));
    QVERIFY(rig.window->messageLog());
    QCOMPARE(rig.window->messageLog()->text(), QStringLiteral("again"));
}

void tst_MainWindow::clearLogStartsAfresh()
{
    Rig rig;
    rig.openPort5();
    // Two reply frames are queued, one for each resetFault call below.
    rig.port.replies = {FrameCodec::encode(0x0A, {1, 0}), FrameCodec::encode(0x0A, {1, 0})};
    rig.window->resetFault();
    MessageLogDialog* log = rig.window->messageLog();
    QCOMPARE(log->text(), QStringLiteral(">> 2A 01 00 55                 << 0A 01 00 75\r\n"));
    log->findChild<QPushButton*>(QStringLiteral("cmdClear"))->click();
    QCOMPARE(log->text(), QString());
    rig.window->resetFault();
    // After Clear Log the second request's bytes differ from the first. This shows that clearing
    // the text leaves the link's own state as it was, and only the view starts afresh.
    QCOMPARE(log->text(), QStringLiteral(">> 6A 01 00 15                 << 0A 01 00 75\r\n"));
}

void tst_MainWindow::failedExchangeLeavesItsRequestLine()
{
    Rig rig;
    rig.openPort5();
    rig.window->resetFault();
    // With no reply queued and no responder, the exchange fails. The request line keeps its
    // padding up to where the reply would go, and then ends with CRLF.
    QCOMPARE(rig.window->messageLog()->text(), QStringLiteral(">> 2A 01 00 55               \r\n"));
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
}

void tst_MainWindow::resetFault()
{
    Rig rig;
    rig.window->resetFault();
    // Without a chosen port, resetFault only warns and writes nothing.
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY(rig.port.writes.empty());

    // The recorded boxes are cleared so that the check at the end counts only boxes from the
    // exchange with an open port.
    rig.boxes.clear();
    rig.openPort5();
    rig.port.replies = {FrameCodec::encode(0x08, {})};
    rig.window->resetFault();
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
    // Exactly one frame is written with these bytes, and with the reply answered no box appears.
    QCOMPARE(rig.port.writes[0], QByteArray::fromHex("2A8180D5"));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_MainWindow::closingTheWindowClosesTheLog()
{
    Rig rig;
    rig.window->show();
    rig.window->showDiagnostics();
    QPointer<MessageLogDialog> log = rig.window->messageLog();
    QVERIFY(log && log->isVisible());
    // The log has no parent, yet closing the main window still deletes it.
    rig.window->close();
    QTRY_VERIFY(log.isNull());
}

void tst_MainWindow::toolsMenuOpensTheSystemWatch()
{
    Rig rig;
    rig.window->show();
    auto* action = rig.find<QAction>("mnuSystemWatch");
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("System &Watch..."));
    QCOMPARE(rig.find<QMenu>("mnuTools")->title(), QStringLiteral("&Tools"));
    QVERIFY(!rig.window->systemWatch());
    action->trigger();
    // The first trigger creates the System Watch dialog.
    QPointer<SystemWatchDialog> watch = rig.window->systemWatch();
    QVERIFY(watch && watch->isVisible());
    QCOMPARE(watch->objectName(), QStringLiteral("dlgSystemWatch"));
    watch->close();
    action->trigger();
    // Closing the dialog keeps the object, so the second trigger shows the same one again.
    QCOMPARE(rig.window->systemWatch(), watch.data());
    // No port open: the watch tells it as an event, never with a box.
    watch->onStartClicked();
    QCOMPARE(watch->watch().events().size(), 1);
    QCOMPARE(watch->watch().events().at(0).now, QStringLiteral("port closed"));
    QVERIFY(rig.boxes.boxes.empty());
    rig.window->close();
    // Checked without waiting, so the watch dialog is gone as soon as close() returns.
    QVERIFY2(!watch, "the watch window goes with the main window");
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
