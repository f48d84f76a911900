// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "track/core/TrackGroups.h"

#include <QTest>

using Bytes = std::vector<quint8>;
using Units = std::vector<int>;

namespace {

// KX-R at 0 and 5, a KX60 at 3 with both units, WZLA-m at 7, unrecognised at 9; plus entries no
// scan writes (a KX-R code at 20, a WZLA-m code at 22) to show the groups' index ranges.
ModuleRegistry sampleRegistry()
{
    ModuleRegistry r;
    r.kxType.fill(KxCode::None);
    r.kxType[0] = KxCode::KXR;
    r.kxType[5] = KxCode::KXR;
    r.kxType[3] = KxCode::KX60;
    r.kxType[19] = KxCode::KX60;
    r.kxType[7] = KxCode::WZLAm;
    r.kxType[9] = KxCode::Unrecognised;
    r.kxType[20] = KxCode::KXR;
    r.kxType[22] = KxCode::WZLAm;
    return r;
}

} // namespace

// Which units a track selector item stands for, and the frames dispatch sends them.
class tst_TrackGroups : public QObject {
    Q_OBJECT
private slots:
    void units_data();
    void units();
    void frames_data();
    void frames();
};

void tst_TrackGroups::units_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("code");
    QTest::addColumn<Units>("units");
    QTest::newRow("All_KX60: both units in order") << int(KxItem::AllKX60) << Units{3, 19};
    QTest::newRow("All_WZLA: 0..15 only") << int(KxItem::AllWZLA) << Units{7};
    QTest::newRow("All_KX-R: 0..15 only") << int(KxItem::AllKXR) << Units{0, 5};
    QTest::newRow("All_KXxx: KX-R and KX60, no WZLA-m") << int(KxItem::AllKXxx) << Units{0, 3, 5, 19, 20};
    QTest::newRow("single unrecognised") << 9 << Units{9};
    QTest::newRow("single unregistered") << 12 << Units{12};
    QTest::newRow("second unit") << 19 << Units{19};
    QTest::newRow("beyond the units") << 32 << Units{};
    // clang-format on
}

void tst_TrackGroups::units()
{
    QFETCH(int, code);
    QFETCH(Units, units);
    const ModuleRegistry registry = sampleRegistry();
    QCOMPARE(TrackGroups::unitsFor(code, registry), units);
    QCOMPARE(TrackGroups::route(registry).unitsFor(code), units);
}

void tst_TrackGroups::frames_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Bytes>("data");
    QTest::newRow("Set to unit 19") << 19 << 3 << 15 << 9 << Bytes{0, 35, 24, 15, 9};
    QTest::newRow("Get to unit 19") << 19 << 2 << 15 << 9 << Bytes{0, 35, 24, 15};
    QTest::newRow("Set to unit 5") << 5 << 3 << 15 << 9 << Bytes{0, 37, 8, 15, 9};
    QTest::newRow("unit 31") << 31 << 2 << 64 << 0 << Bytes{0, 47, 24, 64};
    // clang-format on
}

void tst_TrackGroups::frames()
{
    QFETCH(int, unit);
    QFETCH(int, count);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Bytes, data);
    const ModuleRegistry registry = sampleRegistry();
    const ModuleRoute route = TrackGroups::route(registry);
    QCOMPARE(Dispatcher::moduleBytes(route.address(unit, 8), quint8(count), quint8(parameter), quint8(value)),
             data);
}

QTEST_GUILESS_MAIN(tst_TrackGroups)
#include "tst_TrackGroups.moc"
