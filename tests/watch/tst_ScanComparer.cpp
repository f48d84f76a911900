// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ModuleRegistry.h"
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "status/core/VersionNumber.h"
#include "watch/core/ScanComparer.h"

#include <QTest>
#include <functional>

namespace {

// What an extended scan hands the watch: the view's words, the numbers and the registry, kept in
// step the way the scan keeps them.
struct Scan {
    // The same scan seen three ways: as display words, as state and version codes, and as the KX
    // type registry. The helpers below keep the three consistent.
    ExtendedStatusModel view;
    ScanNumbers numbers;
    ModuleRegistry registry;

    // Maps a state to the word the extended view shows. Active breaks out of the switch to the
    // final return, so every enumerator yields a word.
    QString trackText(UnitState s) const
    {
        switch (s) {
        case UnitState::NotKnown:
            return StatusTexts::Dash;
        case UnitState::Absent:
            return StatusTexts::NotFound;
        case UnitState::Idle:
            return StatusTexts::Idle;
        case UnitState::Fault:
            return StatusTexts::Fault;
        case UnitState::Hold:
            return StatusTexts::Hold;
        case UnitState::Error:
            return StatusTexts::Error;
        case UnitState::Active:
            break;
        }
        return StatusTexts::Active;
    }
    // Sets a track unit's state, word, registered type and version together. A version or type of
    // -1 shows as a dash. Only units below 16 get a type word; unit 17 is the second unit of 1,
    // listed as kx1.1.
    void track(int unit, UnitState s, int type = -1, int version = -1)
    {
        const auto i = std::size_t(unit);
        numbers.trackState[i] = s;
        view.txtKXstatus[i] = trackText(s);
        registry.kxType[i] = qint16(type);
        numbers.trackVersion[i] = version;
        view.txtKXversion[i] = version >= 0 ? StatusTexts::moduleVersion(version) : StatusTexts::Dash;
        if (unit < 16)
            view.txtKXtype[i] = type >= 0 ? ModuleTypes::displayName(qint16(type)) : StatusTexts::Dash;
    }
    // The GX20 form of track(), with no type to register.
    void gx(int g, UnitState s, int version = -1)
    {
        const auto i = std::size_t(g);
        numbers.gxState[i] = s;
        view.txtGXstatus[i] = trackText(s);
        numbers.gxVersion[i] = version;
        view.txtGXver[i] = version >= 0 ? StatusTexts::moduleVersion(version) : StatusTexts::Dash;
    }
    // YQ modules carry a state and its word only.
    void yq(int y, UnitState s)
    {
        numbers.yqState[std::size_t(y)] = s;
        view.txtYQstatus[std::size_t(y)] = trackText(s);
    }
    // A system version of -1 stands for no controller reply: the type becomes -1 and the version
    // reads Unknown. Any other value sets type 2 and a "ZB-E " version text.
    void controller(int systemVersion, quint8 statusBits = 0)
    {
        numbers.controllerType = systemVersion >= 0 ? 2 : -1;
        numbers.systemVersion = systemVersion;
        numbers.systemStatus = statusBits;
        view.txtSystem = StatusTexts::systemStatus(statusBits);
        view.txtSysVer = systemVersion >= 0 ? QStringLiteral("ZB-E ") + VersionNumber::text(systemVersion)
                                            : StatusTexts::Unknown;
    }
    // Turns the extended view, the codes and the registry into the state the watch compares.
    SystemState state() const
    {
        return SystemState::fromExtended(view, QStringLiteral("ZB-E"), numbers, registry);
    }
};

// A scan of a ZB-E with a KX60 (both units) at 1 and a GX20 at 0.
Scan sample()
{
    // The view is reset first, then every first-bank track, every GX20 and every YQ is marked
    // absent before the sample's modules are set on top.
    Scan s;
    s.view.reset();
    s.controller(1011);
    for (int a = 0; a < 16; ++a)
        s.track(a, UnitState::Absent);
    s.track(1, UnitState::Active, KxCode::KX60, 1031);
    s.track(17, UnitState::Active, KxCode::KX60, 1031);
    for (int g = 0; g < 8; ++g)
        s.gx(g, UnitState::Absent);
    s.gx(0, UnitState::Active, 1005);
    for (int y = 0; y < 16; ++y)
        s.yq(y, UnitState::Absent);
    return s;
}

// One line per event, as "module kind was>now", so a whole result can be compared as a string
// list, such as "gx0 disappeared Active>Not Found".
QStringList describe(const std::vector<WatchEvent>& events)
{
    QStringList out;
    for (const WatchEvent& e : events)
        out << QStringLiteral("%1 %2 %3>%4").arg(e.module.id(), WatchEvent::kindName(e.kind), e.was, e.now);
    return out;
}

using Change = std::function<void(Scan&)>;

} // namespace

