// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrackTabRig.h"

#include <QCheckBox>

// What the track tab's buttons send: parameter bytes, values, tidied fields, erase, the MS check.
class tst_TrackTabCommands : public QObject {
    Q_OBJECT
private slots:
    void handlerBytes_data();
    void handlerBytes();
    void fieldsAreTidiedBeforeSending_data();
    void fieldsAreTidiedBeforeSending();
    void eraseConfirmed();
    void eraseCancelled();
    void masterSlaveCheckFromTheTab();
    void masterSlaveCheckWithPortClosed();
    void noStatusScanYet();
};

using Requests = std::vector<Bytes>;
// Lets the list of expected requests be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Requests)

void tst_TrackTabCommands::handlerBytes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("setup"); // options to select; "perm" ticks Permanent; "name=text" types
    QTest::addColumn<QString>("button");
    QTest::addColumn<Requests>("expected");

    // Wraps newRow so each row fits on one line.
    const auto row = [](const char* name, int sel, QStringList setup, const char* button, Requests r) {
        QTest::newRow(name) << sel << setup << QString::fromLatin1(button) << r;
    };
    // A set sends the unit's address byte, the parameter code 1 and the value. The address is 37
    // for module 5, as 32 for module 0 and 39 for module 7 show. The get row below sends the same
    // bytes without the value.
    row("HFI set", 5, {"txtHFI=9"}, "cmdHFI(0)", {{0, 37, 8, 1, 9}});
    row("HFI get", 5, {"txtHFI=9"}, "cmdHFI(1)", {{0, 37, 8, 1}});
    // Ticking Permanent adds 64 to the parameter code, so HFI's code 1 becomes 65.
    row("HFI set permanent", 5, {"perm", "txtHFI=4"}, "cmdHFI(0)", {{0, 37, 8, 65, 4}});
    row("alarm off-delay", 0, {"txtAL=100"}, "cmdAL(0)", {{0, 32, 8, 2, 100}});
    // Unit 19, the KX60's second unit, is addressed as 35 and carries 24 where first units carry
    // 8. The on-delay code 3 plus 64 for Permanent gives 67.
    row("alarm on-delay, permanent, second unit", 19, {"optAL(1)", "perm", "txtAL=7"}, "cmdAL(0)",
        {{0, 35, 24, 67, 7}});
    row("alarm on-delay get, permanent, second unit", 19, {"optAL(1)", "perm"}, "cmdAL(1)",
        {{0, 35, 24, 67}});
    row("switch off bank 0", 5, {"txtSW=3"}, "cmdSW(0)", {{0, 37, 8, 4, 3}});
    // Bank and direction each step the code: off bank 0 is 4, off bank 1 is 5, on bank 0 is 6 and
    // on bank 1 is 7.
    row("switch off bank 1", 5, {"optBank(1)", "txtSW=3"}, "cmdSW(0)", {{0, 37, 8, 5, 3}});
    row("switch on bank 0", 5, {"optSW(1)", "txtSW=3"}, "cmdSW(0)", {{0, 37, 8, 6, 3}});
    row("switch on bank 1 get", 5, {"optSW(1)", "optBank(1)"}, "cmdSW(1)", {{0, 37, 8, 7}});
    row("DC shift", 3, {"txtDCShift=6"}, "cmdDCShift(0)", {{0, 35, 8, 8, 6}});
    row("PWM 16", 5, {"optPWMM(16)"}, "cmdPWMM(0)", {{0, 37, 8, 9, 16}});
    // With no PWM option chosen, the value 2 is sent.
    row("PWM default 2", 5, {}, "cmdPWMM(0)", {{0, 37, 8, 9, 2}});
    row("OCD slow", 5, {"optOCD(2)"}, "cmdOCD(0)", {{0, 37, 8, 10, 2}});
    row("OCD get", 5, {"optOCD(1)"}, "cmdOCD(1)", {{0, 37, 8, 10}});
    row("power double", 5, {"optPC(1)"}, "cmdPC(0)", {{0, 37, 8, 12, 1}});
    // Loop A is code 13. Loop B, chosen through OptLC(1), is 14, so its permanent form is 14 + 64
    // = 78.
    row("loop A", 7, {"txtLC=33"}, "cmdLC(0)", {{0, 39, 8, 13, 33}});
    row("loop B permanent", 7, {"OptLC(1)", "perm", "txtLC=33"}, "cmdLC(0)", {{0, 39, 8, 78, 33}});
    row("address", 7, {"txtAD=4"}, "cmdAD(0)", {{0, 39, 8, 15, 4}});
    row("MS slave", 5, {"optMS(2)"}, "cmdMS(0)", {{0, 37, 8, 11, 2}});
    row("MS slave permanent", 5, {"optMS(2)", "perm"}, "cmdMS(0)", {{0, 37, 8, 75, 2}});
    // The module of unrecognised type at 9 still gets a request, addressed as 41.
    row("MS master to unrecognised module", 9, {"optMS(1)"}, "cmdMS(0)", {{0, 41, 8, 11, 1}});
    // With a single unit selected, cmdMS(1) is a plain get of code 11, here carrying the second
    // unit's 24.
    row("MS get of a KX60 second unit", 19, {}, "cmdMS(1)", {{0, 35, 24, 11}});
    // A group sends one request per member, in unit order. All_KX-R reaches modules 0 and 5.
    row("group All_KX-R", int(KxItem::AllKXR), {"txtHFI=2"}, "cmdHFI(0)",
        {{0, 32, 8, 1, 2}, {0, 37, 8, 1, 2}});
    row("group All_KX60", int(KxItem::AllKX60), {"optOCD(1)"}, "cmdOCD(0)",
        {{0, 35, 8, 10, 1}, {0, 35, 24, 10, 1}});
    // All_KXxx covers the KX-R and KX60 units 0, 3, 5 and 19. It leaves out the WZLA-m at 7 and
    // the unrecognised module at 9.
    row("group All_KXxx", int(KxItem::AllKXxx), {"txtDCShift=1"}, "cmdDCShift(0)",
        {{0, 32, 8, 8, 1}, {0, 35, 8, 8, 1}, {0, 37, 8, 8, 1}, {0, 35, 24, 8, 1}});
    row("group All_WZLA", int(KxItem::AllWZLA), {"txtAD=3"}, "cmdAD(0)", {{0, 39, 8, 15, 3}});
    // clang-format on
}

