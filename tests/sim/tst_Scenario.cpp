// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Scenario.h"
#include "sim/ScenarioFormat.h"
#include "sim/VirtualController.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// QTest columns and QFETCH need Scenario registered as a metatype to carry it as row data.
Q_DECLARE_METATYPE(Scenario)

// The built-in scenarios, the scenario file format and the version encoding.
class tst_Scenario : public QObject {
    Q_OBJECT

private slots:
    void defaultScenarioHasEveryKindOfModule();
    void classicScenarioUsesTheClassicView();
    void largestScenarioFillsEveryPlace();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void readsWhatAFileSays();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void loadAndResolve();
    void versionEncoding_data();
    void versionEncoding();
    void everyEncodableVersionDecodesBack();
};

void tst_Scenario::defaultScenarioHasEveryKindOfModule()
{
    const Scenario s = Scenario::defaultScenario();
    // The default controller must have type 2 and protocol version 3101, and its system version
    // must be above 1010.
    QCOMPARE(s.controller.type, 2);
    QCOMPARE(s.controller.protocolVersion, 3101);
    QVERIFY(s.controller.systemVersion > 1010);
    QList<int> types;
    // Only the first 16 entries are checked here, because entries a + 16 hold the second unit at
    // the same address, as the bothUnits loop below relies on.
    for (int a = 0; a < 16; ++a) {
        if (s.track[std::size_t(a)].present)
            types << s.track[std::size_t(a)].typeField;
    }
    QVERIFY(types.contains(Scenario::kTypeKxR));
    QVERIFY(types.contains(Scenario::kTypeWzlaM));
    bool bothUnits = false;
    for (int a = 0; a < 16; ++a) {
        const auto& u = s.track[std::size_t(a)];
        // Set when some address has a KX60 in both its first entry a and its second entry a + 16.
        bothUnits |= u.present && u.typeField == Scenario::kTypeKx60 && s.track[std::size_t(a + 16)].present
            && s.track[std::size_t(a + 16)].typeField == Scenario::kTypeKx60;
    }
    QVERIFY(bothUnits);
    // Exactly two GX units and at least one YQ module are present.
    QCOMPARE(std::count_if(s.gx.begin(), s.gx.end(), [](const auto& g) { return g.present; }), 2);
    QVERIFY(std::any_of(s.yq.begin(), s.yq.end(), [](const auto& y) { return y.present; }));
    // Exactly one master, so the master/slave check passes out of the box.
    int masters = 0;
    for (const auto& u : s.track)
        masters += u.present && u.typeField != Scenario::kTypeWzlaM && u.active[11] == 1;
    QCOMPARE(masters, 1);
}

void tst_Scenario::classicScenarioUsesTheClassicView()
{
    const Scenario s = Scenario::classicScenario();
    QCOMPARE(s.controller.protocolVersion, 3100);
    QVERIFY(std::any_of(s.track.begin(), s.track.end(), [](const auto& u) { return u.present; }));
}

void tst_Scenario::largestScenarioFillsEveryPlace()
{
    const Scenario s = Scenario::largestScenario();
    int masters = 0;
    // Every one of the kTrackUnits entries must be present and must be a KX60, including the
    // second units.
    for (int i = 0; i < Scenario::kTrackUnits; ++i) {
        const Scenario::TrackUnit& u = s.track[std::size_t(i)];
        QVERIFY(u.present);
        QCOMPARE(u.typeField, Scenario::kTypeKx60);
        // Both sets hold their own values, each one the track tab could write.
        QVERIFY(u.active != u.permanent);
        QVERIFY(u.active != u.factory);
        for (const auto* set : {&u.active, &u.permanent}) {
            const auto& v = *set;
            // These are the ranges each parameter code may take: code 1 up to 15, codes 2 and 3 up
            // to 127, and codes 4 to 8 up to 7.
            QVERIFY(v[1] <= 15 && v[2] <= 127 && v[3] <= 127);
            for (int code = 4; code <= 8; ++code)
                QVERIFY(v[std::size_t(code)] <= 7);
            // Code 9 must be a power of two from 2 to 32. Codes 10 and 12 have small ranges, and
            // code 11 must be 1 or 2.
            QVERIFY(QList<int>({2, 4, 8, 16, 32}).contains(v[9]));
            QVERIFY(v[10] <= 2 && v[11] >= 1 && v[11] <= 2 && v[12] <= 1);
        }
        masters += u.active[11] == 1;
    }
    QCOMPARE(masters, 1);
    for (const Scenario::GxUnit& g : s.gx) {
        QVERIFY(g.present);
        QVERIFY(g.active != g.permanent);
        // The default timing must differ between the two sets as well, and every device's power
        // must stay within 0 to 3.
        QVERIFY(g.active.defaultTiming != g.permanent.defaultTiming);
        for (int d = 0; d < Scenario::kGxDevices; ++d)
            QVERIFY(g.active.power[std::size_t(d)] <= 3 && g.permanent.power[std::size_t(d)] <= 3);
    }
    // The name "largest" resolves to this same built-in scenario, and no error string is needed.
    QVERIFY(Scenario::resolve(QStringLiteral("largest"), nullptr) == s);
}

