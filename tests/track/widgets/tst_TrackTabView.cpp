// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/UpDown.h"

#include "TrackTabRig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

// The track tab's controls and what each selection shows.
class tst_TrackTabView : public QObject {
    Q_OBJECT
private slots:
    void captionsAndInitialState_data();
    void captionsAndInitialState();
    void spinners_data();
    void spinners();
    void startsWithEveryPanelAndNoGetButton();
    void everyControlHasAnAccessibleName();
    void viewTable_data();
    void viewTable();
    void kx60SelectionForcesBank0();
    void valuesSurviveHiddenPanels();
    void scanRefillRunsTheRules();
    void framesFitTheTabPage();
};

namespace {

// Get buttons that startsWithEveryPanelAndNoGetButton and viewTable check together. cmdMS(1) is
// left out because its caption changes with the selection ("Check MS mode" or "Get MS mode"), so
// both tests check it on its own.
const QStringList kGetButtons{"cmdHFI(1)", "cmdAL(1)", "cmdSW(1)", "cmdDCShift(1)", "cmdPWMM(1)",
                              "cmdOCD(1)", "cmdPC(1)", "cmdLC(1)", "cmdAD(1)"};

// True only for a checked radio button or check box. Every other widget type reads as false, which
// is why rows for push buttons, labels and fields carry false.
bool checked(QWidget* w)
{
    if (auto* r = qobject_cast<QRadioButton*>(w))
        return r->isChecked();
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked();
    return false;
}

// Text shown by a button (check and radio buttons included), a label or a line edit, so one column
// can hold both captions and starting field values, such as "50" for txtLC. Any other widget gives
// an empty string.
QString caption(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

} // namespace

void tst_TrackTabView::captionsAndInitialState_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");

    // Each row is named after the object it looks up. `on` defaults to false, so only the option
    // that starts selected in each group passes true.
    const auto row = [](const char* name, const char* caption, bool on = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << on;
    };
    row("lbKX", "Module");
    row("lblKXtype", "Unknown");
    row("chkKXperm", "Permanent");
    row("cmdErase", "Erase All");
    row("cmdMS(1)", "Get MS-mode");
    row("cmdHFI(0)", "Set HFI-level");
    row("cmdHFI(1)", "Get HFI-level");
    row("txtHFI", "0");
    row("cmdAL(0)", "Set Alarm-delay");
    row("cmdAL(1)", "Get Alarm-delay");
    row("optAL(0)", "Off-delay", true);
    row("optAL(1)", "On-delay");
    row("txtAL", "0");
    row("cmdSW(0)", "Set Switch-delay");
    row("cmdSW(1)", "Get Switch-delay");
    row("txtSW", "0");
    row("optSW(0)", "Off-delay", true);
    row("optSW(1)", "On-delay");
    row("optBank(0)", "Bank 0", true);
    row("optBank(1)", "Bank 1");
    row("cmdDCShift(0)", "Set DC-Shift");
    row("cmdDCShift(1)", "Get DC-Shift");
    row("txtDCShift", "0");
    row("cmdPWMM(0)", "Set PWM-Mult.");
    row("cmdPWMM(1)", "Get PWM-Mult.");
    row("optPWMM(2)", "2", true);
    row("optPWMM(4)", "4");
    row("optPWMM(8)", "8");
    row("optPWMM(16)", "16");
    row("optPWMM(32)", "32");
    row("cmdOCD(0)", "Set OCD-mode");
    row("cmdOCD(1)", "Get OCD-mode");
    row("optOCD(0)", "Fast", true);
    row("optOCD(1)", "Moderate");
    row("optOCD(2)", "Slow");
    row("cmdMS(0)", "Set MS-mode");
    row("optMS(0)", "Auto", true);
    row("optMS(1)", "Master");
    row("optMS(2)", "Slave");
    row("cmdPC(0)", "Set Power CTL");
    row("cmdPC(1)", "Get Power CTL");
    row("optPC(0)", "Single", true);
    row("optPC(1)", "Double");
    row("cmdLC(0)", "Set Loop Current");
    row("cmdLC(1)", "Get Loop Current");
    // The capital O in OptLC, like UpDownLC and FrmLC elsewhere, is looked up exactly as written.
    row("OptLC(0)", "Loop A", true);
    row("OptLC(1)", "Loop B");
    row("txtLC", "50");
    row("cmdAD(0)", "Set Address");
    row("cmdAD(1)", "Get Address");
    row("txtAD", "15");
    // clang-format on
}

