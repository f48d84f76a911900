#include "status/core/StatusScan.h"

#include "ScanRig.h"

#include <QTest>

using V = ScriptedController;

namespace {

QStringList requestTexts(const QList<QByteArray>& requests)
{
    QStringList out;
    for (const QByteArray& r : requests) {
        QStringList values;
        for (char c : r)
            values << QString::number(int(quint8(c)));
        out << values.join(u',');
    }
    return out;
}

// Fields of a model that differ from the given texts; everything not listed must read `rest`.
template <class Model>
QStringList mismatches(const Model& model, const QMap<QString, QString>& expected, const QString& rest)
{
    QStringList out;
    for (const StatusField& f : model.fields()) {
        if (f.name == u"txtSystem" || f.name == u"txtProtVer" || f.name == u"txtSysVer" || f.name.startsWith(u"txtDIP"))
            continue;
        const QString want = expected.value(f.name, rest);
        if (f.text != want)
            out << QStringLiteral("%1: '%2' (expected '%3')").arg(f.name, f.text, want);
    }
    return out;
}

} // namespace

class tst_StatusScan : public QObject {
    Q_OBJECT
private slots:
    void classicRequest_data();
    void classicRequest();
    void portClosedAsksForAPort();
    void noAnswerToTheVersionRequestChangesNothing();
    void versionWait_data();
    void versionWait();
    void brokenFrameIsNoVersionReply();
    void viewChoice_data();
    void viewChoice();
    void controllerReplyMissing_data();
    void controllerReplyMissing();
    void classicBitmaps();
    void classicRepliesThatDoNotMatch_data();
    void classicRepliesThatDoNotMatch();
    void classicWithoutPresenceReply();
    void classicKeepsSecondUnitsAndUnusedEntries();
    void extendedEveryKindOfModule();
    void extendedSecondUnit_data();
    void extendedSecondUnit();
    void extendedNothingAnswers();
    void controllerFallsSilentMidScan_data();
    void controllerFallsSilentMidScan();
    void lostLineEndsTheScanQuietly();
};

void tst_StatusScan::classicRequest_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("classic");

    QTest::newRow("left with Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("left with Shift on the keypad")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier) << true;
    QTest::newRow("left alone") << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("right with Shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("middle with Shift") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("left with Shift and Ctrl")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("left with Shift and Alt")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier) << false;
    QTest::newRow("left with Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
}

void tst_StatusScan::classicRequest()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTEST(StatusScan::isClassicRequest(button, modifiers), "classic");
}

void tst_StatusScan::portClosedAsksForAPort()
{
    ScanRig rig;
    rig.port.close();
    rig.registry.KxType[3] = KxCode::KX60;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), std::nullopt);
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
    QCOMPARE(rig.boxes.boxes.front().icon, BoxIcon::Warning);
    QVERIFY(rig.port.writes.empty());
    QVERIFY(rig.listener.calls.isEmpty());
    QCOMPARE(rig.registry.KxType[3], KxCode::KX60);
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
}

void tst_StatusScan::noAnswerToTheVersionRequestChangesNothing()
{
    ScanRig rig;
    rig.controller.unanswered << V::v({1, 2});
    rig.registry.KxType.fill(3);
    rig.registry.GxPresent.fill(1);
    ExtendedStatusModel extended;
    extended.txtKXstatus[4] = QStringLiteral("Active");
    ClassicStatusModel classic;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), std::nullopt);
    QCOMPARE(requestTexts(rig.controller.requests), QStringList{"1,2"});
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QVERIFY(rig.listener.calls.isEmpty());
    QVERIFY(std::all_of(rig.registry.KxType.begin(), rig.registry.KxType.end(), [](qint16 c) { return c == 3; }));
    QVERIFY(std::all_of(rig.registry.GxPresent.begin(), rig.registry.GxPresent.end(), [](qint16 c) { return c == 1; }));
    QCOMPARE(extended.txtKXstatus[4], QStringLiteral("Active"));
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
}

