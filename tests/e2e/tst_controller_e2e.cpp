// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/widgets/ControllerTab.h"
#include "status/widgets/StatusController.h"

#include "WindowRig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The controller tab of the real window, over a pty to the virtual controller.
struct Rig : WindowRig {
    // Each test builds its own rig, so it starts from a fresh window and controller; the scenario
    // sets the controller type and system version the scan will report.
    explicit Rig(const Scenario& scenario = Scenario::defaultScenario()) : WindowRig(scenario)
    {
        window->show(); // opens on the controller tab
        pickPort();
    }

    // Looks an object up by name only under the controller tab, so widgets of other tabs with the
    // same name are never found.
    template <class T> T* find(const QString& name) const { return findIn<T>(window->controllerTab(), name); }
    QCheckBox* box(const char* array, int k) const
    {
        // Boxes of one array are named by index in brackets, for example chkZBEconfig(3).
        return find<QCheckBox>(QStringLiteral("%1(%2)").arg(array).arg(k));
    }
    void tick(const char* array, const QString& indices)
    {
        // Each of the eight boxes is set or cleared, so one call fixes the whole row: "46" ticks
        // boxes 4 and 6 and unticks the other six.
        for (int k = 0; k < 8; ++k)
            box(array, k)->setChecked(indices.contains(QString::number(k)));
    }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Boxes the user can reach, as a string of indices.
    QString offered(const char* array) const
    {
        QString out;
        // isVisible holds only while the box and all its parents are shown, which the show() in
        // the constructor allows; boxes hidden by the panel are left out, so "03456" means boxes
        // 1, 2 and 7 are hidden.
        for (int k = 0; k < 8; ++k)
            if (box(array, k)->isVisible())
                out += QString::number(k);
        return out;
    }
};

} // namespace

