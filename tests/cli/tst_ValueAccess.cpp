// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ValueAccess.h"

#include "SessionRig.h"
#include "tests/peripheral/GxUnitResponder.h"
#include "tests/track/FakeTrackBus.h"

#include <QTest>

// One setting read and written with the tabs' own frames, answers found by content, and the
// modules and settings that are refused.
class tst_ValueAccess : public QObject {
    Q_OBJECT
private slots:
    void readTrack_data();
    void readTrack();
    void readTrackSilentModule();
    void readTrackIgnoresOtherAnswers();
    void readTrackLineFault();
    void readGx_data();
    void readGx();
    void writeTrack();
    void writeGx_data();
    void writeGx();
    void writeLineFault();
    void portClosed();
    void refusal_data();
    void refusal();
    void absence_data();
    void absence();
    void doubt_data();
    void doubt();
};

// Lets Bytes serve as a QTest column type for the request frames in the tables.
Q_DECLARE_METATYPE(Bytes)

namespace {

// The registry starts with no track module and no GX20 unit, so each test marks only the modules
// it uses. The fake bus answers on the rig's port once attached.
struct Rig : SessionRig {
    FakeTrackBus bus;

    Rig() : SessionRig(QStringLiteral("p"))
    {
        registry.kxType.fill(KxCode::None);
        // -1 marks a GX20 address as absent; the tests set 1 where a unit is present.
        registry.gxPresent.fill(-1);
    }
};

// Stops the run with qFatal when a name does not parse, so a typo in a table fails at once rather
// than through an empty optional.
Setting setting(const char* name, ModuleId::Family family = ModuleId::Family::Track)
{
    const std::optional<Setting> s = Setting::parse(QString::fromLatin1(name), family);
    if (!s)
        qFatal("no setting %s", name);
    return *s;
}

// Same as setting: a module name that does not parse stops the run.
ModuleId module(const char* name)
{
    const std::optional<ModuleId> m = ModuleId::parse(QString::fromLatin1(name));
    if (!m)
        qFatal("no module %s", name);
    return *m;
}

} // namespace

void tst_ValueAccess::readTrack_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("moduleName");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("delay");
    QTest::addColumn<Bytes>("request");

    // The fourth byte is the parameter the fake unit answers. Permanent rows have bit 64 set in it
    // (67, 73) and active rows do not, which readTrack turns into the other set by XOR with 64.
    QTest::newRow("hfi of kx5") << "kx5"
                                << "hfiLevel" << false << 1 << Bytes{0, 37, 8, 1};
    QTest::newRow("alarm on-delay, permanent, second unit")
        << "kx3.1"
        << "alarmOnDelay" << true << 1 << Bytes{0, 35, 24, 67};
    QTest::newRow("switch on bank 1") << "kx0"
                                      << "switchOnDelayBank1" << false << 1 << Bytes{0, 32, 8, 7};
    // The answer comes on frame 1 + delay, counting the opening frame as 0. Delay 4 gives six
    // frames: opening, request, closing and three polls.
    QTest::newRow("ms mode, late answer") << "kx5"
                                          << "msMode" << false << 4 << Bytes{0, 37, 8, 11};
    // With delay 1 the answer comes back on the closing frame itself, so no poll follows and three
    // frames are sent in all.
    QTest::newRow("answer on the closing frame") << "kx5"
                                                 << "pwmMultiplier" << true << 1 << Bytes{0, 37, 8, 73};
    // clang-format on
}