void tst_StatusScan::versionWait_data()
{
    QTest::addColumn<int>("versionAfter"); // empty frames before the version reply comes; -1 never
    QTest::addColumn<QString>("protVer");
    QTest::addColumn<bool>("extendedView");

    QTest::newRow("version in the first reply") << 0 << "3.10 A" << true;
    QTest::newRow("after one empty frame") << 1 << "3.10 A" << true;
    QTest::newRow("with the third empty frame") << 3 << "3.10 A" << true;
    QTest::newRow("with the fortieth empty frame") << 40 << "3.10 A" << true;
    QTest::newRow("never: classic view") << -1 << "Unknown" << false;
}

void tst_StatusScan::versionWait()
{
    QFETCH(int, versionAfter);
    QFETCH(QString, protVer);
    QFETCH(bool, extendedView);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    // The system status comes from the first reply's header only.
    rig.controller.statusBits = 0x20;
    rig.controller.headerBitsAfterFirst = 0x10;
    if (versionAfter != 0) {
        rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0)); // a late module answer
        const int emptyReplies = versionAfter > 0 ? versionAfter - 1 : StatusScan::kVersionWaitFrames;
        for (int i = 0; i < emptyReplies; ++i)
            rig.controller.upcoming.push_back(V::Values());
        if (versionAfter > 0)
            rig.controller.upcoming.push_back(V::versionReply(3101));
    }
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(false, classic, extended);

    const int waited = versionAfter >= 0 ? versionAfter : StatusScan::kVersionWaitFrames;
    QCOMPARE(view, extendedView ? StatusView::Extended : StatusView::Classic);
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, waited + 2),
             QStringList{"1,2"} + QStringList(waited, QString()) + QStringList{"1,10"});
    QCOMPARE(rig.controller.emptyFrames(), waited + 1); // and the closing frame
    QVERIFY(rig.boxes.boxes.empty());
    const QString system = extendedView ? extended.txtSystem : classic.txtSystem;
    const QString shown = extendedView ? extended.txtProtVer : classic.txtProtVer;
    const QString sysVer = extendedView ? extended.txtSysVer : classic.txtSysVer;
    QCOMPARE(system, QStringLiteral("Fault"));
    QCOMPARE(shown, protVer);
    QCOMPARE(sysVer, QStringLiteral("ZB-E 1.01 A"));
}

void tst_StatusScan::brokenFrameIsNoVersionReply()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0));
    // Frame 1, the first empty frame: a version reply for 2.00 whose checksum is wrong.
    QByteArray broken = V::frame(V::versionReply(2000));
    broken[broken.size() - 1] = char(broken.back() ^ 1);
    rig.controller.rawAtFrame[1] = broken;
    rig.controller.upcoming.push_back(V::versionReply(3101));
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, 4), (QStringList{"1,2", "", "", "1,10"}));
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
}

void tst_StatusScan::viewChoice_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("classicRequest");
    QTest::addColumn<bool>("extendedView");
    QTest::addColumn<QString>("protVer");

    QTest::newRow("3100: classic") << 3100 << false << false << "3.10";
    QTest::newRow("3101: extended") << 3101 << false << true << "3.10 A";
    QTest::newRow("3211: extended") << 3211 << false << true << "3.21 A";
    QTest::newRow("1000: classic") << 1000 << false << false << "1.00";
    QTest::newRow("Shift-click on 3101: classic") << 3101 << true << false << "3.10 A";
    QTest::newRow("Shift-click on 3100: classic") << 3100 << true << false << "3.10";
}

void tst_StatusScan::viewChoice()
{
    QFETCH(int, protocol);
    QFETCH(bool, classicRequest);
    QFETCH(bool, extendedView);
    ScanRig rig;
    rig.controller.setSystem(protocol, 3, 1011);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(classicRequest, classic, extended);

    QCOMPARE(view, extendedView ? StatusView::Extended : StatusView::Classic);
    QTEST(extendedView ? extended.txtProtVer : classic.txtProtVer, "protVer");
    QCOMPARE(extendedView ? extended.txtSysVer : classic.txtSysVer, QStringLiteral("ZB-N 1.01 A"));
    // The other view's texts are left as they were.
    if (extendedView)
        QVERIFY(classic.fields() == ClassicStatusModel().fields());
    else
        QVERIFY(extended.fields() == ExtendedStatusModel().fields());
    // A classic scan asks 9 frames, an extended one 2 + 16 + 8 + 16 + 1 when no KX60 answers.
    QCOMPARE(rig.controller.requests.size(), extendedView ? 43 : 9);
}

