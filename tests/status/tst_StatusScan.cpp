// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusScan.h"

#include "ScanRig.h"

#include <QTest>

using V = ScriptedController;
using namespace ScanCheck;

// Each case drives StatusScan::run against a ScanRig, then checks its scripted controller, port,
// message boxes, registry and listener. run returns the view it filled, or std::nullopt when
// nothing was scanned.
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
    void versionNeverToldChoosesNoView_data();
    void versionNeverToldChoosesNoView();
    void viewChoice_data();
    void viewChoice();
    void controllerReplyMissing_data();
    void controllerReplyMissing();
    void classicKeepsSecondUnitsAndUnusedEntries();
    void controllerFallsSilentMidScan_data();
    void controllerFallsSilentMidScan();
    void lostLineEndsTheScanQuietly();
    void stopCheckEndsTheScanWhereItIs_data();
    void stopCheckEndsTheScanWhereItIs();
};

// Only the left button with Shift asks for the classic view. The keypad flag may come along, but
// any other modifier or any other button cancels the request.
void tst_StatusScan::classicRequest_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("classic");

    QTest::newRow("left with Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("left with Shift on the keypad")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier) << true;
    QTest::newRow("left alone") << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("right with Shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("middle with Shift")
        << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("left with Shift and Ctrl")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("left with Shift and Alt")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier) << false;
    QTest::newRow("left with Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    // clang-format on
}

void tst_StatusScan::classicRequest()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTEST(StatusScan::isClassicRequest(button, modifiers), "classic");
}

// With the port closed, run warns once and returns std::nullopt before writing a single request.
void tst_StatusScan::portClosedAsksForAPort()
{
    ScanRig rig;
    rig.port.close();
    // A known registry entry, together with untouched models, shows that a refused scan resets
    // nothing.
    rig.registry.kxType[3] = KxCode::KX60;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             std::nullopt);
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
    QCOMPARE(rig.boxes.boxes.front().icon, BoxIcon::Warning);
    QVERIFY(rig.port.writes.empty());
    QVERIFY(rig.listener.calls.isEmpty());
    QCOMPARE(rig.registry.kxType[3], KxCode::KX60);
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
}

void tst_StatusScan::noAnswerToTheVersionRequestChangesNothing()
{
    ScanRig rig;
    // The version request "1,2" is listed as unanswered.
    rig.controller.unanswered << V::v({1, 2});
    // Registry and an extended text hold non-reset values, so any reset or write during the failed
    // scan would show.
    rig.registry.kxType.fill(3);
    rig.registry.gxPresent.fill(1);
    ExtendedStatusModel extended;
    extended.txtKXstatus[4] = QStringLiteral("Active");
    ClassicStatusModel classic;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             std::nullopt);
    // Asked once more, then the controller counts as silent.
    QCOMPARE(requestTexts(rig.controller.requests), (QStringList{"1,2", "1,2"}));
    // One warning per unanswered request: two here.
    QCOMPARE(rig.boxes.texts(), QStringList(2, QStringLiteral("Geen antwoord van Korvel")));
    QVERIFY(rig.listener.calls.isEmpty());
    QVERIFY(
        std::all_of(rig.registry.kxType.begin(), rig.registry.kxType.end(), [](qint16 c) { return c == 3; }));
    QVERIFY(std::all_of(rig.registry.gxPresent.begin(), rig.registry.gxPresent.end(),
                        [](qint16 c) { return c == 1; }));
    QCOMPARE(extended.txtKXstatus[4], QStringLiteral("Active"));
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
}