void tst_TrackTabCommands::handlerBytes()
{
    QFETCH(int, selection);
    QFETCH(QStringList, setup);
    QFETCH(QString, button);
    QFETCH(Requests, expected);

    TrackTabRig rig;
    rig.select(selection);
    // Each setup step is one of three kinds: perm, a name=text pair typed into a field, or the
    // name of an option to select.
    for (const QString& step : setup) {
        if (step == QStringLiteral("perm"))
            rig.find<QCheckBox>("chkKXperm")->setChecked(true);
        else if (step.contains(u'='))
            rig.field(step.section(u'=', 0, 0))->setText(step.section(u'=', 1));
        else
            rig.option(step)->setChecked(true);
    }
    rig.click(button);
    // requests() lists only the frames with content. The empty bracketing frames are counted
    // separately below.
    QCOMPARE(rig.bus.requests(), expected);
    // Bracketed by the opening and closing empty frames of dispatch.
    QCOMPARE(rig.bus.frames.size(), expected.size() + 2);
    QVERIFY(rig.bus.frames.front().empty() && rig.bus.frames.back().empty());
    // None of these commands may open a message box.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_TrackTabCommands::fieldsAreTidiedBeforeSending_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Bytes>("request");

    // 300 is too high for the alarm, so the field is rewritten to 127 and 127 is sent.
    QTest::newRow("300 alarm") << "cmdAL(0)"
                               << "txtAL"
                               << "300"
                               << "127" << Bytes{0, 37, 8, 2, 127};
    // A negative loop value is raised to 20, both in the field and in the request.
    QTest::newRow("-3 loop") << "cmdLC(0)"
                             << "txtLC"
                             << "-3"
                             << "20" << Bytes{0, 37, 8, 13, 20};
    // An empty address stays empty on screen, yet 0 is sent.
    QTest::newRow("empty address") << "cmdAD(0)"
                                   << "txtAD"
                                   << ""
                                   << "" << Bytes{0, 37, 8, 15, 0};
    // A half inside the range keeps the field as typed and sends the even neighbour: 6.5 and 5.5
    // both send 6. By contrast, 7.5 comes back as 7 and sends 7.
    QTest::newRow("6.5 switch") << "cmdSW(0)"
                                << "txtSW"
                                << "6.5"
                                << "6.5" << Bytes{0, 37, 8, 4, 6};
    QTest::newRow("7.5 switch") << "cmdSW(0)"
                                << "txtSW"
                                << "7.5"
                                << "7" << Bytes{0, 37, 8, 4, 7};
    QTest::newRow("5.5 switch") << "cmdSW(0)"
                                << "txtSW"
                                << "5.5"
                                << "5.5" << Bytes{0, 37, 8, 4, 6};
    QTest::newRow("HFI 16") << "cmdHFI(0)"
                            << "txtHFI"
                            << "16"
                            << "15" << Bytes{0, 37, 8, 1, 15};
    // Text that is not a number stays as typed and sends 0.
    QTest::newRow("DC shift text") << "cmdDCShift(0)"
                                   << "txtDCShift"
                                   << "x5"
                                   << "x5" << Bytes{0, 37, 8, 8, 0};
    // A Get sends no value but still tidies the field, so an address of 20 becomes 15.
    QTest::newRow("a Get tidies too") << "cmdAD(1)"
                                      << "txtAD"
                                      << "20"
                                      << "15" << Bytes{0, 37, 8, 15};
    QTest::newRow("a Get of the loop") << "cmdLC(1)"
                                       << "txtLC"
                                       << "abc"
                                       << "20" << Bytes{0, 37, 8, 13};
    // clang-format on
}