void tst_StatusScan::controllerReplyMissing_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: no reply at all
    QTest::addColumn<int>("boxes");

    QTest::newRow("no reply") << QByteArray() << 1;
    QTest::newRow("another module's answer") << V::moduleReply(40, 8, 0) << 0;
    QTest::newRow("count 4 only") << V::v({1, 10, 2, 8}) << 0;
}

void tst_StatusScan::controllerReplyMissing()
{
    QFETCH(QByteArray, reply);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    if (reply.isEmpty())
        rig.controller.unanswered << V::v({1, 10});
    else
        rig.controller.table[V::v({1, 10})] = reply;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);
    QTEST(int(rig.boxes.boxes.size()), "boxes");
    QCOMPARE(extended.txtSysVer, QStringLiteral("Unknown"));
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
    QCOMPARE(rig.listener.calls.mid(0, 2), (QStringList{"showZbType(Unknown)", "ShowZbPanels(1,1,1)"}));
}

void tst_StatusScan::classicBitmaps()
{
    ScanRig rig;
    rig.controller.setSystem(3100, 2, 1010);
    rig.controller.table[V::v({1, 3, 127})] = V::v({1, 3, 0x7F});
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 0x05});
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 0x0005); // units 0 and 2 (data byte 3 = 0x25)
    rig.controller.table[V::v({1, 3, 4})] = V::bitmapReply(4, 0x0024); // 0x44: unit 2; unit 5 is not active
    rig.controller.table[V::v({1, 3, 3})] = V::bitmapReply(3, 0x000C); // unit 2 faulty; unit 3 is not active
    rig.controller.table[V::v({1, 3, 6})] = V::bitmapReply(6, 0x22, 2); // peripheral units 1 and 5
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Classic);

    QCOMPARE(requestTexts(rig.controller.requests),
             (QStringList{"1,2", "1,10", "1,3,127", "1,3,0", "1,3,2", "1,3,4", "1,3,3", "1,3,6", ""}));
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(classic.txtSystem, QStringLiteral("OK"));
    QCOMPARE(classic.txtProtVer, QStringLiteral("3.10"));
    QCOMPARE(classic.txtSysVer, QStringLiteral("ZB-E 1.01"));
    QCOMPARE(classic.txtDIP, (std::array<QString, 4>{"Off", "On", "Off", "On"}));
    const QMap<QString, QString> expected{
        {"txtKXstatus(0)", "OK"}, {"txtKXstatus(2)", "Fault"}, {"txtKXtype(0)", "KX-R"}, {"txtKXtype(2)", "KXQP"},
        {"txtGXstatus(1)", "OK"}, {"txtGXstatus(5)", "OK"}};
    QMap<QString, QString> withDefaults = expected;
    for (int u = 0; u < 16; ++u) {
        withDefaults.insert(QStringLiteral("txtKXstatus(%1)").arg(u), expected.value(QStringLiteral("txtKXstatus(%1)").arg(u), "Not found"));
        withDefaults.insert(QStringLiteral("txtKXtype(%1)").arg(u), expected.value(QStringLiteral("txtKXtype(%1)").arg(u), "N.A."));
    }
    QCOMPARE(mismatches(classic, withDefaults, QStringLiteral("Not found")), QStringList());

    std::array<qint16, 33> kx{}; // 16..32 are not the classic view's
    std::fill(kx.begin(), kx.begin() + 16, KxCode::None);
    kx[0] = KxCode::KXR;
    kx[2] = KxCode::WZLAm;
    QCOMPARE(rig.registry.KxType, kx);
    QCOMPARE(rig.registry.GxPresent, (std::array<qint16, 9>{-1, 1, -1, -1, -1, 1, -1, -1, 0}));

    QCOMPARE(rig.listener.calls, (QStringList{"showZbType(ZB-E)", "ShowZbPanels(1,1,0)", "fillKx", "UpdateKxSelection",
                                              "fillGx", "UpdateGxSelection"}));
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KX-R", -2}, {"All_WZLA", -3}, {" 0", 0}, {" 2", 2}}, 2}));
    QCOMPARE(rig.listener.gx, (SelectorFill{{{"All", -1}, {" 1", 1}, {" 5", 5}}, 0}));
}

