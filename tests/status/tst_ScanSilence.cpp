// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusScan.h"

#include "ScanRig.h"

#include <QTest>

using V = ScriptedController;
using Fields = QMap<QString, QString>;
using namespace ScanCheck;
using namespace std::chrono_literals;

namespace {

// Frames of an extended scan of the system below, where a place the table does not list gets an
// empty reply and is asked twice: 0 the version, 1 the controller, 2..4 track modules 0..2, 5..30
// modules 3..15, 31..45 the GX20 units, 46..76 the YQ modules (75 and 76 the last), 77 the closing
// empty frame.
constexpr int kFullScan = 78;

// A ZB-E with a KX-R at 0, nothing at 1 (it answers "not present"), a KX-R at 2, GX20 unit 1
// and YQ module 0.
void buildSystem(ScanRig& rig)
{
    rig.controller.setSystem(3101, 2, 1011);
    rig.module(32 + 0, 0x08, 1011);
    rig.module(32 + 1, 0x00);
    rig.module(32 + 2, 0x08, 1011);
    rig.module(64 + 1, 0x08, 1005);
    rig.module(96 + 0, 0x08, 1002);
}

// A complete frame whose checksum is wrong: it arrives, but it is no valid reply.
QByteArray brokenFrame()
{
    QByteArray broken = V::frame(V::v({1, 0}));
    broken[broken.size() - 1] = char(broken.back() ^ 1);
    return broken;
}

} // namespace

// A controller that stops answering during a status scan: one lost reply is asked once more and costs
// nothing; two requests in a row without a valid reply end the scan (and the wait for the version).
class tst_ScanSilence : public QObject {
    Q_OBJECT
private slots:
    void lostReplies_data();
    void lostReplies();
    void silentDuringTheVersionWait();
    void oneLostFrameInTheVersionWait();
    void heartbeatStaysOffAfterASilentScan();
};

void tst_ScanSilence::lostReplies_data()
{
    QTest::addColumn<QList<int>>("lost");   // frames whose reply is lost
    QTest::addColumn<QList<int>>("broken"); // frames answered with a bad checksum
    QTest::addColumn<int>("silentAfter");   // from this frame on nothing answers; -1 never
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<Fields>("shown"); // module fields that do not read "-"
    QTest::addColumn<QStringList>("kxItems");
    QTest::addColumn<QStringList>("gxItems");

    const Fields all{
        {"txtKXstatus(0)", "Active"},    {"txtKXtype(0)", "KX-R"},     {"txtKXversion(0)", "1.01 A"},
        {"txtKXstatus(1)", "Not Found"}, {"txtKXstatus(2)", "Active"}, {"txtKXtype(2)", "KX-R"},
        {"txtKXversion(2)", "1.01 A"},   {"txtGXstatus(1)", "Active"}, {"txtGXver(1)", "1.00 E"},
        {"txtYQstatus(0)", "Active"},    {"txtYQver(0)", "1.00 B"}};
    Fields withoutKx2 = all;
    withoutKx2.remove("txtKXstatus(2)");
    withoutKx2.remove("txtKXtype(2)");
    withoutKx2.remove("txtKXversion(2)");
    Fields upToKx1 = withoutKx2;
    for (const char* f : {"txtGXstatus(1)", "txtGXver(1)", "txtYQstatus(0)", "txtYQver(0)"})
        upToKx1.remove(f);
    const QStringList kxBoth{"All_KXxx", "All_KX-R", " 0", " 2"};
    const QStringList kx0{"All_KXxx", "All_KX-R", " 0"};
    const QStringList gx1{"All", " 1"};

    QTest::newRow("one lost reply is asked once more")
        << QList<int>{4} << QList<int>{} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    // Address 36 gets an empty reply, no status, so it is asked twice anyway: losing its first
    // reply adds no request.
    QTest::newRow("two lost replies apart are each asked once more")
        << QList<int>{4, 8} << QList<int>{} << -1 << kFullScan + 1 << 2 << all << kxBoth << gx1;
    QTest::newRow("a broken reply, then a good one")
        << QList<int>{} << QList<int>{4} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    QTest::newRow("the version reply lost")
        << QList<int>{0} << QList<int>{} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    QTest::newRow("the version reply broken")
        << QList<int>{} << QList<int>{0} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    QTest::newRow("the controller reply lost")
        << QList<int>{1} << QList<int>{} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    QTest::newRow("the closing frame's reply lost")
        << QList<int>{77} << QList<int>{} << -1 << kFullScan + 1 << 1 << all << kxBoth << gx1;
    QTest::newRow("silent from track module 2: the scan ends")
        << QList<int>{} << QList<int>{} << 4 << 6 << 2 << upToKx1 << kx0 << QStringList();
    QTest::newRow("a broken reply, then silence: the scan ends")
        << QList<int>{} << QList<int>{4} << 5 << 6 << 2 << upToKx1 << kx0 << QStringList();
    QTest::newRow("a lost reply, then a broken one: the scan ends")
        << QList<int>{4} << QList<int>{5} << -1 << 6 << 2 << upToKx1 << kx0 << QStringList();
    QTest::newRow("silent from the last YQ module")
        << QList<int>{} << QList<int>{} << 75 << kFullScan - 1 << 2 << all << kxBoth << gx1;
    QTest::newRow("silent from the closing frame")
        << QList<int>{} << QList<int>{} << 77 << kFullScan + 1 << 2 << all << kxBoth << gx1;
}

