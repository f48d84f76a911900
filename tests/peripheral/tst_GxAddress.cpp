// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Selector.h"
#include "peripheral/core/GxAddress.h"

#include <QTest>

using Bytes = std::vector<quint8>;
using Units = std::vector<int>;

// Which GX20 units a selector item stands for, and the frames dispatch sends them.
class tst_GxAddress : public QObject {
    Q_OBJECT
private slots:
    void units_data();
    void units();
    void frames_data();
    void frames();
};

void tst_GxAddress::units_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("code");
    QTest::addColumn<Units>("units");
    // GxItem::All stands for every address, 0 through 7.
    QTest::newRow("All: every address") << int(GxItem::All) << Units{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("single") << 6 << Units{6};
    QTest::newRow("first") << 0 << Units{0};
    // 8 is one past the last address, so it stands for no unit.
    QTest::newRow("beyond the units") << 8 << Units{};
    // Another negative group code also gives an empty list.
    QTest::newRow("another group code") << -2 << Units{};
    // clang-format on
}

void tst_GxAddress::units()
{
    QFETCH(int, code);
    QFETCH(Units, units);
    QCOMPARE(GxAddress::unitsFor(code), units);
    // The free function and the route's unitsFor must agree on every row.
    QCOMPARE(GxAddress::route().unitsFor(code), units);
}

void tst_GxAddress::frames_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("data");
    // Unit 6 appears as 70 = 64 + 6 in the second byte; count 1 keeps only the operation after the
    // two address bytes and drops parameter and value.
    QTest::newRow("erase") << 6 << 1 << 64 << 0 << 0 << Bytes{0, 70, 64};
    // Unit 2 gives 66; count 3 appends operation 96, parameter 5 and value 12 after the address
    // bytes.
    QTest::newRow("device time") << 2 << 3 << 96 << 5 << 12 << Bytes{0, 66, 96, 5, 12};
    // clang-format on
}

void tst_GxAddress::frames()
{
    QFETCH(int, unit);
    QFETCH(int, count);
    QFETCH(int, operation);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Bytes, data);
    // The operation goes into the address from route(), yet it comes out as the first value after
    // the two address bytes, so count 1 already includes it.
    QCOMPARE(Dispatcher::moduleBytes(GxAddress::route().address(unit, quint8(operation)), quint8(count),
                                     quint8(parameter), quint8(value)),
             data);
}

QTEST_GUILESS_MAIN(tst_GxAddress)
#include "tst_GxAddress.moc"
