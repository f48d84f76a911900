// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Setting.h"

#include <QTest>

// Setting names, their parameter codes or GX20 fields, the values each accepts and their meaning.
class tst_Setting : public QObject {
    Q_OBJECT
private slots:
    void trackNames_data();
    void trackNames();
    void gxNames_data();
    void gxNames();
    void unknownNames_data();
    void unknownNames();
    void values_data();
    void values();
    void meanings_data();
    void meanings();
};

void tst_Setting::trackNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // A name's parameter code is its position in this list plus one, so hfiLevel is 1, dcShift is
    // 8 and address is 15. The loop bound of 15 must match the array's length.
    const char* names[] = {"hfiLevel",
                           "alarmOffDelay",
                           "alarmOnDelay",
                           "switchOffDelayBank0",
                           "switchOffDelayBank1",
                           "switchOnDelayBank0",
                           "switchOnDelayBank1",
                           "dcShift",
                           "pwmMultiplier",
                           "ocdMode",
                           "msMode",
                           "powerControl",
                           "loopCurrentA",
                           "loopCurrentB",
                           "address"};
    for (int i = 0; i < 15; ++i)
        QTest::newRow(names[i]) << QString::fromLatin1(names[i]) << i + 1;
}

void tst_Setting::trackNames()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    // Parsing a track name must give a Track setting whose name() returns the same text, so names
    // round-trip.
    const std::optional<Setting> s = Setting::parse(name, ModuleId::Family::Track);
    QVERIFY(s);
    QCOMPARE(s->kind, Setting::Kind::Track);
    QCOMPARE(int(s->code()), code);
    QCOMPARE(s->name(), name);
    QVERIFY(Setting::names(ModuleId::Family::Track).contains(name));
    // Track names mean nothing to a GX20 unit.
    QVERIFY(!Setting::parse(name, ModuleId::Family::Gx20));
}

void tst_Setting::gxNames_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("name");

    // Default timing belongs to no device and reports device 0.
    QTest::newRow("default timing") << "defaultTiming" << int(Setting::Kind::DefaultTiming) << 0
                                    << "defaultTiming";
    QTest::newRow("device timing") << "device17.timing" << int(Setting::Kind::DeviceTiming) << 17
                                   << "device17.timing";
    QTest::newRow("device power") << "device0.power" << int(Setting::Kind::DevicePower) << 0
                                  << "device0.power";
    // Device 63 is the highest index accepted; device64 is refused among the unknown names.
    QTest::newRow("last device") << "device63.power" << int(Setting::Kind::DevicePower) << 63
                                 << "device63.power";
    // The backup file's devices[N].field form is accepted too, and name() gives it back as
    // deviceN.field.
    QTest::newRow("backup file form")
        << "devices[5].timing" << int(Setting::Kind::DeviceTiming) << 5 << "device5.timing";
    // clang-format on
}

void tst_Setting::gxNames()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, device);
    QFETCH(QString, name);
    const std::optional<Setting> s = Setting::parse(text, ModuleId::Family::Gx20);
    QVERIFY(s);
    QCOMPARE(int(s->kind), kind);
    QCOMPARE(s->device, device);
    QCOMPARE(s->name(), name);
    // GX20 names mean nothing to the track family, just as track names mean nothing to a GX20
    // unit.
    QVERIFY(!Setting::parse(text, ModuleId::Family::Track));
}

void tst_Setting::unknownNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("gx");
    QTest::newRow("hfi alone") << "hfi" << false;
    // Names are matched case-sensitively, so HfiLevel is refused.
    QTest::newRow("wrong case") << "HfiLevel" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("device 64") << "device64.timing" << true;
    QTest::newRow("device without field") << "device3" << true;
    QTest::newRow("unknown field") << "device3.colour" << true;
    // A bracket form missing its closing bracket is refused.
    QTest::newRow("half a bracket") << "devices[3.power" << true;
    // A zero-padded three-digit device number is refused even though its value, 3, is in range.
    QTest::newRow("three digits") << "device003.power" << true;
}

void tst_Setting::unknownNames()
{
    QFETCH(QString, name);
    QFETCH(bool, gx);
    QVERIFY(!Setting::parse(name, gx ? ModuleId::Family::Gx20 : ModuleId::Family::Track));
}