// Drives the controller tab end to end: a scan shapes the panels after the controller type and
// system version, and the buttons send bits and decoder commands that the virtual controller
// records.
class tst_controller_e2e : public QObject {
    Q_OBJECT
private slots:
    void scanAdaptsThePanels_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("systemVersion");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("configBoxes");
        QTest::addColumn<QString>("optionBoxes");
        // An empty string means no box of that array is offered; ZB-K offers neither.
        QTest::newRow("ZB-K") << 1 << 1020 << "ZB-K"
                              << ""
                              << "";
        QTest::newRow("ZB-E 1010") << 2 << 1010 << "ZB-E"
                                   << "03456"
                                   << "16";
        QTest::newRow("ZB-E 1011") << 2 << 1011 << "ZB-E"
                                   << "03456"
                                   << "1456";
        QTest::newRow("ZB-N 1011") << 3 << 1011 << "ZB-N"
                                   << "03456"
                                   << "1456";
        QTest::newRow("WZLA 1020") << 10 << 1020 << "WZLA"
                                   << "34"
                                   << "";
        QTest::newRow("WZLA 1021") << 10 << 1021 << "WZLA"
                                   << "34"
                                   << "45";
        // Type 7 appears in no other row; it gets the caption "Unknown" and the same boxes as ZB-E
        // and ZB-N at 1011.
        QTest::newRow("unknown type") << 7 << 1011 << "Unknown"
                                      << "03456"
                                      << "1456";
        // clang-format on
    }
    void scanAdaptsThePanels()
    {
        QFETCH(int, type);
        QFETCH(int, systemVersion);
        QFETCH(QString, caption);
        QFETCH(QString, configBoxes);
        QFETCH(QString, optionBoxes);
        Scenario scenario = Scenario::defaultScenario();
        scenario.controller.type = type;
        scenario.controller.systemVersion = systemVersion;
        Rig rig(scenario);
        // The extended scan reads type and version and reshapes the panels before the checks
        // below.
        rig.window->status().scan(StatusView::Extended);
        QVERIFY(rig.find<QLabel>(QStringLiteral("lblZBtype"))->isVisible());
        QCOMPARE(rig.find<QLabel>(QStringLiteral("lblZBtype"))->text(), caption);
        QCOMPARE(rig.offered("chkZBEconfig"), configBoxes);
        QCOMPARE(rig.offered("chkZBEoptions"), optionBoxes);
        // The config frame hides only for type 1, and the options frame only when no option box is
        // offered, as for ZB-K and WZLA 1020.
        QCOMPARE(rig.find<QGroupBox>(QStringLiteral("frmConfig"))->isVisible(), type != 1);
        QCOMPARE(rig.find<QGroupBox>(QStringLiteral("frmOPT"))->isVisible(), !optionBoxes.isEmpty());
        // No message box may come up during the scan.
        QVERIFY(rig.boxes.boxes.empty());
    }

    void controllerRecordsTheBits()
    {
        Rig rig;
        rig.window->status().scan(StatusView::Extended);
        rig.tick("chkZBEconfig", QStringLiteral("46")); // HV20 RT, DCC FA
        rig.find<QCheckBox>(QStringLiteral("chkZBperm"))->setChecked(true);
        // With chkZBperm ticked this write is expected in configuration(true); the second,
        // unticked one is expected in configuration(false).
        rig.click(QStringLiteral("cmdConfig"));
        rig.tick("chkZBEconfig", QStringLiteral("03")); // S1 38k4, HV20 NA
        rig.find<QCheckBox>(QStringLiteral("chkZBperm"))->setChecked(false);
        rig.click(QStringLiteral("cmdConfig"));
        rig.tick("chkZBEoptions", QStringLiteral("16")); // Ret.Report, Debug.M
        rig.click(QStringLiteral("cmdOptions"));

        // Box k stands for bit k: boxes 4 and 6 give 0x10 + 0x40 = 0x50.
        QCOMPARE(rig.model([](VirtualController& vc) { return vc.configuration(true); }), quint8(0x50));
        // Boxes 0 and 3 give 0x01 + 0x08 = 0x09.
        QCOMPARE(rig.model([](VirtualController& vc) { return vc.configuration(false); }), quint8(0x09));
        // Option boxes 1 and 6 give 2 + 64 = 66.
        QCOMPARE(rig.model([](VirtualController& vc) { return vc.options(); }), quint8(66));
        QVERIFY(rig.boxes.boxes.empty());
    }

    void testPanelSwitchesDecoderFunctions()
    {
        Rig rig;
        rig.window->showDiagnostics();
        // The test frame is checked visible before any button is pressed.
        QVERIFY(rig.find<QGroupBox>(QStringLiteral("Frame_Test"))->isVisible());
        const auto press = [&](int button, const QString& block, const QString& decoder,
                               const QString& ticks) {
            rig.find<QLineEdit>(QStringLiteral("Text_Block"))->setText(block);
            rig.find<QLineEdit>(QStringLiteral("Text_Decoder"))->setText(decoder);
            rig.tick("Check_Pattern", ticks);
            // Button Command1(n) sends one decoder command of group n, as the loop below checks.
            rig.click(QStringLiteral("Command1(%1)").arg(button));
        };
        press(0, "2", "3", "04");
        press(1, "0", "200", "2");
        press(2, "0", "128", "");
        press(3, "1", "3", "07");
        press(4, "1", "3", "07");
        // Block 128 is outside 0 to 127, so this press is refused with one message box, and the
        // count stays at five.
        press(0, "128", "3", ""); // refused: nothing reaches the controller

        const auto received = rig.model([](VirtualController& vc) { return vc.decoderCommands(); });
        QCOMPARE(received.size(), 5);
        const QList<QByteArray> values{QByteArray("\x28\x02\x11\x03"), QByteArray("\x28\x00\x34\x48\x01", 5),
                                       QByteArray("\x28\x00\x20\x00\x01", 5),
                                       QByteArray("\x2c\x01\x05\x01\x03"),
                                       QByteArray("\x2c\x01\x07\x01\x03")};
        const QList<int> decoders{3, 200, 128, 3, 3};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(received[i].group, i);
            QCOMPARE(received[i].values, values[i]);
            QCOMPARE(received[i].decoder, decoders[i]);
        }
        QCOMPARE(received[0].block, 2);
        // Pattern bits follow the tick indices: "04" gives 1 + 16 = 17, and "07" gives 1 + 128 =
        // 129 for the fourth press.
        QCOMPARE(received[0].pattern, 17);
        QCOMPARE(received[3].pattern, 129);
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Block must lie between 0 and 127")});
    }
};

// QTEST_MAIN supplies main() and creates the QApplication the window needs.
QTEST_MAIN(tst_controller_e2e)
#include "tst_controller_e2e.moc"