void tst_ValueAccess::readTrack()
{
    QFETCH(QString, moduleName);
    QFETCH(QString, settingName);
    QFETCH(bool, permanent);
    QFETCH(int, delay);
    QFETCH(Bytes, request);
    Rig rig;
    const ModuleId m = *ModuleId::parse(moduleName);
    // Only this address holds a KX-R; every other address stays None from the Rig.
    rig.registry.kxType[m.unit] = KxCode::KXR;
    rig.bus.attach(rig.port);
    FakeTrackBus::Unit& unit = rig.bus.units[m.unit];
    unit.delay = delay;
    // 42 in the set asked for and 7 in the other, so reading the wrong set shows up as 7.
    unit.values[request[3]] = 42;
    unit.values[request[3] ^ 64] = 7; // the other set must not be read

    const ValueAccess::Result r =
        ValueAccess(rig.session).read(m, *Setting::parse(settingName, m.family), permanent);
    QCOMPARE(r.outcome, ValueAccess::Outcome::Done);
    QCOMPARE(r.value, 42);
    // The tab's Get: an opening empty frame, the request, a closing empty frame, then polls.
    QVERIFY(rig.bus.frames.size() >= 3);
    QVERIFY(rig.bus.frames[0].empty());
    QCOMPARE(rig.bus.frames[1], request);
    // However late the answer comes, the request is sent only once.
    QCOMPARE(rig.bus.requests().size(), std::size_t(1));
    // Worked: delay 1 gives max(3, 3) = 3 frames, and delay 4 gives 6.
    QCOMPARE(int(rig.bus.frames.size()), std::max(3, 1 + delay + 1));
    // A successful read shows no box.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_ValueAccess::readTrackSilentModule()
{
    Rig rig;
    rig.registry.kxType[2] = KxCode::KX60;
    rig.bus.attach(rig.port);
    rig.bus.units[2].silent = true;
    const Clock::time_point start = rig.clock.now();
    const ValueAccess::Result r = ValueAccess(rig.session).read(module("kx2"), setting("dcShift"), false);
    // A module that stays quiet gives Silent, not the LineFault of an unanswered frame, and shows
    // no box.
    QCOMPARE(r.outcome, ValueAccess::Outcome::Silent);
    // It gave the module its two seconds, and no more than a poll's worth beyond.
    const auto waited = rig.clock.now() - start;
    QVERIFY(waited > ValueAccess::kAnswerTimeout);
    QVERIFY(waited < ValueAccess::kAnswerTimeout + std::chrono::milliseconds(50));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_ValueAccess::readTrackIgnoresOtherAnswers()
{
    Rig rig;
    rig.registry.kxType[4] = KxCode::KXR;
    rig.bus.attach(rig.port);
    // The module answers with another parameter byte: that is not the answer asked for.
    rig.bus.units[4].answerParameter = 2;
    const ValueAccess::Result r =
        ValueAccess(rig.session).read(module("kx4"), setting("alarmOnDelay"), false);
    // The answer for the wrong parameter is passed over, so the read runs out its time and ends
    // Silent.
    QCOMPARE(r.outcome, ValueAccess::Outcome::Silent);
}

void tst_ValueAccess::readTrackLineFault()
{
    Rig rig;
    rig.registry.kxType[0] = KxCode::KXR;
    rig.bus.attach(rig.port);
    rig.bus.noReplyFrom = 1; // the request itself goes unanswered
    const ValueAccess::Result r = ValueAccess(rig.session).read(module("kx0"), setting("hfiLevel"), false);
    // An unanswered frame is a LineFault and shows the NoAnswer box once.
    QCOMPARE(r.outcome, ValueAccess::Outcome::LineFault);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
    QCOMPARE(rig.boxes.boxes[0].text, Msg::NoAnswer);
    // Dispatch stops at the unanswered frame: no closing frame, no polling.
    QCOMPARE(rig.bus.frames.size(), std::size_t(2));
}

void tst_ValueAccess::readGx_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("delay");
    QTest::addColumn<Bytes>("request");
    QTest::addColumn<int>("value");

    // defaultTiming has no device number, so its request is one byte shorter than the device rows.
    // The values come from the responder below: 30 and 31 for the default timing of each set, 5
    // for device 17, and 3 for the power of device 63.
    QTest::newRow("default timing in its own reply")
        << "defaultTiming" << false << 0 << Bytes{0, 67, 48} << 30;
    QTest::newRow("default timing, permanent, later")
        << "defaultTiming" << true << 2 << Bytes{0, 67, 112} << 31;
    QTest::newRow("device timing") << "device17.timing" << false << 1 << Bytes{0, 67, 48, 17} << 5;
    QTest::newRow("device power, permanent") << "device63.power" << true << 1 << Bytes{0, 67, 120, 63} << 3;
    // clang-format on
}

void tst_ValueAccess::readGx()
{
    QFETCH(QString, settingName);
    QFETCH(bool, permanent);
    QFETCH(int, delay);
    QFETCH(Bytes, request);
    QFETCH(int, value);
    Rig rig;
    // Marks gx3 as present in the registry.
    rig.registry.gxPresent[3] = 1;
    GxUnitResponder unit;
    unit.address = 3;
    unit.delayFrames = delay;
    unit.foreignAnswers = true; // another unit's and the other set's answers come first
    // Each set holds a different value, so reading the wrong set fails the comparison: 30 against
    // 31, and 5 against 6.
    unit.active.defaultTiming = 30;
    unit.permanent.defaultTiming = 31;
    unit.active.timing[17] = 5;
    unit.permanent.timing[17] = 6;
    unit.permanent.power[63] = 3;
    unit.attach(rig.port, rig.clock);

    const ValueAccess::Result r =
        ValueAccess(rig.session)
            .read(module("gx3"), setting(qPrintable(settingName), ModuleId::Family::Gx20), permanent);
    QCOMPARE(r.outcome, ValueAccess::Outcome::Done);
    QCOMPARE(r.value, value);
    // As with track modules, an empty frame opens the exchange and the request follows.
    QVERIFY(unit.frames[0].empty());
    QCOMPARE(unit.frames[1], request);
}

void tst_ValueAccess::writeTrack()
{
    Rig rig;
    rig.registry.kxType[19] = KxCode::KX60;
    rig.bus.attach(rig.port);
    rig.bus.units[19];
    const ValueAccess::Outcome o =
        ValueAccess(rig.session).write(module("kx19"), setting("switchOffDelayBank0"), true, 6);
    QCOMPARE(o, ValueAccess::Outcome::Done);
    // The tab's Set: opening and closing empty frames around the request with its value.
    QCOMPARE(rig.bus.frames, (std::vector<Bytes>{{}, {0, 35, 24, 68, 6}, {}}));
    // The fake unit stores the 6 under 68, the parameter byte the request carried.
    QCOMPARE(rig.bus.units[19].values[68], quint8(6));
}

void tst_ValueAccess::writeGx_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("request");

    // A default-timing write carries its value where the device number would go: four bytes,
    // against five in the device rows.
    QTest::newRow("default timing") << "defaultTiming" << false << 20 << Bytes{0, 69, 32, 20};
    QTest::newRow("device timing, permanent") << "device9.timing" << true << 127 << Bytes{0, 69, 96, 9, 127};
    QTest::newRow("device power") << "device0.power" << false << 2 << Bytes{0, 69, 40, 0, 2};
    // clang-format on
}