void tst_TrackTabView::captionsAndInitialState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    // A fresh rig for every row, so each row sees the state right after construction, untouched by
    // earlier rows.
    TrackTabRig rig;
    QWidget* w = rig.find(name);
    // The :: prefix reaches the helpers in the unnamed namespace. Unqualified, caption and checked
    // would name the QFETCH locals of the same name.
    QCOMPARE(::caption(w), caption);
    QCOMPARE(::checked(w), checked);
}

void tst_TrackTabView::spinners_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    // Each spinner is paired with the field it writes. LC is the only range not starting at 0,
    // running 20 to 70; the others end at 15, 127 or 7.
    QTest::newRow("HFI") << "updownHFI"
                         << "txtHFI" << 0 << 15;
    QTest::newRow("AL") << "updownAL"
                        << "txtAL" << 0 << 127;
    QTest::newRow("SW") << "updownSW"
                        << "txtSW" << 0 << 7;
    QTest::newRow("DCShift") << "updownDCShift"
                             << "txtDCShift" << 0 << 7;
    QTest::newRow("LC") << "UpDownLC"
                        << "txtLC" << 20 << 70;
    QTest::newRow("AD") << "updownAD"
                        << "txtAD" << 0 << 15;
    // clang-format on
}

void tst_TrackTabView::spinners()
{
    QFETCH(QString, spinner);
    QFETCH(QString, field);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    TrackTabRig rig;
    auto* s = rig.find<UpDown>(spinner);
    QCOMPARE(s->minimum(), minimum);
    QCOMPARE(s->maximum(), maximum);
    // Bound to its own field: steps write there, and stop at the limits.
    rig.field(field)->setText(QString::number(maximum - 1));
    // Worked for HFI: the field now holds 14, this step gives 15, and the next must leave 15.
    // Then, from 0, stepDown must leave 0.
    s->stepUp();
    QCOMPARE(rig.field(field)->text(), QString::number(maximum));
    s->stepUp();
    QCOMPARE(rig.field(field)->text(), QString::number(maximum));
    rig.field(field)->setText(QString::number(minimum));
    s->stepDown();
    QCOMPARE(rig.field(field)->text(), QString::number(minimum));
}

void tst_TrackTabView::startsWithEveryPanelAndNoGetButton()
{
    TrackTabRig rig;
    // All twelve frames start visible. Visibility is measured against the tab, so the tab need not
    // be shown on screen.
    for (const char* frame : {"frmHFI", "frmAL", "frmSW", "frmDCS", "frmPWMM", "frmOCD", "frmMS", "frmPC",
                              "FrmLC", "frmAD", "frmOnOff", "frmBank"})
        QVERIFY2(rig.find(frame)->isVisibleTo(&rig.tab), frame);
    // Every Get button starts hidden even though its frame is visible.
    for (const QString& get : kGetButtons)
        QVERIFY2(!rig.find(get)->isVisibleTo(&rig.tab), qPrintable(get));
    // Together with the lines above, this is exactly the view the unrecognised-type row of
    // viewTable expects: Set MS shown, Get MS and the type label hidden, Bank 1 offered.
    QVERIFY(!rig.find("cmdMS(1)")->isVisibleTo(&rig.tab));
    QVERIFY(!rig.find("lblKXtype")->isVisibleTo(&rig.tab));
    QVERIFY(rig.find("cmdMS(0)")->isVisibleTo(&rig.tab));
    QVERIFY(rig.find("optBank(1)")->isVisibleTo(&rig.tab));
}

void tst_TrackTabView::everyControlHasAnAccessibleName()
{
    TrackTabRig rig;
    // findChildren searches recursively, so controls nested inside the frames are checked too.
    for (QWidget* w : rig.tab.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || qobject_cast<QLabel*>(w))
            continue; // inner parts of composite widgets; labels speak their text
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
}