void tst_StatusScan::classicRepliesThatDoNotMatch_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("all answer") << QByteArray() << QByteArray() << "txtKXstatus(0)" << "OK";
    QTest::newRow("presence, high nibble 4") << V::v({1, 3, 2}) << V::bitmapReply(4, 1) << "txtKXstatus(0)" << "Unknown";
    QTest::newRow("presence, count 5") << V::v({1, 3, 2}) << V::v({1, 3, 0x21, 0, 0}) << "txtKXstatus(0)" << "Unknown";
    QTest::newRow("type, high nibble 2") << V::v({1, 3, 4}) << V::bitmapReply(2, 0) << "txtKXtype(0)" << "Unknown";
    QTest::newRow("fault, high nibble 4") << V::v({1, 3, 3}) << V::bitmapReply(4, 1) << "txtKXstatus(0)" << "Active";
    QTest::newRow("fault, second data value 4") << V::v({1, 3, 3}) << V::v({1, 4, 0x31, 0, 0, 0})
                                                << "txtKXstatus(0)" << "Active";
    QTest::newRow("peripherals, high nibble 2") << V::v({1, 3, 6}) << V::bitmapReply(2, 1, 2) << "txtGXstatus(0)" << "Unknown";
    QTest::newRow("peripherals, count 6") << V::v({1, 3, 6}) << V::bitmapReply(6, 1) << "txtGXstatus(0)" << "Unknown";
    QTest::newRow("DIP, count 4") << V::v({1, 3, 0}) << V::v({1, 3, 1, 0}) << "txtDIP(0)" << "";
    QTest::newRow("DIP, 15 is the largest") << V::v({1, 3, 0}) << V::v({1, 3, 15}) << "txtDIP(0)" << "Off";
}

void tst_StatusScan::classicRepliesThatDoNotMatch()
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
    if (!request.isEmpty())
        rig.controller.table[request] = reply;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Classic);
    QString text;
    for (const StatusField& f : classic.fields()) {
        if (f.name == field)
            text = f.text;
    }
    QTEST(text, "text");
}

void tst_StatusScan::classicWithoutPresenceReply()
{
    ScanRig rig;
    rig.controller.setSystem(3100, 1, 1020);
    rig.controller.statusBits = 0x10;
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 16}); // not a DIP reply: 16 is out of range
    rig.controller.unanswered << V::v({1, 3, 2}) << V::v({1, 3, 6});
    rig.controller.table[V::v({1, 3, 4})] = V::bitmapReply(4, 0xFFFF);
    rig.controller.table[V::v({1, 3, 3})] = V::bitmapReply(3, 0xFFFF);
    ClassicStatusModel classic;
    classic.txtDIP.fill(QStringLiteral("On"));
    classic.txtGXstatus.fill(QStringLiteral("OK"));
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Classic);

    QCOMPARE(rig.boxes.texts(), (QStringList{"Geen antwoord van Korvel", "Geen antwoord van Korvel"}));
    QCOMPARE(classic.txtSystem, QStringLiteral("Hold"));
    QCOMPARE(classic.txtSysVer, QStringLiteral("ZB-K1.02"));
    QCOMPARE(classic.txtDIP, (std::array<QString, 4>{}));
    QMap<QString, QString> types;
    for (int u = 0; u < 16; ++u)
        types.insert(QStringLiteral("txtKXtype(%1)").arg(u), "N.A.");
    QCOMPARE(mismatches(classic, types, QStringLiteral("Unknown")), QStringList());
    QVERIFY(std::all_of(rig.registry.KxType.begin(), rig.registry.KxType.begin() + 16, [](qint16 c) { return c == -1; }));
    // The lists are rebuilt even though they end up empty; nothing is selected, so no update.
    QCOMPARE(rig.listener.calls, (QStringList{"showZbType(ZB-K)", "ShowZbPanels(0,0,0)", "fillKx", "fillGx"}));
    QCOMPARE(rig.listener.kx, SelectorFill());
    QCOMPARE(rig.listener.gx, SelectorFill());
}

