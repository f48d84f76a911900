// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupParameters.h"
#include "backup/core/ModuleNames.h"
#include "common/ModuleRegistry.h"

#include <QTest>

// Declaring both types as metatypes lets QTest carry them in data columns, as addColumn<ValueRef>
// and addColumn<ModuleKey> below need.
Q_DECLARE_METATYPE(ValueRef)
Q_DECLARE_METATYPE(ModuleKey)

// The parameters a backup keeps, their codes, names and ranges, and how modules are named.
class tst_BackupParameters : public QObject {
    Q_OBJECT

private slots:
    void trackParameters_data();
    void trackParameters();
    void valueTexts_data();
    void valueTexts();
    void moduleNames_data();
    void moduleNames();
    void typeNamesReadBack();
};

namespace {

// Every row in both tables refers to track module 0 in the active set, so the rows differ only by
// parameter code.
ValueRef kx(int code)
{
    return ValueRef::track(ModuleKey::track(0), SettingsSet::Active, code);
}

// Module 0 in the permanent set; the device defaults to 0, and rows for a per-device field pass
// their own device number, such as 5 or 63.
ValueRef gx(GxField field, int device = 0)
{
    return ValueRef::gx20(ModuleKey::gx20(0), SettingsSet::Permanent, field, device);
}

} // namespace

// There is one row for each track code from 1 to 12. The range text is "lo..hi", except for code
// 9, whose allowed values are listed one by one.
void tst_BackupParameters::trackParameters_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("range");
    QTest::newRow("1") << 1 << "hfiLevel"
                       << "0..15";
    QTest::newRow("2") << 2 << "alarmOffDelay"
                       << "0..127";
    QTest::newRow("3") << 3 << "alarmOnDelay"
                       << "0..127";
    QTest::newRow("4") << 4 << "switchOffDelayBank0"
                       << "0..7";
    QTest::newRow("5") << 5 << "switchOffDelayBank1"
                       << "0..7";
    QTest::newRow("6") << 6 << "switchOnDelayBank0"
                       << "0..7";
    QTest::newRow("7") << 7 << "switchOnDelayBank1"
                       << "0..7";
    QTest::newRow("8") << 8 << "dcShift"
                       << "0..7";
    QTest::newRow("9") << 9 << "pwmMultiplier"
                       << "2, 4, 8, 16, 32";
    QTest::newRow("10") << 10 << "ocdMode"
                        << "0..2";
    QTest::newRow("11") << 11 << "msMode"
                        << "0..2";
    QTest::newRow("12") << 12 << "powerControl"
                        << "0..1";
    // clang-format on
}

// The protocol's table and BackupParameters must agree. The key leads to the protocol's entry, its
// code must be the row's code, and BackupParameters must give that same key and range back for the
// code.
void tst_BackupParameters::trackParameters()
{
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, range);
    // The panel and choices that send the code the table names by this key.
    const TrackProtocol::ParameterInfo* p = TrackProtocol::parameter(QStringView(key));
    QVERIFY(p);
    QCOMPARE(p->code, code);
    // kTrackParameters bounds the codes, so no code in the protocol's table may lie above it.
    QVERIFY(code <= BackupParameters::kTrackParameters);
    QCOMPARE(BackupParameters::key(kx(code)), key);
    QCOMPARE(BackupParameters::rangeText(kx(code)), range);
    // The widest range in the table is 0..127, so -1 and 128 fall outside every code's range and
    // must be refused.
    QVERIFY(!BackupParameters::accepts(kx(code), -1));
    QVERIFY(!BackupParameters::accepts(kx(code), 128));
    // The protocol entry's own lower bound must be accepted, which ties BackupParameters' ranges
    // to the protocol's.
    QVERIFY(BackupParameters::accepts(kx(code), p->lo));
}