// The -1 rows run out the whole version wait without a reply, so the scan must ask again.
void tst_StatusScan::versionWait_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("versionAfter"); // empty frames before the version reply comes; -1 never
    QTest::addColumn<QString>("protVer");
    QTest::addColumn<bool>("extendedView");

    QTest::newRow("version in the first reply") << 0 << "3.10 A" << true;
    QTest::newRow("after one empty frame") << 1 << "3.10 A" << true;
    QTest::newRow("with the third empty frame") << 3 << "3.10 A" << true;
    QTest::newRow("with the fortieth empty frame") << 40 << "3.10 A" << true;
    QTest::newRow("not within the wait: asked once more") << -1 << "3.10 A" << true;
    // clang-format on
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
    // For versionAfter > 0, the first reply is a module's late answer, followed by versionAfter -
    // 1 empty replies and then the version reply. The version therefore arrives with empty frame
    // versionAfter; e.g. 3 queues module, empty, empty, version.
    if (versionAfter != 0) {
        rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0)); // a late module answer
        // With -1, every frame of the wait gets an empty reply and no version is queued.
        const int emptyReplies = versionAfter > 0 ? versionAfter - 1 : StatusScan::kVersionWaitFrames;
        for (int i = 0; i < emptyReplies; ++i)
            rig.controller.upcoming.push_back(V::Values());
        if (versionAfter > 0)
            rig.controller.upcoming.push_back(V::versionReply(3101));
    }
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended);

    const int waited = versionAfter >= 0 ? versionAfter : StatusScan::kVersionWaitFrames;
    // After a missed wait the scan sends "1,2" once more, and that ask is answered with the 3101
    // set above.
    const QStringList again = versionAfter >= 0 ? QStringList() : QStringList{"1,2"};
    QCOMPARE(view, extendedView ? StatusView::Extended : StatusView::Classic);
    // Example, versionAfter 3: the first five requests are "1,2", three empty frames, then "1,10".
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, waited + 2 + int(again.size())),
             QStringList{"1,2"} + QStringList(waited, QString()) + again + QStringList{"1,10"});
    QCOMPARE(rig.controller.emptyFrames(), waited + 1); // and the closing frame
    QVERIFY(rig.boxes.boxes.empty());
    const QString system = extendedView ? extended.txtSystem : classic.txtSystem;
    const QString shown = extendedView ? extended.txtProtVer : classic.txtProtVer;
    const QString sysVer = extendedView ? extended.txtSysVer : classic.txtSysVer;
    QCOMPARE(system, QStringLiteral("Fault"));
    QCOMPARE(shown, protVer);
    QCOMPARE(sysVer, QStringLiteral("ZB-E 1.01 A"));
}

// A frame whose checksum fails must not count as the version reply, even though it carries a
// different version.
void tst_StatusScan::brokenFrameIsNoVersionReply()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0));
    // Frame 1, the first empty frame: a version reply for 2.00 whose checksum is wrong.
    QByteArray broken = V::frame(V::versionReply(2000));
    // Flipping the lowest bit of the last byte spoils the frame. The scan warns once, asks "1,2"
    // again and takes the next queued reply, 3101, shown as "3.10 A".
    broken[broken.size() - 1] = char(broken.back() ^ 1);
    rig.controller.rawAtFrame[1] = broken;
    rig.controller.upcoming.push_back(V::versionReply(3101));
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);
    // Trace: version request, the broken frame, the repeat, then "1,10".
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, 4), (QStringList{"1,2", "", "1,2", "1,10"}));
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
}

void tst_StatusScan::versionNeverToldChoosesNoView_data()
{
    QTest::addColumn<bool>("classicRequest");
    QTest::newRow("plain click: nothing changes") << false;
    QTest::newRow("Shift-click: the classic view, as asked") << true;
}