// Lets a std::function travel through a QTest data column.
Q_DECLARE_METATYPE(Change)

// Two scans in, the events between them out; decided on the scan's codes, never on its words.
class tst_ScanComparer : public QObject {
    Q_OBJECT
private slots:
    void sameScanNoEvents();
    void changes_data();
    void changes();
    void secondUnitFollowsItsPrimary_data();
    void secondUnitFollowsItsPrimary();
    void carryForwardKeepsWhatWasKnown();
    void notKnownIsNoModuleGoneOrBack_data();
    void notKnownIsNoModuleGoneOrBack();
    void classicView();
    void theTwoViewsOfOneSystemAgree();
};

// Comparing a state with itself must yield no events at all.
void tst_ScanComparer::sameScanNoEvents()
{
    const SystemState s = sample().state();
    QVERIFY(ScanComparer::compare(s, s, 1).empty());
}

// Each row changes a copy of the sample and lists the events expected, in order. A controller that
// stops replying is no news. A lost row counts only where a module was present. Changing kx1 away
// from a KX60 also takes its second unit away.
void tst_ScanComparer::changes_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("events");
    // clang-format off: one row per line
    QTest::newRow("system status") << Change([](Scan& s) { s.controller(1011, 0x30); })
                                   << QStringList{"controller system status OK>Fault+Hold"};
    QTest::newRow("controller version") << Change([](Scan& s) { s.controller(1020); })
                                        << QStringList{"controller version ZB-E 1.01 A>ZB-E 1.02"};
    QTest::newRow("no controller reply") << Change([](Scan& s) { s.controller(-1); }) << QStringList{};
    QTest::newRow("module goes") << Change([](Scan& s) { s.gx(0, UnitState::Absent); })
                                 << QStringList{"gx0 disappeared Active>Not Found"};
    QTest::newRow("module comes") << Change([](Scan& s) { s.gx(5, UnitState::Idle, 1005); })
                                  << QStringList{"gx5 appeared Not Found>Idle"};
    QTest::newRow("module's row lost")
        << Change([](Scan& s) { s.gx(0, UnitState::NotKnown); }) << QStringList{"gx0 not known Active>-"};
    QTest::newRow("row lost where no module is")
        << Change([](Scan& s) { s.gx(3, UnitState::NotKnown); }) << QStringList{};
    QTest::newRow("status") << Change([](Scan& s) { s.gx(0, UnitState::Hold, 1005); })
                            << QStringList{"gx0 status Active>Hold"};
    QTest::newRow("version") << Change([](Scan& s) { s.gx(0, UnitState::Active, 1006); })
                             << QStringList{"gx0 version 1.00 E>1.00 F"};
    QTest::newRow("type") << Change([](Scan& s) {
        s.track(1, UnitState::Active, KxCode::KXR, 1031);
        s.track(17, UnitState::NotKnown);
    }) << QStringList{"kx1 type KX60>KX-R", "kx1.1 disappeared Active>Not Found"};
    QTest::newRow("second unit error")
        << Change([](Scan& s) { s.track(17, UnitState::Error); }) << QStringList{"kx1.1 status Active>Error"};
    QTest::newRow("YQ comes") << Change([](Scan& s) { s.yq(15, UnitState::Active); })
                              << QStringList{"yq15 appeared Not Found>Active"};
    // Words alone are no change: only what the scan learnt counts.
    QTest::newRow("other words, same codes") << Change([](Scan& s) {
        s.view.txtGXstatus[0] = QStringLiteral("OK");
        s.view.txtKXtype[1] = QStringLiteral("KX-R");
    }) << QStringList{};
    // Only the state code changes here, so a status event appears even though both words still
    // read "Active".
    QTest::newRow("same words, other status")
        << Change([](Scan& s) { s.numbers.gxState[0] = UnitState::Idle; })
        << QStringList{"gx0 status Active>Active"};
    // clang-format on
}

// Every event must carry the time handed to compare(), here 42.
void tst_ScanComparer::changes()
{
    QFETCH(Change, change);
    QFETCH(QStringList, events);
    const Scan before = sample();
    Scan after = before;
    change(after);
    const auto out = ScanComparer::compare(before.state(), after.state(), 42);
    QCOMPARE(describe(out), events);
    for (const WatchEvent& e : out)
        QCOMPARE(e.time, qint64(42));
}