void tst_ScanSilence::lostReplies()
{
    QFETCH(QList<int>, lost);
    QFETCH(QList<int>, broken);
    QFETCH(int, silentAfter);
    QFETCH(int, requests);
    QFETCH(int, boxes);
    QFETCH(Fields, shown);
    QFETCH(QStringList, kxItems);
    QFETCH(QStringList, gxItems);
    ScanRig rig;
    buildSystem(rig);
    for (int f : lost)
        rig.controller.rawAtFrame[f] = QByteArray();
    for (int f : broken)
        rig.controller.rawAtFrame[f] = brokenFrame();
    rig.controller.silentAfter = silentAfter;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    const auto start = rig.clock.now();

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);

    QCOMPARE(rig.controller.requests.size(), requests);
    QCOMPARE(rig.boxes.texts(), QStringList(boxes, QStringLiteral("Geen antwoord van Korvel")));
    // No reply is waited for more than once, and nothing else takes long.
    QVERIFY(rig.clock.now() - start < boxes * Link::kReplyTimeout + 1s);
    QCOMPARE(mismatches(extended, shown, QStringLiteral("-")), QStringList());
    QStringList kx;
    for (const auto& item : rig.listener.kx.items)
        kx << item.text;
    QCOMPARE(kx, kxItems);
    QStringList gx;
    for (const auto& item : rig.listener.gx.items)
        gx << item.text;
    QCOMPARE(gx, gxItems);
    QCOMPARE(rig.registry.kxType[0], KxCode::KXR);
    QCOMPARE(rig.registry.gxPresent[1], gxItems.isEmpty() ? -1 : 1);
}

void tst_ScanSilence::silentDuringTheVersionWait()
{
    ScanRig rig;
    buildSystem(rig);
    rig.registry.kxType.fill(KxCode::KX60);
    rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0)); // a late answer instead of the version
    rig.controller.silentAfter = 1;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    const auto view = StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended);

    // An empty frame of the wait goes unanswered, so the version request is asked once more, and
    // that goes unanswered too: the scan ends without a version, and no view is chosen.
    QCOMPARE(requestTexts(rig.controller.requests), (QStringList{"1,2", "", "1,2"}));
    QCOMPARE(rig.boxes.texts(), QStringList(2, QStringLiteral("Geen antwoord van Korvel")));
    QCOMPARE(view, std::nullopt);
    QVERIFY(classic.fields() == ClassicStatusModel().fields());
    QVERIFY(extended.fields() == ExtendedStatusModel().fields());
    QVERIFY(rig.listener.calls.isEmpty());
    QCOMPARE(rig.registry.kxType[0], KxCode::KX60);
    QCOMPARE(rig.registry.kxType[16], KxCode::KX60);
}

void tst_ScanSilence::oneLostFrameInTheVersionWait()
{
    ScanRig rig;
    buildSystem(rig);
    rig.controller.upcoming.push_back(V::moduleReply(33, 0x08, 0));
    rig.controller.upcoming.push_back(std::nullopt);
    rig.controller.upcoming.push_back(V::versionReply(3101));
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    QCOMPARE(StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended),
             StatusView::Extended);
    // The lost reply may have been the version's own: the request is asked once more.
    QCOMPARE(requestTexts(rig.controller.requests).mid(0, 4), (QStringList{"1,2", "", "1,2", "1,10"}));
    QCOMPARE(rig.controller.requests.size(), kFullScan + 2);
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QCOMPARE(extended.txtProtVer, QStringLiteral("3.10 A"));
    QCOMPARE(extended.txtKXstatus[2], QStringLiteral("Active"));
}

void tst_ScanSilence::heartbeatStaysOffAfterASilentScan()
{
    ScanRig rig;
    buildSystem(rig);
    rig.controller.silentAfter = 10;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;

    StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended);
    QCOMPARE(rig.controller.requests.size(), 12);
    QVERIFY(!rig.link.heartbeat().isActive());

    // A later scan starts afresh: one lost reply does not end it.
    rig.boxes.clear();
    rig.controller.requests.clear();
    rig.controller.silentAfter = -1;
    rig.controller.rawAtFrame[4] = QByteArray();
    StatusScan(rig.session, rig.listener).run(StatusView::Extended, classic, extended);
    QCOMPARE(rig.controller.requests.size(), kFullScan + 1);
    QCOMPARE(rig.boxes.texts(), QStringList{"Geen antwoord van Korvel"});
    QVERIFY(rig.link.heartbeat().isActive());
}

QTEST_GUILESS_MAIN(tst_ScanSilence)
#include "tst_ScanSilence.moc"