void tst_TrackTabView::viewTable_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("mainPanels"); // HFI, AL, DCShift, PWMM, OCD
    QTest::addColumn<bool>("bank1");      // hidden means Bank 0 is selected
    QTest::addColumn<bool>("msPanel");
    QTest::addColumn<bool>("setMs");
    QTest::addColumn<bool>("pcPanel");
    QTest::addColumn<bool>("lcAdPanels");
    QTest::addColumn<bool>("getButtons");
    QTest::addColumn<QString>("msButton"); // empty: hidden
    QTest::addColumn<QString>("type");     // empty: hidden

    // The first four rows use the selector's group entries. None of them shows Get buttons, and
    // only the KXxx group shows cmdMS(1), captioned for checking rather than getting.
    QTest::newRow("All_KX60") << int(KxItem::AllKX60) << true << false << false << false << false << false
                              << false << ""
                              << "KX60";
    QTest::newRow("All_WZLA") << int(KxItem::AllWZLA) << false << true << false << false << false << true
                              << false << ""
                              << "WZLA-m";
    QTest::newRow("All_KX-R") << int(KxItem::AllKXR) << true << true << true << true << true << false << false
                              << ""
                              << "KX-R";
    QTest::newRow("All_KXxx") << int(KxItem::AllKXxx) << true << false << false << false << false << false
                              << false << "Check MS mode"
                              << "KXxx";
    QTest::newRow("one KX-R") << 5 << true << true << true << true << true << false << true << "Get MS mode"
                              << "KX-R";
    QTest::newRow("one WZLA-m") << 7 << false << true << false << false << false << true << false << ""
                                << "WZLA-m";
    QTest::newRow("one KX60") << 3 << true << false << true << false << false << false << true
                              << "Get MS mode"
                              << "KX60";
    // Code 19, named as the second unit of a KX60, must give exactly the view of code 3.
    QTest::newRow("second unit of a KX60")
        << 19 << true << false << true << false << false << false << true << "Get MS mode"
        << "KX60";
    // A code with no known type shows every panel, but no Get buttons and no type label, the same
    // as the starting view.
    QTest::newRow("unrecognised type") << 9 << true << true << true << true << true << true << false << ""
                                       << "";
    // clang-format on
}

void tst_TrackTabView::viewTable()
{
    QFETCH(int, code);
    QFETCH(bool, mainPanels);
    QFETCH(bool, bank1);
    QFETCH(bool, msPanel);
    QFETCH(bool, setMs);
    QFETCH(bool, pcPanel);
    QFETCH(bool, lcAdPanels);
    QFETCH(bool, getButtons);
    QFETCH(QString, msButton);
    QFETCH(QString, type);

    // Start from the opposite of most rows, so every column has to change to pass.
    for (int from : {int(KxItem::AllWZLA), 5}) {
        TrackTabRig rig;
        rig.select(from);
        // Bank 1 is checked between the two selections, so the bank1 column also proves which
        // selections move the check back to Bank 0.
        rig.option("optBank(1)")->setChecked(true);
        rig.select(code);
        // A control counts as shown only if neither it nor any ancestor up to the tab is hidden.
        const auto shown = [&rig](const char* name) { return rig.find(name)->isVisibleTo(&rig.tab); };

        for (const char* frame : {"frmHFI", "frmAL", "frmDCS", "frmPWMM", "frmOCD"})
            QCOMPARE(shown(frame), mainPanels);
        // These four stay visible in every row, so they are asserted here rather than taken from a
        // column.
        QVERIFY(shown("frmSW") && shown("frmOnOff") && shown("optSW(0)") && shown("optSW(1)"));
        QVERIFY(shown("optBank(0)"));
        QCOMPARE(shown("optBank(1)"), bank1);
        QCOMPARE(rig.option("optBank(0)")->isChecked(), !bank1);
        QCOMPARE(shown("frmMS"), msPanel);
        QCOMPARE(shown("cmdMS(0)"), setMs);
        QCOMPARE(shown("frmPC"), pcPanel);
        QCOMPARE(shown("FrmLC"), lcAdPanels);
        QCOMPARE(shown("frmAD"), lcAdPanels);
        for (const QString& get : kGetButtons) {
            // isVisibleTo is false whenever the enclosing frame is hidden, so it can follow
            // getButtons only where the frame shows. isHidden reads the button's own flag, which
            // must follow getButtons in every case.
            const bool panelShown = rig.find(get)->parentWidget()->isVisibleTo(&rig.tab);
            QCOMPARE(rig.find(get)->isVisibleTo(&rig.tab), getButtons && panelShown);
            QCOMPARE(rig.find(get)->isHidden(), !getButtons);
        }
        QCOMPARE(shown("cmdMS(1)"), !msButton.isEmpty());
        if (!msButton.isEmpty())
            QCOMPARE(rig.find<QPushButton>("cmdMS(1)")->text(), msButton);
        QCOMPARE(shown("lblKXtype"), !type.isEmpty());
        if (!type.isEmpty())
            QCOMPARE(rig.find<QLabel>("lblKXtype")->text(), type);
    }
}