void tst_TrackTabCommands::fieldsAreTidiedBeforeSending()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(Bytes, request);

    TrackTabRig rig;
    // Module 5 is a KX-R, and even the loop and address rows send through its address 37.
    rig.select(5);
    rig.bus.units[5].silent = true; // no report may overwrite the tidied field
    rig.field(field)->setText(typed);
    // Loop and address have no reachable Get button (no type offers both); their handler still tidies.
    rig.find<QPushButton>(button)->click();
    QCOMPARE(rig.field(field)->text(), shown);
    // Exactly one request is expected, so nothing else may be sent alongside the tidied value.
    QCOMPARE(rig.bus.requests(), Requests{request});
}

void tst_TrackTabCommands::eraseConfirmed()
{
    TrackTabRig rig;
    // No answer is queued here, and the erase still goes ahead. So with an empty answer list, the
    // warning box is accepted.
    rig.select(int(KxItem::AllKXR));
    // Seeds a value in the permanent HFI slot 65, so the erase can be seen to clear it.
    rig.bus.units[0].values[65] = 9;
    rig.bus.units[5].values[65] = 9;
    rig.click("cmdErase");
    QCOMPARE(rig.boxes.texts(),
             QStringList{"Warning! This will permanently erase all settings of all selected KX-units"});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::OkCancel);
    // "Permanent" is not ticked; the erase goes to the permanent set regardless.
    QCOMPARE(rig.bus.requests(), (Requests{{0, 32, 8, 64}, {0, 37, 8, 64}}));
    // Module 0 records one erase, while module 5 shows the erase through its zeroed slot.
    QCOMPARE(rig.bus.units[0].erased, 1);
    QCOMPARE(int(rig.bus.units[5].values[65]), 0);
}

void tst_TrackTabCommands::eraseCancelled()
{
    TrackTabRig rig;
    rig.select(5);
    // The queued Cancel answers the warning box, so a second box reports the cancel.
    rig.boxes.answers.push_back(BoxAnswer::Cancel);
    rig.click("cmdErase");
    QCOMPARE(rig.boxes.texts(),
             (QStringList{"Warning! This will permanently erase all settings of all selected KX-units",
                          "Operation Cancelled"}));
    // The cancel notice is a plain box with only OK.
    QCOMPARE(rig.boxes.boxes[1].icon, BoxIcon::None);
    QCOMPARE(rig.boxes.boxes[1].buttons, BoxButtons::Ok);
    // Cancelling writes nothing at all, not even the empty bracketing frames.
    QVERIFY(rig.port.writes.empty());
}

void tst_TrackTabCommands::masterSlaveCheckFromTheTab()
{
    TrackTabRig rig;
    // These are the values for code 11. The summary reads 2 as slave and 1 as master, and reports
    // 0 as an error.
    rig.bus.units[0].values[11] = 2;
    rig.bus.units[3].values[11] = 1;
    rig.bus.units[5].values[11] = 2;
    rig.bus.units[19].values[11] = 0;
    // Module 5 answers late, and its slave report still reaches the summary.
    rig.bus.units[5].delay = 4;
    rig.select(int(KxItem::AllKXxx));
    rig.find<QCheckBox>("chkKXperm")->setChecked(true); // the check always asks for the active mode
    rig.option("optMS(1)")->setChecked(true);
    rig.click("cmdMS(1)");

    QCOMPARE(rig.boxes.texts(),
             QStringList{"KX-R 0 is slave\r\nKX60  3.0 is master\r\nKX-R 5 is slave\r\n"
                         "KX60  3.1 returns error: 0\r\n\r\n"
                         "Your master/slave settings are OK"});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::None);
    // The check asks every KX-R and KX60 for code 11, not the permanent 75, even though Permanent
    // is ticked.
    QCOMPARE(rig.bus.requests(), (Requests{{0, 32, 8, 11}, {0, 35, 8, 11}, {0, 37, 8, 11}, {0, 35, 24, 11}}));
    // The check shows its findings only in the summary.
    QVERIFY(!rig.marked("optMS(0)") && !rig.marked("optMS(1)") && !rig.marked("optMS(2)"));
    // The option chosen before the check stays chosen.
    QVERIFY(rig.option("optMS(1)")->isChecked());
}

void tst_TrackTabCommands::masterSlaveCheckWithPortClosed()
{
    TrackTabRig rig;
    rig.select(int(KxItem::AllKXxx));
    // With the port closed, the check stops at a warning before anything is written.
    rig.port.close();
    rig.click("cmdMS(1)");
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY(rig.port.writes.empty());
}

void tst_TrackTabCommands::noStatusScanYet()
{
    TrackTabRig rig;
    // An empty fill stands for a tab that has not yet seen a status scan.
    rig.tab.setKxItems(SelectorFill{});
    rig.click("cmdMS(0)");
    rig.click("cmdHFI(0)");
    QCOMPARE(rig.boxes.texts(),
             (QStringList{"Please request Status first to register modules",
                          "Please request Status first to register modules"}));
    // Neither button sends anything while no module is registered.
    QCOMPARE(rig.bus.requests(), Requests{});
}

// QTEST_MAIN builds the application object that the tab's widgets need.
QTEST_MAIN(tst_TrackTabCommands)
#include "tst_TrackTabCommands.moc"
