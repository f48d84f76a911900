// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/UpDown.h"

#include "TrackTabRig.h"

#include <QCheckBox>

// Values that modules report: where they show, when they are dropped, and when green ends.
class tst_TrackTabReports : public QObject {
    Q_OBJECT
private slots:
    void getShowsTheValueInGreen_data();
    void getShowsTheValueInGreen();
    void reports_data();
    void reports();
    void loopBReportShownOnceLoopBIsChosen();
    void greenEndsWhenThePairLosesFocus_data();
    void greenEndsWhenThePairLosesFocus();
    void greenEndsWhenTheSpinnerMoves();
    void spinnerAgainstItsLimitKeepsTheGreen();
    void greenOutlastsTheWindowLosingFocus();
};

namespace {

// Lists every line edit and radio button a report could reach. snapshot relies on each name being
// one of the two.
const QStringList kValueControls{
    "txtHFI",     "txtAL",      "txtSW",       "txtDCShift",  "txtLC",     "txtAD",     "optPWMM(2)",
    "optPWMM(4)", "optPWMM(8)", "optPWMM(16)", "optPWMM(32)", "optOCD(0)", "optOCD(1)", "optOCD(2)",
    "optMS(0)",   "optMS(1)",   "optMS(2)",    "optPC(0)",    "optPC(1)",  "optAL(0)",  "optAL(1)",
    "optSW(0)",   "optSW(1)",   "optBank(0)",  "optBank(1)",  "OptLC(0)",  "OptLC(1)"};

// Text or checked state, and colour, of every control a report could touch.
QStringList snapshot(const TrackTabRig& rig)
{
    QStringList out;
    for (const QString& name : kValueControls) {
        QWidget* w = rig.find(name);
        // A radio button is recorded as 1 or 0 for its checked state.
        const QString value = qobject_cast<QLineEdit*>(w)
            ? static_cast<QLineEdit*>(w)->text()
            : QString::number(static_cast<QRadioButton*>(w)->isChecked());
        // Entries read like "txtHFI=12 green", so a change of colour alone also shows up as a
        // difference.
        out << name + u'=' + value + (ValueColour::isMarked(*w) ? QStringLiteral(" green") : QString());
    }
    return out;
}

// Takes options and perm only, since these tests type no text before a report.
void apply(TrackTabRig& rig, const QStringList& setup)
{
    for (const QString& step : setup) {
        if (step == QStringLiteral("perm"))
            rig.find<QCheckBox>("chkKXperm")->setChecked(true);
        else
            rig.option(step)->setChecked(true);
    }
}

// Makes the next empty frame's reply carry the report, as the heartbeat would receive it.
void receive(TrackTabRig& rig, const Bytes& report)
{
    rig.port.responder = nullptr;
    // The report is wrapped as a frame and queued as the reply to the empty request sent next.
    rig.port.replies.push_back(FrameCodec::encode(8 + 5, report));
    // The reply is unsolicited, so it reaches showParameterReport through the rig's connection to
    // the link.
    QVERIFY(rig.link.exchange({}));
}

} // namespace

