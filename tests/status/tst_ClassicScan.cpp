// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusScan.h"

#include "ScanRig.h"

#include <QTest>

using V = ScriptedController;
using namespace ScanCheck;

// Drives StatusScan against the scripted controller at protocol version 3100; every run asks for
// the extended view and expects the classic one back, then checks the classic model, the registry
// and the listener calls.
class tst_ClassicScan : public QObject {
    Q_OBJECT
private slots:
    void classicBitmaps();
    void classicRepliesThatDoNotMatch_data();
    void classicRepliesThatDoNotMatch();
    void classicWithoutPresenceReply();
};

void tst_ClassicScan::classicBitmaps()
{
    ScanRig rig;
    // Protocol 3100, controller type 2 (shown as ZB-E), system version 1010; versionBytes(3100)
    // gives the values 25 and 0, and versionBytes(1010) gives 8 and 8.
    rig.controller.setSystem(3100, 2, 1010);
    rig.controller.table[V::v({1, 3, 127})] = V::v({1, 3, 0x7F});
    // DIP reply 0x05 sets bits 0 and 2, and those switches read Off; the clear bits 1 and 3 read
    // On, as the txtDIP check below shows.
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 0x05});
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 0x0005);  // units 0 and 2 (data byte 3 = 0x25)
    // bitmapReply(4, 0x0024) is {1, 3, 0x44, 2, 0, 0}, the type bits of units 2 and 5; only unit 2
    // is present, so only it reads KXQP, while unit 0 without the bit reads KX-R.
    rig.controller.table[V::v({1, 3, 4})] = V::bitmapReply(4, 0x0024);  // 0x44: unit 2; unit 5 is not active
    rig.controller.table[V::v({1, 3, 3})] = V::bitmapReply(3, 0x000C);  // unit 2 faulty; unit 3 is not active
    // Two-value bitmap {1, 3, 0x62, 2}: the low nibble sets unit 1, the next nibble unit 5.
    rig.controller.table[V::v({1, 3, 6})] = V::bitmapReply(6, 0x22, 2); // peripheral units 1 and 5
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    StatusScan scan(rig.session, rig.listener);

    QCOMPARE(scan.run(StatusView::Extended, classic, extended), StatusView::Classic);

    QCOMPARE(requestTexts(rig.controller.requests),
             (QStringList{"1,2", "1,10", "1,3,127", "1,3,0", "1,3,2", "1,3,4", "1,3,3", "1,3,6", ""}));
    // The classic view knows the controller's versions but no module's.
    QCOMPARE(scan.numbers().controllerType, 2);
    QCOMPARE(scan.numbers().protocolVersion, 3100);
    QCOMPARE(scan.numbers().systemVersion, 1010);
    // The classic scan reads no module version, so both arrays keep the ScanNumbers defaults.
    QCOMPARE(scan.numbers().trackVersion, ScanNumbers().trackVersion);
    QCOMPARE(scan.numbers().gxVersion, ScanNumbers().gxVersion);
    // No message box, since every request got a reply.
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(classic.txtSystem, QStringLiteral("OK"));
    QCOMPARE(classic.txtProtVer, QStringLiteral("3.10"));
    // The units digit 0 adds no letter after 1.01.
    QCOMPARE(classic.txtSysVer, QStringLiteral("ZB-E 1.01"));
    QCOMPARE(classic.txtDIP, (std::array<QString, 4>{"Off", "On", "Off", "On"}));
    const QMap<QString, QString> expected{{"txtKXstatus(0)", "OK"}, {"txtKXstatus(2)", "Fault"},
                                          {"txtKXtype(0)", "KX-R"}, {"txtKXtype(2)", "KXQP"},
                                          {"txtGXstatus(1)", "OK"}, {"txtGXstatus(5)", "OK"}};
    // Anything not listed must read "Not found", peripheral statuses included; the loop adds the
    // defaults for every KX status ("Not found") and KX type ("N.A.").
    QMap<QString, QString> withDefaults = expected;
    for (int u = 0; u < 16; ++u) {
        withDefaults.insert(QStringLiteral("txtKXstatus(%1)").arg(u),
                            expected.value(QStringLiteral("txtKXstatus(%1)").arg(u), "Not found"));
        withDefaults.insert(QStringLiteral("txtKXtype(%1)").arg(u),
                            expected.value(QStringLiteral("txtKXtype(%1)").arg(u), "N.A."));
    }
    QCOMPARE(mismatches(classic, withDefaults, QStringLiteral("Not found")), QStringList());

    // Value-initialised, so the comparison expects entries 16..32 at 0; only the first 16 follow
    // the classic units.
    std::array<qint16, 33> kx{}; // 16..32 are not the classic view's
    std::fill(kx.begin(), kx.begin() + 16, KxCode::None);
    kx[0] = KxCode::KXR;
    // Unit 2's set type bit registers it as WZLAm, which the selector lists as All_WZLA; unit 0
    // without the bit is KXR.
    kx[2] = KxCode::WZLAm;
    QCOMPARE(rig.registry.kxType, kx);
    // Peripheral units 1 and 5 read 1 and the others -1; the ninth entry is expected at 0.
    QCOMPARE(rig.registry.gxPresent, (std::array<qint16, 9>{-1, 1, -1, -1, -1, 1, -1, -1, 0}));

    QCOMPARE(rig.listener.calls,
             (QStringList{"showControllerType(ZB-E)", "showControllerPanels(1,1,0)", "fillKx",
                          "updateTrackSelection", "fillGx", "updatePeripheralSelection"}));
    // One group entry per registered kind, then one " n" entry per present unit; the second value,
    // 2, is the position of " 0" in that list.
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KX-R", -2}, {"All_WZLA", -3}, {" 0", 0}, {" 2", 2}}, 2}));
    QCOMPARE(rig.listener.gx, (SelectorFill{{{"All", -1}, {" 1", 1}, {" 5", 5}}, 0}));
}

