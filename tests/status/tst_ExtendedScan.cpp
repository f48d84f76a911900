// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusScan.h"

#include "ScanRig.h"

#include <QTest>

using V = ScriptedController;
using namespace ScanCheck;

// Runs extended scans at protocol versions 3101 and 3211 and checks every module's texts, the
// registry codes, the recorded version numbers and the selector lists.
class tst_ExtendedScan : public QObject {
    Q_OBJECT
private slots:
    void extendedEveryKindOfModule();
    void numbersOfWhatAnswered();
    void extendedSecondUnit_data();
    void extendedSecondUnit();
    void extendedNothingAnswers();
};

void tst_ExtendedScan::extendedEveryKindOfModule()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    // Bits 4 and 5 are set in every reply header, read back as Fault+Hold.
    rig.controller.statusBits = 0x30;
    // The expected texts show 0x08 as present, 0x10 as idle, 0x20 as fault, and the low three bits
    // as the type field: 0 KX-R, 1 KX60, 2 WZLA-m.
    rig.module(32 + 0, 0x08, 1011);  // KX-R
    rig.module(32 + 3, 0x09, 2000);  // KX60 ...
    // Address 3 is the second unit of the module at 32 + 3; its texts land at index 16 + 3 = 19.
    rig.module(3, 0x19, 2001);       // ... with an idle second unit
    rig.module(32 + 5, 0x0A, 1020);  // WZLA-m
    rig.module(32 + 7, 0x0D, 0);     // type field 5: not recognised, version 0
    // When both bits are set, idle wins over fault.
    rig.module(32 + 8, 0x38, 1000);  // present, idle and fault: idle
    rig.module(32 + 9, 0x28, 1000);  // fault
    rig.module(32 + 10, 0x30, 1000); // not present
    rig.module(32 + 12, 0x29, 1001); // KX60 with a fault ...
    // Type field 1 without the present bit, so index 28 reads Not Found.
    rig.module(12, 0x01, 0);         // ... whose second unit is not present
    rig.module(64 + 2, 0x08, 1011);
    rig.module(64 + 4, 0x18, 1011);
    // For a peripheral the fault bit reads Hold, as txtGXstatus(6) shows.
    rig.module(64 + 6, 0x28, 0);
    rig.module(64 + 5, 0x00, 0);
    rig.module(96 + 0, 0x28, 1001); // YQ modules ignore bit 5
    rig.module(96 + 1, 0x18, 1001);
    rig.module(96 + 2, 0x00, 1001);
    rig.module(96 + 15, 0x08, 3000);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);

    QStringList expectedRequests{"1,2", "1,10"};
    // A place the table does not list gets an empty reply, which is no answer: it is asked twice.
    const auto poll = [&](int x) {
        const bool listed = rig.controller.table.contains(V::v({1, 11, x}));
        expectedRequests << QStringLiteral("1,11,%1").arg(x);
        if (!listed)
            expectedRequests << QStringLiteral("1,11,%1").arg(x);
    };
    for (int a = 0; a < 16; ++a) {
        poll(32 + a);
        // Only the KX60 primaries, 3 and 12, get their second unit polled, right after the
        // primary.
        if (a == 3 || a == 12)
            poll(a);
    }
    // Eight peripheral addresses 64..71, then sixteen YQ addresses 96..111, then the closing empty
    // frame.
    for (int x = 64; x < 72; ++x)
        poll(x);
    for (int x = 96; x < 112; ++x)
        poll(x);
    expectedRequests << QString();
    QCOMPARE(requestTexts(rig.controller.requests), expectedRequests);
    QVERIFY(rig.boxes.boxes.empty());

    QCOMPARE(extended.txtSystem, QStringLiteral("Fault+Hold"));
    // versionBytes(3101) gives 25 and 1; the units digit 1 reads as " A".
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
    QCOMPARE(extended.txtSysVer, QStringLiteral("ZB-E 1.01 A"));
    const QMap<QString, QString> expected{
        {"txtKXtype(0)", "KX-R"},         {"txtKXstatus(0)", "Active"},    {"txtKXversion(0)", "1.01 A"},
        {"txtKXtype(3)", "KX60"},         {"txtKXstatus(3)", "Active"},    {"txtKXversion(3)", "2.00"},
        {"txtKXstatus(19)", "Idle"},      {"txtKXversion(19)", "2.00 A"},  {"txtKXtype(5)", "WZLA-m"},
        {"txtKXstatus(5)", "Active"},     {"txtKXversion(5)", "1.02"},     {"txtKXtype(7)", "Unknown"},
        {"txtKXstatus(7)", "Active"},     {"txtKXversion(7)", "Unknown"},  {"txtKXtype(8)", "KX-R"},
        {"txtKXstatus(8)", "Idle"},       {"txtKXversion(8)", "1.00"},     {"txtKXtype(9)", "KX-R"},
        {"txtKXstatus(9)", "Fault"},      {"txtKXversion(9)", "1.00"},     {"txtKXstatus(10)", "Not Found"},
        {"txtKXtype(12)", "KX60"},        {"txtKXstatus(12)", "Fault"},    {"txtKXversion(12)", "1.00 A"},
        {"txtKXstatus(28)", "Not Found"}, {"txtGXstatus(2)", "Active"},    {"txtGXver(2)", "1.01 A"},
        {"txtGXstatus(4)", "Idle"},       {"txtGXver(4)", "1.01 A"},       {"txtGXstatus(6)", "Hold"},
        {"txtGXver(6)", "Unknown"},       {"txtGXstatus(5)", "Not Found"}, {"txtYQstatus(0)", "Active"},
        {"txtYQver(0)", "1.00 A"},        {"txtYQstatus(1)", "Idle"},      {"txtYQver(1)", "1.00 A"},
        {"txtYQstatus(2)", "Not Found"},  {"txtYQstatus(15)", "Active"},   {"txtYQver(15)", "3.00"}};
    // Every field not in the map must read "-", including the type and version fields of units
    // that were not polled or not present.
    QCOMPARE(mismatches(extended, expected, QStringLiteral("-")), QStringList());

    // Registry codes: -1 for no unit, 1 KX-R, 3 KX60, 2 WZLA-m, and 0 for unit 7's unrecognised
    // type field; second units sit at 16 + a, and entry 32 is expected at 0.
    std::array<qint16, 33> kx;
    kx.fill(-1);
    kx[0] = 1;
    kx[3] = 3;
    kx[19] = 3;
    kx[5] = 2;
    kx[7] = 0;
    kx[8] = 1;
    kx[9] = 1;
    kx[12] = 3;
    kx[32] = 0;
    QCOMPARE(rig.registry.kxType, kx);
    // Peripherals 2, 4 and 6 count as present, including 6 with its Hold; 5 answered not present
    // and stays -1.
    QCOMPARE(rig.registry.gxPresent, (std::array<qint16, 9>{-1, -1, 1, -1, 1, -1, 1, -1, 0}));

    QCOMPARE(rig.listener.calls,
             (QStringList{"showControllerType(ZB-E)", "showControllerPanels(1,1,1)", "fillKx",
                          "updateTrackSelection", "fillGx", "updatePeripheralSelection"}));
    // The KX60 group entry appears once a KX60 is registered; KX60 units are labelled n.0 and n.1,
    // and 12 has no .1 because its second unit is not present; 4 is the position of " 0".
    QCOMPARE(rig.listener.kx,
             (SelectorFill{{{"All_KXxx", -1},
                            {"All_KX60", -4},
                            {"All_KX-R", -2},
                            {"All_WZLA", -3},
                            {" 0", 0},
                            {" 3.0", 3},
                            {" 3.1", 19},
                            {" 5", 5},
                            {" 7", 7},
                            {" 8", 8},
                            {" 9", 9},
                            {" 12.0", 12}},
                           4}));
    QCOMPARE(rig.listener.gx, (SelectorFill{{{"All", -1}, {" 2", 2}, {" 4", 4}, {" 6", 6}}, 0}));
}

