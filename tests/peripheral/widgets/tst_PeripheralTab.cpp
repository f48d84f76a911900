// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/widgets/PeripheralTab.h"

#include "SessionRig.h"
#include "common/widgets/FixedFont.h"
#include "common/widgets/UpDown.h"
#include "peripheral/core/GxAddress.h"
#include "tests/peripheral/GxUnitResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using Values = GxUnitResponder::Values;
using Frames = std::vector<Values>;

namespace {

// The tab on a scripted line to a controller with one GX20 unit at address 3.
struct Rig : SessionRig {
    // The tab under test, built on the rig's session; the unit below answers what it writes.
    PeripheralTab tab{session};
    GxUnitResponder unit;
    // Whether the busy cursor was up at each write.
    std::vector<bool> busyAtWrite;

    Rig() : SessionRig(QStringLiteral("gx"))
    {
        // Ties the Peripheral family to the tab's GX selector through GxAddress's route before any
        // command runs.
        dispatcher.setRoute(Family::Peripheral, &tab.gxSelector(), GxAddress::route());
        // Each write first records whether the override cursor is a wait cursor at that moment,
        // then passes to the unit. This is how the tests see the busy cursor from inside a command
        // that blocks.
        port.responder = [this](FakeSerialPort& p, const QByteArray& w) {
            const QCursor* c = QApplication::overrideCursor();
            busyAtWrite.push_back(c && c->shape() == Qt::WaitCursor);
            unit(p, w, clock);
        };
        for (int d = 0; d < 64; ++d) {
            // Device 0 prints "Default" in the active set and 1 * 100 / 6 = 16 ms in the permanent
            // set; device 63 prints 1050 ms against 64 * 100 / 6 = 1066 ms.
            unit.active.timing[d] = quint8(d);
            unit.permanent.timing[d] = quint8(d + 1);
        }
        tab.resize(479, 445);
        // Shown so that visibility checks and mouse clicks act on a live widget tree.
        tab.show();
    }