void tst_Scenario::jsonRoundTrip_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow("default") << Scenario::defaultScenario();
    QTest::newRow("classic") << Scenario::classicScenario();
    QTest::newRow("largest") << Scenario::largestScenario();

    // The default scenario is changed in every area the JSON format covers, so that a field which
    // toJson or fromJson loses makes the round trip fail.
    Scenario tweaked = Scenario::defaultScenario();
    // The ten controller fields are set in declaration order, with values unlike the defaults.
    tweaked.controller = {10, 3211, 1021, 9, true, true, 0x5A, 0xA5, 66, 3};
    // 15857 is the largest version the two 7-bit bytes can carry, as the "largest" row of
    // versionEncoding shows.
    Scenario::TrackUnit& u = tweaked.addTrackUnit(9, 6, 15857);
    u.idle = u.fault = u.silent = true;
    u.answerDelay = 7;
    u.inject = Fault::SecondHeader;
    u.permanent[4] = 7;
    u.active[15] = 3;
    // Address 25 is the second unit of address 9, since second units sit 16 entries after the
    // first.
    tweaked.addTrackUnit(25, Scenario::kTypeKxR, 1000).factory[2] = 99; // a second unit of the wrong type
    Scenario::GxUnit& g = tweaked.addGxUnit(7, 1);
    g.hold = true;
    g.factory.defaultTiming = 0;
    // The chained assignment copies factory into permanent and then active, so the two changes
    // below are the only differences between the sets.
    g.active = g.permanent = g.factory;
    // Device index 63 is the highest one, since device 64 is refused in refusesBadFiles.
    g.active.power[63] = 3;
    g.permanent.timing[0] = 127;
    tweaked.addYqModule(15, 7).inject = Fault::NoReply;
    // Faults at frames 0, 12 and 13 test the map's first key and two keys next to each other.
    tweaked.faults.atFrame = {{0, Fault::Vanish}, {12, Fault::StrayBytes}, {13, Fault::ForeignReply}};
    tweaked.faults.everyFrame = Fault::SplitReply;
    tweaked.faults.silentAfter = 40;
    tweaked.faults.splitPauseMs = 0;
    tweaked.classicPresence = 0xFFFF;
    tweaked.classicPeripheral = 0;
    tweaked.controller.silent = true;
    // The steps are not in time order (5 s, then 2.5 s, then 8 s), so the round trip must keep the
    // list order rather than sort it.
    tweaked.script = {{std::chrono::milliseconds(5000), "kx3", "present", 0},
                      {std::chrono::milliseconds(2500), "controller", "silent", 1},
                      {std::chrono::milliseconds(8000), "gx7", "version", 1007}};
    QTest::newRow("everything set") << tweaked;
    // clang-format on
}

void tst_Scenario::jsonRoundTrip()
{
    QFETCH(Scenario, scenario);
    QString error;
    // fromJson returns an empty result on failure and writes the reason to error, which is printed
    // if the check fails.
    const auto back = Scenario::fromJson(scenario.toJson(), &error);
    QVERIFY2(back, qPrintable(error));
    // On a mismatch the serialized JSON is printed, so the diff can be seen.
    QVERIFY2(*back == scenario, scenario.toJson().constData());
}

