// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/core/TestPanel.h"

#include <QtTest>

using Bytes = std::vector<quint8>;

// Decoder-function requests of the test panel, and the numbers it refuses.
class tst_TestPanel : public QObject {
    Q_OBJECT
private slots:
    // Box n sets bit n of the pattern: boxes 0 and 4 give 1+16=17.
    void pattern_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << "" << 0;
        QTest::newRow("box 0 is bit 0") << "0" << 1;
        QTest::newRow("box 7 is bit 7") << "7" << 128;
        QTest::newRow("boxes 0 and 4") << "04" << 17;
        QTest::newRow("all") << "01234567" << 255;
        // clang-format on
    }
    void pattern()
    {
        QFETCH(QString, ticked);
        QFETCH(int, expected);
        std::array<bool, 8> boxes{};
        for (QChar c : ticked)
            boxes[std::size_t(c.digitValue())] = true;
        QCOMPARE(int(TestPanel::pattern(boxes)), expected);
    }

    // Groups 0 to 4 are F1..F4+L, F5..F8, F9..F12, F13..F20 and F21..F28. Groups 0 to 2 start with
    // 40, then the block, then a function byte: group 0 keeps pattern bits 0 to 4, group 1 adds 48
    // to bits 0 to 3, and group 2 adds 32 to bits 0 to 3. Higher bits are dropped, so 240 in group
    // 1 gives 48. Groups 3 and 4 start with 44, then the block. Next comes a base of 4 or 6, plus
    // 1 when pattern bit 7 is set, followed by the low seven bits: 129 in group 3 gives 5 then 1.
    void requests_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<Bytes>("expected");
        // The decoder comes last. Up to 127 it takes one byte; from 128 it takes two, low seven
        // bits first. For example, 200 = 128+72 gives 72 then 1, and 300 = 2*128+44 gives 44 then
        // 2.
        QTest::newRow("F1..F4+L, light and F1") << 0 << "2"
                                                << "3" << 17 << Bytes{40, 2, 17, 3};
        QTest::newRow("F5..F8, long address") << 1 << "0"
                                              << "200" << 4 << Bytes{40, 0, 52, 72, 1};
        QTest::newRow("F1..F4+L, decoder 128") << 0 << "0"
                                               << "128" << 0 << Bytes{40, 0, 0, 0, 1};
        QTest::newRow("F5..F8, decoder 128") << 1 << "0"
                                             << "128" << 0 << Bytes{40, 0, 48, 0, 1};
        QTest::newRow("F9..F12, decoder 128") << 2 << "0"
                                              << "128" << 0 << Bytes{40, 0, 32, 0, 1};
        QTest::newRow("F13..F20, boxes 0 and 7") << 3 << "5"
                                                 << "3" << 129 << Bytes{44, 5, 5, 1, 3};
        QTest::newRow("F21..F28, boxes 0 and 7") << 4 << "5"
                                                 << "3" << 129 << Bytes{44, 5, 7, 1, 3};
        QTest::newRow("F21..F28, long address") << 4 << "1"
                                                << "300" << 2 << Bytes{44, 1, 6, 2, 44, 2};
        QTest::newRow("F1..F4+L drops box 5") << 0 << "0"
                                              << "3" << 32 << Bytes{40, 0, 0, 3};
        QTest::newRow("F5..F8 drops boxes 4..7") << 1 << "0"
                                                 << "3" << 240 << Bytes{40, 0, 48, 3};
        QTest::newRow("F9..F12, all four") << 2 << "0"
                                           << "3" << 15 << Bytes{40, 0, 47, 3};
        QTest::newRow("decoder without number") << 0 << "0"
                                                << "abc" << 0 << Bytes{40, 0, 0, 0};
        QTest::newRow("decoder 127 in one byte") << 0 << "0"
                                                 << "127" << 0 << Bytes{40, 0, 0, 127};
        QTest::newRow("highest decoder") << 0 << "0"
                                         << "16383" << 0 << Bytes{40, 0, 0, 127, 127};
        // The decoder number is read like a number field and rounded half to even, so 3.5 sends 4
        // and 2.5 sends 2. Unreadable text such as "abc" sends decoder 0.
        QTest::newRow("decoder half up to even") << 0 << "0"
                                                 << "3.5" << 0 << Bytes{40, 0, 0, 4};
        QTest::newRow("decoder half down to even") << 0 << "0"
                                                   << "2.5" << 0 << Bytes{40, 0, 0, 2};
        QTest::newRow("highest block") << 0 << "127"
                                       << "3" << 0 << Bytes{40, 127, 0, 3};
        // Rounding happens before the range test, so a block of -0.4 becomes 0 and is accepted.
        QTest::newRow("block rounding to 0") << 0 << "-0.4"
                                             << "3" << 0 << Bytes{40, 0, 0, 3};
        QTest::newRow("blanks are skipped") << 0 << " 1 2"
                                            << "3" << 0 << Bytes{40, 12, 0, 3};
        // clang-format on
    }
    void requests()
    {
        QFETCH(int, group);
        QFETCH(QString, block);
        QFETCH(QString, decoder);
        QFETCH(int, pattern);
        QFETCH(Bytes, expected);
        // An accepted request has an empty refusal and carries its bytes in data.
        const TestPanel::Request r = TestPanel::build(group, block, decoder, quint8(pattern));
        QCOMPARE(r.refusal, QString());
        QCOMPARE(r.data, expected);
    }

    // Both numbers are range-checked after half-even rounding: 127.5 rounds to 128 and is refused.
    // Infinity from "1e400" and the huge "9e18" are refused too. The block is checked before the
    // decoder, so when both are wrong only the block is named.
    void refusals_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("message");
        const QString badBlock = QStringLiteral("Block must lie between 0 and 127");
        const QString badDecoder = QStringLiteral("Decoder must lie between 0 and 16383");
        QTest::newRow("block 128") << "128"
                                   << "3" << badBlock;
        QTest::newRow("block rounds to 128") << "127.5"
                                             << "3" << badBlock;
        QTest::newRow("negative block") << "-1"
                                        << "3" << badBlock;
        QTest::newRow("huge block") << "1e400"
                                    << "3" << badBlock;
        QTest::newRow("decoder 16384") << "0"
                                       << "16384" << badDecoder;
        QTest::newRow("negative decoder") << "0"
                                          << "-3" << badDecoder;
        QTest::newRow("huge decoder") << "0"
                                      << "9e18" << badDecoder;
        QTest::newRow("both: the block is named") << "200"
                                                  << "-1" << badBlock;
        // clang-format on
    }
    void refusals()
    {
        QFETCH(QString, block);
        QFETCH(QString, decoder);
        QFETCH(QString, message);
        // Every group refuses the same numbers with the same message, and a refused request
        // carries no bytes.
        for (int group = 0; group < TestPanel::kGroups; ++group) {
            const TestPanel::Request r = TestPanel::build(group, block, decoder, 0);
            QCOMPARE(r.refusal, message);
            QVERIFY(r.data.empty());
        }
    }
};

QTEST_GUILESS_MAIN(tst_TestPanel)
#include "tst_TestPanel.moc"