    template <class T> T* find(const QString& name) const
    {
        T* w = tab.findChild<T*>(name);
        // A missing control stops the whole run and names the control, instead of crashing later
        // on a null pointer.
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    // "All" and the units at 3 and 5, as a status scan would leave them.
    void fill(int selected)
    {
        // "All" carries -1 and each unit carries its address; selected is the index that is
        // current afterwards.
        tab.setGxItems(
            {{{QStringLiteral("All"), -1}, {QStringLiteral(" 3"), 3}, {QStringLiteral(" 5"), 5}}, selected});
        // Applies the new selection to which controls are visible.
        tab.updatePeripheralSelection();
    }
    // What the user does: pick an entry in the list.
    void pick(int index)
    {
        QComboBox* cbo = find<QComboBox>(QStringLiteral("cboGX"));
        // setCurrentIndex alone never emits activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to stand for a user pick.
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    // Visible relative to the tab: true only when neither the control nor any parent up to the tab
    // is hidden.
    bool shown(const QString& name) const { return find<QWidget>(name)->isVisibleTo(&tab); }
    // Lines come back separated by '\n', so the report tests split on that character.
    QString report() const { return find<QPlainTextEdit>(QStringLiteral("textGXReport"))->toPlainText(); }
};

} // namespace

class tst_PeripheralTab : public QObject {
    Q_OBJECT
private slots:
    void initialState()
    {
        Rig rig;
        const QList<std::pair<QString, QString>> captions{{"lblGX", "Module"},
                                                          {"chkGXperm", "Permanent"},
                                                          {"cmdGetGXConfig", "Get Configuration"},
                                                          {"cmdHideGXConfig", "Hide Result"},
                                                          {"lblGXtime", "Time (1/60s)"},
                                                          {"lblGXdevice", "Device"},
                                                          {"optGXpower(0)", "Normal"},
                                                          {"optGXpower(1)", "Low"},
                                                          {"optGXpower(2)", "High"},
                                                          {"optGXpower(3)", "Unlimited"},
                                                          {"cmdTIME", "Set Default Time"},
                                                          {"cmdDeviceTime", "Set Device Time"},
                                                          {"cmdDevicePower", "Set Device Pwr"},
                                                          {"cmdGXerase", "Erase All"}};
        // Every captioned control must show its caption and carry the same accessible name;
        // QLabel, QCheckBox, QPushButton and QRadioButton all expose their caption as the "text"
        // property.
        for (const auto& [name, caption] : captions) {
            QWidget* w = rig.find<QWidget>(name);
            const QString text = w->property("text").toString();
            QCOMPARE(text, caption);
            QCOMPARE(w->accessibleName(), caption);
        }
        // Controls without a caption must still carry some accessible name for assistive tools.
        for (const char* name :
             {"cboGX", "txtGXtime", "updownGXtime", "txtGXdevice", "updownGXdevice", "textGXReport"})
            QVERIFY2(!rig.find<QWidget>(name)->accessibleName().isEmpty(), name);

        // The module list stays empty until a scan fills it.
        QCOMPARE(rig.find<QComboBox>("cboGX")->count(), 0);
        QVERIFY(!rig.find<QCheckBox>("chkGXperm")->isChecked());
        // Get, Hide and the report area stay hidden until there is a unit to report on.
        for (const char* name : {"cmdGetGXConfig", "cmdHideGXConfig", "textGXReport"})
            QVERIFY2(!rig.shown(name), name);
        QVERIFY(rig.report().isEmpty());
        // The settings controls are visible from the start, whatever is selected.
        for (const char* name :
             {"cmdTIME", "cmdDeviceTime", "cmdDevicePower", "cmdGXerase", "txtGXtime", "txtGXdevice"})
            QVERIFY2(rig.shown(name), name);

        // Time starts at 12 and device at 0; the up-downs bound time to 0..127 and device to
        // 0..63.
        QCOMPARE(rig.field("txtGXtime")->text(), QStringLiteral("12"));
        QCOMPARE(rig.field("txtGXdevice")->text(), QStringLiteral("0"));
        QCOMPARE(rig.find<UpDown>("updownGXtime")->minimum(), 0);
        QCOMPARE(rig.find<UpDown>("updownGXtime")->maximum(), 127);
        QCOMPARE(rig.find<UpDown>("updownGXdevice")->minimum(), 0);
        QCOMPARE(rig.find<UpDown>("updownGXdevice")->maximum(), 63);
        QVERIFY(rig.find<QRadioButton>("optGXpower(0)")->isChecked());
        // The report pads its columns with spaces, so the font must keep them aligned.
        QVERIFY(FixedFont::columnsAlign(rig.find<QPlainTextEdit>("textGXReport")->font()));
    }

    void selection_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("getShown");
        QTest::newRow("before any scan") << false << -1 << false;
        // "All" cannot be reported on, so Get stays hidden; a single unit shows it.
        QTest::newRow("All") << true << 0 << false;
        QTest::newRow("unit 3") << true << 1 << true;
        QTest::newRow("unit 5") << true << 2 << true;
        // clang-format on
    }
    void selection()
    {
        QFETCH(bool, filled);
        QFETCH(int, selected);
        QFETCH(bool, getShown);
        Rig rig;
        if (filled)
            rig.fill(selected);
        else
            rig.tab.updatePeripheralSelection();
        QCOMPARE(rig.shown("cmdGetGXConfig"), getShown);
        // Selection alone never shows Hide or the report.
        QVERIFY(!rig.shown("cmdHideGXConfig"));
        QVERIFY(!rig.shown("textGXReport"));
    }

    void pickingAnEntryPutsTheReportAway_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("getShown");
        QTest::newRow("All") << 0 << false;
        QTest::newRow("another unit") << 2 << true;
        // clang-format on
    }
    void pickingAnEntryPutsTheReportAway()
    {
        QFETCH(int, picked);
        QFETCH(bool, getShown);
        Rig rig;
        rig.fill(1);
        rig.click("cmdGetGXConfig");
        QVERIFY(rig.shown("textGXReport"));
        const QString text = rig.report();
        // Picking any entry, even another unit, hides the report and Hide, while Get follows the
        // same rule as in selection.
        rig.pick(picked);
        QCOMPARE(rig.shown("cmdGetGXConfig"), getShown);
        QVERIFY(!rig.shown("cmdHideGXConfig"));
        QVERIFY(!rig.shown("textGXReport"));
        QCOMPARE(rig.report(), text); // put away, not emptied
    }