void tst_TrackTabReports::getShowsTheValueInGreen_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("parameterByte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // empty for an option, which becomes selected

    QTest::newRow("HFI") << 5 << QStringList{} << 1 << 12 << "cmdHFI(1)"
                         << "txtHFI"
                         << "12";
    // For the Get to show the value, it must sit in slot 67, the permanent on-delay of unit 19.
    QTest::newRow("alarm on-delay, permanent, second unit")
        << 19 << QStringList{"optAL(1)", "perm"} << 67 << 44 << "cmdAL(1)"
        << "txtAL"
        << "44";
    QTest::newRow("switch on-delay bank 1")
        << 5 << QStringList{"optSW(1)", "optBank(1)"} << 7 << 5 << "cmdSW(1)"
        << "txtSW"
        << "5";
    QTest::newRow("DC shift of a KX60") << 3 << QStringList{} << 8 << 6 << "cmdDCShift(1)"
                                        << "txtDCShift"
                                        << "6";
    QTest::newRow("PWM 16") << 5 << QStringList{} << 9 << 16 << "cmdPWMM(1)"
                            << "optPWMM(16)"
                            << "";
    QTest::newRow("OCD moderate") << 0 << QStringList{} << 10 << 1 << "cmdOCD(1)"
                                  << "optOCD(1)"
                                  << "";
    QTest::newRow("MS slave of a KX60") << 3 << QStringList{} << 11 << 2 << "cmdMS(1)"
                                        << "optMS(2)"
                                        << "";
    // With Permanent ticked, the Get reads slot 75, the permanent code of MS mode.
    QTest::newRow("MS master, permanent") << 5 << QStringList{"perm"} << 75 << 1 << "cmdMS(1)"
                                          << "optMS(1)"
                                          << "";
    QTest::newRow("power double") << 5 << QStringList{} << 12 << 1 << "cmdPC(1)"
                                  << "optPC(1)"
                                  << "";
    // clang-format on
}

void tst_TrackTabReports::getShowsTheValueInGreen()
{
    QFETCH(int, selection);
    QFETCH(QStringList, setup);
    QFETCH(int, parameterByte);
    QFETCH(int, value);
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(QString, text);

    TrackTabRig rig;
    rig.select(selection);
    apply(rig, setup);
    // Every row selects a single unit, so selection also serves as the index into the fake bus.
    // The value goes into the slot the Get will read.
    rig.bus.units[selection].values[std::size_t(parameterByte)] = quint8(value);
    const QStringList before = snapshot(rig);
    rig.click(button);

    // The answer came with the closing empty frame of the Get.
    QWidget* w = rig.find(control);
    // A report checks an option, or puts its value into a field as text.
    if (text.isEmpty())
        QVERIFY(static_cast<QRadioButton*>(w)->isChecked());
    else
        QCOMPARE(static_cast<QLineEdit*>(w)->text(), text);
    QVERIFY(ValueColour::isMarked(*w));
    // The mark is this exact stylesheet, which the focus tests later expect to be cleared to
    // empty.
    QCOMPARE(w->styleSheet(), QStringLiteral("background-color: rgb(0, 255, 0);"));
    // Nothing else changed, except the option the reported one replaced.
    const QStringList after = snapshot(rig);
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    // Checking an option also unchecks the one it replaced, so two entries differ. A field changes
    // only its own entry.
    QCOMPARE(changed, text.isEmpty() ? 2 : 1);
}