void tst_Setting::values_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("gx");
    QTest::addColumn<QString>("typed");
    // -1 can mark a refusal because no value any row accepts is negative.
    QTest::addColumn<int>("value"); // -1: refused
    QTest::addColumn<QString>("range");

    QTest::newRow("hfi 15") << "hfiLevel" << false << "15" << 15 << "0..15";
    // parseValue and accepts are separate steps: "16" parses as a number, and only accepts()
    // refuses it as outside 0..15.
    QTest::newRow("hfi 16") << "hfiLevel" << false << "16" << -1 << "0..15";
    QTest::newRow("alarm 127") << "alarmOffDelay" << false << "127" << 127 << "0..127";
    QTest::newRow("alarm 128") << "alarmOnDelay" << false << "128" << -1 << "0..127";
    QTest::newRow("switch 7") << "switchOnDelayBank1" << false << "7" << 7 << "0..7";
    QTest::newRow("loop current 19") << "loopCurrentA" << false << "19" << -1 << "20..70";
    QTest::newRow("loop current 70") << "loopCurrentB" << false << "70" << 70 << "20..70";
    // The PWM multiplier takes only the listed values, so 6 is refused although it lies between 2
    // and 32. rangeText then lists the values instead of giving a span.
    QTest::newRow("pwm 8") << "pwmMultiplier" << false << "8" << 8 << "2, 4, 8, 16, 32";
    QTest::newRow("pwm 6") << "pwmMultiplier" << false << "6" << -1 << "2, 4, 8, 16, 32";
    // Option names are matched without regard to case, as "moderate", "Slave" and "DOUBLE" show,
    // and each maps to its number.
    QTest::newRow("ocd by name") << "ocdMode" << false << "moderate" << 1 << "0..2";
    QTest::newRow("ocd 3") << "ocdMode" << false << "3" << -1 << "0..2";
    QTest::newRow("ms by name") << "msMode" << false << "Slave" << 2 << "0..2";
    QTest::newRow("pc by name") << "powerControl" << false << "DOUBLE" << 1 << "0..1";
    // An option name counts only for the setting it belongs to; "Fast" is no value of hfiLevel.
    QTest::newRow("option name elsewhere") << "hfiLevel" << false << "Fast" << -1 << "0..15";
    QTest::newRow("negative") << "hfiLevel" << false << "-1" << -1 << "0..15";
    QTest::newRow("decimal") << "hfiLevel" << false << "2.5" << -1 << "0..15";
    // Text is not trimmed, so a leading blank makes the value refused.
    QTest::newRow("blank") << "hfiLevel" << false << " 3" << -1 << "0..15";
    // A number beyond int range must be refused, either while parsing or by accepts().
    QTest::newRow("huge") << "alarmOffDelay" << false << "99999999999" << -1 << "0..127";
    QTest::newRow("gx timing 127") << "defaultTiming" << true << "127" << 127 << "0..127";
    QTest::newRow("gx timing 128") << "device3.timing" << true << "128" << -1 << "0..127";
    QTest::newRow("gx power 3") << "device3.power" << true << "3" << 3 << "0..3";
    // Named GX20 power levels give their number, as "unlimited" gives 3.
    QTest::newRow("gx power by name") << "device3.power" << true << "unlimited" << 3 << "0..3";
    QTest::newRow("gx power 4") << "device3.power" << true << "4" << -1 << "0..3";
    // clang-format on
}

void tst_Setting::values()
{
    QFETCH(QString, setting);
    QFETCH(bool, gx);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, range);
    const std::optional<Setting> s =
        Setting::parse(setting, gx ? ModuleId::Family::Gx20 : ModuleId::Family::Track);
    QVERIFY(s);
    const std::optional<int> parsed = s->parseValue(typed);
    // A value counts as accepted only if it both parses and lies within the setting's allowed
    // values.
    const bool accepted = parsed && s->accepts(*parsed);
    QCOMPARE(accepted ? *parsed : -1, value);
    QCOMPARE(s->rangeText(), range);
}

void tst_Setting::meanings_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("gx");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("meaning");

    // Settings without named values give an empty meaning.
    QTest::newRow("hfi has none") << "hfiLevel" << false << 5 << "";
    QTest::newRow("ocd slow") << "ocdMode" << false << 2 << "Slow";
    QTest::newRow("ms auto") << "msMode" << false << 0 << "Auto";
    // A track value with no name, like msMode 7, also gives an empty meaning. An unknown GX20
    // power level gives "Invalid setting" instead, as the last row shows.
    QTest::newRow("ms out of range") << "msMode" << false << 7 << "";
    QTest::newRow("pc single") << "powerControl" << false << 0 << "Single";
    // Timing 0 means the default timing.
    QTest::newRow("timing default") << "defaultTiming" << true << 0 << "Default";
    QTest::newRow("timing 12") << "device4.timing" << true << 12 << "200ms";
    QTest::newRow("power high") << "device4.power" << true << 2 << "High";
    QTest::newRow("power invalid") << "device4.power" << true << 9 << "Invalid setting";
    // clang-format on
}

void tst_Setting::meanings()
{
    QFETCH(QString, setting);
    QFETCH(bool, gx);
    QFETCH(int, value);
    QFETCH(QString, meaning);
    const std::optional<Setting> s =
        Setting::parse(setting, gx ? ModuleId::Family::Gx20 : ModuleId::Family::Track);
    QVERIFY(s);
    QCOMPARE(s->meaning(value), meaning);
}

QTEST_GUILESS_MAIN(tst_Setting)
#include "tst_Setting.moc"