void tst_ValueAccess::writeGx()
{
    QFETCH(QString, settingName);
    QFETCH(bool, permanent);
    QFETCH(int, value);
    QFETCH(Bytes, request);
    Rig rig;
    rig.registry.gxPresent[5] = 1;
    rig.bus.attach(rig.port);
    const ValueAccess::Outcome o =
        ValueAccess(rig.session)
            .write(module("gx5"), setting(qPrintable(settingName), ModuleId::Family::Gx20), permanent, value);
    QCOMPARE(o, ValueAccess::Outcome::Done);
    // A GX20 write is the same three frames as a track write: empty frames before and after the
    // request.
    QCOMPARE(rig.bus.frames, (std::vector<Bytes>{{}, request, {}}));
}

void tst_ValueAccess::writeLineFault()
{
    Rig rig;
    rig.registry.kxType[1] = KxCode::KXR;
    rig.bus.attach(rig.port);
    rig.bus.noReplyFrom = 2; // the closing frame goes unanswered
    QCOMPARE(ValueAccess(rig.session).write(module("kx1"), setting("hfiLevel"), false, 3),
             ValueAccess::Outcome::LineFault);
    // Only the last box is checked, so other boxes may come before it.
    QCOMPARE(rig.boxes.boxes.back().text, Msg::NoAnswer);
}

void tst_ValueAccess::portClosed()
{
    Rig rig;
    rig.registry.kxType[1] = KxCode::KXR;
    // Closing the port first means neither call can put anything on the line.
    rig.port.close();
    ValueAccess access(rig.session);
    QCOMPARE(access.read(module("kx1"), setting("hfiLevel"), false).outcome, ValueAccess::Outcome::LineFault);
    QCOMPARE(access.write(module("kx1"), setting("hfiLevel"), false, 1), ValueAccess::Outcome::LineFault);
    QVERIFY(rig.port.writes.empty());
    // Read and write each end LineFault with a box of their own, and the first box asks for a port
    // to be selected.
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(2));
    QCOMPARE(rig.boxes.boxes[0].text, Msg::SelectPort);
}