void tst_TrackTabReports::reports_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<Bytes>("report");
    QTest::addColumn<QString>("control"); // empty: the report is dropped
    QTest::addColumn<QString>("text");

    // Reports are shown as received. 100 lands in the HFI field, although a send tidies HFI values
    // above 15, as 16 becoming 15 shows.
    QTest::newRow("HFI beyond the field's range")
        << 5 << QStringList{} << Bytes{0, 37, 10, 1, 100} << "txtHFI"
        << "100";
    QTest::newRow("loop of a WZLA-m") << 7 << QStringList{} << Bytes{0, 39, 10, 13, 44} << "txtLC"
                                      << "44";
    QTest::newRow("address of a WZLA-m") << 7 << QStringList{} << Bytes{0, 39, 10, 15, 3} << "txtAD"
                                         << "3";
    // A report nobody asked for still shows if it comes from the selected module.
    QTest::newRow("unasked report of the selected module")
        << 0 << QStringList{} << Bytes{0, 32, 10, 8, 2} << "txtDCShift"
        << "2";
    // Each row from here on is dropped. This one comes from module 0 while module 5 is selected.
    QTest::newRow("another module") << 5 << QStringList{} << Bytes{0, 32, 10, 1, 9} << ""
                                    << "";
    // The third byte 10 marks a first-unit report, where the second unit's reports carry 26. So
    // unit 3's report does not reach a tab showing unit 19.
    QTest::newRow("first unit while the second is selected")
        << 19 << QStringList{} << Bytes{0, 35, 10, 1, 9} << ""
        << "";
    // Code 65 is a permanent report and shows only while Permanent is ticked. Conversely, the next
    // row drops an active report (code 3) while the box is ticked.
    QTest::newRow("permanent report, box not ticked") << 5 << QStringList{} << Bytes{0, 37, 10, 65, 9} << ""
                                                      << "";
    QTest::newRow("active report, box ticked")
        << 19 << QStringList{"optAL(1)", "perm"} << Bytes{0, 35, 26, 3, 9} << ""
        << "";
    // A report for the direction, bank or loop that is not chosen is dropped, rather than
    // switching the choice.
    QTest::newRow("alarm off-delay while on-delay chosen")
        << 5 << QStringList{"optAL(1)"} << Bytes{0, 37, 10, 2, 9} << ""
        << "";
    QTest::newRow("switch bank 1 while bank 0 chosen") << 5 << QStringList{} << Bytes{0, 37, 10, 5, 3} << ""
                                                       << "";
    QTest::newRow("loop B while loop A chosen") << 7 << QStringList{} << Bytes{0, 39, 10, 14, 44} << ""
                                                << "";
    // With a group selected, no member's report is shown.
    QTest::newRow("group selected, member reports")
        << int(KxItem::AllKXR) << QStringList{} << Bytes{0, 37, 10, 1, 9} << ""
        << "";
    QTest::newRow("All_KXxx selected, member reports")
        << int(KxItem::AllKXxx) << QStringList{} << Bytes{0, 35, 26, 11, 1} << ""
        << "";
    // Values that no option stands for are dropped. 6 is not a PWM step, and 3 for OCD, 3 for MS
    // and 2 for power all fall outside their options.
    QTest::newRow("PWM 6") << 5 << QStringList{} << Bytes{0, 37, 10, 9, 6} << ""
                           << "";
    QTest::newRow("OCD 3") << 5 << QStringList{} << Bytes{0, 37, 10, 10, 3} << ""
                           << "";
    QTest::newRow("MS 3") << 5 << QStringList{} << Bytes{0, 37, 10, 11, 3} << ""
                          << "";
    QTest::newRow("power 2") << 5 << QStringList{} << Bytes{0, 37, 10, 12, 2} << ""
                             << "";
    // clang-format on
}

void tst_TrackTabReports::reports()
{
    QFETCH(int, selection);
    QFETCH(QStringList, setup);
    QFETCH(Bytes, report);
    QFETCH(QString, control);
    QFETCH(QString, text);

    TrackTabRig rig;
    rig.select(selection);
    apply(rig, setup);
    const QStringList before = snapshot(rig);
    receive(rig, report);
    if (control.isEmpty()) {
        // A dropped report leaves every text, checked state and colour as it was.
        QCOMPARE(snapshot(rig), before);
        return;
    }
    QCOMPARE(rig.field(control)->text(), text);
    QVERIFY(rig.marked(control));
}

void tst_TrackTabReports::loopBReportShownOnceLoopBIsChosen()
{
    TrackTabRig rig;
    rig.select(7);
    receive(rig, Bytes{0, 39, 10, 14, 61});
    // Loop A is chosen, so the loop-B report is dropped and the field keeps the 50 it held.
    QCOMPARE(rig.field("txtLC")->text(), QStringLiteral("50"));
    rig.option("OptLC(1)")->setChecked(true);
    receive(rig, Bytes{0, 39, 10, 14, 61});
    // The same report lands once OptLC(1) selects loop B.
    QCOMPARE(rig.field("txtLC")->text(), QStringLiteral("61"));
    QVERIFY(rig.marked("txtLC"));
    QVERIFY(rig.option("OptLC(1)")->isChecked()); // the report never changes the choice
}

