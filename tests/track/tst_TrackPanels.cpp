// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"
#include "track/core/TrackPanels.h"
#include "track/core/WritableValues.h"

#include <QTest>

// The view of the track tab for each kind of selection.
class tst_TrackPanels : public QObject {
    Q_OBJECT
private slots:
    void viewTable_data();
    void viewTable();
    void showKxPanelsFlags_data();
    void showKxPanelsFlags();
    void panelsOfferWhatTheTypeTakes_data();
    void panelsOfferWhatTheTypeTakes();
};

namespace {

// KX-R at 5, WZLA-m at 7, a KX60 at 3 (units 3 and 19), an unrecognised module at 9.
ModuleRegistry registry(bool classicView = false)
{
    ModuleRegistry r;
    // The classic-view flag changes what a KX-R entry is offered, as the classic-view rows show.
    r.classicView = classicView;
    r.kxType.fill(KxCode::None);
    r.kxType[5] = KxCode::KXR;
    r.kxType[7] = KxCode::WZLAm;
    // A KX60 takes both its module index and that index + 16, here 3 and 19.
    r.kxType[3] = KxCode::KX60;
    r.kxType[19] = KxCode::KX60;
    r.kxType[9] = KxCode::Unrecognised;
    return r;
}

} // namespace

void tst_TrackPanels::viewTable_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("classic");    // the registry came from the classic view
    QTest::addColumn<bool>("mainPanels"); // HFI, AL, DCShift, PWMM, OCD
    QTest::addColumn<bool>("bank1");
    // True means bank 1 is hidden and bank 0 selected for the user.
    QTest::addColumn<bool>("bank0Forced");
    QTest::addColumn<bool>("msPanel");
    QTest::addColumn<bool>("setMs");
    QTest::addColumn<bool>("pcPanel");
    QTest::addColumn<bool>("lcAdPanels");
    QTest::addColumn<bool>("getButtons");
    QTest::addColumn<QString>("msCaption"); // empty: cmdMS(1) hidden
    QTest::addColumn<QString>("type");      // empty: lblKXtype hidden

    // Whole-type items get no Get buttons; All_KX60 shows only the main panels, with bank 0
    // forced.
    QTest::newRow("All_KX60") << int(KxItem::AllKX60) << false << true << false << true << false << false << false
                              << false << false << ""
                              << "KX60";
    QTest::newRow("All_WZLA") << int(KxItem::AllWZLA) << false << false << true << false << false << false << false
                              << true << false << ""
                              << "WZLA-m";
    QTest::newRow("All_KX-R") << int(KxItem::AllKXR) << false << true << true << false << true << true << true << false
                              << false << ""
                              << "KX-R";
    // All_KXxx alone among group items shows the MS button, captioned Check MS mode, yet without
    // Get buttons.
    QTest::newRow("All_KXxx") << int(KxItem::AllKXxx) << false << true << false << true << false << false << false
                              << false << false << "Check MS mode"
                              << "KXxx";
    // A single KX-R gets every panel except loop current and address, the MS Set button, and Get
    // buttons.
    QTest::newRow("one KX-R") << 5 << false << true << true << false << true << true << true << false << true
                              << "Get MS mode"
                              << "KX-R";
    QTest::newRow("one WZLA-m") << 7 << false << false << true << false << false << false << false << true << false
                                << ""
                                << "WZLA-m";
    // Both units of a KX60 are offered the same: main panels, bank 0 forced, and the MS panel
    // without its Set button.
    QTest::newRow("one KX60, first unit")
        << 3 << false << true << false << true << true << false << false << false << true << "Get MS mode"
        << "KX60";
    QTest::newRow("one KX60, second unit")
        << 19 << false << true << false << true << true << false << false << false << true << "Get MS mode"
        << "KX60";
    // An unrecognised or unregistered index is offered every panel, with no MS button and the type
    // label hidden.
    QTest::newRow("unrecognised type")
        << 9 << false << true << true << false << true << true << true << true << false << ""
        << "";
    QTest::newRow("no module in the registry")
        << 12 << false << true << true << false << true << true << true << true << false << ""
        << "";
    // Through the classic view a "KX-R" may be a KX60: it is offered what both take, as a KX60 is.
    QTest::newRow("one KX-R, classic view")
        << 5 << true << true << false << true << true << false << false << false << true << "Get MS mode"
        << "KX-R";
    // All_KX-R in the classic view matches the All_KX60 row.
    QTest::newRow("All_KX-R, classic view")
        << int(KxItem::AllKXR) << true << true << false << true << false << false << false << false << false
        << ""
        << "KX-R";
    // The classic view leaves WZLA-m unchanged.
    QTest::newRow("one WZLA-m, classic view")
        << 7 << true << false << true << false << false << false << false << true << false << ""
        << "WZLA-m";
    // clang-format on
}

