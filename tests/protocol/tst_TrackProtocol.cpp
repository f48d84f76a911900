// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/TrackProtocol.h"

#include <QSet>
#include <QTest>

using namespace TrackProtocol;

// Runs without a QApplication (QTEST_APPLESS_MAIN below), as every check is a plain call into the
// protocol's tables.
class tst_TrackProtocol : public QObject {
    Q_OBJECT
private slots:
    void everyCodeHasOneRowAndOneKey();
    void lookupByKeyAndCode_data();
    void lookupByKeyAndCode();
    void accepts_data();
    void accepts();
    void options_data();
    void options();
    void parameterValueCarriesThePermanentFlag();
};

void tst_TrackProtocol::everyCodeHasOneRowAndOneKey()
{
    QSet<QString> keys;
    // The counter starts at kFirstCode and goes up once per row. A gap or a row out of order
    // therefore fails at the first code that differs from it.
    int expected = kFirstCode;
    for (const ParameterInfo& p : parameters()) {
        QCOMPARE(p.code, expected++);
        // The key is passed as the failure message, so a duplicate names itself.
        QVERIFY2(!keys.contains(QLatin1String(p.key)), p.key);
        keys.insert(QLatin1String(p.key));
        QVERIFY(p.lo <= p.hi);
        QVERIFY2(p.hi <= 127, "a value travels in one seven-bit data value");
        // A parameter's code and the Permanent flag must never overlap in its parameter value.
        QVERIFY((p.code & kPermanentFlag) == 0);
    }
    // After the loop the counter is one past the last row's code. The last row must therefore
    // carry kLastCode, and the codes run from kFirstCode to kLastCode without a hole.
    QCOMPARE(expected - 1, kLastCode);
    QVERIFY(kLastReportableCode < kLastCode);
    // Lookup by code must return null just outside that range, on both sides: 0 below it and
    // kLastCode + 1 above it.
    QVERIFY(!parameter(0));
    QVERIFY(!parameter(kLastCode + 1));
}

void tst_TrackProtocol::lookupByKeyAndCode_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logName");
    // Rows are sampled across the table, from the first code (1) to the address (15). Each row
    // gives a key, its code and the name used in logs.
    QTest::newRow("hfi") << "hfiLevel" << 1 << "HFI level";
    QTest::newRow("alarm on") << "alarmOnDelay" << 3 << "alarm on-delay";
    QTest::newRow("switch off bank 1") << "switchOffDelayBank1" << 5 << "switch off-delay bank 1";
    QTest::newRow("switch on bank 0") << "switchOnDelayBank0" << 6 << "switch on-delay bank 0";
    QTest::newRow("ms mode") << "msMode" << 11 << "MS mode";
    QTest::newRow("power control") << "powerControl" << 12 << "power control";
    QTest::newRow("loop B") << "loopCurrentB" << 14 << "loop current B";
    QTest::newRow("address") << "address" << 15 << "address";
}

void tst_TrackProtocol::lookupByKeyAndCode()
{
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(QString, logName);
    const ParameterInfo* byKey = parameter(QStringView(key));
    QVERIFY(byKey);
    QCOMPARE(byKey->code, code);
    // This compares pointers: lookup by key and lookup by code must return the very same row.
    QCOMPARE(parameter(code), byKey);
    QCOMPARE(QLatin1String(byKey->logName), logName);
    // Keys are matched case-sensitively: "HFILEVEL" finds nothing.
    QVERIFY(!parameter(QStringView(key.toUpper())));
}

void tst_TrackProtocol::accepts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // HfiLevel's range is 0..15 (see options_data), so 15 is accepted and 16 and -1 just outside
    // it are refused.
    QTest::newRow("hfi 15") << int(HfiLevel) << 15 << true;
    QTest::newRow("hfi 16") << int(HfiLevel) << 16 << false;
    QTest::newRow("hfi -1") << int(HfiLevel) << -1 << false;
    QTest::newRow("alarm 127") << int(AlarmOffDelay) << 127 << true;
    QTest::newRow("switch 8") << int(SwitchOnDelayBank1) << 8 << false;
    // PwmMultiplier takes only its listed options 2, 4, 8, 16 and 32. A value between two options
    // (6) or below them (0) is refused, although it lies within the span.
    QTest::newRow("pwm 16") << int(PwmMultiplier) << 16 << true;
    QTest::newRow("pwm 6 between options") << int(PwmMultiplier) << 6 << false;
    QTest::newRow("pwm 0") << int(PwmMultiplier) << 0 << false;
    QTest::newRow("ocd 2") << int(OcdMode) << 2 << true;
    QTest::newRow("ocd 3") << int(OcdMode) << 3 << false;
    QTest::newRow("power control 2") << int(PowerControl) << 2 << false;
    QTest::newRow("loop 19") << int(LoopCurrentA) << 19 << false;
    QTest::newRow("loop 70") << int(LoopCurrentB) << 70 << true;
    // 16 is past the highest code sampled above, so no value is accepted for it.
    QTest::newRow("no such code") << 16 << 0 << false;
}

void tst_TrackProtocol::accepts()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QCOMPARE(TrackProtocol::accepts(code, value), accepted);
}

void tst_TrackProtocol::options_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("range");
    QTest::newRow("ocd moderate") << int(OcdMode) << 1 << "Moderate"
                                  << "0..2";
    QTest::newRow("ms slave") << int(MsMode) << 2 << "Slave"
                              << "0..2";
    QTest::newRow("pc double") << int(PowerControl) << 1 << "Double"
                               << "0..1";
    // PwmMultiplier has options but no names for them. optionName is empty and rangeText lists the
    // values instead of lo..hi.
    QTest::newRow("pwm has no names") << int(PwmMultiplier) << 8 << ""
                                      << "2, 4, 8, 16, 32";
    // A value outside the range has no name, but the range text is still given.
    QTest::newRow("ocd out of range") << int(OcdMode) << 3 << ""
                                      << "0..2";
    QTest::newRow("hfi is a number") << int(HfiLevel) << 3 << ""
                                     << "0..15";
}

void tst_TrackProtocol::options()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, range);
    QCOMPARE(optionName(code, value), name);
    QCOMPARE(rangeText(code), range);
    // Only rows with a name check the reverse lookup. The lower and upper case forms both map
    // back, so name matching ignores case.
    if (!name.isEmpty()) {
        QCOMPARE(optionValue(code, name.toLower()), std::optional<int>(value));
        QCOMPARE(optionValue(code, name.toUpper()), std::optional<int>(value));
    }
    // optionValue matches names only and does not parse digits: "8" gives nothing, even for
    // PwmMultiplier, where 8 is a valid value.
    QCOMPARE(optionValue(code, QStringLiteral("8")), std::nullopt);
}

void tst_TrackProtocol::parameterValueCarriesThePermanentFlag()
{
    // AlarmOnDelay is code 3; the Permanent flag adds 64, giving 67.
    QCOMPARE(parameterValue(AlarmOnDelay, true), quint8(67));
    QCOMPARE(parameterValue(AlarmOnDelay, false), quint8(3));
    // Code 0 with the flag set yields the erase value.
    QCOMPARE(parameterValue(0, true), kEraseParameter);
}

QTEST_APPLESS_MAIN(tst_TrackProtocol)
#include "tst_TrackProtocol.moc"
