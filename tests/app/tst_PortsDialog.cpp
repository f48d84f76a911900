// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/PortsDialog.h"
#include "link/FrameCodec.h"
#include "sim/VirtualController.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// File > Ports...: the numbers 1..16 with what each points at, a choice tried on the port before
// it is kept, a number reset to its default, the file written on Save and read by the window's
// port list, and a broken file shown, never overwritten.
class tst_PortsDialog : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh config folder through XDG_CONFIG_HOME. Replacing m_config in init
    // removes the previous test's folder.
    void init();
    void cleanup();
    void openingReleasesTheLineAndListsEveryNumber();
    void testedChoiceIsSavedAndListed();
    void choiceThatDoesNotAnswerIsKeptOnlyWhenTheUserSaysSo_data();
    void choiceThatDoesNotAnswerIsKeptOnlyWhenTheUserSaysSo();
    void malformedTargetIsRefusedWithoutOpeningAnything();
    void resetToDefault();
    void cancelKeepsTheFile();
    void brokenFileIsShownAndNotOverwritten();

private:
    // The ports file every test writes, reads and expects the dialog to save.
    QString file() const { return m_config->filePath(QStringLiteral("korvelconfig/ports.conf")); }
    void writeFile(const QByteArray& content) const;
    QString readFile() const;

    // The temporary config folder for the current test.
    std::unique_ptr<QTemporaryDir> m_config;
    // The value of XDG_CONFIG_HOME before init, restored by cleanup.
    QByteArray m_before;
};

namespace {

// The port number the tests assign.
constexpr int kPicked = 7;
// A network target in host:port form. The fake port can open it as well.
const QString kNetwork = QStringLiteral("tcp://layout-pi:4001");

// The window over a scripted port: port 5 for this run is the controller, and so is the network
// address, as far as the fake port goes; everything else is missing.
struct Rig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    VirtualController vc{Scenario::defaultScenario()};
    std::unique_ptr<MainWindow> window;

    Rig()
    {
        PortTable table;
        // The assignments are loaded first, and 5 is mapped to the test device afterwards, which
        // the dialog shows as "this run".
        table.loadAssignments(PortAssignments::defaultPath(), nullptr);
        table.map(5, QStringLiteral("/dev/test5"));
        port.openable = {QStringLiteral("/dev/test5"), kNetwork};
        // Each write goes to the virtual controller. An empty reply delivers nothing, so the
        // request then goes unanswered.
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) {
            if (const QByteArray reply = vc.respond(written); !reply.isEmpty())
                p.deliver(reply, std::chrono::milliseconds(3));
        };
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
    }

    PortsDialog* open()
    {
        // Opens the dialog from the File menu action. The return value is nullptr if no dialog
        // named dlgPorts exists.
        window->findChild<QAction*>(QStringLiteral("mnuPorts"))->trigger();
        return window->findChild<PortsDialog*>(QStringLiteral("dlgPorts"));
    }
    template <class T = QWidget> static T* control(QWidget* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        // A missing control stops the whole run at once, with its name in the message.
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    static QString row(QWidget* dialog, int number)
    {
        // Table rows start at 0 for number 1. Column 1 holds the target text.
        return control<QTableWidget>(dialog, "tblPorts")->item(number - 1, 1)->text();
    }
    // Selects the number's row, then types the target into the combo box.
    static void choose(QWidget* dialog, int number, const QString& target)
    {
        control<QTableWidget>(dialog, "tblPorts")->selectRow(number - 1);
        control<QComboBox>(dialog, "cboTarget")->setCurrentText(target);
    }
    static void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    }
    // The entries of the window's port list, with the target each stands for.
    QStringList listed() const
    {
        auto* combo = window->findChild<QComboBox*>(QStringLiteral("cboPort"));
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i) + u'=' + combo->itemData(i, Qt::ToolTipRole).toString();
        return out;
    }
};

} // namespace

void tst_PortsDialog::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void tst_PortsDialog::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_before);
}

void tst_PortsDialog::writeFile(const QByteArray& content) const
{
    // Creates the korvelconfig folder first, because a fresh temporary folder has none.
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QFile f(file());
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file()));
}