void tst_Scenario::readsWhatAFileSays()
{
    // In this file, script times are in seconds, addresses index the arrays directly, and "second"
    // describes the unit 16 entries after address 4.
    const QByteArray json = R"({
        "controller": { "type": 3, "protocolVersion": 3211, "dip": 12, "versionDelay": 2 },
        "trackModules": [
            { "address": 4, "type": "KX60", "version": 1020, "fault": true, "answerDelay": 3,
              "factory": { "hfi": 15 }, "permanent": { "loopCurrentB": 70 },
              "second": { "type": 0, "silent": true } }
        ],
        "gx20": [ { "address": 5, "hold": true, "active": { "devices": [ { "device": 9, "power": 3 } ] } } ],
        "yq": [ { "address": 3, "idle": true } ],
        "classicBitmaps": { "type": 3 },
        "faults": { "atFrame": { "7": "bad-checksum" }, "silentAfter": 20 },
        "script": [ { "at": 5, "module": "kx4", "present": false },
                    { "at": 7.5, "module": "controller", "silent": true, "hold": true } ]
    })";
    QString error;
    const auto s = Scenario::fromJson(json, &error);
    QVERIFY2(s, qPrintable(error));
    QCOMPARE(s->controller.type, 3);
    QCOMPARE(s->controller.protocolVersion, 3211);
    // Fields the file leaves out keep the values of a default-built Controller.
    QCOMPARE(s->controller.systemVersion, Scenario::Controller{}.systemVersion);
    QCOMPARE(s->controller.versionDelay, 2);
    const auto& kx = s->track[4];
    QVERIFY(kx.present && kx.fault && kx.typeField == Scenario::kTypeKx60);
    QCOMPARE(kx.answerDelay, 3);
    // A factory value the file gives also becomes the active value when the file gives no active
    // set.
    QCOMPARE(kx.factory[1], quint8(15));
    QCOMPARE(kx.active[1], quint8(15));
    // A permanent value is not copied into active: loopCurrentB (code 14) is 70 in permanent,
    // while active keeps 40.
    QCOMPARE(kx.permanent[14], quint8(70));
    QCOMPARE(kx.active[14], quint8(40));
    // Parameter 15 of factory holds the address, 4 here.
    QCOMPARE(kx.factory[15], quint8(4)); // the address parameter follows the address
    // The "second" entry of address 4 lands at index 20 (4 + 16). Its type 0 is kept as given.
    QVERIFY(s->track[20].present && s->track[20].silent);
    QCOMPARE(s->track[20].typeField, 0);
    QVERIFY(s->gx[5].present && s->gx[5].hold);
    QCOMPARE(s->gx[5].active.power[9], quint8(3));
    // Power given only for the active set leaves the permanent set at 0.
    QCOMPARE(s->gx[5].permanent.power[9], quint8(0));
    QVERIFY(s->yq[3].present && s->yq[3].idle);
    // A classicBitmaps object that gives only a type sets classicType and leaves classicPresence
    // empty.
    QCOMPARE(s->classicType, std::optional<quint16>(3));
    QVERIFY(!s->classicPresence);
    // atFrame keys are JSON strings, read as frame numbers, and fault names are read in their
    // hyphenated form.
    QCOMPARE(s->faults.atFrame.value(7), Fault::BadChecksum);
    QCOMPARE(s->faults.silentAfter, 20);
    using std::chrono::milliseconds;
    // The time 7.5 s becomes 7500 ms. A step that changes two properties becomes two steps, in the
    // order QJsonObject keeps keys (sorted), which puts hold before silent.
    const QList<ScriptStep> script{{milliseconds(5000), "kx4", "present", 0},
                                   {milliseconds(7500), "controller", "hold", 1},
                                   {milliseconds(7500), "controller", "silent", 1}};
    QCOMPARE(s->script, script);
}