void tst_TrackTabView::kx60SelectionForcesBank0()
{
    TrackTabRig rig;
    // Code 5 comes first so that Bank 1 is offered when it gets checked. The KX-R group then keeps
    // it, while the KXxx group moves the check to Bank 0 and hides Bank 1.
    rig.select(5);
    rig.option("optBank(1)")->setChecked(true);
    rig.select(int(KxItem::AllKXR));
    QVERIFY(rig.option("optBank(1)")->isChecked()); // KX-R groups keep Bank 1
    rig.select(int(KxItem::AllKXxx));
    QVERIFY(rig.option("optBank(0)")->isChecked());
    QVERIFY(!rig.option("optBank(1)")->isVisibleTo(&rig.tab));
}

void tst_TrackTabView::valuesSurviveHiddenPanels()
{
    TrackTabRig rig;
    // Code 7 shows the LC and AD frames and code 3 hides them, as in viewTable. The text and
    // option set before hiding must come back unchanged, so hiding a panel resets neither.
    rig.select(7);
    rig.field("txtAD")->setText(QStringLiteral("12"));
    rig.option("OptLC(1)")->setChecked(true);
    rig.select(3); // hides both
    QVERIFY(!rig.find("frmAD")->isVisibleTo(&rig.tab));
    rig.select(7);
    QCOMPARE(rig.field("txtAD")->text(), QStringLiteral("12"));
    QVERIFY(rig.option("OptLC(1)")->isChecked());
}

void tst_TrackTabView::scanRefillRunsTheRules()
{
    TrackTabRig rig;
    // As the status scan does it: refill, select an entry, then run the rules.
    rig.tab.setKxItems(
        SelectorFill{{{QStringLiteral("All_WZLA"), KxItem::AllWZLA}, {QStringLiteral(" 7"), 7}}, 1});
    // The fill's trailing 1 selects its second entry, code 7. Running the rules then gives the
    // view of the one WZLA-m row in viewTable.
    rig.tab.updateTrackSelection();
    QCOMPARE(rig.find<QLabel>("lblKXtype")->text(), QStringLiteral("WZLA-m"));
    QVERIFY(rig.find("frmAD")->isVisibleTo(&rig.tab));
    QVERIFY(!rig.find("frmHFI")->isVisibleTo(&rig.tab));
    // The selector reports the code of the entry the fill chose.
    QCOMPARE(rig.tab.kxSelector().selectedCode(), std::optional<int>(7));
}

void tst_TrackTabView::framesFitTheTabPage()
{
    TrackTabRig rig;
    // QRect takes left, top, width and height, so the page spans 479 by 445 pixels from the
    // origin.
    const QRect page(0, 0, 479, 445);
    QList<QRect> frames;
    // Only direct children are checked here. Each must lie wholly inside the page, and the group
    // boxes among them are collected for the overlap check.
    for (QWidget* w : rig.tab.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(page.contains(w->geometry()), qPrintable(w->objectName()));
        if (qobject_cast<QGroupBox*>(w))
            frames << w->geometry();
    }
    // Exactly ten direct children are group boxes. Because j starts at i + 1, each of their 45
    // pairs is tested once.
    QCOMPARE(frames.size(), 10);
    for (int i = 0; i < frames.size(); ++i)
        for (int j = i + 1; j < frames.size(); ++j)
            QVERIFY(!frames[i].intersects(frames[j]));
}

// QTEST_MAIN creates the full application object that widgets need.
QTEST_MAIN(tst_TrackTabView)
#include "tst_TrackTabView.moc"