QString tst_PortsDialog::readFile() const
{
    QFile f(file());
    // An absent file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void tst_PortsDialog::openingReleasesTheLineAndListsEveryNumber()
{
    writeFile("9 = rfc2217://shed:2217\n");
    Rig rig;
    // The port is opened directly and one exchange is run, so the heartbeat is running before the
    // dialog opens.
    rig.window->ports().open(5);
    QVERIFY(rig.window->link().exchange({}).has_value());
    QVERIFY(rig.window->link().heartbeat().isActive());

    QWidget* dialog = rig.open();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Opening the dialog closes the port and stops the heartbeat.
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.window->link().heartbeat().isActive());
    auto* table = Rig::control<QTableWidget>(dialog, "tblPorts");
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(table->item(15, 0)->text(), QStringLiteral("16"));
    // Row text shows a default target, a target from the file, and the run's own mapping beside
    // its default.
    QCOMPARE(Rig::row(dialog, 1), PortTable::defaultPath(1) + QStringLiteral(" (default)"));
    QCOMPARE(Rig::row(dialog, 9), QStringLiteral("rfc2217://shed:2217"));
    QCOMPARE(Rig::row(dialog, 5),
             PortTable::defaultPath(5) + QStringLiteral(" (default); this run: /dev/test5"));
    // The first row is picked, its default device offered.
    QCOMPARE(Rig::control<QComboBox>(dialog, "cboTarget")->currentText(), PortTable::defaultPath(1));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_PortsDialog::testedChoiceIsSavedAndListed()
{
    Rig rig;
    QWidget* dialog = rig.open();
    Rig::choose(dialog, kPicked, kNetwork);
    Rig::click(dialog, "cmdTest");
    QCOMPARE(Rig::control<QLabel>(dialog, "lblResult")->text(),
             QStringLiteral("Port 7: tcp://layout-pi:4001 opens, and the controller answers."));
    // One empty frame, and the port closed again.
    QCOMPARE(rig.port.openAttempts, QStringList{kNetwork});
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
    const quint8 none[1] = {};
    QCOMPARE(rig.port.writes[0], FrameCodec::encodeRequest(std::span<const quint8>(none, 0), true, 0));
    QVERIFY(!rig.port.isOpen());
    QVERIFY(readFile().isEmpty());

    Rig::click(dialog, "cmdAssign");
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(Rig::row(dialog, kPicked), kNetwork);
    // Assign tries the target again before keeping it.
    QCOMPARE(rig.port.writes.size(), std::size_t(2)); // tried once more before it is kept
    QVERIFY(readFile().isEmpty());

    Rig::click(dialog, "cmdSave");
    // The file is written only on Save, and the window's list then includes port 7.
    QVERIFY(readFile().endsWith(QStringLiteral("\n7 = tcp://layout-pi:4001\n")));
    QVERIFY(!rig.window->findChild<PortsDialog*>(QStringLiteral("dlgPorts"))
            || !rig.window->findChild<PortsDialog*>(QStringLiteral("dlgPorts"))->isVisible());
    QCOMPARE(rig.listed(), (QStringList{QStringLiteral(" 5=/dev/test5"), QStringLiteral(" 7=") + kNetwork}));
    rig.window->ports().open(kPicked);
    // Port 7 now opens the network target.
    QVERIFY(rig.port.isOpen());
    QCOMPARE(rig.port.portName(), kNetwork);
}

void tst_PortsDialog::choiceThatDoesNotAnswerIsKeptOnlyWhenTheUserSaysSo_data()
{
    QTest::addColumn<BoxAnswer>("answer");
    QTest::newRow("OK: kept") << BoxAnswer::Ok;
    QTest::newRow("Cancel: not kept") << BoxAnswer::Cancel;
}

void tst_PortsDialog::choiceThatDoesNotAnswerIsKeptOnlyWhenTheUserSaysSo()
{
    QFETCH(BoxAnswer, answer);
    const QString unplugged = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    Rig rig;
    // The queued answer is given to the Assign anyway? box, which appears because the unplugged
    // path cannot be opened.
    rig.boxes.answers = {answer};
    QWidget* dialog = rig.open();
    Rig::choose(dialog, kPicked, unplugged);
    Rig::click(dialog, "cmdAssign");
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Assign %1 to port 7 anyway?").arg(unplugged)});
    QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::OkCancel);
    QVERIFY2(rig.boxes.boxes[0].detail.contains(unplugged + QStringLiteral(" does not exist")),
             qPrintable(rig.boxes.boxes[0].detail));
    // Only OK keeps the path. Cancel leaves the number at its default.
    QCOMPARE(Rig::row(dialog, kPicked),
             answer == BoxAnswer::Ok ? unplugged
                                     : PortTable::defaultPath(kPicked) + QStringLiteral(" (default)"));
    Rig::click(dialog, "cmdSave");
    QCOMPARE(readFile().contains(QStringLiteral("7 = ") + unplugged), answer == BoxAnswer::Ok);
}