// Two full rounds of "1,2" plus the wait pass without a version reply. A plain click then returns
// std::nullopt with end NoVersion and one explanatory box, leaving models, listener and registry
// alone. A Shift-click still scans the classic view and shows the protocol version as "Unknown".
void tst_StatusScan::versionNeverToldChoosesNoView()
{
    QFETCH(bool, classicRequest);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    // The controller answers every request, but never with its version.
    rig.controller.table[V::v({1, 2})] = V::moduleReply(33, 0x08, 0);
    // KX60 in every entry shows whether the registry gets reset.
    rig.registry.kxType.fill(KxCode::KX60);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    StatusScan scan(rig.session, rig.listener);

    const auto view =
        scan.run(classicRequest ? StatusView::Classic : StatusView::Extended, classic, extended);

    const int wait = StatusScan::kVersionWaitFrames;
    // Both rounds: "1,2" then kVersionWaitFrames empty frames, twice.
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, 2 * (wait + 1)),
             QStringList{"1,2"} + QStringList(wait, QString()) + QStringList{"1,2"}
                 + QStringList(wait, QString()));
    QVERIFY(extended.fields() == ExtendedStatusModel().fields());
    if (classicRequest) {
        QCOMPARE(view, StatusView::Classic);
        QCOMPARE(classic.txtProtVer, QStringLiteral("Unknown"));
        QCOMPARE(classic.txtSysVer, QStringLiteral("ZB-E 1.01 A"));
        QCOMPARE(scan.numbers().end, ScanEnd::Complete);
        QVERIFY(rig.boxes.boxes.empty());
        return;
    }
    // No view is chosen from a version that never came: the user is told, and nothing changes.
    QCOMPARE(view, std::nullopt);
    QCOMPARE(scan.numbers().end, ScanEnd::NoVersion);
    // No third round follows: exactly 2 × (wait + 1) requests.
    QCOMPARE(rig.controller.requests.size(), 2 * (wait + 1));
    QCOMPARE(rig.boxes.texts(),
             QStringList{"The controller did not tell its protocol version, so the status was not read. "
                         "Press Status again."});
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
    QVERIFY(rig.listener.calls.isEmpty());
    QCOMPARE(rig.registry.kxType[0], KxCode::KX60);
}

// The rows show how the protocol number picks the view: 3101 and 3211 go extended, 3100 and 1000
// go classic, and a Shift-click always gives classic. The text keeps the number's form: 3211 shows
// as "3.21 A", 3100 as "3.10".
void tst_StatusScan::viewChoice_data()
{
    // clang-format off: one row per line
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
    // clang-format on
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

    const auto view =
        StatusScan(rig.session, rig.listener)
            .run(classicRequest ? StatusView::Classic : StatusView::Extended, classic, extended);

    QCOMPARE(view, extendedView ? StatusView::Extended : StatusView::Classic);
    QTEST(extendedView ? extended.txtProtVer : classic.txtProtVer, "protVer");
    QCOMPARE(extendedView ? extended.txtSysVer : classic.txtSysVer, QStringLiteral("ZB-N 1.01 A"));
    // The other view's texts are left as they were.
    if (extendedView)
        QVERIFY(classic.fields() == ClassicStatusModel().fields());
    else
        QVERIFY(extended.fields() == ExtendedStatusModel().fields());
    // A classic scan asks 9 frames, an extended one 2 + 16 + 8 + 16 + 1 when no KX60 answers; every
    // place the table leaves out gets an empty reply and is asked once more (all but the classic
    // view's first request and the closing frame, whose replies are not looked at).
    QCOMPARE(rig.controller.requests.size(), extendedView ? 2 + 2 * (16 + 8 + 16) + 1 : 9 + 5);
}

void tst_StatusScan::controllerReplyMissing_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("reply"); // empty: no reply at all
    QTest::addColumn<int>("boxes");

    QTest::newRow("no reply: asked once more, then silent") << QByteArray() << 2;
    // A reply that does not belong to "1,10" is passed over without a warning.
    QTest::newRow("another module's answer") << V::moduleReply(40, 8, 0) << 0;
    QTest::newRow("count 4 only") << V::v({1, 10, 2, 8}) << 0;
    // clang-format on
}

// Whether "1,10" gets no reply, another module's reply or the four-value reply, the scan still
// ends in the extended view. It shows the system version as "Unknown" and reports an unknown
// controller type with panels 1,1,1. Only the silent case warns, twice.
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

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);
    QTEST(int(rig.boxes.boxes.size()), "boxes");
    QCOMPARE(extended.txtSysVer, QStringLiteral("Unknown"));
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
    QCOMPARE(rig.listener.calls.mid(0, 2),
             (QStringList{"showControllerType(Unknown)", "showControllerPanels(1,1,1)"}));
}