void tst_ExtendedScan::numbersOfWhatAnswered()
{
    ScanRig rig;
    // Type 10 with system version 1021; the numbers are kept as given, not as texts.
    rig.controller.setSystem(3211, 10, 1021);
    rig.module(32 + 0, 0x08, 1011);  // KX-R
    rig.module(32 + 3, 0x09, 2000);  // KX60 ...
    rig.module(3, 0x19, 2001);       // ... with its second unit
    rig.module(32 + 7, 0x0D, 0);     // type not recognised, no version
    rig.module(32 + 10, 0x30, 1000); // not present: no version
    rig.module(32 + 12, 0x09, 1001); // KX60 ...
    // Type field 0 at a second unit is not a KX60 second unit, so its version is not kept either:
    // track[28] stays -1.
    rig.module(12, 0x08, 1001);      // ... whose second unit answers as a KX-R: not registered
    rig.module(64 + 6, 0x28, 0);
    rig.module(64 + 5, 0x00, 1011);
    rig.module(96 + 1, 0x18, 1002);
    rig.module(96 + 2, 0x00, 1001);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    StatusScan scan(rig.session, rig.listener);

    QCOMPARE(scan.run(StatusView::Extended, classic, extended), StatusView::Extended);

    const ScanNumbers& n = scan.numbers();
    QCOMPARE(n.controllerType, 10);
    QCOMPARE(n.protocolVersion, 3211);
    QCOMPARE(n.systemVersion, 1021);
    // Indexed like the registry, with primaries at 0..15 and second units at 16 + a; -1 where
    // nothing was recorded.
    std::array<int, 32> track;
    track.fill(-1);
    track[0] = 1011;
    track[3] = 2000;
    track[19] = 2001;
    // A present module with version 0 records 0, while the not-present module 10 records nothing.
    track[7] = 0;
    track[12] = 1001;
    QCOMPARE(n.trackVersion, track);
    // Peripheral 6 (present, version 0) records 0; peripheral 5 answered not present, so its
    // version 1011 is dropped.
    QCOMPARE(n.gxVersion, (std::array<int, 8>{-1, -1, -1, -1, -1, -1, 0, -1}));
    std::array<int, 16> yq;
    yq.fill(-1);
    yq[1] = 1002;
    // Only YQ 1 is present; YQ 2's status 0x00 drops its version.
    QCOMPARE(n.yqVersion, yq);
}