void tst_PortsDialog::malformedTargetIsRefusedWithoutOpeningAnything()
{
    Rig rig;
    QWidget* dialog = rig.open();
    Rig::choose(dialog, kPicked, QStringLiteral("tcp://layout-pi"));
    // Test and Assign both refuse a target without a port number, with the same message, before
    // any open is tried.
    for (const char* button : {"cmdTest", "cmdAssign"}) {
        Rig::click(dialog, button);
        QCOMPARE(Rig::control<QLabel>(dialog, "lblResult")->text(),
                 QStringLiteral(
                     "Port 7: \"tcp://layout-pi\" needs a port number from 1 to 65535 after the host."));
    }
    QVERIFY(rig.port.openAttempts.isEmpty());
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(Rig::row(dialog, kPicked), PortTable::defaultPath(kPicked) + QStringLiteral(" (default)"));
}

void tst_PortsDialog::resetToDefault()
{
    // The file keeps a comment line, the network target on 7 and another entry on 9.
    writeFile("# kept\n7 = tcp://layout-pi:4001\n9 = /dev/ttyS1\n");
    Rig rig;
    QCOMPARE(rig.listed(), (QStringList{QStringLiteral(" 5=/dev/test5"), QStringLiteral(" 7=") + kNetwork}));
    QWidget* dialog = rig.open();
    Rig::control<QTableWidget>(dialog, "tblPorts")->selectRow(kPicked - 1);
    QCOMPARE(Rig::control<QComboBox>(dialog, "cboTarget")->currentText(), kNetwork);
    Rig::click(dialog, "cmdReset");
    QCOMPARE(Rig::row(dialog, kPicked), PortTable::defaultPath(kPicked) + QStringLiteral(" (default)"));
    QCOMPARE(Rig::control<QComboBox>(dialog, "cboTarget")->currentText(), PortTable::defaultPath(kPicked));
    Rig::click(dialog, "cmdSave");
    QCOMPARE(readFile(), QStringLiteral("# kept\n9 = /dev/ttyS1\n"));
    QCOMPARE(rig.listed(), QStringList{QStringLiteral(" 5=/dev/test5")});
    QVERIFY(rig.port.openAttempts.isEmpty());
}

void tst_PortsDialog::cancelKeepsTheFile()
{
    writeFile("9 = /dev/ttyS1\n");
    Rig rig;
    QWidget* dialog = rig.open();
    Rig::choose(dialog, kPicked, kNetwork);
    Rig::click(dialog, "cmdAssign");
    // Cancel discards the assignment made in the dialog, and the file and list stay as they were.
    Rig::click(dialog, "cmdCancel");
    QCOMPARE(readFile(), QStringLiteral("9 = /dev/ttyS1\n"));
    QCOMPARE(rig.listed(), QStringList{QStringLiteral(" 5=/dev/test5")});
}

void tst_PortsDialog::brokenFileIsShownAndNotOverwritten()
{
    writeFile("7 = tcp://layout-pi:4001\nseven = /dev/ttyS1\n");
    Rig rig;
    QWidget* dialog = rig.open();
    const QString problem = Rig::control<QLabel>(dialog, "lblFileProblem")->text();
    // The problem label names the file, the line number and the line's text.
    QVERIFY2(problem.contains(file() + QStringLiteral(", line 2: \"seven = /dev/ttyS1\" is not N = TARGET")),
             qPrintable(problem));
    QVERIFY(!Rig::control<QPushButton>(dialog, "cmdSave")->isEnabled());
    QCOMPARE(Rig::row(dialog, kPicked), PortTable::defaultPath(kPicked) + QStringLiteral(" (default)"));
    QCOMPARE(rig.listed(), QStringList{QStringLiteral(" 5=/dev/test5")});
    QCOMPARE(readFile(), QStringLiteral("7 = tcp://layout-pi:4001\nseven = /dev/ttyS1\n"));
}

QTEST_MAIN(tst_PortsDialog)
#include "tst_PortsDialog.moc"