// Each view resets only the part of the registry it scans. Classic clears kxType 0 to 15 and
// gxPresent 0 to 7, while extended clears kxType 0 to 31. kxType 32 and gxPresent 8 keep their
// values through both.
void tst_StatusScan::classicKeepsSecondUnitsAndUnusedEntries()
{
    ScanRig rig;
    rig.controller.setSystem(3100, 2, 1011);
    rig.registry.kxType.fill(KxCode::KX60);
    rig.registry.gxPresent.fill(1);
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Classic, classic, extended),
             StatusView::Classic);
    for (int i = 0; i < 33; ++i)
        QCOMPARE(rig.registry.kxType[i], i < 16 ? KxCode::None : KxCode::KX60);
    for (int g = 0; g < 9; ++g)
        QCOMPARE(rig.registry.gxPresent[g], g < 8 ? -1 : 1);

    // The second run reuses the same registry, so it starts from what the classic scan left.
    rig.controller.setSystem(3101, 2, 1011);
    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);
    for (int i = 0; i < 33; ++i)
        QCOMPARE(rig.registry.kxType[i], i < 32 ? KxCode::None : KxCode::KX60);
    QCOMPARE(rig.registry.gxPresent[8], 1);
}

void tst_StatusScan::controllerFallsSilentMidScan_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<int>("requests");

    // Two requests in a row without a reply end the scan.
    QTest::newRow("classic, after the DIP reply") << 3100 << 4 << 6;
    QTest::newRow("extended, after track module 7") << 3101 << 10 << 12;
    QTest::newRow("extended, before the closing frame") << 3101 << 79 << 81;
    // clang-format on
}

// silentAfter requests are answered, then two in a row are not. So requests = silentAfter + 2 with
// two warnings, and the checks show what the scan had found before it stopped.
void tst_StatusScan::controllerFallsSilentMidScan()
{
    QFETCH(int, protocol);
    QFETCH(int, silentAfter);
    QFETCH(int, requests);
    ScanRig rig;
    rig.controller.setSystem(protocol, 2, 1011);
    // These answers give the extended view KX-R entry 2 and, when the scan lasts long enough, GX
    // entry 1 and YQ entry 0.
    rig.controller.table[V::v({1, 3, 0})] = V::v({1, 3, 0x0F});
    rig.controller.table[V::v({1, 3, 2})] = V::bitmapReply(2, 0x0004);
    rig.module(32 + 2, 0x08, 1011);
    rig.module(64 + 1, 0x08, 1011);
    rig.module(96 + 0, 0x08, 1011);
    rig.controller.silentAfter = silentAfter;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended);

    // Each unanswered request has warned once; none follows the second in a row.
    QCOMPARE(rig.controller.requests.size(), requests);
    QCOMPARE(rig.boxes.texts(),
             QStringList(requests - silentAfter, QStringLiteral("Geen antwoord van Korvel")));
    // The classic scan stops right after its DIP reply without reading unit 2. Its text stays
    // "Unknown", the registry entry is reset to None and the listener's fill stays empty.
    if (view == StatusView::Classic) {
        QCOMPARE(classic.txtDIP, (std::array<QString, 4>{"Off", "Off", "Off", "Off"}));
        QCOMPARE(classic.txtKXstatus[2], QStringLiteral("Unknown"));
        QCOMPARE(rig.registry.kxType[2], KxCode::None);
        QCOMPARE(rig.listener.kx, SelectorFill());
        return;
    }
    QCOMPARE(extended.txtKXstatus[2], QStringLiteral("Active"));
    QCOMPARE(rig.registry.kxType[2], KxCode::KXR);
    // What was registered before the silence is still listed: All_KXxx and All_KX-R, then " 2",
    // selected at position 2.
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KXxx", -1}, {"All_KX-R", -2}, {" 2", 2}}, 2}));
    // Only the stop after 79 requests comes after the GX and YQ answers. The stop after 10 leaves
    // their texts at "-" and gxPresent[1] reset to -1.
    const bool late = silentAfter > 40;
    QCOMPARE(extended.txtGXstatus[1], late ? QStringLiteral("Active") : QStringLiteral("-"));
    QCOMPARE(extended.txtYQstatus[0], late ? QStringLiteral("Active") : QStringLiteral("-"));
    QCOMPARE(rig.registry.gxPresent[1], late ? 1 : -1);
}

