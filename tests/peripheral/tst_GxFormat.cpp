// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxFormat.h"

#include <QtTest>

// The column pieces of the configuration report.
class tst_GxFormat : public QObject {
    Q_OBJECT
private slots:
    void rightAlignNumber_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // Numbers are padded with blanks on the left up to the width.
        QTest::newRow("one digit") << 5 << 6 << "     5";
        QTest::newRow("two digits") << 63 << 6 << "    63";
        QTest::newRow("zero") << 0 << 6 << "     0";
        QTest::newRow("byte max") << 255 << 6 << "   255";
        QTest::newRow("exact width") << 123 << 3 << "123";
        // A width smaller than the number of digits cuts the leftmost digits: 123 in width 2 gives
        // "23".
        QTest::newRow("too narrow keeps the tail") << 123 << 2 << "23";
        // Width 12 gives only nine blanks and the digit, ten characters in all, so the padding
        // never exceeds nine blanks.
        QTest::newRow("beyond nine blanks") << 7 << 12 << "         7";
        // clang-format on
    }
    void rightAlignNumber()
    {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // Both values are cast to quint8, so each row stays within 0 to 255.
        QCOMPARE(GxFormat::rightAligned(quint8(n), quint8(width)), expected);
    }

    void formatGxTiming_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("expected");
        // 0 means the unit's default and prints as " Default", eight characters like every timing
        // text.
        QTest::newRow("default") << 0 << " Default";
        QTest::newRow("shortest") << 1 << "    16ms";
        // Milliseconds are t * 1000 / 60, rounded down: 5 gives 83.33, printed as 83.
        QTest::newRow("rounded down") << 5 << "    83ms";
        QTest::newRow("tenth of a second") << 6 << "   100ms";
        QTest::newRow("factory time") << 12 << "   200ms";
        // 127, the largest 7-bit value, gives 127000 / 60 = 2116.67, printed as 2116.
        QTest::newRow("longest") << 127 << "  2116ms";
        // clang-format on
    }
    void formatGxTiming()
    {
        QFETCH(int, t);
        QFETCH(QString, expected);
        const QString text = GxFormat::timingText(quint8(t));
        QCOMPARE(text, expected);
        // Every timing text is eight characters wide, so report columns line up.
        QCOMPARE(text.size(), 8);
    }

    void formatGxPower_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "Normal";
        QTest::newRow("1") << 1 << "Low";
        QTest::newRow("2") << 2 << "High";
        QTest::newRow("3") << 3 << "Unlimited";
        // Only levels 0 to 3 have names; any other value prints "Invalid setting".
        QTest::newRow("4") << 4 << "Invalid setting";
        QTest::newRow("127") << 127 << "Invalid setting";
        // clang-format on
    }
    void formatGxPower()
    {
        QFETCH(int, level);
        QFETCH(QString, expected);
        QCOMPARE(GxFormat::powerText(quint8(level)), expected);
    }
};

QTEST_GUILESS_MAIN(tst_GxFormat)
#include "tst_GxFormat.moc"