void tst_TrackTabReports::greenEndsWhenThePairLosesFocus_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("selection");
    QTest::addColumn<QList<Bytes>>("reports");
    QTest::addColumn<QStringList>("pair");
    QTest::addColumn<QStringList>("painted");

    QTest::newRow("HFI") << 5 << QList<Bytes>{{0, 37, 10, 1, 3}} << QStringList{"cmdHFI(0)", "cmdHFI(1)"}
                         << QStringList{"txtHFI"};
    QTest::newRow("alarm") << 5 << QList<Bytes>{{0, 37, 10, 2, 3}} << QStringList{"cmdAL(0)", "cmdAL(1)"}
                           << QStringList{"txtAL"};
    QTest::newRow("switch") << 5 << QList<Bytes>{{0, 37, 10, 4, 3}} << QStringList{"cmdSW(0)", "cmdSW(1)"}
                            << QStringList{"txtSW"};
    QTest::newRow("DC shift") << 5 << QList<Bytes>{{0, 37, 10, 8, 3}}
                              << QStringList{"cmdDCShift(0)", "cmdDCShift(1)"} << QStringList{"txtDCShift"};
    // Loop and address have no reachable Get button, so only the Set button is tried.
    QTest::newRow("loop") << 7 << QList<Bytes>{{0, 39, 10, 13, 30}} << QStringList{"cmdLC(0)"}
                          << QStringList{"txtLC"};
    QTest::newRow("address") << 7 << QList<Bytes>{{0, 39, 10, 15, 3}} << QStringList{"cmdAD(0)"}
                             << QStringList{"txtAD"};
    // The first report's option stays marked after the second replaces it, so both options must
    // lose the green.
    QTest::newRow("PWM, two reports")
        << 5 << QList<Bytes>{{0, 37, 10, 9, 4}, {0, 37, 10, 9, 32}} << QStringList{"cmdPWMM(0)", "cmdPWMM(1)"}
        << QStringList{"optPWMM(4)", "optPWMM(32)"};
    QTest::newRow("OCD, two reports")
        << 5 << QList<Bytes>{{0, 37, 10, 10, 1}, {0, 37, 10, 10, 2}} << QStringList{"cmdOCD(0)", "cmdOCD(1)"}
        << QStringList{"optOCD(1)", "optOCD(2)"};
    QTest::newRow("power") << 5 << QList<Bytes>{{0, 37, 10, 12, 1}} << QStringList{"cmdPC(0)", "cmdPC(1)"}
                           << QStringList{"optPC(1)"};
    // cmdMS(1), the button that also runs the master/slave check, ends the green just as the Set
    // does.
    QTest::newRow("MS, set button and tab button")
        << 5 << QList<Bytes>{{0, 37, 10, 11, 0}} << QStringList{"cmdMS(0)", "cmdMS(1)"}
        << QStringList{"optMS(0)"};
    // clang-format on
}

void tst_TrackTabReports::greenEndsWhenThePairLosesFocus()
{
    QFETCH(int, selection);
    QFETCH(QList<Bytes>, reports);
    QFETCH(QStringList, pair);
    QFETCH(QStringList, painted);

    TrackTabRig rig;
    // The window must be shown and active for setFocus to take effect.
    rig.tab.show();
    QApplication::setActiveWindow(&rig.tab);
    QVERIFY(QTest::qWaitForWindowActive(&rig.tab));
    rig.select(selection);
    // chkKXperm and cmdErase belong to no value pair, so focus moving between them must not end
    // the green.
    QWidget* elsewhere = rig.find("chkKXperm");
    QWidget* otherPair = rig.find("cmdErase");

    for (const QString& button : pair) {
        // The reports are received again for each button, since the previous round ended the
        // green.
        for (const Bytes& r : reports)
            receive(rig, r);
        for (const QString& name : painted)
            QVERIFY(rig.marked(name));
        // Typing and another button losing the focus leave the colour alone.
        if (auto* field = qobject_cast<QLineEdit*>(rig.find(painted[0])))
            QTest::keyClicks(field, QStringLiteral("1"));
        otherPair->setFocus();
        elsewhere->setFocus();
        for (const QString& name : painted)
            QVERIFY(rig.marked(name));

        // Focus must first reach the pair's own button. Green ends only when that button then
        // loses the focus.
        rig.find(button)->setFocus();
        QVERIFY(rig.find(button)->hasFocus());
        elsewhere->setFocus();
        for (const QString& name : painted) {
            QVERIFY2(!rig.marked(name), qPrintable(button + u' ' + name));
            // Ending the green clears the stylesheet entirely, not just the colour.
            QCOMPARE(rig.find(name)->styleSheet(), QString());
        }
    }
}