void tst_StatusScan::classicKeepsSecondUnitsAndUnusedEntries()
{
    ScanRig rig;
    rig.controller.setSystem(3100, 2, 1011);
    rig.registry.KxType.fill(KxCode::KX60);
    rig.registry.GxPresent.fill(1);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(true, classic, extended), StatusView::Classic);
    for (int i = 0; i < 33; ++i)
        QCOMPARE(rig.registry.KxType[i], i < 16 ? KxCode::None : KxCode::KX60);
    for (int g = 0; g < 9; ++g)
        QCOMPARE(rig.registry.GxPresent[g], g < 8 ? -1 : 1);

    rig.controller.setSystem(3101, 2, 1011);
    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);
    for (int i = 0; i < 33; ++i)
        QCOMPARE(rig.registry.KxType[i], i < 32 ? KxCode::None : KxCode::KX60);
    QCOMPARE(rig.registry.GxPresent[8], 1);
}

void tst_StatusScan::extendedEveryKindOfModule()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.controller.statusBits = 0x30;
    rig.module(32 + 0, 0x08, 1011);  // KX-R
    rig.module(32 + 3, 0x09, 2000);  // KX60 ...
    rig.module(3, 0x19, 2001);       // ... with an idle second unit
    rig.module(32 + 5, 0x0A, 1020);  // WZLA-m
    rig.module(32 + 7, 0x0D, 0);     // type field 5: not recognised, version 0
    rig.module(32 + 8, 0x38, 1000);  // present, idle and fault: idle
    rig.module(32 + 9, 0x28, 1000);  // fault
    rig.module(32 + 10, 0x30, 1000); // not present
    rig.module(32 + 12, 0x29, 1001); // KX60 with a fault ...
    rig.module(12, 0x01, 0);         // ... whose second unit is not present
    rig.module(64 + 2, 0x08, 1011);
    rig.module(64 + 4, 0x18, 1011);
    rig.module(64 + 6, 0x28, 0);
    rig.module(64 + 5, 0x00, 0);
    rig.module(96 + 0, 0x28, 1001);  // YQ modules ignore bit 5
    rig.module(96 + 1, 0x18, 1001);
    rig.module(96 + 2, 0x00, 1001);
    rig.module(96 + 15, 0x08, 3000);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);

    QStringList expectedRequests{"1,2", "1,10"};
    for (int a = 0; a < 16; ++a) {
        expectedRequests << QStringLiteral("1,11,%1").arg(32 + a);
        if (a == 3 || a == 12)
            expectedRequests << QStringLiteral("1,11,%1").arg(a);
    }
    for (int x = 64; x < 72; ++x)
        expectedRequests << QStringLiteral("1,11,%1").arg(x);
    for (int x = 96; x < 112; ++x)
        expectedRequests << QStringLiteral("1,11,%1").arg(x);
    expectedRequests << QString();
    QCOMPARE(requestTexts(rig.controller.requests), expectedRequests);
    QVERIFY(rig.boxes.boxes.empty());

    QCOMPARE(extended.txtSystem, QStringLiteral("Fault+Hold"));
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
    QCOMPARE(extended.txtSysVer, QStringLiteral("ZB-E 1.01 A"));
    const QMap<QString, QString> expected{
        {"txtKXtype(0)", "KX-R"}, {"txtKXstatus(0)", "Active"}, {"txtKXversion(0)", "1.01 A"},
        {"txtKXtype(3)", "KX60"}, {"txtKXstatus(3)", "Active"}, {"txtKXversion(3)", "2.00"},
        {"txtKXstatus(19)", "Idle"}, {"txtKXversion(19)", "2.00 A"},
        {"txtKXtype(5)", "WZLA-m"}, {"txtKXstatus(5)", "Active"}, {"txtKXversion(5)", "1.02"},
        {"txtKXtype(7)", "Unknown"}, {"txtKXstatus(7)", "Active"}, {"txtKXversion(7)", "Unknown"},
        {"txtKXtype(8)", "KX-R"}, {"txtKXstatus(8)", "Idle"}, {"txtKXversion(8)", "1.00"},
        {"txtKXtype(9)", "KX-R"}, {"txtKXstatus(9)", "Fault"}, {"txtKXversion(9)", "1.00"},
        {"txtKXstatus(10)", "Not Found"},
        {"txtKXtype(12)", "KX60"}, {"txtKXstatus(12)", "Fault"}, {"txtKXversion(12)", "1.00 A"},
        {"txtKXstatus(28)", "Not Found"},
        {"txtGXstatus(2)", "Active"}, {"txtGXver(2)", "1.01 A"},
        {"txtGXstatus(4)", "Idle"}, {"txtGXver(4)", "1.01 A"},
        {"txtGXstatus(6)", "Hold"}, {"txtGXver(6)", "Unknown"},
        {"txtGXstatus(5)", "Not Found"},
        {"txtYQstatus(0)", "Active"}, {"txtYQver(0)", "1.00 A"},
        {"txtYQstatus(1)", "Idle"}, {"txtYQver(1)", "1.00 A"},
        {"txtYQstatus(2)", "Not Found"},
        {"txtYQstatus(15)", "Active"}, {"txtYQver(15)", "3.00"}};
    QCOMPARE(mismatches(extended, expected, QStringLiteral("-")), QStringList());

    std::array<qint16, 33> kx;
    kx.fill(-1);
    kx[0] = 1; kx[3] = 3; kx[19] = 3; kx[5] = 2; kx[7] = 0; kx[8] = 1; kx[9] = 1; kx[12] = 3; kx[32] = 0;
    QCOMPARE(rig.registry.KxType, kx);
    QCOMPARE(rig.registry.GxPresent, (std::array<qint16, 9>{-1, -1, 1, -1, 1, -1, 1, -1, 0}));

    QCOMPARE(rig.listener.calls, (QStringList{"showZbType(ZB-E)", "ShowZbPanels(1,1,1)", "fillKx", "UpdateKxSelection",
                                              "fillGx", "UpdateGxSelection"}));
    QCOMPARE(rig.listener.kx,
             (SelectorFill{{{"All_KXxx", -1}, {"All_KX60", -4}, {"All_KX-R", -2}, {"All_WZLA", -3}, {" 0", 0},
                            {" 3.0", 3}, {" 3.1", 19}, {" 5", 5}, {" 7", 7}, {" 8", 8}, {" 9", 9}, {" 12.0", 12}},
                           4}));
    QCOMPARE(rig.listener.gx, (SelectorFill{{{"All", -1}, {" 2", 2}, {" 4", 4}, {" 6", 6}}, 0}));
}