// The second unit's reported state is ignored in favour of its primary. A lost primary makes it
// "-" with no answer, a gone primary makes it "Not Found", and a primary that is no longer a KX60
// also makes it "Not Found" and Absent.
void tst_ScanComparer::secondUnitFollowsItsPrimary_data()
{
    QTest::addColumn<int>("primary"); // UnitState of the KX60's first unit
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("second"); // what the watch takes the second unit to be
    QTest::addColumn<int>("presence");
    // clang-format off: one row per line
    QTest::newRow("KX60 answers") << int(UnitState::Active) << int(KxCode::KX60) << "Active"
                                  << int(Presence::Present);
    QTest::newRow("primary lost") << int(UnitState::NotKnown) << -1 << "-" << int(Presence::NoAnswer);
    QTest::newRow("primary gone") << int(UnitState::Absent) << -1 << "Not Found" << int(Presence::Absent);
    QTest::newRow("no longer a KX60")
        << int(UnitState::Active) << int(KxCode::KXR) << "Not Found" << int(Presence::Absent);
    // clang-format on
}

void tst_ScanComparer::secondUnitFollowsItsPrimary()
{
    QFETCH(int, primary);
    QFETCH(int, type);
    QFETCH(QString, second);
    QFETCH(int, presence);
    Scan s = sample();
    s.track(1, UnitState(primary), type, 1031);
    // Without a KX60 at 1 the scan does not ask about unit 17, so its row is marked not known, as
    // the scan would leave it.
    if (type != KxCode::KX60)
        s.track(17, UnitState::NotKnown); // the scan did not ask
    const SystemState state = s.state();
    QCOMPARE(state.at(WatchModule::track(17)).status, second);
    QCOMPARE(int(state.at(WatchModule::track(17)).presence), presence);
}

// carryForward() keeps the controller's last known version text and code when it stops replying. A
// lost row where nothing was present stays "Not Found", but a present module's lost row becomes
// "-".
void tst_ScanComparer::carryForwardKeepsWhatWasKnown()
{
    const SystemState before = sample().state();
    Scan s = sample();
    s.controller(-1);
    s.gx(3, UnitState::NotKnown); // nothing there before either
    s.gx(0, UnitState::NotKnown); // a module's lost row is news
    const SystemState kept = ScanComparer::carryForward(before, s.state());
    QCOMPARE(kept.at(WatchModule::controller()).version, QStringLiteral("ZB-E 1.01 A"));
    QCOMPARE(kept.at(WatchModule::controller()).versionCode, 1011);
    QCOMPARE(kept.at(WatchModule::gx20(3)).status, QStringLiteral("Not Found"));
    QCOMPARE(kept.at(WatchModule::gx20(0)).status, QStringLiteral("-"));
    // Back from "-" to "Not Found" is a disappearance, told once; the controller's version is news
    // only when it differs from the last one known.
    s.gx(0, UnitState::Absent);
    s.controller(1011);
    const auto out = ScanComparer::compare(kept, s.state(), 7);
    QCOMPARE(describe(out), QStringList{"gx0 disappeared ->Not Found"});
}

// Each row follows one GX20 through a run of scans. The events are collected across the whole run.
void tst_ScanComparer::notKnownIsNoModuleGoneOrBack_data()
{
    QTest::addColumn<int>("unit");          // the GX20 followed: 0 is there in the sample, 3 is not
    QTest::addColumn<QList<int>>("states"); // its UnitState scan by scan, the first as the watch began
    QTest::addColumn<QStringList>("events");
    const int active = int(UnitState::Active);
    const int absent = int(UnitState::Absent);
    const int lost = int(UnitState::NotKnown);
    // clang-format off: one row per line
    QTest::newRow("there, not known, there") << 0 << QList<int>{active, lost, active}
                                             << QStringList{"gx0 not known Active>-", "gx0 status ->Active"};
    QTest::newRow("there, not known twice, gone")
        << 0 << QList<int>{active, lost, lost, absent}
        << QStringList{"gx0 not known Active>-", "gx0 disappeared ->Not Found"};
    QTest::newRow("not there, not known, there")
        << 3 << QList<int>{absent, lost, active} << QStringList{"gx3 appeared Not Found>Active"};
    QTest::newRow("not there, not known, not there")
        << 3 << QList<int>{absent, lost, absent} << QStringList{};
    QTest::newRow("not known from the start, then not there")
        << 3 << QList<int>{lost, absent} << QStringList{"gx3 status ->Not Found"};
    QTest::newRow("not known from the start, then there")
        << 3 << QList<int>{lost, lost, active} << QStringList{"gx3 status ->Active"};
    // clang-format on
}