void tst_TrackTabReports::greenEndsWhenTheSpinnerMoves()
{
    const QStringList spinners{"updownHFI", "updownAL", "updownSW", "updownDCShift", "UpDownLC", "updownAD"};
    const QStringList fields{"txtHFI", "txtAL", "txtSW", "txtDCShift", "txtLC", "txtAD"};
    const QList<Bytes> reports{{0, 32, 10, 1, 3}, {0, 32, 10, 2, 3},   {0, 32, 10, 4, 3},
                               {0, 32, 10, 8, 3}, {0, 32, 10, 13, 30}, {0, 32, 10, 15, 3}};
    TrackTabRig rig;
    rig.registry.kxType[0] = KxCode::Unrecognised; // every panel is shown and every report can land
    rig.select(0);
    // All six reports are received each round, so every field is green before one spinner moves.
    for (int i = 0; i < spinners.size(); ++i) {
        for (const Bytes& r : reports)
            receive(rig, r);
        // Only the field tied to the stepped spinner loses its mark.
        rig.find<UpDown>(spinners[i])->stepUp();
        for (int j = 0; j < fields.size(); ++j)
            QCOMPARE(rig.marked(fields[j]), j != i);
    }
}

void tst_TrackTabReports::spinnerAgainstItsLimitKeepsTheGreen()
{
    TrackTabRig rig;
    rig.registry.kxType[0] = KxCode::Unrecognised;
    rig.select(0);
    receive(rig, {0, 32, 10, 1, 15}); // HFI level 15, the spinner's highest
    QCOMPARE(rig.field("txtHFI")->text(), QStringLiteral("15"));
    QVERIFY(rig.marked("txtHFI"));
    // At the top limit, stepUp leaves the text at 15, and since nothing changed the green stays.
    rig.find<UpDown>("updownHFI")->stepUp();
    QCOMPARE(rig.field("txtHFI")->text(), QStringLiteral("15"));
    QVERIFY(rig.marked("txtHFI"));
    // A step that does change the value ends the green.
    rig.find<UpDown>("updownHFI")->stepDown();
    QCOMPARE(rig.field("txtHFI")->text(), QStringLiteral("14"));
    QVERIFY(!rig.marked("txtHFI"));
}

void tst_TrackTabReports::greenOutlastsTheWindowLosingFocus()
{
    TrackTabRig rig; // a KX-R at 0: its Get buttons can take the focus
    rig.tab.show();
    QApplication::setActiveWindow(&rig.tab);
    QVERIFY(QTest::qWaitForWindowActive(&rig.tab));
    rig.select(0);
    // The Get holds the focus when the report arrives, so a later loss of that focus is what would
    // end the green.
    QWidget* get = rig.find("cmdHFI(1)");
    get->setFocus();
    QVERIFY(get->hasFocus());
    receive(rig, {0, 32, 10, 1, 9});
    QVERIFY(rig.marked("txtHFI"));

    // The user looks at another window, as when a message box opens, and comes back.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(rig.marked("txtHFI"));
    QApplication::setActiveWindow(&rig.tab);
    QVERIFY(QTest::qWaitForWindowActive(&rig.tab));
    QVERIFY(rig.marked("txtHFI"));

    // Moving on to another control still ends it.
    rig.find("chkKXperm")->setFocus();
    QVERIFY(!rig.marked("txtHFI"));
}

QTEST_MAIN(tst_TrackTabReports)
#include "tst_TrackTabReports.moc"
