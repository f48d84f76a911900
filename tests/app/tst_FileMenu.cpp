// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "backup/widgets/BackupCommands.h"
#include "sim/VirtualController.h"

#include "FakeFileDialogs.h"
#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"
#include "RecordingProgress.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

// The menu bar: its menus, mnemonics and shortcuts, the About box and Quit, and the File
// commands reaching the line only through an open port and never two at a time.
class tst_FileMenu : public QObject {
    Q_OBJECT

private slots:
    void menus_data();
    void menus();
    void commandsNeedAnOpenPort_data();
    void commandsNeedAnOpenPort();
    void aboutTellsTheVersion();
    void quitClosesTheWindow();
    void noCommandStartsWhileOneRuns();
};

namespace {

// The window over a scripted port answered by the virtual controller's model, port 5 open.
struct Rig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    // Answers every frame the way the default scenario's controller would, through the port's
    // responder below.
    VirtualController vc{Scenario::defaultScenario()};
    FakeFileDialogs files;
    RecordingProgress progress;
    std::unique_ptr<MainWindow> window;

    Rig()
    {
        PortTable table;
        for (int n = 1; n <= 16; ++n)
            table.map(n, QStringLiteral("/dev/test%1").arg(n));
        // Of the sixteen mapped paths only /dev/test5 opens, so port 5 is the one port the window
        // can use.
        port.openable = {QStringLiteral("/dev/test5")};
        // Each written frame goes to the virtual controller; a non-empty reply is delivered 3 ms
        // later, and an empty one means no answer at all.
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) {
            if (const QByteArray reply = vc.respond(written); !reply.isEmpty())
                p.deliver(reply, std::chrono::milliseconds(3));
        };
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
        // The backup commands use the recording fakes, so a test can read which file dialogs and
        // progress windows they opened.
        window->backup().setFileDialogs(files);
        window->backup().setProgressFeedback(progress);
    }
    void openPort() { window->ports().open(5); }
    // Null when no action has that object name.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
};

} // namespace

void tst_FileMenu::menus_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("menu");
    // The text column is never fetched; QTEST in menus() compares against it by name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("back up") << "&File"
                             << "mnuBackUp"
                             << "&Back Up System..." << QKeySequence(QStringLiteral("Ctrl+B"));
    QTest::newRow("compare") << "&File"
                             << "mnuCompare"
                             << "&Compare With Backup..." << QKeySequence(QStringLiteral("Ctrl+Shift+C"));
    QTest::newRow("compare two") << "&File"
                                 << "mnuCompareTwo"
                                 << "Compare &Two Backups..." << QKeySequence();
    QTest::newRow("restore") << "&File"
                             << "mnuRestore"
                             << "&Restore From Backup..." << QKeySequence(QStringLiteral("Ctrl+Shift+R"));
    QTest::newRow("undo an earlier restore") << "&File"
                                             << "mnuUndoRestore"
                                             << "&Undo an Earlier Restore..." << QKeySequence();
    QTest::newRow("ports") << "&File"
                           << "mnuPorts"
                           << "&Ports..." << QKeySequence();
    QTest::newRow("quit") << "&File"
                          << "mnuQuit"
                          << "&Quit" << QKeySequence(QKeySequence::Quit);
    QTest::newRow("about") << "&Help"
                           << "mnuAbout"
                           << "&About KorvelConfig" << QKeySequence();
    // clang-format on
}

void tst_FileMenu::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    Rig rig;
    QStringList titles;
    for (QAction* m : rig.window->menuBar()->actions())
        titles << m->text();
    // The menu bar holds exactly these menus, in this order.
    QCOMPARE(titles, (QStringList{"&File", "&Tools", "&Help"}));
    QAction* action = rig.window->findChild<QAction*>(name);
    QVERIFY(action);
    QTEST(action->text(), "text");
    QCOMPARE(action->shortcut(), keys);
    // This rig never opens a port, yet every entry must be enabled; the file commands report the
    // missing port only when triggered, as commandsNeedAnOpenPort checks.
    QVERIFY(action->isEnabled());
    bool inMenu = false;
    // Passes when any menu with the expected title holds the action.
    for (QMenu* m : rig.window->menuBar()->findChildren<QMenu*>())
        inMenu |= m->title() == menu && m->actions().contains(action);
    QVERIFY(inMenu);
    // No two entries of a menu share a mnemonic or a shortcut.
    for (QMenu* m : rig.window->menuBar()->findChildren<QMenu*>()) {
        QStringList mnemonics;
        QList<QKeySequence> shortcuts;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            // Every entry must have an ampersand; the letter after the first one is its mnemonic,
            // lowercased so that B and b count as the same.
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0, qPrintable(a->text()));
            const QString letter = a->text().mid(amp + 1, 1).toLower();
            QVERIFY2(!mnemonics.contains(letter), qPrintable(a->text()));
            mnemonics << letter;
            if (!a->shortcut().isEmpty()) {
                // Shortcuts are checked for clashes within each menu only, not across menus.
                QVERIFY(!shortcuts.contains(a->shortcut()));
                shortcuts << a->shortcut();
            }
        }
    }
}