// A port that fails mid-scan ends the scan. It leaves one warning, no writes after the fifth and a
// closed port, and the run still returns the extended view with what it had found.
void tst_StatusScan::lostLineEndsTheScanQuietly()
{
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 0, 0x08, 1011);
    rig.module(32 + 4, 0x08, 1011);
    rig.port.breakAfterWrites = 5; // the request for track module 2 is the last to go out
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);

    // One warning for the frame that died; the rest of the scan does not talk to a closed port.
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QCOMPARE(int(rig.port.writes.size()), 5);
    QVERIFY(!rig.port.isOpen());
    // Unit 0 answered before the loss and stays registered and listed; unit 4 was never asked and
    // stays None.
    QCOMPARE(extended.txtKXstatus[0], QStringLiteral("Active"));
    QCOMPARE(extended.txtKXstatus[4], QStringLiteral("-"));
    QCOMPARE(rig.registry.kxType[0], KxCode::KXR);
    QCOMPARE(rig.registry.kxType[4], KxCode::None);
    QCOMPARE(rig.listener.kx, (SelectorFill{{{"All_KXxx", -1}, {"All_KX-R", -2}, {" 0", 0}}, 2}));
}

void tst_StatusScan::stopCheckEndsTheScanWhereItIs_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("stopAfter"); // requests let through
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<int>("firstUnit"); // its registry entry

    // After 2 requests the registry has already been reset to None but no module was asked; after
    // 3, unit 0 is found as KX-R.
    QTest::newRow("before the first request: nothing changes") << 0 << false << int(KxCode::KX60);
    QTest::newRow("after the system requests") << 2 << true << int(KxCode::None);
    QTest::newRow("after the first module") << 3 << true << int(KxCode::KXR);
    QTest::newRow("never") << 1000 << true << int(KxCode::KXR);
    // clang-format on
}

// The stop check runs before each request. `asked++ >= stopAfter` first returns true on call
// stopAfter + 1, so exactly stopAfter requests go out; with 0, run returns std::nullopt and the
// registry keeps KX60.
void tst_StatusScan::stopCheckEndsTheScanWhereItIs()
{
    QFETCH(int, stopAfter);
    ScanRig rig;
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 0, 0x08, 1011);
    rig.module(32 + 4, 0x08, 1011);
    rig.registry.kxType[0] = KxCode::KX60;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    StatusScan scan(rig.session, rig.listener);
    int asked = 0;
    scan.setStopCheck([&] { return asked++ >= stopAfter; });

    const auto view = scan.run(StatusView::Extended, classic, extended);

    QTEST(view.has_value(), "scanned");
    // Places the table leaves out are asked twice: all but track modules 0 and 4.
    QCOMPARE(int(rig.port.writes.size()), std::min(stopAfter, 2 + 2 * (16 + 8 + 16) - 2 + 1));
    QVERIFY(rig.boxes.boxes.empty());
    QTEST(int(rig.registry.kxType[0]), "firstUnit");
    // Whatever it found is registered and listed; what it did not ask stays unregistered.
    if (view) {
        // Unit 4 is only registered once at least 7 requests have gone out.
        QCOMPARE(rig.registry.kxType[4], stopAfter >= 7 ? KxCode::KXR : KxCode::None);
        QVERIFY(rig.listener.calls.contains(QStringLiteral("fillKx")));
    }
}

QTEST_GUILESS_MAIN(tst_StatusScan)
#include "tst_StatusScan.moc"