    void report_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<bool>("permanent");
        QTest::newRow("active") << false;
        QTest::newRow("permanent") << true;
        // clang-format on
    }
    void report()
    {
        QFETCH(bool, permanent);
        Rig rig;
        // Index 1 is the unit at address 3.
        rig.fill(1);
        rig.find<QCheckBox>("chkGXperm")->setChecked(permanent);
        // The whole report runs inside the click, so its result is there as soon as the click
        // returns.
        rig.click("cmdGetGXConfig");

        QVERIFY(rig.shown("textGXReport"));
        QVERIFY(rig.shown("cmdHideGXConfig"));
        // Get stays visible after a report, so it can be run again.
        QVERIFY(rig.shown("cmdGetGXConfig"));
        const QStringList lines = rig.report().split(u'\n');
        // Title, default timing, column header, 64 devices, and the empty entry after the last
        // line feed.
        QCOMPARE(lines.size(), 3 + 64 + 1);
        QCOMPARE(lines[0],
                 permanent ? QStringLiteral("GX20#3 Permanent settings:")
                           : QStringLiteral("GX20#3 Active settings:"));
        QCOMPARE(lines[1], QStringLiteral("Default Timing =   200ms"));
        QCOMPARE(lines[2], QStringLiteral("Device  Timing  Power"));
        // Device 0: the active timing 0 prints "Default", and the permanent timing 1 prints 100 /
        // 6 = 16 ms.
        QCOMPARE(lines[3],
                 permanent ? QStringLiteral("     0    16ms  Normal")
                           : QStringLiteral("     0 Default  Normal"));
        QCOMPARE(lines[3 + 63],
                 permanent ? QStringLiteral("    63  1066ms  Normal")
                           : QStringLiteral("    63  1050ms  Normal"));
        QCOMPARE(lines.last(), QString());

        // A long command: the busy cursor is up for every frame and gone afterwards.
        QVERIFY(!rig.busyAtWrite.empty());
        QVERIFY(std::all_of(rig.busyAtWrite.begin(), rig.busyAtWrite.end(), [](bool b) { return b; }));
        // The override cursor stack is empty again, so every time the cursor was set it was also
        // restored.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // A complete report raises no message box.
        QVERIFY(rig.boxes.boxes.empty());
    }

    void hideThenGetAgain()
    {
        Rig rig;
        rig.fill(1);
        rig.click("cmdGetGXConfig");
        const QString first = rig.report();
        QVERIFY(!first.isEmpty());

        // Hide empties the text as well as hiding it, unlike picking an entry.
        rig.click("cmdHideGXConfig");
        QVERIFY(!rig.shown("textGXReport"));
        QVERIFY(!rig.shown("cmdHideGXConfig"));
        QVERIFY(rig.shown("cmdGetGXConfig"));
        QVERIFY(rig.report().isEmpty());

        rig.click("cmdGetGXConfig");
        QCOMPARE(rig.report(), first); // a fresh report, not one appended to the last
        // A second Get straight after the first also replaces the text instead of adding to it.
        rig.click("cmdGetGXConfig");
        QCOMPARE(rig.report(), first);
    }

    void reportWithoutPort()
    {
        Rig rig;
        rig.fill(1);
        rig.port.close();
        rig.click("cmdGetGXConfig");
        // With the port closed the tab warns and writes nothing.
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
        QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
        QVERIFY(rig.port.writes.empty());
        // The report area and Hide are already shown when the port check fails, and the area stays
        // empty.
        QVERIFY(rig.shown("textGXReport"));
        QVERIFY(rig.shown("cmdHideGXConfig"));
        QVERIFY(rig.report().isEmpty());
    }

    void settings_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("power");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<QString>("timeAfter");
        QTest::addColumn<QString>("deviceAfter");
        QTest::addColumn<Values>("sent");
        // Out-of-range time is clamped to 127, both in the field and in the command sent.
        QTest::newRow("time above range") << "cmdTIME"
                                          << "200"
                                          << "0" << 0 << false << "127"
                                          << "0" << Values{0, 67, 32, 127};
        // A negative time is clamped to 0 in the same way.
        QTest::newRow("time below range") << "cmdTIME"
                                          << "-5"
                                          << "0" << 0 << false << "0"
                                          << "0" << Values{0, 67, 32, 0};
        // Text that is not a number is sent as 0 but left in the field as typed.
        QTest::newRow("time without number") << "cmdTIME"
                                             << "abc"
                                             << "0" << 0 << false << "abc"
                                             << "0" << Values{0, 67, 32, 0};
        // Halves round to even, so 12.5 gives 12 and 13.5 gives 14; an in-range field keeps its
        // text as typed.
        QTest::newRow("time half down to even") << "cmdTIME"
                                                << "12.5"
                                                << "0" << 0 << false << "12.5"
                                                << "0" << Values{0, 67, 32, 12};
        QTest::newRow("time half up to even") << "cmdTIME"
                                              << "13.5"
                                              << "0" << 0 << false << "13.5"
                                              << "0" << Values{0, 67, 32, 14};
        // The permanent set shows as 96 in the third byte instead of 32.
        QTest::newRow("default time permanent") << "cmdTIME"
                                                << "12"
                                                << "0" << 0 << true << "12"
                                                << "0" << Values{0, 67, 96, 12};
        // Device time sends five bytes: the device number, then the time.
        QTest::newRow("device time permanent") << "cmdDeviceTime"
                                               << "12"
                                               << "5" << 0 << true << "12"
                                               << "5" << Values{0, 67, 96, 5, 12};
        QTest::newRow("device time active") << "cmdDeviceTime"
                                            << "12"
                                            << "5" << 0 << false << "12"
                                            << "5" << Values{0, 67, 32, 5, 12};
        // Both fields are clamped: time 300 to 127 and device 64 to 63.
        QTest::newRow("device above range") << "cmdDeviceTime"
                                            << "300"
                                            << "64" << 0 << false << "127"
                                            << "63" << Values{0, 67, 32, 63, 127};
        // Setting power reads only the device field, so an out-of-range time is neither used nor
        // corrected.
        QTest::newRow("power unlimited, time untouched") << "cmdDevicePower"
                                                         << "200"
                                                         << "9" << 3 << false << "200"
                                                         << "9" << Values{0, 67, 40, 9, 3};
        // " 7" is in range, so it stays in the field with its leading space.
        QTest::newRow("power low permanent") << "cmdDevicePower"
                                             << "12"
                                             << " 7" << 1 << true << "12"
                                             << " 7" << Values{0, 67, 104, 7, 1};
        // Device -1 is clamped to 0.
        QTest::newRow("power device below range") << "cmdDevicePower"
                                                  << "12"
                                                  << "-1" << 2 << false << "12"
                                                  << "0" << Values{0, 67, 40, 0, 2};
        // Erase sends only the byte 64 after the address, whatever the permanent box says.
        QTest::newRow("erase ignores permanent") << "cmdGXerase"
                                                 << "12"
                                                 << "0" << 0 << true << "12"
                                                 << "0" << Values{0, 67, 64};
        // clang-format on
    }
    void settings()
    {
        QFETCH(QString, button);
        QFETCH(QString, time);
        QFETCH(QString, device);
        QFETCH(int, power);
        QFETCH(bool, permanent);
        QFETCH(QString, timeAfter);
        QFETCH(QString, deviceAfter);
        QFETCH(Values, sent);
        Rig rig;
        rig.fill(1);
        rig.field("txtGXtime")->setText(time);
        rig.field("txtGXdevice")->setText(device);
        rig.find<QRadioButton>(QStringLiteral("optGXpower(%1)").arg(power))->setChecked(true);
        rig.find<QCheckBox>("chkGXperm")->setChecked(permanent);
        rig.click(button);

        QCOMPARE(rig.field("txtGXtime")->text(), timeAfter);
        QCOMPARE(rig.field("txtGXdevice")->text(), deviceAfter);
        // A single-unit command sends the opening empty frame, the command, and a closing empty
        // frame, with 67 in the second byte for the unit at 3.
        QCOMPARE(rig.unit.frames, (Frames{{}, sent, {}}));
        // The erase confirmation is the only box.
        QCOMPARE(rig.boxes.boxes.size(), std::size_t(button == "cmdGXerase" ? 1 : 0));
        // A single-unit command raises no busy cursor at any write, unlike a report or a command
        // to "All".
        QVERIFY(std::none_of(rig.busyAtWrite.begin(), rig.busyAtWrite.end(), [](bool b) { return b; }));
    }

    void allReachesEveryAddress()
    {
        Rig rig;
        // Index 0 is "All".
        rig.fill(0);
        rig.click("cmdTIME");
        Frames expected{{}};
        // "All" sends the command to addresses 0 to 7 in turn with 64 + address in the second
        // byte, so the unit at 3 gets 67, the same byte a single-unit command uses.
        for (quint8 a = 0; a < 8; ++a)
            expected.push_back({0, quint8(64 + a), 32, 12});
        expected.push_back({});
        QCOMPARE(rig.unit.frames, expected);
        // Eight addresses make a long command, so the busy cursor is up at every write.
        QVERIFY(std::all_of(rig.busyAtWrite.begin(), rig.busyAtWrite.end(), [](bool b) { return b; }));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void allStopsAtTheFirstUnanswered()
    {
        Rig rig;
        rig.fill(0);
        rig.unit.silentAfterFrames = 4; // the opening frame and units 0..2 are answered
        rig.click("cmdDeviceTime");
        // The request to address 3, with the default device 0 and time 12, goes unanswered and is
        // the last frame; addresses 4 to 7 are never tried.
        QCOMPARE(rig.unit.frames.size(), std::size_t(5));
        QCOMPARE(rig.unit.frames.back(), (Values{0, 67, 32, 0, 12}));
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Geen antwoord van Korvel")});
    }

    void eraseCancelled()
    {
        Rig rig;
        rig.fill(1);
        // Scripts the answer to the confirmation box as Cancel.
        rig.boxes.answers.push_back(BoxAnswer::Cancel);
        rig.click("cmdGXerase");
        // Two boxes: the warning with OK and Cancel, then a plain notice with only OK.
        QCOMPARE(rig.boxes.boxes.size(), std::size_t(2));
        QCOMPARE(
            rig.boxes.boxes[0].text,
            QStringLiteral("Warning! This will permanently erase all settings of all selected GX20-units"));
        QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::OkCancel);
        QCOMPARE(rig.boxes.boxes[1].text, QStringLiteral("Operation Cancelled"));
        QCOMPARE(rig.boxes.boxes[1].icon, BoxIcon::None);
        QCOMPARE(rig.boxes.boxes[1].buttons, BoxButtons::Ok);
        // Cancelling writes nothing, not even the opening frame.
        QVERIFY(rig.port.writes.empty());
    }

    void settingsWithoutPortStillCorrectTheFields()
    {
        Rig rig;
        rig.fill(1);
        rig.port.close();
        rig.field("txtGXtime")->setText("500");
        // The fields are corrected before the port is checked, so 500 becomes 127 even though
        // nothing is sent.
        rig.click("cmdDeviceTime");
        QCOMPARE(rig.field("txtGXtime")->text(), QStringLiteral("127"));
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Selecteer communicatie poort")});
        QVERIFY(rig.port.writes.empty());
    }
};

// QTEST_MAIN creates a QApplication, which the tab's widgets and the override cursor need.
QTEST_MAIN(tst_PeripheralTab)
#include "tst_PeripheralTab.moc"
