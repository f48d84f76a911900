// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/SystemSnapshot.h"
#include "common/ModuleRegistry.h"
#include "korvel/Version.h"
#include "status/core/ScanNumbers.h"

#include <QTest>

// The snapshot as the reading job fills it: modules from the registry, values one by one.
class tst_SystemSnapshot : public QObject {
    Q_OBJECT

private slots:
    void modulesFromTheRegistry();
    void modulesAndVersionsFromAScan();
    void modulesStayInFileOrder();
    void valuesOneByOne();
    void missingValuesInReadingOrder();
    void stampedWhenStarted();
};

namespace {

// Returns a registry with every track slot set to KxCode::None and every GX20 slot to -1, so each
// test marks only the modules it wants present; a GX20 slot holding 1 counts as present.
ModuleRegistry registry()
{
    ModuleRegistry r;
    r.kxType.fill(KxCode::None);
    r.gxPresent.fill(-1);
    return r;
}

} // namespace

// addFromRegistry lists tracks by registry index and then GX20s by address. A KX60 entry at index
// 16 or above becomes the second unit of the module sixteen below it.
void tst_SystemSnapshot::modulesFromTheRegistry()
{
    ModuleRegistry r = registry();
    r.kxType[0] = KxCode::KXR;
    r.kxType[3] = KxCode::KX60;
    // 19 is 3 + 16, so this entry shows up as track(3, 1).
    r.kxType[19] = KxCode::KX60; // its second unit
    r.kxType[4] = KxCode::KX60;  // a KX60 whose second unit did not answer
    r.kxType[6] = KxCode::Unrecognised;
    r.kxType[7] = KxCode::WZLAm;
    // 26 is 10 + 16, but 10 holds a KX-R, so the expected list has no track(10, 1).
    r.kxType[26] = KxCode::KX60; // left by an earlier scan beside what is now a KX-R at 10
    r.kxType[10] = KxCode::KXR;
    r.gxPresent[2] = 1;
    r.gxPresent[7] = 1;
    SystemSnapshot s;
    s.addFromRegistry(r);
    const std::vector<ModuleKey> expected{ModuleKey::track(0),  ModuleKey::track(3), ModuleKey::track(3, 1),
                                          ModuleKey::track(4),  ModuleKey::track(6), ModuleKey::track(7),
                                          ModuleKey::track(10), ModuleKey::gx20(2),  ModuleKey::gx20(7)};
    QVERIFY(s.modules() == expected);
    // Unrecognised and WZLAm modules are still listed and keep their type, yet the read count
    // below gives them no values.
    QCOMPARE(s.trackType(ModuleKey::track(6)), int(KxCode::Unrecognised));
    QCOMPARE(s.moduleName(ModuleKey::track(3, 1)), QStringLiteral("KX60 3.1"));
    // Reads: twelve per set of each KX-R, nine of each KX60 unit, 129 per set of each GX20.
    QCOMPARE(int(s.valueRefs().size()), 2 * 24 + 3 * 18 + 2 * 258);
    // A snapshot filled only from the registry holds no values yet, so every one of those reads
    // counts as missing.
    QCOMPARE(s.missingCount(), 2 * 24 + 3 * 18 + 2 * 258);
}

// addFromScan takes the modules from the registry, copies their versions from ScanNumbers, and
// adds YQ modules from the scan's own version slots.
void tst_SystemSnapshot::modulesAndVersionsFromAScan()
{
    ModuleRegistry r = registry();
    r.kxType[3] = KxCode::KX60;
    r.kxType[19] = KxCode::KX60;
    r.kxType[6] = KxCode::Unrecognised;
    r.gxPresent[2] = 1;
    ScanNumbers n;
    n.controllerType = 2;
    n.protocolVersion = 3101;
    n.trackVersion[3] = 1031;
    n.trackVersion[19] = 1032;
    n.trackVersion[6] = 0;    // answered without a version
    n.trackVersion[9] = 1000; // not registered: not a module of the backup
    n.gxVersion[2] = 1005;
    n.yqVersion[0] = 1002;
    // A YQ version of 0 still adds yq(15), while a default-constructed ScanNumbers adds no YQ at
    // all.
    n.yqVersion[15] = 0;
    SystemSnapshot s;
    s.addFromScan(r, n);

    // The controller takes the scan's type and protocol version, and this scan leaves its third
    // member unset.
    QVERIFY(s.controller == (SystemSnapshot::Controller{2, 3101, std::nullopt}));
    const std::vector<ModuleKey> expected{ModuleKey::track(3), ModuleKey::track(3, 1), ModuleKey::track(6),
                                          ModuleKey::gx20(2),  ModuleKey::yq(0),       ModuleKey::yq(15)};
    QVERIFY(s.modules() == expected);
    QCOMPARE(s.findTrack(ModuleKey::track(3))->version, std::optional<int>(1031));
    QCOMPARE(s.findTrack(ModuleKey::track(3, 1))->version, std::optional<int>(1032));
    // Version 0 is kept as a known version, distinct from std::nullopt.
    QCOMPARE(s.findTrack(ModuleKey::track(6))->version, std::optional<int>(0));
    QCOMPARE(s.findGx20(ModuleKey::gx20(2))->version, std::optional<int>(1005));
    QCOMPARE(s.findYq(ModuleKey::yq(15))->version, std::optional<int>(0));

    // A classic scan gives no versions: they stay unknown.
    SystemSnapshot classic;
    classic.addFromScan(r, ScanNumbers{});
    // With a default ScanNumbers the controller equals a default Controller, and the registered
    // modules are still added, only without versions.
    QVERIFY(classic.controller == SystemSnapshot::Controller{});
    QCOMPARE(classic.findTrack(ModuleKey::track(3))->version, std::nullopt);
    QVERIFY(classic.yq.empty());
}