void tst_FileMenu::commandsNeedAnOpenPort_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("name");
    QTest::newRow("back up") << "mnuBackUp";
    QTest::newRow("compare") << "mnuCompare";
    QTest::newRow("restore") << "mnuRestore";
    QTest::newRow("undo an earlier restore") << "mnuUndoRestore";
    // clang-format on
}

void tst_FileMenu::commandsNeedAnOpenPort()
{
    QFETCH(QString, name);
    Rig rig;
    // With no port open the command must stop at one message box: no file dialog opens and no
    // frame is written.
    rig.window->findChild<QAction*>(name)->trigger();
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
    QVERIFY(rig.files.titles.isEmpty());
    QVERIFY(rig.port.writes.empty());
}

void tst_FileMenu::aboutTellsTheVersion()
{
    Rig rig;
    rig.action("mnuAbout")->trigger();
    // The About box's text is the program name and version, shown with the information icon and a
    // detail that names the licence.
    QCOMPARE(rig.boxes.texts(), QStringList{"KorvelConfig 1.31"});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Information);
    QVERIFY(rig.boxes.boxes[0].detail.contains(QStringLiteral("GNU General Public License")));
    QVERIFY(rig.port.writes.empty());
}

void tst_FileMenu::quitClosesTheWindow()
{
    Rig rig;
    rig.window->show();
    // Waits until the window is really on screen, so that its hidden state after Quit proves
    // something.
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.action("mnuQuit")->trigger();
    QVERIFY(!rig.window->isVisible());
}

void tst_FileMenu::noCommandStartsWhileOneRuns()
{
    Rig rig;
    rig.openPort();
    QTemporaryDir dir;
    rig.files.saves = {dir.filePath(QStringLiteral("a.json"))};
    QStringList enabledWhileRunning;
    bool closedWhileRunning = false;
    int framesBefore = -1;
    // Runs when the backup's progress window appears; framesBefore is set on the first call, so
    // any later calls return at once.
    rig.progress.onShow = [&](const JobProgress&) {
        if (framesBefore >= 0)
            return;
        // Collects the file commands still enabled during the run; all five must be disabled.
        for (const char* name :
             {"mnuBackUp", "mnuCompare", "mnuCompareTwo", "mnuRestore", "mnuUndoRestore"}) {
            if (rig.action(name)->isEnabled())
                enabledWhileRunning << QLatin1String(name);
        }
        // A second command, or closing the window, is refused while the first runs.
        framesBefore = int(rig.port.writes.size());
        // The calls go to the backup commands directly, past the disabled actions; close() returns
        // false when the window refuses to close.
        rig.window->backup().compareWithBackup();
        rig.window->backup().backUp();
        closedWhileRunning = !rig.window->close();
    };
    rig.action("mnuBackUp")->trigger();

    QVERIFY(enabledWhileRunning.isEmpty());
    QVERIFY(closedWhileRunning);
    // Exactly one save dialog and one progress window appear, so neither the second backup nor the
    // compare started.
    QCOMPARE(rig.files.titles, QStringList{"Back Up System"});
    QCOMPARE(rig.progress.titles, QStringList{"Back Up System"});
    // Once the backup has finished, the command is enabled again and the chosen file exists.
    QVERIFY(rig.action("mnuBackUp")->isEnabled());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.json"))));
}

// QTEST_MAIN creates a full application, which quitClosesTheWindow needs because it shows the
// window.
QTEST_MAIN(tst_FileMenu)
#include "tst_FileMenu.moc"