void tst_TrackPanels::viewTable()
{
    QFETCH(int, code);
    QFETCH(bool, classic);
    QFETCH(bool, mainPanels);
    QFETCH(bool, bank1);
    QFETCH(bool, bank0Forced);
    QFETCH(bool, msPanel);
    QFETCH(bool, setMs);
    QFETCH(bool, pcPanel);
    QFETCH(bool, lcAdPanels);
    QFETCH(bool, getButtons);
    QFETCH(QString, msCaption);
    QFETCH(QString, type);

    // Panels and the MS button both derive from one selection rule; the button depends only on its
    // selection kind.
    const KxSelectionRule rule = TrackPanels::selectionRule(code, registry(classic));
    const KxPanelVisibility v = TrackPanels::panelsFor(rule);
    // The five main panels share one flag, as loop current and address share another below.
    for (bool shown : {v.hfi, v.al, v.dcs, v.pwmm, v.ocd})
        QCOMPARE(shown, mainPanels);
    QCOMPARE(v.bank1, bank1);
    QCOMPARE(v.selectBank0, bank0Forced);
    QCOMPARE(v.ms, msPanel);
    QCOMPARE(v.setMs, setMs);
    QCOMPARE(v.pc, pcPanel);
    QCOMPARE(v.lc, lcAdPanels);
    QCOMPARE(v.ad, lcAdPanels);

    const KxMsButton ms = TrackPanels::msButton(rule.selectionKind);
    QCOMPARE(ms.getButtons, getButtons);
    QCOMPARE(ms.visible, !msCaption.isEmpty());
    if (ms.visible)
        QCOMPARE(ms.caption, msCaption);
    // Only a KX-R seen through the classic view is flagged as doubtful.
    QCOMPARE(rule.classicDoubt, classic && type == QLatin1String("KX-R"));
    QCOMPARE(rule.typeVisible, !type.isEmpty());
    // A hidden type label still holds the text Unknown.
    QCOMPARE(rule.typeText, type.isEmpty() ? QStringLiteral("Unknown") : type);
}

void tst_TrackPanels::showKxPanelsFlags_data()
{
    QTest::addColumn<bool>("a");
    QTest::addColumn<bool>("b");
    QTest::addColumn<bool>("c");
    // The values 0 to 7 give every combination of the three flags once; bits 6 gives a=0, b=1,
    // c=1.
    for (int bits = 0; bits < 8; ++bits)
        QTest::addRow("a=%d b=%d c=%d", bits & 1, (bits >> 1) & 1, (bits >> 2) & 1)
            << bool(bits & 1) << bool(bits & 2) << bool(bits & 4);
}

