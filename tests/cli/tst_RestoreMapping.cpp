// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreMapping.h"

#include "backup/core/RestorePlan.h"
#include "tests/backup/SnapshotSamples.h"

#include <QTest>

// --map FROM=TO onto a restore plan: whole modules bring both KX60 units, single units, GX20
// units, and every refusal with the option named.
class tst_RestoreMapping : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void laterOnesAreNotAppliedAfterARefusal();
};

using Pairs = std::vector<std::pair<ModuleKey, ModuleKey>>;
// The declaration lets a QTest column hold Pairs and lets QFETCH read it back. QCOMPARE then
// compares the vectors element by element, so the order of the mappings matters.
Q_DECLARE_METATYPE(Pairs)

namespace {

// The sample system in the file; on the layout the KX60 sits at 6 and a second KX-R at 4, and the
// GX20 units at 0, 2 and 4.
RestorePlan plan()
{
    // The file keeps the sample's modules unchanged. The rows below rely on it holding KX-R 3,
    // KX60 5 with two units, WZLA-m 7, and GX20 units 0 and 2, but not track modules 4 or 8.
    const SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot live = SnapshotSamples::full();
    // The live track list is cleared so that the layout holds exactly the modules added below and
    // nothing carried over from the sample.
    live.track.clear();
    live.addTrack(3, 0, KxCode::KXR);
    // KX-R 4 is on the layout but not in the file, which the "not in the file" refusal depends on.
    live.addTrack(4, 0, KxCode::KXR);
    live.addTrack(6, 0, KxCode::KX60);
    live.addTrack(6, 1, KxCode::KX60);
    live.addTrack(7, 0, KxCode::WZLAm);
    // The GX20 unit at 4 exists only on the layout, so it can serve as a target for gx0 and gx2.
    live.addGx20(4);
    return RestorePlan(file, live);
}

Pairs pairs(const RestorePlan& p)
{
    // The mappings are copied in the plan's own order. The "two" row shows this order is not the
    // order of the --map options: the track pair comes before the GX20 pair even though it was
    // given second.
    return Pairs(p.mappings().begin(), p.mappings().end());
}

} // namespace

void tst_RestoreMapping::accepted_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<Pairs>("mappings");

    QTest::newRow("none") << QStringList{} << Pairs{};
    // A whole KX60 named without a unit expands to one pair per unit, unit 0 onto unit 0 and unit
    // 1 onto unit 1.
    QTest::newRow("a whole KX60") << QStringList{"kx5=kx6"}
                                  << Pairs{{ModuleKey::track(5, 0), ModuleKey::track(6, 0)},
                                           {ModuleKey::track(5, 1), ModuleKey::track(6, 1)}};
    QTest::newRow("one unit") << QStringList{"kx5.1=kx6.1"}
                              << Pairs{{ModuleKey::track(5, 1), ModuleKey::track(6, 1)}};
    // The row expects kx21 and kx22 to name the same units as kx5.1 and kx6.1.
    QTest::newRow("one unit by index")
        << QStringList{"kx21=kx22"} << Pairs{{ModuleKey::track(5, 1), ModuleKey::track(6, 1)}};
    QTest::newRow("first unit onto second")
        << QStringList{"kx5.0=kx6.1"} << Pairs{{ModuleKey::track(5, 0), ModuleKey::track(6, 1)}};
    // Blanks around the names and around '=' are tolerated.
    QTest::newRow("a KX-R") << QStringList{" kx3 = kx4 "}
                            << Pairs{{ModuleKey::track(3, 0), ModuleKey::track(4, 0)}};
    // A KX60 takes a KX-R's settings as far as it takes them; the plan says which it does not.
    QTest::newRow("a KX-R onto a KX60")
        << QStringList{"kx3=kx6"} << Pairs{{ModuleKey::track(3, 0), ModuleKey::track(6, 0)}};
    QTest::newRow("a GX20") << QStringList{"gx2=gx4"} << Pairs{{ModuleKey::gx20(2), ModuleKey::gx20(4)}};
    // Module names are accepted in upper case as well.
    QTest::newRow("two") << QStringList{"gx0=gx4", "KX3=KX4"}
                         << Pairs{{ModuleKey::track(3, 0), ModuleKey::track(4, 0)},
                                  {ModuleKey::gx20(0), ModuleKey::gx20(4)}};
    // clang-format on
}

void tst_RestoreMapping::accepted()
{
    QFETCH(QStringList, maps);
    QFETCH(Pairs, mappings);
    RestorePlan p = plan();
    // An empty message means every --map option was accepted.
    QCOMPARE(RestoreMapping::apply(maps, p), QString());
    QCOMPARE(pairs(p), mappings);
}

void tst_RestoreMapping::refused_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("message");

    // Malformed text, an address with no module behind it, and an unknown family all get the same
    // FROM=TO message. Each message starts with "--map " followed by the option exactly as typed.
    QTest::newRow("one side") << "kx3"
                              << "--map kx3: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.";
    QTest::newRow("three sides")
        << "kx3=kx4=kx5"
        << "--map kx3=kx4=kx5: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.";
    QTest::newRow("no such module")
        << "kx3=kx44"
        << "--map kx3=kx44: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.";
    QTest::newRow("YQ") << "yq1=yq2"
                        << "--map yq1=yq2: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.";
    QTest::newRow("families")
        << "kx3=gx4"
        << "--map kx3=gx4: a track module and a GX20 unit cannot stand in for each other.";
    // A whole module cannot be paired with a single unit, whichever side the unit is on.
    QTest::newRow("module onto unit") << "kx5=kx6.1"
                                      << "--map kx5=kx6.1: name two whole modules or two units.";
    // The type check names the target first, then the source whose settings it would take.
    QTest::newRow("other type")
        << "kx3=kx7"
        << "--map kx3=kx7: WZLA-m 7 cannot take the settings of KX-R 3: another type of module.";
    QTest::newRow("not in the file") << "kx4=kx3"
                                     << "--map kx4=kx3: Track module 4 is not in the backup.";
    QTest::newRow("not on the layout") << "kx3=kx8"
                                       << "--map kx3=kx8: Track module 8 is not on the layout.";
    // A module is refused even when mapped onto itself, because it keeps nothing to restore.
    QTest::newRow("no settings") << "kx7=kx7"
                                 << "--map kx7=kx7: WZLA-m 7 keeps no settings to restore.";
    // clang-format on
}

void tst_RestoreMapping::refused()
{
    QFETCH(QString, map);
    QFETCH(QString, message);
    RestorePlan p = plan();
    QCOMPARE(RestoreMapping::apply({map}, p), message);
}

void tst_RestoreMapping::laterOnesAreNotAppliedAfterARefusal()
{
    RestorePlan p = plan();
    // The three options are applied in turn until one is refused. The first pair, gx0=gx4, is
    // accepted. The second, kx3=kx7, is refused. The third, gx2=gx2, is never reached.
    const QString why = RestoreMapping::apply(
        {QStringLiteral("gx0=gx4"), QStringLiteral("kx3=kx7"), QStringLiteral("gx2=gx2")}, p);
    QVERIFY(why.startsWith(QLatin1String("--map kx3=kx7:")));
    // The pair accepted before the refusal stays in the plan, so a refusal does not roll back
    // earlier mappings.
    QCOMPARE(pairs(p), (Pairs{{ModuleKey::gx20(0), ModuleKey::gx20(4)}}));
}

QTEST_GUILESS_MAIN(tst_RestoreMapping)
#include "tst_RestoreMapping.moc"
