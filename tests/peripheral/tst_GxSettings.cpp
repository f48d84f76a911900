// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxSettings.h"

#include <QtTest>

using GxSettings::Command;
// Registers Command with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Command)

// Command bytes of the four GX20 settings commands.
class tst_GxSettings : public QObject {
    Q_OBJECT
private slots:
    void commands_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<Command>("actual");
        QTest::addColumn<Command>("expected");
        // Active commands carry 32 in the operation and permanent ones 96; device power uses 40
        // and 104 instead.
        QTest::newRow("default time, active") << GxSettings::defaultTime(false, 12) << Command{2, 32, 12, 0};
        QTest::newRow("default time, permanent")
            << GxSettings::defaultTime(true, 127) << Command{2, 96, 127, 0};
        QTest::newRow("device time, active") << GxSettings::deviceTime(false, 5, 12) << Command{3, 32, 5, 12};
        QTest::newRow("device time, permanent")
            << GxSettings::deviceTime(true, 5, 12) << Command{3, 96, 5, 12};
        QTest::newRow("device time, follows default")
            << GxSettings::deviceTime(false, 63, 0) << Command{3, 32, 63, 0};
        QTest::newRow("device power, unlimited")
            << GxSettings::devicePower(false, 7, 3) << Command{3, 40, 7, 3};
        QTest::newRow("device power, permanent")
            << GxSettings::devicePower(true, 0, 1) << Command{3, 104, 0, 1};
        // Erase carries no parameter or value; both stay 0.
        QTest::newRow("erase") << GxSettings::eraseAll() << Command{1, 64, 0, 0};
        // Callers clamp first; a slip must still not leave the field's seven bits.
        QTest::newRow("time beyond range") << GxSettings::defaultTime(false, 300) << Command{2, 32, 127, 0};
        // Out-of-range input is clamped to the top of the range, not masked: device 64 gives 63,
        // power 9 gives 3 rather than 9 & 3 = 1, and time 300 in the row above gives 127 rather
        // than 300 % 128 = 44.
        QTest::newRow("device beyond range")
            << GxSettings::devicePower(false, 64, 9) << Command{3, 40, 63, 3};
        // clang-format on
    }
    void commands()
    {
        QFETCH(Command, actual);
        QFETCH(Command, expected);
        // Compared field by field, so a failure names the field that differs.
        QCOMPARE(actual.count, expected.count);
        QCOMPARE(actual.operation, expected.operation);
        QCOMPARE(actual.parameter, expected.parameter);
        QCOMPARE(actual.value, expected.value);
    }
};

QTEST_GUILESS_MAIN(tst_GxSettings)
#include "tst_GxSettings.moc"