// Each row swaps one table reply for one the scan must reject and names the field that shows it;
// the first row keeps the table as set.
void tst_ClassicScan::classicRepliesThatDoNotMatch_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("all answer") << QByteArray() << QByteArray() << "txtKXstatus(0)"
                                << "OK";
    // bitmapReply(4, 1) is {1, 3, 0x41, 0, 0, 0}: right length, but the high nibble names
    // parameter 4, not the requested 2.
    QTest::newRow("presence, high nibble 4") << V::v({1, 3, 2}) << V::bitmapReply(4, 1) << "txtKXstatus(0)"
                                             << "Unknown";
    // Five values instead of the six that a 16-unit bitmap has.
    QTest::newRow("presence, count 5") << V::v({1, 3, 2}) << V::v({1, 3, 0x21, 0, 0}) << "txtKXstatus(0)"
                                       << "Unknown";
    QTest::newRow("type, high nibble 2") << V::v({1, 3, 4}) << V::bitmapReply(2, 0) << "txtKXtype(0)"
                                         << "Unknown";
    // A rejected fault bitmap leaves unit 0 present, but it reads Active instead of the OK of the
    // first row.
    QTest::newRow("fault, high nibble 4") << V::v({1, 3, 3}) << V::bitmapReply(4, 1) << "txtKXstatus(0)"
                                          << "Active";
    QTest::newRow("fault, second data value 4")
        << V::v({1, 3, 3}) << V::v({1, 4, 0x31, 0, 0, 0}) << "txtKXstatus(0)"
        << "Active";
    QTest::newRow("peripherals, high nibble 2")
        << V::v({1, 3, 6}) << V::bitmapReply(2, 1, 2) << "txtGXstatus(0)"
        << "Unknown";
    // bitmapReply(6, 1) with the default four bytes is {1, 3, 0x61, 0, 0, 0}, two values more than
    // the peripheral bitmap has.
    QTest::newRow("peripherals, count 6") << V::v({1, 3, 6}) << V::bitmapReply(6, 1) << "txtGXstatus(0)"
                                          << "Unknown";
    // A DIP reply of four values leaves the switch texts empty.
    QTest::newRow("DIP, count 4") << V::v({1, 3, 0}) << V::v({1, 3, 1, 0}) << "txtDIP(0)"
                                  << "";
    // 15 sets all four bits, so every switch reads Off; 16 is rejected, as
    // classicWithoutPresenceReply shows.
    QTest::newRow("DIP, 15 is the largest") << V::v({1, 3, 0}) << V::v({1, 3, 15}) << "txtDIP(0)"
                                            << "Off";
    // clang-format on
}