// Each row must be refused, and the error text must contain "where", the key, path or phrase that
// shows where in the file the problem lies.
void tst_Scenario::refusesBadFiles_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("where");
    QTest::newRow("not JSON") << QByteArray("{ \"controller\": ") << "offset";
    QTest::newRow("a list") << QByteArray("[]") << "top level";
    QTest::newRow("misspelt key") << QByteArray(R"({"controler": {}})") << "controler";
    // A version whose units digit is 8 or 9 cannot be encoded (see versionEncoding), so 1018 is
    // refused.
    QTest::newRow("units digit 8") << QByteArray(R"({"controller": {"systemVersion": 1018}})")
                                   << "systemVersion";
    // 16000 is above 15857, the largest version that can be encoded.
    QTest::newRow("version too big") << QByteArray(R"({"controller": {"protocolVersion": 16000}})")
                                     << "protocolVersion";
    QTest::newRow("fraction") << QByteArray(R"({"controller": {"dip": 1.5}})") << "dip";
    QTest::newRow("text for a number") << QByteArray(R"({"controller": {"type": "ZB-E"}})") << "type";
    // Track addresses run from 0 to 15, and the error names the entry by its list index.
    QTest::newRow("address 16") << QByteArray(R"({"trackModules": [{"address": 16}]})") << "trackModules[0]";
    QTest::newRow("no address") << QByteArray(R"({"gx20": [{"version": 1000}]})") << "address";
    // The same address given twice in one list is refused, and the error says so.
    QTest::newRow("twice") << QByteArray(R"({"yq": [{"address": 1}, {"address": 1}]})") << "twice";
    QTest::newRow("unknown type") << QByteArray(R"({"trackModules": [{"address": 1, "type": "KX99"}]})")
                                  << "type";
    QTest::newRow("unknown parameter")
        << QByteArray(R"({"trackModules": [{"address": 1, "active": {"volume": 3}}]})") << "volume";
    // Parameter values must fit in 7 bits, so 128 is refused.
    QTest::newRow("value above 127") << QByteArray(
        R"({"trackModules": [{"address": 1, "active": {"hfi": 128}}]})")
                                     << "hfi";
    // Device numbers run from 0 to 63.
    QTest::newRow("device 64") << QByteArray(
        R"({"gx20": [{"address": 1, "factory": {"devices": [{"device": 64}]}}]})")
                               << "device";
    QTest::newRow("unknown fault") << QByteArray(R"({"faults": {"everyFrame": "gremlins"}})") << "everyFrame";
    // atFrame keys must be frame numbers.
    QTest::newRow("bad frame index") << QByteArray(R"({"faults": {"atFrame": {"x": "vanish"}}})")
                                     << "atFrame";
    QTest::newRow("script not a list") << QByteArray(R"({"script": {}})") << "script";
    QTest::newRow("step without a time")
        << QByteArray(R"({"script": [{"module": "kx1", "fault": true}]})") << "script[0].at";
    // Script errors name the step by index and field, as in script[0].at.
    QTest::newRow("step at a negative time")
        << QByteArray(R"({"script": [{"at": -1, "module": "kx1", "fault": true}]})") << "script[0].at";
    // A step must change at least one property besides at and module.
    QTest::newRow("step without a change")
        << QByteArray(R"({"script": [{"at": 1, "module": "kx1"}]})") << "no change";
    QTest::newRow("step of an unknown module")
        << QByteArray(R"({"script": [{"at": 1, "module": "kx40", "fault": true}]})") << "kx40";
    QTest::newRow("step with an unknown property")
        << QByteArray(R"({"script": [{"at": 1, "module": "kx1", "colour": true}]})") << "colour";
    QTest::newRow("step with a number for a flag")
        << QByteArray(R"({"script": [{"at": 1, "module": "kx1", "present": 0}]})") << "script[0].present";
    QTest::newRow("second step bad") << QByteArray(
        R"({"script": [{"at": 1, "module": "kx1", "idle": true}, {"at": 2, "module": "gx1", "version": 1.5}]})")
                                     << "script[1].version";
    // clang-format on
}

// A refused file must give no scenario and must say where it failed.
void tst_Scenario::refusesBadFiles()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, where);
    QString error;
    QVERIFY(!Scenario::fromJson(json, &error));
    // On failure the error text itself is printed.
    QVERIFY2(error.contains(where), qPrintable(error));
}

