// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "common/widgets/ValueColour.h"
#include "status/widgets/StatusController.h"
#include "track/widgets/TrackTab.h"

#include "WindowRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The track tab of the real window over a pty to the virtual controller of the default scenario
// after a status scan: a KX-R at 0 (master, answering one frame late), a KX60 at 1 with both
// units (1 and 17, slaves, two frames late), a WZLA-m at 2 and an unrecognised module at 6.
struct Rig : WindowRig {
    // Order matters: the extended scan fills the module list that every test reads, and clearing
    // the boxes last drops any message boxes raised while setting up, so each test's box checks
    // see only what the test itself caused.
    Rig()
    {
        window->show();
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        pickPort();
        window->status().scan(StatusView::Extended);
        window->status().closeDialogs();
        boxes.clear();
    }

    // Searches only inside the track tab, so two tabs can share an object name without clashing; T
    // defaults to QWidget when only visibility or colour is checked.
    template <class T = QWidget> T* find(const QString& name) const
    {
        return findIn<T>(window->trackTab(), name);
    }
    // Clicks the named push button with the left mouse button; it relies on the button existing,
    // since a missing one gives a null widget.
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Finds the combo entry by its item data, not its text: for example, code 17 picks " 1.1".
    // Emitting activated by hand is needed because Qt emits activated only for user actions, and
    // setCurrentIndex alone would not run the tab's selection handler. On failure, QVERIFY2 leaves
    // only this helper, but the test is already marked failed.
    void select(int code)
    {
        auto* cbo = find<QComboBox>(QStringLiteral("cboKX"));
        const int index = cbo->findData(code);
        QVERIFY2(index >= 0, "entry missing after the scan");
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    // Options to select, "perm" to tick Permanent, "field=text" to type.
    void apply(const QStringList& setup)
    {
        // section splits at the first '='. So "txtHFI=12" sets the field txtHFI to "12", and any
        // step without '=' other than "perm" is taken as a radio button's object name.
        for (const QString& step : setup) {
            if (step == QStringLiteral("perm"))
                find<QCheckBox>(QStringLiteral("chkKXperm"))->setChecked(true);
            else if (step.contains(u'='))
                find<QLineEdit>(step.section(u'=', 0, 0))->setText(step.section(u'=', 1));
            else
                find<QRadioButton>(step)->setChecked(true);
        }
    }
    // Reads the byte the virtual controller holds for this unit and code, from the permanent or
    // active set, as an int. The test checks the device side this way instead of trusting the UI.
    int value(int unit, int code, bool permanent)
    {
        return model([&](VirtualController& vc) { return int(vc.trackValue(unit, code, permanent)); });
    }
    // Writes straight into the scenario, bypassing the UI and the serial link, so a later Get has
    // a known value to fetch. The unit indexes track, the code indexes the chosen set, and v is
    // cut to quint8.
    void store(int unit, int code, bool permanent, int v)
    {
        host.inspect([&](VirtualController& vc) {
            Scenario::TrackUnit& u = vc.scenario().track[std::size_t(unit)];
            (permanent ? u.permanent : u.active)[std::size_t(code)] = quint8(v);
        });
    }
};

} // namespace

class tst_track_e2e : public QObject {
    Q_OBJECT
private slots:
    // Group entries carry negative codes and modules carry their address. The KX60's two units
    // appear as 1.0 and 1.1 with codes 1 and 17, and the unrecognised module 6 is still listed.
    void scanListsTheModules()
    {
        Rig rig;
        auto* cbo = rig.find<QComboBox>(QStringLiteral("cboKX"));
        QStringList entries;
        for (int i = 0; i < cbo->count(); ++i)
            entries << cbo->itemText(i) + u'=' + cbo->itemData(i).toString();
        QCOMPARE(entries,
                 (QStringList{"All_KXxx=-1", "All_KX60=-4", "All_KX-R=-2", "All_WZLA=-3", " 0=0", " 1.0=1",
                              " 1.1=17", " 2=2", " 6=6"}));
        // The first module is selected and the tab shows its panels.
        QCOMPARE(rig.find<QLabel>(QStringLiteral("lblKXtype"))->text(), QStringLiteral("KX-R"));
        // The read button for HFI being visible shows that the KX-R panels were laid out for the
        // first entry.
        QVERIFY(rig.find(QStringLiteral("cmdHFI(1)"))->isVisible());
        // No message box appeared after the constructor cleared them.
        QVERIFY(rig.boxes.boxes.empty());
    }