// modules() returns a fixed order whatever the order of adding: tracks by index then unit, then
// GX20s by address, then YQs.
void tst_SystemSnapshot::modulesStayInFileOrder()
{
    SystemSnapshot s;
    s.addGx20(5);
    s.addTrack(9, 0, KxCode::KXR);
    s.addTrack(2, 1, KxCode::KX60, 1031);
    s.addTrack(2, 0, KxCode::KX60);
    s.addYq(3);
    s.addGx20(1);
    // Adding a module that is there already keeps the one there.
    s.addTrack(9, 0, KxCode::WZLAm, 1000).version = 1020;
    const std::vector<ModuleKey> expected{ModuleKey::track(2), ModuleKey::track(2, 1), ModuleKey::track(9),
                                          ModuleKey::gx20(1),  ModuleKey::gx20(5),     ModuleKey::yq(3)};
    QVERIFY(s.modules() == expected);
    QCOMPARE(s.trackType(ModuleKey::track(9)), int(KxCode::KXR));
    QCOMPARE(s.findTrack(ModuleKey::track(9))->version, std::optional<int>(1020));
    QVERIFY(s.contains(ModuleKey::yq(3)));
    // contains matches family and address together: yq(3) is present, but track(3) and gx20(3) are
    // not.
    QVERIFY(!s.contains(ModuleKey::track(3)));
    QVERIFY(!s.contains(ModuleKey::gx20(3)));
}

// setValue returns true only when the snapshot has a place for the value and the value fits it.
// value() gives std::nullopt for anything unset.
void tst_SystemSnapshot::valuesOneByOne()
{
    SystemSnapshot s;
    s.addTrack(3, 1, KxCode::KX60);
    s.addGx20(4);
    const ValueRef hfi = ValueRef::track(ModuleKey::track(3, 1), SettingsSet::Permanent, 1);
    const ValueRef activeHfi = ValueRef::track(ModuleKey::track(3, 1), SettingsSet::Active, 1);
    const ValueRef power = ValueRef::gx20(ModuleKey::gx20(4), SettingsSet::Active, GxField::Power, 63);
    QVERIFY(s.setValue(hfi, 15));
    QVERIFY(s.setValue(power, 0));
    QCOMPARE(s.value(hfi), std::optional<int>(15));
    QCOMPARE(s.value(activeHfi), std::nullopt);
    QCOMPARE(s.value(power), std::optional<int>(0));
    // Value code 1 lands at index 0 of the set's array, so codes count from 1 and code 0 has no
    // place.
    QCOMPARE(s.findTrack(ModuleKey::track(3, 1))->permanent[0], std::optional<int>(15));
    QCOMPARE(s.findGx20(ModuleKey::gx20(4))->active.power[63], std::optional<int>(0));
    // Places without such a value take nothing.
    QVERIFY(!s.setValue(ValueRef::track(ModuleKey::track(3, 0), SettingsSet::Active, 1), 1));
    QVERIFY(!s.setValue(ValueRef::gx20(ModuleKey::gx20(5), SettingsSet::Active, GxField::DefaultTiming), 1));
    // Device 63 is the last GX20 device that takes a value, so 64 is refused.
    QVERIFY(!s.setValue(ValueRef::gx20(ModuleKey::gx20(4), SettingsSet::Active, GxField::Power, 64), 1));
    QVERIFY(!s.setValue(ValueRef::track(ModuleKey::track(3, 1), SettingsSet::Active, 0), 1));
    // A value out of its range leaves the value missing, also where one was before.
    QVERIFY(!s.setValue(hfi, 16));
    QCOMPARE(s.value(hfi), std::nullopt);
    // Clearing with std::nullopt succeeds even though the value is already missing.
    QVERIFY(s.setValue(hfi, std::nullopt));
}

// missingValues lists values in reading order, not in the order they were cleared. Here the unit's
// active value comes before its permanent one, and track values come before the GX20 value. The
// sample has no missing values before these three are cleared.
void tst_SystemSnapshot::missingValuesInReadingOrder()
{
    SystemSnapshot s = SnapshotSamples::full();
    const ValueRef gxTiming = ValueRef::gx20(ModuleKey::gx20(0), SettingsSet::Permanent, GxField::Timing, 2);
    const ValueRef kxActive = ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Active, 10);
    const ValueRef kxPermanent = ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Permanent, 1);
    for (const ValueRef& r : {gxTiming, kxPermanent, kxActive})
        QVERIFY(s.setValue(r, std::nullopt));
    QVERIFY(s.missingValues() == (std::vector<ValueRef>{kxActive, kxPermanent, gxTiming}));
    QCOMPARE(s.missingCount(), 3);
}

void tst_SystemSnapshot::stampedWhenStarted()
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const SystemSnapshot s = SystemSnapshot::startNow();
    QCOMPARE(s.created.offsetFromUtc(), 0);
    QCOMPARE(s.created.time().msec(), 0); // the file keeps whole seconds; so does the snapshot
    // The five-second window leaves room for a slow run between taking before and stamping.
    QVERIFY(s.created.toSecsSinceEpoch() >= before && s.created.toSecsSinceEpoch() <= before + 5);
    QCOMPARE(s.tool, QStringLiteral("KorvelConfig %1").arg(QLatin1String(Korvel::kVersion)));
    QVERIFY(s.modules().empty());
}

QTEST_GUILESS_MAIN(tst_SystemSnapshot)
#include "tst_SystemSnapshot.moc"