// The valueText of a named value is the number with its name in brackets, as in "1 (Moderate)"; a
// plain number stands alone. The label of a per-device GX20 field carries the device number.
void tst_BackupParameters::valueTexts_data()
{
    // clang-format off: one row per line
    QTest::addColumn<ValueRef>("ref");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("HFI") << kx(1) << 8 << "HFI level"
                         << "8";
    QTest::newRow("switch delay") << kx(6) << 3 << "Switch on-delay bank 0"
                                  << "3";
    QTest::newRow("OCD") << kx(10) << 1 << "OCD mode"
                         << "1 (Moderate)";
    QTest::newRow("MS") << kx(11) << 2 << "MS mode"
                        << "2 (Slave)";
    QTest::newRow("power control") << kx(12) << 1 << "Power control"
                                   << "1 (Double)";
    // The PWM multiplier takes its values from a list, yet 16 still shows as a bare number.
    QTest::newRow("PWM multiplier") << kx(9) << 16 << "PWM multiplier"
                                    << "16";
    // OCD mode accepts only 0..2, so 3 has no name and shows as the bare number.
    QTest::newRow("OCD out of range") << kx(10) << 3 << "OCD mode"
                                      << "3";
    QTest::newRow("default timing") << gx(GxField::DefaultTiming) << 12 << "Default timing"
                                    << "12 (200ms)";
    // For a device's timing, 0 reads "Default" rather than a time.
    QTest::newRow("device timing default") << gx(GxField::Timing, 5) << 0 << "Device 5 timing"
                                           << "0 (Default)";
    QTest::newRow("device power") << gx(GxField::Power, 63) << 3 << "Device 63 power"
                                  << "3 (Unlimited)";
    // clang-format on
}

// The label and the value text are taken from the same ValueRef and checked separately.
void tst_BackupParameters::valueTexts()
{
    QFETCH(ValueRef, ref);
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QCOMPARE(BackupParameters::label(ref), label);
    QCOMPARE(BackupParameters::valueText(ref, value), text);
}

// A name depends on both the key and the type code. A KX60 is named by place and unit, so track(3)
// becomes "3.0", and trackUnit(19), which is the same key as track(3, 1), becomes "3.1". GX20 and
// YQ rows pass type 0.
void tst_BackupParameters::moduleNames_data()
{
    // clang-format off: one row per line
    QTest::addColumn<ModuleKey>("key");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("KX-R") << ModuleKey::track(5) << int(KxCode::KXR) << "KX-R 5";
    QTest::newRow("KX60 first unit") << ModuleKey::track(3) << int(KxCode::KX60) << "KX60 3.0";
    QTest::newRow("KX60 second unit") << ModuleKey::trackUnit(19) << int(KxCode::KX60) << "KX60 3.1";
    QTest::newRow("WZLA-m") << ModuleKey::track(2) << int(KxCode::WZLAm) << "WZLA-m 2";
    // An unrecognised type keeps its place but says the type is unknown.
    QTest::newRow("unknown type") << ModuleKey::track(6) << int(KxCode::Unrecognised)
                                  << "Module 6 (unknown type)";
    // With no module there, the name is built from the place alone, unit included.
    QTest::newRow("no module") << ModuleKey::track(6, 1) << int(KxCode::None) << "Track module 6.1";
    QTest::newRow("GX20") << ModuleKey::gx20(7) << 0 << "GX20 7";
    QTest::newRow("YQ") << ModuleKey::yq(15) << 0 << "YQ 15";
    // clang-format on
}

void tst_BackupParameters::moduleNames()
{
    QFETCH(ModuleKey, key);
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(ModuleNames::module(key, type), name);
}

// Type codes and names must convert both ways. Each code listed returns itself after being turned
// into a name and back. A name no code has gives nullopt, and controller type 7 has no model, so
// its name is empty.
void tst_BackupParameters::typeNamesReadBack()
{
    for (int code : {KxCode::Unrecognised, KxCode::KXR, KxCode::WZLAm, KxCode::KX60})
        QCOMPARE(ModuleNames::trackTypeCode(ModuleNames::trackType(code)), std::optional<int>(code));
    QCOMPARE(ModuleNames::trackTypeCode(u"KXQP"), std::nullopt);
    for (int type : {1, 2, 3, 10})
        QCOMPARE(ModuleNames::controllerType(ModuleNames::controllerModel(type)), std::optional<int>(type));
    QCOMPARE(ModuleNames::controllerModel(2), QStringLiteral("ZB-E"));
    QCOMPARE(ModuleNames::controllerModel(7), QString());
    QCOMPARE(ModuleNames::controllerType(u"Unknown"), std::nullopt);
    // trackUnit takes a registry index directly: 19 reads back as 19 and is equal to the key for
    // place 3, unit 1.
    QCOMPARE(ModuleKey::trackUnit(19).registryIndex(), 19);
    QVERIFY(ModuleKey::trackUnit(19) == ModuleKey::track(3, 1));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(tst_BackupParameters)
#include "tst_BackupParameters.moc"