void tst_StatusScan::extendedSecondUnit_data()
{
    QTest::addColumn<QByteArray>("reply"); // of the second unit; empty: no reply
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("boxes");

    QTest::newRow("type field 0: Error") << V::moduleReply(4, 0x08, 1011) << "Error" << "-" << -1 << 0;
    QTest::newRow("type field 2: Error") << V::moduleReply(4, 0x0A, 1011) << "Error" << "-" << -1 << 0;
    QTest::newRow("not present") << V::moduleReply(4, 0x31, 1011) << "Not Found" << "-" << -1 << 0;
    QTest::newRow("no reply") << QByteArray() << "-" << "-" << -1 << 1;
    QTest::newRow("another unit's reply") << V::moduleReply(5, 0x09, 1011) << "-" << "-" << -1 << 0;
    QTest::newRow("answers, version 0") << V::moduleReply(4, 0x09, 0) << "Active" << "Unknown" << 3 << 0;
    QTest::newRow("answers with a fault") << V::moduleReply(4, 0x29, 1011) << "Fault" << "1.01 A" << 3 << 0;
}

void tst_StatusScan::extendedSecondUnit()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, code);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 4, 0x09, 1011);
    if (reply.isEmpty())
        rig.controller.unanswered << V::v({1, 11, 4});
    else
        rig.controller.table[V::v({1, 11, 4})] = reply;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);

    QTEST(int(rig.boxes.boxes.size()), "boxes");
    QCOMPARE(extended.txtKXtype[4], QStringLiteral("KX60"));
    QTEST(extended.txtKXstatus[20], "status");
    QTEST(extended.txtKXversion[20], "version");
    QCOMPARE(rig.registry.KxType[4], KxCode::KX60);
    QCOMPARE(rig.registry.KxType[20], qint16(code));
    SelectorFill kx{{{"All_KXxx", -1}, {"All_KX60", -4}, {" 4.0", 4}}, 2};
    if (code == KxCode::KX60)
        kx.items.push_back({" 4.1", 20});
    QCOMPARE(rig.listener.kx, kx);
}