// Each row is the reply to the second-unit request at address 4 of a KX60 at 36, with the texts
// expected at index 20, the registry code there and the number of message boxes.
void tst_ExtendedScan::extendedSecondUnit_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("reply"); // of the second unit; empty: no reply
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("boxes");

    // At a second unit, any type field other than KX60's reads Error and is not registered.
    QTest::newRow("type field 0: Error") << V::moduleReply(4, 0x08, 1011) << "Error"
                                         << "-" << -1 << 0;
    QTest::newRow("type field 2: Error") << V::moduleReply(4, 0x0A, 1011) << "Error"
                                         << "-" << -1 << 0;
    QTest::newRow("not present") << V::moduleReply(4, 0x31, 1011) << "Not Found"
                                 << "-" << -1 << 0;
    // Asked once more, and lost again: the controller counts as silent.
    QTest::newRow("no reply") << QByteArray() << "-"
                              << "-" << -1 << 2;
    // A reply naming address 5 is ignored without a box, and the fields keep "-".
    QTest::newRow("another unit's reply") << V::moduleReply(5, 0x09, 1011) << "-"
                                          << "-" << -1 << 0;
    // Version 0 reads Unknown, but the unit still registers as KX60, code 3.
    QTest::newRow("answers, version 0") << V::moduleReply(4, 0x09, 0) << "Active"
                                        << "Unknown" << 3 << 0;
    QTest::newRow("answers with a fault") << V::moduleReply(4, 0x29, 1011) << "Fault"
                                          << "1.01 A" << 3 << 0;
    // clang-format on
}

void tst_ExtendedScan::extendedSecondUnit()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, code);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 4, 0x09, 1011);
    // An empty reply column leaves the request unanswered, so it is sent twice and each miss shows
    // a box.
    if (reply.isEmpty())
        rig.controller.unanswered << V::v({1, 11, 4});
    else
        rig.controller.table[V::v({1, 11, 4})] = reply;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);

    QTEST(int(rig.boxes.boxes.size()), "boxes");
    QCOMPARE(extended.txtKXtype[4], QStringLiteral("KX60"));
    QTEST(extended.txtKXstatus[20], "status");
    QTEST(extended.txtKXversion[20], "version");
    QCOMPARE(rig.registry.kxType[4], KxCode::KX60);
    QCOMPARE(rig.registry.kxType[20], qint16(code));
    // In every row the primary lists as " 4.0"; " 4.1" is added only when the second unit
    // registered as KX60.
    SelectorFill kx{{{"All_KXxx", -1}, {"All_KX60", -4}, {" 4.0", 4}}, 2};
    if (code == KxCode::KX60)
        kx.items.push_back({" 4.1", 20});
    QCOMPARE(rig.listener.kx, kx);
}

void tst_ExtendedScan::extendedNothingAnswers()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 10, 1021);
    // Prefilled so the checks show that the scan resets what it polls.
    rig.registry.kxType.fill(KxCode::KXR);
    rig.registry.gxPresent.fill(1);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    extended.txtKXstatus.fill(QStringLiteral("Active"));

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);

    QCOMPARE(extended.txtSysVer, QStringLiteral("WZLA 1.02 A"));
    // Every module field reads "-", including the prefilled Active statuses.
    QCOMPARE(mismatches(extended, {}, QStringLiteral("-")), QStringList());
    QVERIFY(std::all_of(rig.registry.kxType.begin(), rig.registry.kxType.begin() + 32,
                        [](qint16 c) { return c == -1; }));
    // Entry 32 keeps its prefilled value, unlike entries 0..31.
    QCOMPARE(rig.registry.kxType[32], KxCode::KXR);
    // WZLA 1021 gives panels (1,0,1); with no unit found, neither selection update is called.
    QCOMPARE(rig.listener.calls,
             (QStringList{"showControllerType(WZLA)", "showControllerPanels(1,0,1)", "fillKx", "fillGx"}));
    // The fill is a default SelectorFill.
    QCOMPARE(rig.listener.kx, SelectorFill());
}

QTEST_GUILESS_MAIN(tst_ExtendedScan)
#include "tst_ExtendedScan.moc"