    // Each row gives the combo code to select, the setup steps, the Set button, the units expected
    // to change, the value code, which set it lands in, and the value expected afterwards.
    void setStoresTheValue_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("selection");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<int>("value");

        QTest::newRow("HFI") << 0 << QStringList{"txtHFI=12"} << "cmdHFI(0)" << QList<int>{0} << 1 << false
                             << 12;
        QTest::newRow("alarm on-delay, permanent, second unit")
            << 17 << QStringList{"optAL(1)", "perm", "txtAL=99"} << "cmdAL(0)" << QList<int>{17} << 3 << true
            << 99;
        QTest::newRow("switch on-delay bank 1") << 0 << QStringList{"optSW(1)", "optBank(1)", "txtSW=6"}
                                                << "cmdSW(0)" << QList<int>{0} << 7 << false << 6;
        // The field gets 9, but the row expects 7 to be stored.
        QTest::newRow("DC shift, clamped")
            << 1 << QStringList{"txtDCShift=9"} << "cmdDCShift(0)" << QList<int>{1} << 8 << false << 7;
        QTest::newRow("PWM 32") << 0 << QStringList{"optPWMM(32)"} << "cmdPWMM(0)" << QList<int>{0} << 9
                                << false << 32;
        QTest::newRow("OCD slow") << 17 << QStringList{"optOCD(2)"} << "cmdOCD(0)" << QList<int>{17} << 10
                                  << false << 2;
        QTest::newRow("MS slave") << 0 << QStringList{"optMS(2)"} << "cmdMS(0)" << QList<int>{0} << 11
                                  << false << 2;
        QTest::newRow("power double, permanent")
            << 0 << QStringList{"optPC(1)", "perm"} << "cmdPC(0)" << QList<int>{0} << 12 << true << 1;
        QTest::newRow("loop B") << 2 << QStringList{"OptLC(1)", "txtLC=65"} << "cmdLC(0)" << QList<int>{2}
                                << 14 << false << 65;
        QTest::newRow("address") << 2 << QStringList{"txtAD=9"} << "cmdAD(0)" << QList<int>{2} << 15 << false
                                 << 9;
        // Code -1 (All_KXxx) reaches units 0, 1 and 17, but not the WZLA-m at 2.
        QTest::newRow("HFI to All_KXxx")
            << -1 << QStringList{"txtHFI=3"} << "cmdHFI(0)" << QList<int>{0, 1, 17} << 1 << false << 3;
        // clang-format on
    }

    void setStoresTheValue()
    {
        QFETCH(int, selection);
        QFETCH(QStringList, setup);
        QFETCH(QString, button);
        QFETCH(QList<int>, units);
        QFETCH(int, code);
        QFETCH(bool, permanent);
        QFETCH(int, value);

        Rig rig;
        rig.select(selection);
        rig.apply(setup);
        // Checking that the value differs first makes the comparison after the click prove a
        // write, not a value that was already there.
        for (int unit : units)
            QVERIFY(rig.value(unit, code, permanent) != value);
        rig.click(button);
        for (int unit : units)
            QCOMPARE(rig.value(unit, code, permanent), value);
        // A Set that succeeds raises no message box.
        QCOMPARE(rig.boxes.texts(), QStringList{});
    }

    // Buttons ending in (1) are the Get commands; control names the widget that should show the
    // fetched value.
    void getShowsTheValueInGreen_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("selection");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("control"); // a field shows the number; an option becomes selected

        QTest::newRow("HFI") << 0 << QStringList{} << 1 << false << 13 << "cmdHFI(1)"
                             << "txtHFI";
        QTest::newRow("alarm on-delay, permanent, second unit")
            << 17 << QStringList{"optAL(1)", "perm"} << 3 << true << 77 << "cmdAL(1)"
            << "txtAL";
        QTest::newRow("switch off-delay bank 1")
            << 0 << QStringList{"optBank(1)"} << 5 << false << 4 << "cmdSW(1)"
            << "txtSW";
        QTest::newRow("DC shift") << 17 << QStringList{} << 8 << false << 7 << "cmdDCShift(1)"
                                  << "txtDCShift";
        QTest::newRow("PWM") << 1 << QStringList{} << 9 << false << 4 << "cmdPWMM(1)"
                             << "optPWMM(4)";
        QTest::newRow("OCD, permanent") << 0 << QStringList{"perm"} << 10 << true << 2 << "cmdOCD(1)"
                                        << "optOCD(2)";
        QTest::newRow("MS of a KX60") << 1 << QStringList{} << 11 << false << 1 << "cmdMS(1)"
                                      << "optMS(1)";
        QTest::newRow("power") << 0 << QStringList{} << 12 << false << 1 << "cmdPC(1)"
                               << "optPC(1)";
        // clang-format on
    }

    // store uses selection as the unit index, which works because every row selects a module
    // address (0, 1 or 17), never a group code.
    void getShowsTheValueInGreen()
    {
        QFETCH(int, selection);
        QFETCH(QStringList, setup);
        QFETCH(int, code);
        QFETCH(bool, permanent);
        QFETCH(int, value);
        QFETCH(QString, button);
        QFETCH(QString, control);

        Rig rig;
        rig.select(selection);
        rig.apply(setup);
        rig.store(selection, code, permanent, value);
        rig.click(button);
        // A late module's answer comes with a heartbeat after the command.
        QWidget* w = rig.find(control);
        // QTRY_VERIFY keeps polling because units 1 and 17 answer one or two frames late, so the
        // mark can arrive after the click returns.
        QTRY_VERIFY(ValueColour::isMarked(*w));
        // A control that is not a line edit is taken to be a radio button, matching the opt… names
        // in the data.
        if (auto* field = qobject_cast<QLineEdit*>(w))
            QCOMPARE(field->text(), QString::number(value));
        else
            QVERIFY(static_cast<QRadioButton*>(w)->isChecked());
        QCOMPARE(rig.boxes.texts(), QStringList{});
    }

    // Typing 0 before the Get means the field can only read 55 again if the Get fetched the value
    // the Set stored in unit 17.
    void setThenGetRoundTrip()
    {
        Rig rig;
        rig.select(17);
        rig.apply({"txtAL=55"});
        rig.click(QStringLiteral("cmdAL(0)"));
        rig.apply({"txtAL=0"});
        rig.click(QStringLiteral("cmdAL(1)"));
        QTRY_COMPARE(rig.find<QLineEdit>(QStringLiteral("txtAL"))->text(), QStringLiteral("55"));
        QVERIFY(ValueColour::isMarked(*rig.find(QStringLiteral("txtAL"))));
    }

    // Mode 1 is reported as master and 2 as slave. Mode 0 is reported as an error, yet the summary
    // is still OK because exactly one master remains. A missing master or several masters give the
    // Critical icon.
    void masterSlaveCheck_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QList<int>>("modes"); // active MS mode of units 0, 1, 17
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("icon");

        QTest::newRow("scenario as shipped") << QList<int>{1, 2, 2}
                                             << "KX-R 0 is master\r\nKX60  1.0 is slave\r\nKX60  1.1 is "
                                                "slave\r\n\r\nYour master/slave settings are OK"
                                             << int(BoxIcon::None);
        QTest::newRow("no master")
            << QList<int>{2, 2, 2}
            << "KX-R 0 is slave\r\nKX60  1.0 is slave\r\nKX60  1.1 is slave\r\n\r\nYour system has no master!"
            << int(BoxIcon::Critical);
        QTest::newRow("two masters") << QList<int>{1, 1, 2}
                                     << "KX-R 0 is master\r\nKX60  1.0 is master\r\nKX60  1.1 is "
                                        "slave\r\n\r\nYour system has multiple masters!"
                                     << int(BoxIcon::Critical);
        QTest::newRow("auto reported as an error")
            << QList<int>{2, 1, 0}
            << "KX-R 0 is slave\r\nKX60  1.0 is master\r\nKX60  1.1 returns error: 0\r\n\r\nYour "
               "master/slave settings are OK"
            << int(BoxIcon::None);
        // clang-format on
    }

    // Every permanent mode is set to 1, so if the check read the permanent set, every row would
    // report multiple masters.
    void masterSlaveCheck()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QString, summary);
        QFETCH(int, icon);

        Rig rig;
        // This order matches the order of the modes column.
        const int units[] = {0, 1, 17};
        for (int i = 0; i < 3; ++i) {
            rig.store(units[i], 11, false, modes[i]);
            rig.store(units[i], 11, true, 1); // the permanent modes must not count
        }
        rig.select(-1);
        // With a group selected, the MS read button becomes a check across modules.
        QCOMPARE(rig.find<QPushButton>(QStringLiteral("cmdMS(1)"))->text(), QStringLiteral("Check MS mode"));
        rig.click(QStringLiteral("cmdMS(1)"));
        QCOMPARE(rig.boxes.texts(), QStringList{summary});
        QCOMPARE(int(rig.boxes.boxes[0].icon), icon);
    }

    // When unit 17 stays silent, the check ends with a single box naming that module, with no
    // icon, instead of a summary.
    void masterSlaveCheckWithASilentModule()
    {
        Rig rig;
        rig.host.inspect([](VirtualController& vc) { vc.scenario().track[17].silent = true; });
        rig.select(-1);
        rig.click(QStringLiteral("cmdMS(1)"));
        QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("No answer from module 17")});
        QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::None);
    }

    void eraseResetsThePermanentSet()
    {
        Rig rig;
        rig.select(-1);
        rig.apply({"perm", "txtHFI=14"});
        rig.click(QStringLiteral("cmdHFI(0)"));
        for (int unit : {0, 1, 17})
            QCOMPARE(rig.value(unit, 1, true), 14);

        // The queued Cancel answers the confirmation that Erase asks for, and the last box then
        // reports the cancel. The permanent value must stay 14.
        rig.boxes.answers.push_back(BoxAnswer::Cancel);
        rig.click(QStringLiteral("cmdErase"));
        QCOMPARE(rig.boxes.texts().last(), QStringLiteral("Operation Cancelled"));
        QCOMPARE(rig.value(0, 1, true), 14);

        // Seeding the WZLA-m's permanent HFI with 5 shows whether Erase reaches beyond the group.
        rig.store(2, 1, true, 5);
        rig.click(QStringLiteral("cmdErase")); // answered with OK
        // After the erase, codes 1 to 15 of each group unit's permanent set must equal that unit's
        // factory settings, which are read back from the scenario for comparison.
        for (int unit : {0, 1, 17}) {
            Scenario::TrackSettings factory{};
            rig.host.inspect(
                [&](VirtualController& vc) { factory = vc.scenario().track[std::size_t(unit)].factory; });
            for (int code = 1; code <= 15; ++code)
                QCOMPARE(rig.value(unit, code, true), int(factory[std::size_t(code)]));
        }
        // Unit 0's permanent MS mode ends at 0, so the master setting it was given before the
        // erase no longer holds.
        QCOMPARE(rig.value(0, 11, true), 0); // the shipped permanent master setting is gone too
        QCOMPARE(rig.value(2, 1, true), 5);  // the WZLA-m is not in the group
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file, not in
// a header.
QTEST_MAIN(tst_track_e2e)
#include "tst_track_e2e.moc"