// resolve accepts either the path of a scenario file or the name of a built-in scenario.
void tst_Scenario::loadAndResolve()
{
    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"controller": {"type": 1}})");
    file.close();

    QString error;
    const auto loaded = Scenario::resolve(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->controller.type, 1);
    // A name that is not a file gives the built-in scenario of that name.
    QVERIFY(Scenario::resolve(QStringLiteral("classic"), &error) == Scenario::classicScenario());
    // Loading a file that does not exist fails, and the error names the file.
    QVERIFY(!Scenario::load(dir.filePath(QStringLiteral("missing.json")), &error));
    QVERIFY(error.contains(QStringLiteral("missing.json")));
}

// Each row gives a version and its two bytes, or -1 for both when the version cannot be encoded.
void tst_Scenario::versionEncoding_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("b1");
    QTest::addColumn<int>("b2");
    // The first byte holds thousands × 8 + hundreds and the second holds tens × 8 + units. 3101
    // gives 3 × 8 + 1 = 25 (0x19) and 0 × 8 + 1 = 1.
    QTest::newRow("3101") << 3101 << 0x19 << 0x01;
    QTest::newRow("3211") << 3211 << 0x1A << 0x09;
    QTest::newRow("1020") << 1020 << 0x08 << 0x10;
    QTest::newRow("0") << 0 << 0 << 0;
    // 15857 gives 15 × 8 + 7 = 127 and 15 × 8 + 7 = 127, the largest that both bytes can hold.
    QTest::newRow("largest") << 15857 << 127 << 127;
    // 1850 has hundreds digit 8, which does not fit in 3 bits, so it is sent as 1700 + 150: 1 × 8
    // + 7 = 15 (0x0F) and 15 × 8 + 0 = 120 (0x78).
    QTest::newRow("tens field above 9") << 1850 << 0x0F << 0x78;
    // Units can come only from the low 3 bits of the second byte, because tens add multiples of
    // 10, so a units digit of 8 or 9 has no encoding.
    QTest::newRow("units 8 cannot be sent") << 1018 << -1 << -1;
    QTest::newRow("negative") << -1 << -1 << -1;
    // clang-format on
}

// versionBytes returns both bytes, and gives -1 in each when it refuses the version.
void tst_Scenario::versionEncoding()
{
    QFETCH(int, version);
    QFETCH(int, b1);
    QFETCH(int, b2);
    const auto b = ScenarioFormat::versionBytes(version);
    QCOMPARE(b[0], b1);
    QCOMPARE(b[1], b2);
}

// Every version that can be encoded must decode back to itself.
void tst_Scenario::everyEncodableVersionDecodesBack()
{
    int encodable = 0;
    // Versions from 0 to kMaxVersion are tried, and refused ones are skipped.
    for (int v = 0; v <= ScenarioFormat::kMaxVersion; ++v) {
        const auto b = ScenarioFormat::versionBytes(v);
        if (b[0] < 0)
            continue;
        ++encodable;
        QVERIFY(b[0] <= 127 && b[1] <= 127);
        // The decoding reverses the encoding in versionEncoding: byte / 8 gives the larger digit
        // and byte % 8 the smaller one.
        QCOMPARE((b[0] / 8) * 1000 + (b[0] % 8) * 100 + (b[1] / 8) * 10 + b[1] % 8, v);
    }
    // Every pair of 7-bit values decodes to a version; at most 128 x 128 distinct ones exist.
    QSet<int> seen;
    for (int b1 = 0; b1 < 128; ++b1) {
        for (int b2 = 0; b2 < 128; ++b2)
            seen.insert((b1 / 8) * 1000 + (b1 % 8) * 100 + (b2 / 8) * 10 + b2 % 8);
    }
    // Every encodable version is one of the decoded values in seen, so equal counts mean every
    // value any byte pair decodes to is also encodable.
    QCOMPARE(encodable, int(seen.size()));
}

QTEST_GUILESS_MAIN(tst_Scenario)
#include "tst_Scenario.moc"