// Mimics the watch's loop: each new scan is compared with the carried-forward state, which is then
// updated. In "there, not known twice, gone", the second lost scan adds nothing because the kept
// "-" already matches. A module never known to be present returns from "-" with a status event
// rather than appeared or disappeared.
void tst_ScanComparer::notKnownIsNoModuleGoneOrBack()
{
    QFETCH(int, unit);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, events);
    const auto scan = [&](int state) {
        Scan s = sample();
        s.gx(unit, UnitState(state), state == int(UnitState::Active) ? 1005 : -1);
        return s.state();
    };
    SystemState last = scan(states.front());
    QStringList seen;
    for (qsizetype i = 1; i < states.size(); ++i) {
        const SystemState now = scan(states[i]);
        seen << describe(ScanComparer::compare(last, now, 1));
        last = ScanComparer::carryForward(last, now);
    }
    QCOMPARE(seen, events);
}

namespace {

// The classic view of the sample system: the KX60 reads as a "KX-R", no second units, no YQs.
struct ClassicScan {
    // The classic view sets the classic flag and uses its own words. Every present track is
    // registered and typed as KX-R.
    ClassicStatusModel view;
    ScanNumbers numbers;
    ModuleRegistry registry;

    ClassicScan()
    {
        view.reset();
        view.txtSystem = StatusTexts::OK;
        view.txtSysVer = QStringLiteral("ZB-E 1.01 A");
        numbers.classic = true;
        numbers.controllerType = 2;
        numbers.systemVersion = 1011;
        numbers.systemStatus = 0;
        for (int a = 0; a < 16; ++a)
            track(a, UnitState::Absent);
        track(1, UnitState::Active);
        for (int g = 0; g < 8; ++g) {
            numbers.gxState[std::size_t(g)] = g == 0 ? UnitState::Active : UnitState::Absent;
            view.txtGXstatus[std::size_t(g)] = g == 0 ? StatusTexts::OK : StatusTexts::NotFoundClassic;
        }
    }
    // A Fault shows as Fault, and every other present state shows as OK; absent tracks are
    // unregistered and read "Not found".
    void track(int a, UnitState s)
    {
        const auto i = std::size_t(a);
        numbers.trackState[i] = s;
        const bool present = s != UnitState::Absent;
        view.txtKXstatus[i] = !present ? StatusTexts::NotFoundClassic
                                       : (s == UnitState::Fault ? StatusTexts::Fault : StatusTexts::OK);
        view.txtKXtype[i] = present ? StatusTexts::KXR : StatusTexts::NotApplicable;
        registry.kxType[i] = present ? KxCode::KXR : KxCode::None;
    }
    SystemState state() const
    {
        return SystemState::fromClassic(view, QStringLiteral("ZB-E"), numbers, registry);
    }
};

} // namespace

// Within the classic view, kx1 turning to Fault and kx3 turning up are reported in classic words.
void tst_ScanComparer::classicView()
{
    ClassicScan before;
    ClassicScan after;
    after.track(1, UnitState::Fault);
    after.track(3, UnitState::Active);
    const SystemState a = before.state();
    QCOMPARE(describe(ScanComparer::compare(a, after.state(), 1)),
             (QStringList{"kx1 status OK>Fault", "kx3 appeared Not found>OK"}));
    // The classic view has no second units and no YQ modules to tell about.
    QCOMPARE(a.at(WatchModule::track(16)).status, QString());
    QCOMPARE(a.at(WatchModule::track(16)).presence, Presence::NotAsked);
    QCOMPARE(a.at(WatchModule::yq(0)).presence, Presence::NotAsked);
}

// Compared in either direction, the classic and extended scans give no events, despite different
// words and a KX-R against a KX60 type code. A track that really goes is still reported, in the
// words of the newer scan.
void tst_ScanComparer::theTwoViewsOfOneSystemAgree()
{
    // "OK" and "Active", "Not found" and "Not Found", "KX-R" for a KX60: one system, no change.
    const SystemState classic = ClassicScan().state();
    const SystemState extended = sample().state();
    QCOMPARE(describe(ScanComparer::compare(classic, extended, 1)), QStringList());
    QCOMPARE(describe(ScanComparer::compare(extended, classic, 2)), QStringList());
    // A real change still shows across the views.
    ClassicScan gone;
    gone.track(1, UnitState::Absent);
    QCOMPARE(describe(ScanComparer::compare(extended, gone.state(), 3)),
             QStringList{"kx1 disappeared Active>Not found"});
}

QTEST_GUILESS_MAIN(tst_ScanComparer)
#include "tst_ScanComparer.moc"