void tst_TrackPanels::showKxPanelsFlags()
{
    QFETCH(bool, a);
    QFETCH(bool, b);
    QFETCH(bool, c);
    const KxPanelVisibility v = TrackPanels::showKxPanels(a, b, c);
    // Comparing both the AND and the OR of the five flags with a || b shows they all equal it.
    QCOMPARE(v.hfi && v.al && v.dcs && v.pwmm && v.ocd, a || b);
    QCOMPARE(v.hfi || v.al || v.dcs || v.pwmm || v.ocd, a || b);
    // b alone drives the MS panel, its Set button and power control; c drives loop current and
    // address.
    QCOMPARE(v.setMs, b);
    QCOMPARE(v.ms, b);
    QCOMPARE(v.pc, b);
    QCOMPARE(v.ad && v.lc, c);
    QCOMPARE(v.ad || v.lc, c);
    // Bank 1 shows when b or c is set; with a alone the main panels show with bank 0 forced, as
    // for All_KX60.
    QCOMPARE(v.bank1, b || c);
    QCOMPARE(v.selectBank0, !b && !c);
}

// The generated main needs only the class declaration, so slot definitions after it still build.
QTEST_GUILESS_MAIN(tst_TrackPanels)
#include "tst_TrackPanels.moc"

void tst_TrackPanels::panelsOfferWhatTheTypeTakes_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("classic");
    // Single-module selections only, since only they get Get buttons; the classic flag goes to
    // both the rule and the capability table.
    QTest::newRow("KX-R") << 5 << false;
    QTest::newRow("KX60 first unit") << 3 << false;
    QTest::newRow("KX60 second unit") << 19 << false;
    QTest::newRow("WZLA-m") << 7 << false;
    QTest::newRow("unknown type") << 9 << false;
    QTest::newRow("classic-view KX-R") << 5 << true;
    QTest::newRow("classic-view WZLA-m") << 7 << true;
}

// The tab and the protocol table must agree: what a single module's panels let the user write and
// read is exactly what its type takes and reports, so that a backup, korvelctl and the tab never
// differ about a module.
void tst_TrackPanels::panelsOfferWhatTheTypeTakes()
{
    using namespace TrackProtocol;
    QFETCH(int, unit);
    QFETCH(bool, classic);
    const ModuleRegistry r = registry(classic);
    const KxSelectionRule rule = TrackPanels::selectionRule(unit, r);
    const KxPanelVisibility v = TrackPanels::panelsFor(rule);
    const KxMsButton ms = TrackPanels::msButton(rule.selectionKind);

    // Bit n of each mask stands for protocol code n, the layout the capability masks are compared
    // in.
    quint32 set = 0;
    quint32 get = 0;
    const auto panel = [&](bool visible, std::initializer_list<int> panelCodes) {
        for (int c : panelCodes) {
            if (visible)
                set |= 1u << c;
            // Codes above kLastReportableCode can be written but never read back, and reading
            // needs the single-module Get buttons.
            if (visible && ms.getButtons && c <= kLastReportableCode)
                get |= 1u << c;
        }
    };
    panel(v.hfi, {HfiLevel});
    panel(v.al, {AlarmOffDelay, AlarmOnDelay});
    // The bank 0 switch delays have no visibility flag, so every selection shows them.
    panel(true, {SwitchOffDelayBank0, SwitchOnDelayBank0});
    panel(v.bank1, {SwitchOffDelayBank1, SwitchOnDelayBank1});
    panel(v.dcs, {DcShift});
    panel(v.pwmm, {PwmMultiplier});
    panel(v.ocd, {OcdMode});
    panel(v.pc, {PowerControl});
    panel(v.lc, {LoopCurrentA, LoopCurrentB});
    panel(v.ad, {Address});
    // The MS panel's Set button and the Get MS mode button are separate controls.
    if (v.ms && v.setMs)
        set |= 1u << MsMode;
    if (v.ms && ms.visible && ms.getButtons)
        get |= 1u << MsMode;

    // The capability table is asked for the registered type of that index with the same classic
    // flag.
    const ModuleTypes::Capabilities caps = WritableValues::track(r.kxType[std::size_t(unit)], classic);
    // Exact equality: an extra control or a missing one both fail.
    QCOMPARE(set, caps.writable);
    QCOMPARE(get, caps.readable);
}
