// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestoreJob.h"
#include "backup/core/SystemReader.h"
#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"

#include "JobRig.h"

#include "OtherValue.h"

#include <QTest>
#include <algorithm>

Q_DECLARE_METATYPE(Scenario)

// A whole system restored in both sets onto the virtual controller, every value of it changed
// first: afterwards the controller holds exactly the backup's values of every setting each type
// takes, and the settings a type lacks never went out, whatever the file held.
class tst_WholeSystemRestore : public QObject {
    Q_OBJECT
private slots:
    void restoreWritesExactlyWhatEachTypeTakes_data();
    void restoreWritesExactlyWhatEachTypeTakes();
};

namespace {

using namespace TrackProtocol;

// The registry code of a unit of the virtual controller, from its own type field.
int typeOf(const Scenario::TrackUnit& u)
{
    return ModuleTypes::fromStatusTypeField(u.typeField);
}

} // namespace

void tst_WholeSystemRestore::restoreWritesExactlyWhatEachTypeTakes_data()
{
    QTest::addColumn<Scenario>("scenario");
    // 16 KX60 modules with both units and 8 GX20 units, every setting different in each set.
    QTest::newRow("largest") << Scenario::largestScenario();
    // A KX-R, a KX60, a WZLA-m, a module of an unknown type and two GX20 units.
    QTest::newRow("every type") << Scenario::defaultScenario();
}

void tst_WholeSystemRestore::restoreWritesExactlyWhatEachTypeTakes()
{
    QFETCH(Scenario, scenario);
    JobRig rig(scenario);

    const SystemReader::Result backup = SystemReader(rig.session, rig.listener).read();
    QCOMPARE(backup.outcome, JobOutcome::Done);
    QCOMPARE(backup.snapshot.missingCount(), 0);
    // An older file kept every parameter a module could report for every module that reports some:
    // a KX60 unit's bank 1 and power control too.
    SystemSnapshot file = backup.snapshot;
    for (const auto& m : backup.snapshot.track) {
        for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
            for (int code = kFirstCode; m.holdsValues() && code <= kLastReportableCode; ++code) {
                const ValueRef ref = ValueRef::track(m.key(), set, code);
                if (!file.value(ref))
                    QVERIFY(file.setValue(ref, parameter(code)->lo));
            }
        }
    }

    // Every setting changes on the layout, in both sets, on every unit and every GX20 device.
    Scenario& state = rig.vc.scenario();
    for (auto& u : state.track) {
        for (int code = kFirstCode; u.present && code <= kLastCode; ++code) {
            u.active[std::size_t(code)] = otherTrackValue(code, u.active[std::size_t(code)]);
            u.permanent[std::size_t(code)] = otherTrackValue(code, u.permanent[std::size_t(code)]);
        }
    }
    for (auto& g : state.gx) {
        for (auto* set : {&g.active, &g.permanent}) {
            set->defaultTiming = quint8((set->defaultTiming + 1) % 128);
            for (int d = 0; d < Scenario::kGxDevices; ++d) {
                set->timing[std::size_t(d)] = quint8((set->timing[std::size_t(d)] + 1) % 128);
                set->power[std::size_t(d)] = quint8((set->power[std::size_t(d)] + 1) % 4);
            }
        }
    }
    const Scenario changed = state;

    const SystemReader::Result live = SystemReader(rig.session, rig.listener).read();
    QCOMPARE(live.outcome, JobOutcome::Done);
    RestorePlan planner(file, live.snapshot);
    planner.options = {true, true, false};
    const RestorePlan::Result plan = planner.build();
    QVERIFY(!plan.writes.empty());
    const int framesBefore = int(rig.vc.receivedFrames().size());

    const RestoreJob::Result result = RestoreJob(rig.session).run(plan);
    QCOMPARE(result.outcome, JobOutcome::Done);
    QCOMPARE(result.report.count(RestoreReport::Outcome::Confirmed), int(plan.writes.size()));

    // Nothing on the wire sets a parameter its unit's type does not take.
    const QList<QByteArray>& frames = rig.vc.receivedFrames();
    for (qsizetype i = framesBefore; i < frames.size(); ++i) {
        const QByteArray v = JobRig::values(frames[i]);
        if (v.size() != 5 || v[0] != 0 || quint8(v[1]) < 32 || quint8(v[1]) >= 48 || (v[2] & ~16) != 8)
            continue;
        const int unit = quint8(v[1]) - 32 + (v[2] & 16);
        const int code = v[3] & 63;
        QVERIFY2(ModuleTypes::track(typeOf(changed.track[std::size_t(unit)])).canWrite(code),
                 qPrintable(QStringLiteral("unit %1 was sent code %2").arg(unit).arg(code)));
    }

    // The controller now holds the backup's value of every setting the type takes, and its own
    // changed value of every other one.
    for (int unit = 0; unit < Scenario::kTrackUnits; ++unit) {
        const auto& was = changed.track[std::size_t(unit)];
        const auto& now = state.track[std::size_t(unit)];
        if (!was.present)
            continue;
        const ModuleKey key = ModuleKey::trackUnit(unit);
        const ModuleTypes::Capabilities takes = ModuleTypes::track(typeOf(was));
        for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
            const auto& before = set == SettingsSet::Active ? was.active : was.permanent;
            const auto& after = set == SettingsSet::Active ? now.active : now.permanent;
            for (int code = kFirstCode; code <= kLastCode; ++code) {
                const auto inFile = file.value(ValueRef::track(key, set, code));
                const int expected = takes.canWrite(code) && inFile ? *inFile : before[std::size_t(code)];
                QVERIFY2(after[std::size_t(code)] == expected,
                         qPrintable(QStringLiteral("unit %1 %2 code %3: %4, expected %5")
                                        .arg(unit)
                                        .arg(BackupParameters::setKey(set))
                                        .arg(code)
                                        .arg(after[std::size_t(code)])
                                        .arg(expected)));
            }
        }
    }
    for (int g = 0; g < Scenario::kGxUnits; ++g) {
        if (!state.gx[std::size_t(g)].present)
            continue;
        for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
            const auto& after = set == SettingsSet::Active ? state.gx[std::size_t(g)].active
                                                           : state.gx[std::size_t(g)].permanent;
            const ModuleKey key = ModuleKey::gx20(g);
            QCOMPARE(after.defaultTiming, *file.value(ValueRef::gx20(key, set, GxField::DefaultTiming)));
            for (int d = 0; d < Scenario::kGxDevices; ++d) {
                QCOMPARE(after.timing[std::size_t(d)],
                         *file.value(ValueRef::gx20(key, set, GxField::Timing, d)));
                QCOMPARE(after.power[std::size_t(d)],
                         *file.value(ValueRef::gx20(key, set, GxField::Power, d)));
            }
        }
    }

    // What the file held for a setting the target does not take is listed as not written, with why.
    for (const auto& m : file.track) {
        if (m.type != KxCode::KX60)
            continue;
        for (int code : {int(SwitchOffDelayBank1), int(SwitchOnDelayBank1), int(PowerControl), int(MsMode)}) {
            const auto listed = std::find_if(plan.notWritten.begin(), plan.notWritten.end(),
                                             [&](const RestorePlan::NotWritten& n) {
                                                 return n.target == m.key() && n.source.code == code;
                                             });
            QVERIFY2(listed != plan.notWritten.end(), qPrintable(QStringLiteral("code %1").arg(code)));
            QVERIFY(listed->why.startsWith(QStringLiteral("a KX60")));
        }
    }
}

QTEST_MAIN(tst_WholeSystemRestore)
#include "tst_WholeSystemRestore.moc"