void tst_ValueAccess::refusal_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<bool>("refused");

    // An empty reason means the setting is allowed. In these rows a KX-R is refused loop current
    // and address, which a WZLA-m takes.
    QTest::newRow("KX-R reads hfi") << int(KxCode::KXR) << "hfiLevel" << true << false;
    QTest::newRow("KX-R sets ms") << int(KxCode::KXR) << "msMode" << false << false;
    QTest::newRow("KX-R sets bank 1") << int(KxCode::KXR) << "switchOnDelayBank1" << false << false;
    QTest::newRow("KX-R has no loop current") << int(KxCode::KXR) << "loopCurrentA" << false << true;
    QTest::newRow("KX-R has no address") << int(KxCode::KXR) << "address" << false << true;
    QTest::newRow("KX60 reads ms") << int(KxCode::KX60) << "msMode" << true << false;
    // A KX60 may read MS mode but not set it, and it has no bank 1 or power control at all.
    QTest::newRow("KX60 does not set ms") << int(KxCode::KX60) << "msMode" << false << true;
    QTest::newRow("KX60 has no bank 1") << int(KxCode::KX60) << "switchOffDelayBank1" << true << true;
    QTest::newRow("KX60 has no power control") << int(KxCode::KX60) << "powerControl" << false << true;
    QTest::newRow("KX60 sets bank 0") << int(KxCode::KX60) << "switchOffDelayBank0" << false << false;
    // A WZLA-m is refused for reading but takes its address and loop current when setting.
    QTest::newRow("WZLA-m is not read") << int(KxCode::WZLAm) << "switchOffDelayBank0" << true << true;
    QTest::newRow("WZLA-m sets its address") << int(KxCode::WZLAm) << "address" << false << false;
    QTest::newRow("WZLA-m sets loop current") << int(KxCode::WZLAm) << "loopCurrentB" << false << false;
    QTest::newRow("WZLA-m has no hfi") << int(KxCode::WZLAm) << "hfiLevel" << false << true;
    // An unrecognised type is refused for reading, yet a setting such as address is still written
    // to it.
    QTest::newRow("unknown type is not read") << int(KxCode::Unrecognised) << "hfiLevel" << true << true;
    QTest::newRow("unknown type takes any set") << int(KxCode::Unrecognised) << "address" << false << false;
    // clang-format on
}

void tst_ValueAccess::refusal()
{
    QFETCH(int, type);
    QFETCH(QString, settingName);
    QFETCH(bool, reading);
    QFETCH(bool, refused);
    ModuleRegistry registry;
    registry.kxType.fill(KxCode::None);
    registry.kxType[6] = qint16(type);
    const QString why =
        ValueAccess::refusal(module("kx6"), setting(qPrintable(settingName)), reading, registry);
    // why is empty exactly when the row is not refused, and the reason is printed if the check
    // fails.
    QVERIFY2(why.isEmpty() != refused, qPrintable(why));
    // Reading any type other than KX-R or KX60 gives a reason about the module's settings as a
    // whole. Every other refusal starts with the module name and an opening bracket.
    if (refused)
        QVERIFY(why.startsWith(QLatin1String(
            reading && type != KxCode::KXR && type != KxCode::KX60 ? "The settings of kx6" : "kx6 (")));
}

