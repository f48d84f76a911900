// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/VersionNumber.h"

#include <QTest>

// Checks that VersionNumber formats a decimal version and rebuilds one from the two bytes the
// device sends.
class tst_VersionNumber : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void fromBytes_data();
    void fromBytes();
};

// The rows show the rule. The number is zero-padded to four digits and shown as first digit, a
// dot, and the next two digits. The units digit picks a letter: 1 is A, 5 is E, 7 is G, and 0
// gives none. For example, 205 pads to "0205", giving "0.20" plus units 5, so "0.20 E". Five-digit
// numbers keep their first three digits, so 15857 gives "1.58 G".
void tst_VersionNumber::format_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");

    QTest::newRow("letter A") << 1011 << QStringLiteral("1.01 A");
    QTest::newRow("no letter for units 0") << 1020 << QStringLiteral("1.02");
    QTest::newRow("first extended protocol") << 3101 << QStringLiteral("3.10 A");
    QTest::newRow("last classic protocol") << 3100 << QStringLiteral("3.10");
    QTest::newRow("padded to four digits") << 205 << QStringLiteral("0.20 E");
    QTest::newRow("zero") << 0 << QStringLiteral("0.00");
    QTest::newRow("units only") << 7 << QStringLiteral("0.00 G");
    QTest::newRow("letter G") << 3217 << QStringLiteral("3.21 G");
    QTest::newRow("tens field above 9 carries") << 3251 << QStringLiteral("3.25 A");
    QTest::newRow("five digits keep the first three") << 15857 << QStringLiteral("1.58 G");
    QTest::newRow("five digits, units 0") << 10000 << QStringLiteral("1.00");
    // clang-format on
}

void tst_VersionNumber::format()
{
    QFETCH(int, version);
    QFETCH(QString, text);
    // The expected text is fetched into a QString and compared directly, so a failure prints both
    // strings.
    QCOMPARE(VersionNumber::text(version), text);
}

// Traced from the rows: b1 >> 3 gives the thousands and b1 & 7 the hundreds, while b2 >> 3 gives
// the tens and b2 & 7 the units. For example, 0x1A gives 3000 + 200 and 0x09 gives 10 + 1, so the
// result is 3211. The fields are added, not concatenated, so a tens field of 15 carries into the
// hundreds (0x78 gives 150), and 0x7F, 0x7F reaches the five-digit 15857.
void tst_VersionNumber::fromBytes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("b1");
    QTest::addColumn<int>("b2");
    QTest::addColumn<int>("version");

    QTest::newRow("worked example 3.21 A") << 0x1A << 0x09 << 3211;
    QTest::newRow("3.10 A") << 0x19 << 0x01 << 3101;
    QTest::newRow("zero") << 0 << 0 << 0;
    QTest::newRow("largest") << 0x7F << 0x7F << 15857;
    QTest::newRow("thousands only") << 0x08 << 0 << 1000;
    QTest::newRow("hundreds field 7") << 0x07 << 0 << 700;
    QTest::newRow("tens field 15") << 0 << 0x78 << 150;
    // clang-format on
}

void tst_VersionNumber::fromBytes()
{
    QFETCH(int, b1);
    QFETCH(int, b2);
    QFETCH(int, version);
    // The columns are ints and are narrowed to the quint8 the function takes. This is harmless
    // here because every row stays within 0..0x7F.
    QCOMPARE(VersionNumber::fromBytes(quint8(b1), quint8(b2)), version);
}

QTEST_GUILESS_MAIN(tst_VersionNumber)
#include "tst_VersionNumber.moc"