void tst_StatusScan::extendedNothingAnswers()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 10, 1021);
    rig.registry.KxType.fill(KxCode::KXR);
    rig.registry.GxPresent.fill(1);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    extended.txtKXstatus.fill(QStringLiteral("Active"));

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);

    QCOMPARE(extended.txtSysVer, QStringLiteral("WZLA 1.02 A"));
    QCOMPARE(mismatches(extended, {}, QStringLiteral("-")), QStringList());
    QVERIFY(std::all_of(rig.registry.KxType.begin(), rig.registry.KxType.begin() + 32, [](qint16 c) { return c == -1; }));
    QCOMPARE(rig.registry.KxType[32], KxCode::KXR);
    QCOMPARE(rig.listener.calls, (QStringList{"showZbType(WZLA)", "ShowZbPanels(1,0,1)", "fillKx", "fillGx"}));
    QCOMPARE(rig.listener.kx, SelectorFill());
}

void tst_StatusScan::controllerFallsSilentMidScan_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<int>("requests");

    QTest::newRow("classic, after the DIP reply") << 3100 << 4 << 9;
    QTest::newRow("extended, after track module 7") << 3101 << 10 << 43;
    QTest::newRow("extended, before the closing frame") << 3101 << 42 << 43;
}

void tst_StatusScan::controllerFallsSilentMidScan()
{
    QFETCH(int, protocol);
    QFETCH(int, silentAfter);
    QFETCH(int, requests);
    ScanRig rig;
    rig.controller.setSystem(protocol, 2, 1011);
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 0x0F});
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 0x0004);
    rig.module(32 + 2, 0x08, 1011);
    rig.module(64 + 1, 0x08, 1011);
    rig.module(96 + 0, 0x08, 1011);
    rig.controller.silentAfter = silentAfter;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(false, classic, extended);

    // Every request is still made, and each unanswered one has warned once.
    QCOMPARE(rig.controller.requests.size(), requests);
    QCOMPARE(rig.boxes.texts(), QStringList(requests - silentAfter, QStringLiteral("Geen antwoord van Korvel")));
    if (view == StatusView::Classic) {
        QCOMPARE(classic.txtDIP, (std::array<QString, 4>{"Off", "Off", "Off", "Off"}));
        QCOMPARE(classic.txtKXstatus[2], QStringLiteral("Unknown"));
        QCOMPARE(rig.registry.KxType[2], KxCode::None);
        QCOMPARE(rig.listener.kx, SelectorFill());
        return;
    }
    QCOMPARE(extended.txtKXstatus[2], QStringLiteral("Active"));
    QCOMPARE(rig.registry.KxType[2], KxCode::KXR);
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KXxx", -1}, {"All_KX-R", -2}, {" 2", 2}}, 2}));
    const bool late = silentAfter > 40;
    QCOMPARE(extended.txtGXstatus[1], late ? QStringLiteral("Active") : QStringLiteral("-"));
    QCOMPARE(extended.txtYQstatus[0], late ? QStringLiteral("Active") : QStringLiteral("-"));
    QCOMPARE(rig.registry.GxPresent[1], late ? 1 : -1);
}

void tst_StatusScan::lostLineEndsTheScanQuietly()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 0, 0x08, 1011);
    rig.module(32 + 4, 0x08, 1011);
    rig.port.breakAfterWrites = 5; // the request for track module 2 is the last to go out
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(false, classic, extended), StatusView::Extended);

    // One warning for the frame that died; the rest of the scan does not talk to a closed port.
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QCOMPARE(int(rig.port.writes.size()), 5);
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(extended.txtKXstatus[0], QStringLiteral("Active"));
    QCOMPARE(extended.txtKXstatus[4], QStringLiteral("-"));
    QCOMPARE(rig.registry.KxType[0], KxCode::KXR);
    QCOMPARE(rig.registry.KxType[4], KxCode::None);
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KXxx", -1}, {"All_KX-R", -2}, {" 0", 0}}, 2}));
}

QTEST_GUILESS_MAIN(tst_StatusScan)
#include "tst_StatusScan.moc"