void tst_ClassicScan::classicRepliesThatDoNotMatch()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, field);
    ScanRig rig;
    rig.controller.setSystem(3100, 2, 1011);
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 0});
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 1);
    rig.controller.table[V::v({1, 3, 4})] = V::bitmapReply(4, 0);
    rig.controller.table[V::v({1, 3, 3})] = V::bitmapReply(3, 0);
    rig.controller.table[V::v({1, 3, 6})] = V::bitmapReply(6, 1, 2);
    // An empty request column is the first row, so the table stays as set above.
    if (!request.isEmpty())
        rig.controller.table[request] = reply;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Classic);
    // A field name that is not found leaves the text empty.
    QString text;
    for (const StatusField& f : classic.fields()) {
        if (f.name == field)
            text = f.text;
    }
    QTEST(text, "text");
}

void tst_ClassicScan::classicWithoutPresenceReply()
{
    ScanRig rig;
    rig.controller.setSystem(3100, 1, 1020);
    // Bit 4 of every reply header, read back as Hold in txtSystem.
    rig.controller.statusBits = 0x10;
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 16}); // not a DIP reply: 16 is out of range
    // A presence reply that is not one (twice), and no reply at all to the last bitmap request,
    // asked twice too: the controller then counts as silent and the closing frame is not sent.
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(5, 0xFFFF);
    rig.controller.unanswered << V::v({1, 3, 6});
    rig.controller.table[V::v({1, 3, 4})] = V::bitmapReply(4, 0xFFFF);
    rig.controller.table[V::v({1, 3, 3})] = V::bitmapReply(3, 0xFFFF);
    ClassicStatusModel classic;
    // Prefilled so the checks show that the scan empties the DIP texts and overwrites the
    // peripheral statuses.
    classic.txtDIP.fill(QStringLiteral("On"));
    classic.txtGXstatus.fill(QStringLiteral("OK"));
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Classic);

    // One box for each unanswered peripheral bitmap request, which is sent twice.
    QCOMPARE(rig.boxes.texts(), (QStringList{"Geen antwoord van Korvel", "Geen antwoord van Korvel"}));
    QCOMPARE(classic.txtSystem, QStringLiteral("Hold"));
    QCOMPARE(classic.txtSysVer, QStringLiteral("ZB-K1.02"));
    // The out-of-range DIP reply empties all four switch texts.
    QCOMPARE(classic.txtDIP, (std::array<QString, 4>{}));
    QMap<QString, QString> types;
    for (int u = 0; u < 16; ++u)
        types.insert(QStringLiteral("txtKXtype(%1)").arg(u), "N.A.");
    // With no usable presence bitmap, every KX and peripheral status reads Unknown even though the
    // type and fault bitmaps are all set; the types read N.A.
    QCOMPARE(mismatches(classic, types, QStringLiteral("Unknown")), QStringList());
    QVERIFY(std::all_of(rig.registry.kxType.begin(), rig.registry.kxType.begin() + 16,
                        [](qint16 c) { return c == -1; }));
    // The lists are rebuilt even though they end up empty; nothing is selected, so no update.
    QCOMPARE(rig.listener.calls,
             (QStringList{"showControllerType(ZB-K)", "showControllerPanels(0,0,0)", "fillKx", "fillGx"}));
    // fillKx and fillGx receive a default SelectorFill, not the listener's starting {{}, -99}.
    QCOMPARE(rig.listener.kx, SelectorFill());
    QCOMPARE(rig.listener.gx, SelectorFill());
}

QTEST_GUILESS_MAIN(tst_ClassicScan)
#include "tst_ClassicScan.moc"