void tst_ValueAccess::absence_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("classic");
    QTest::addColumn<QString>("moduleName");
    QTest::addColumn<QString>("why");

    const QString classicSecond = QStringLiteral(": the classic view cannot see second units.");
    // An empty reason means the module is there.
    QTest::newRow("found") << false << "kx3"
                           << "";
    // kx3.1 is found through index 19 (3 + 16), which the registry holds as KX60.
    QTest::newRow("second unit found") << false << "kx3.1"
                                       << "";
    QTest::newRow("GX20 found") << false << "gx1"
                                << "";
    // An unrecognised module is still a module.
    QTest::newRow("unrecognised type") << false << "kx7"
                                       << "";
    QTest::newRow("address not found") << false << "kx9"
                                       << "The status scan found no track module kx9.";
    // kx5.1 would be index 21, which is still None.
    QTest::newRow("second unit not found") << false << "kx5.1"
                                           << "The status scan found no track module kx5.1.";
    QTest::newRow("GX20 not found") << false << "gx0"
                                    << "The status scan found no GX20 unit gx0.";
    QTest::newRow("classic: found") << true << "kx3"
                                    << "";
    QTest::newRow("classic: GX20 found") << true << "gx1"
                                         << "";
    QTest::newRow("classic: address not found") << true << "kx9"
                                                << "The status scan found no track module kx9.";
    // The registry still holds what an earlier extended scan found for the second units.
    QTest::newRow("classic: second unit") << true << "kx3.1"
                                          << "The status scan found no track module kx3.1" + classicSecond;
    // Index 31 is named in its second-unit form in the reason: kx15.1, since 15 + 16 = 31.
    QTest::newRow("classic: second unit by index")
        << true << "kx31"
        << "The status scan found no track module kx15.1" + classicSecond;
    // kx0.1 is index 16, which holds Unrecognised, so in the classic view it gets the same
    // second-unit reason.
    QTest::newRow("classic: second unit of no module")
        << true << "kx0.1"
        << "The status scan found no track module kx0.1" + classicSecond;
    // clang-format on
}

void tst_ValueAccess::absence()
{
    QFETCH(bool, classic);
    QFETCH(QString, moduleName);
    QFETCH(QString, why);
    ModuleRegistry registry;
    registry.kxType.fill(KxCode::None);
    registry.gxPresent.fill(-1);
    registry.kxType[3] = KxCode::KX60;
    registry.kxType[19] = KxCode::KX60;
    registry.kxType[5] = KxCode::KX60;
    registry.kxType[7] = KxCode::Unrecognised;
    registry.kxType[31] = KxCode::Unrecognised; // never written: what a program start leaves
    registry.kxType[16] = KxCode::Unrecognised;
    registry.gxPresent[1] = 1;
    const StatusView view = classic ? StatusView::Classic : StatusView::Extended;
    QCOMPARE(ValueAccess::absence(*ModuleId::parse(moduleName), registry, view), why);
}

void tst_ValueAccess::doubt_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<bool>("doubted");
    // In these rows a doubt is raised for settings a KX60 refuses, and only in the classic view.
    // HFI level, the extended view and a WZLA-m address raise none.
    QTest::newRow("classic KX-R, power control") << int(KxCode::KXR) << true << "powerControl" << true;
    QTest::newRow("classic KX-R, MS mode") << int(KxCode::KXR) << true << "msMode" << true;
    QTest::newRow("classic KX-R, bank 1") << int(KxCode::KXR) << true << "switchOffDelayBank1" << true;
    QTest::newRow("classic KX-R, HFI level") << int(KxCode::KXR) << true << "hfiLevel" << false;
    QTest::newRow("extended KX-R, power control") << int(KxCode::KXR) << false << "powerControl" << false;
    QTest::newRow("classic WZLA-m, address") << int(KxCode::WZLAm) << true << "address" << false;
    // clang-format on
}

void tst_ValueAccess::doubt()
{
    QFETCH(int, type);
    QFETCH(bool, classic);
    QFETCH(QString, settingName);
    QFETCH(bool, doubted);
    ModuleRegistry registry;
    registry.kxType.fill(KxCode::None);
    registry.kxType[1] = qint16(type);
    const QString why = ValueAccess::doubt(module("kx1"), setting(qPrintable(settingName)), registry,
                                           classic ? StatusView::Classic : StatusView::Extended);
    QCOMPARE(!why.isEmpty(), doubted);
    if (doubted)
        QCOMPARE(why,
                 QStringLiteral("kx1 (KX-R) is not sent %1: the classic view cannot tell a KX-R from a "
                                "KX60, and a KX60 does not take it. --force sends it all the same.")
                     .arg(settingName));
}

QTEST_GUILESS_MAIN(tst_ValueAccess)
#include "tst_ValueAccess.moc"
