// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/SnapshotComparison.h"

#include <QTest>
#include <functional>

using Change = std::function<void(SystemSnapshot& file, SystemSnapshot& now)>;
using Kind = SnapshotComparison::Kind;
using Kinds = QList<Kind>;
// Registering both aliases lets QTest::addColumn and QFETCH carry a lambda and a list of kinds
// through the data tables of differences and placeNotKnownIsNoDifference.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Kinds)

// What a comparison of a backup with the system (or of two backups) lists, and its texts.
class tst_SnapshotComparison : public QObject {
    Q_OBJECT

private slots:
    void sameSystemMatches();
    // QTest runs differences once for each newRow added here, with that row's change, expected
    // table lines and expected kinds.
    void differences_data();
    void differences();
    void swappingSidesSwapsTheirKinds();
    void missingOnBothSidesIsNoDifference();
    void classicViewTakesAKx60ForAKxR();
    void placeNotKnownIsNoDifference_data();
    void placeNotKnownIsNoDifference();
    void tableText();
    void matchTexts();
};

namespace {

// Short aliases keep each data row of the tables on one line.
constexpr auto P = SettingsSet::Permanent;
constexpr auto A = SettingsSet::Active;

// Passing std::nullopt leaves the value missing on that side, which the "missing" rows rely on; a
// false return from setValue fails the running test.
void set(SystemSnapshot& s, ValueRef ref, std::optional<int> v)
{
    QVERIFY(s.setValue(ref, v));
}

// Builds a reference to one track module value from its address, unit, set and parameter code;
// kx(5, 1, A, 2) prints as "KX60 5.1|Active|Alarm off-delay".
ValueRef kx(int address, int unit, SettingsSet set, int code)
{
    return ValueRef::track(ModuleKey::track(address, unit), set, code);
}

// Joins each row's cells with '|' so that a whole table compares as one QStringList: module, set,
// parameter, first side, second side, with the set left empty for module-level rows such as "KX-R
// 3||Type|KX-R|KX60".
QStringList lines(const std::vector<SnapshotComparison::Row>& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out.append(SnapshotComparison::cells(row).join(QLatin1Char('|')));
    return out;
}

// Covers only the difference rows; the not-known rows go through the vector overload via
// notKnown().
QStringList lines(const SnapshotComparison& c)
{
    return lines(c.rows());
}

// The place the scan got no answer from: no module recorded there, the place listed instead.
void loseTo(SystemSnapshot& s, const ModuleKey& place)
{
    // A track place with unit 0 stands for the whole address, so ModuleKey::track(5) drops both
    // units 5.0 and 5.1, as the "both units" row expects.
    std::erase_if(s.track, [&](const auto& m) {
        return place.family == ModuleFamily::Track && m.address == place.address
            && (m.unit == place.unit || place.unit == 0);
    });
    // GX20 and YQ modules are dropped only on an exact key match.
    std::erase_if(s.gx20, [&](const auto& m) { return m.key() == place; });
    std::erase_if(s.yq, [&](const auto& m) { return m.key() == place; });
    // The place is listed even when no module was there, which the "a place without a module in
    // the file" row uses to get "absent|not known".
    s.notKnown.push_back(place);
}

// Collects each row's kind in row order, so a test can check the classification apart from the
// printed cells.
Kinds kinds(const SnapshotComparison& c)
{
    Kinds out;
    for (const auto& row : c.rows())
        out.append(row.kind);
    return out;
}

} // namespace

void tst_SnapshotComparison::sameSystemMatches()
{
    const SystemSnapshot s = SnapshotSamples::full();
    SystemSnapshot later = s;
    later.created = s.created.addDays(3); // when and by what it was made is not a difference
    later.tool = QStringLiteral("KorvelConfig 1.32");
    // The first argument is the "first" side of each row, the second the "second".
    const SnapshotComparison c(s, later);
    QVERIFY(c.matches());
    QVERIFY(c.rows().empty());
}

void tst_SnapshotComparison::differences_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Kinds>("expectedKinds");

    // Code 10 of the permanent set of the KX-R at 3 prints as "OCD mode", and each side's number
    // is followed by its label: 2 (Slow) against 0 (Fast).
    QTest::newRow("one value") << Change([](auto&, auto& now) { set(now, kx(3, 0, P, 10), 0); })
                               << QStringList{"KX-R 3|Permanent|OCD mode|2 (Slow)|0 (Fast)"}
                               << Kinds{Kind::Value};
    // The change sets 5.1 before 3.0, yet the KX-R at 3 comes first: rows follow module order, not
    // the order in which values changed.
    QTest::newRow("two values, in module order") << Change([](auto&, auto& now) {
        set(now, kx(5, 1, A, 2), 0);
        set(now, kx(3, 0, A, 9), 2);
    }) << QStringList{"KX-R 3|Active|PWM multiplier|4|2", "KX60 5.1|Active|Alarm off-delay|35|0"}
                                                 << Kinds{Kind::Value, Kind::Value};
    QTest::newRow("GX20 device power") << Change([](auto&, auto& now) {
        set(now, ValueRef::gx20(ModuleKey::gx20(2), A, GxField::Power, 9), 3);
    }) << QStringList{"GX20 2|Active|Device 9 power|2 (High)|3 (Unlimited)"}
                                       << Kinds{Kind::Value};
    QTest::newRow("GX20 default timing") << Change([](auto&, auto& now) {
        set(now, ValueRef::gx20(ModuleKey::gx20(0), P, GxField::DefaultTiming), 0);
    }) << QStringList{"GX20 0|Permanent|Default timing|24 (400ms)|0 (Default)"}
                                         << Kinds{Kind::Value};
    // A value missing only on the second side prints "missing" in the second column and is a
    // MissingSecond row, not a Value row.
    QTest::newRow("missing now") << Change([](auto&, auto& now) { set(now, kx(5, 0, P, 1), std::nullopt); })
                                 << QStringList{"KX60 5.0|Permanent|HFI level|4|missing"}
                                 << Kinds{Kind::MissingSecond};
    QTest::newRow("missing in the file")
        << Change([](auto& file, auto&) { set(file, kx(5, 0, P, 10), std::nullopt); })
        << QStringList{"KX60 5.0|Permanent|OCD mode|missing|1 (Moderate)"} << Kinds{Kind::MissingFirst};
    // The value missing on both sides adds no row; only the HFI level change is listed.
    QTest::newRow("missing on both sides, beside a change") << Change([](auto& file, auto& now) {
        set(file, kx(3, 0, A, 11), std::nullopt);
        set(now, kx(3, 0, A, 11), std::nullopt);
        set(now, kx(3, 0, A, 1), 0);
    }) << QStringList{"KX-R 3|Active|HFI level|1|0"} << Kinds{Kind::Value};
    // Judging by the expected line, only KX60 5.1 has unit 1 in the sample, so the whole module is
    // gone from the second side.
    QTest::newRow("module only in the file")
        << Change([](auto&, auto& now) { std::erase_if(now.track, [](auto& m) { return m.unit == 1; }); })
        << QStringList{"KX60 5.1||Module|KX60, version 1.03 A|absent"} << Kinds{Kind::ModuleOnlyFirst};
    QTest::newRow("module only on the layout")
        << Change([](auto&, auto& now) { now.addYq(3, 1002); })
        << QStringList{"YQ 3||Module|absent|YQ, version 1.00 B"} << Kinds{Kind::ModuleOnlySecond};
    // The expected row shows that file.gx20[1] and the last GX20 in now are both the one at 2;
    // with its version reset, the module cell reads just "GX20".
    QTest::newRow("GX20 gone, without a version") << Change([](auto& file, auto& now) {
        file.gx20[1].version.reset();
        now.gx20.pop_back();
    }) << QStringList{"GX20 2||Module|GX20|absent"}
                                                  << Kinds{Kind::ModuleOnlyFirst};
    // Once the type differs, the value change at 3.0 set on the next line is not listed; only the
    // Type row appears.
    QTest::newRow("another type, values not compared") << Change([](auto&, auto& now) {
        now.track[0].type = KxCode::KX60;
        set(now, kx(3, 0, P, 1), 0);
    }) << QStringList{"KX-R 3||Type|KX-R|KX60"} << Kinds{Kind::Type};
    QTest::newRow("module version") << Change([](auto&, auto& now) { now.gx20[0].version = 1006; })
                                    << QStringList{"GX20 0||Version|1.00 E|1.00 F"} << Kinds{Kind::Version};
    // An unread version gives a Version row with "missing", not a Missing kind.
    QTest::newRow("version not read now")
        << Change([](auto&, auto& now) { now.track[3].version.reset(); })
        << QStringList{"WZLA-m 7||Version|1.01|missing"} << Kinds{Kind::Version};
    // Each controller field that differs gives its own row, with "Controller" as module, an empty
    // set and kind Controller.
    QTest::newRow("controller") << Change([](auto&, auto& now) {
        now.controller.type = 3;
        now.controller.systemVersion.reset();
    }) << QStringList{"Controller||Type|ZB-E|ZB-N", "Controller||System version|1.01 A|missing"}
                                << Kinds{Kind::Controller, Kind::Controller};
    // The expected order: controller rows first, then track, GX20 and YQ modules; within a module,
    // Active before Permanent; within a set, device 1 before device 63, though 63 was changed
    // first.
    QTest::newRow("everything in its order")
        << Change([](auto& file, auto& now) {
               now.yq.clear();
               set(now, ValueRef::gx20(ModuleKey::gx20(0), A, GxField::Timing, 63), 0);
               set(now, ValueRef::gx20(ModuleKey::gx20(0), A, GxField::Timing, 1), 0);
               set(now, kx(5, 1, P, 1), 0);
               set(now, kx(5, 1, A, 10), std::nullopt);
               // The file's protocol version is changed so that the controller row leads the
               // table.
               file.controller.protocolVersion = 3100;
           })
        << QStringList{"Controller||Protocol version|3.10|3.10 A",
                       "KX60 5.1|Active|OCD mode|2 (Slow)|missing",
                       "KX60 5.1|Permanent|HFI level|6|0",
                       "GX20 0|Active|Device 1 timing|12 (200ms)|0 (Default)",
                       "GX20 0|Active|Device 63 timing|66 (1100ms)|0 (Default)",
                       "YQ 1||Module|YQ, version 1.00 B|absent"}
        << Kinds{Kind::Controller, Kind::MissingSecond, Kind::Value,
                 Kind::Value,      Kind::Value,         Kind::ModuleOnlyFirst};
    // clang-format on
}

void tst_SnapshotComparison::differences()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    QFETCH(Kinds, expectedKinds);
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot now = file;
    change(file, now);
    const SnapshotComparison c(file, now);
    QCOMPARE(lines(c), expected);
    QCOMPARE(kinds(c), expectedKinds);
    QVERIFY(!c.matches());
    // Each row's order field equals its index, so rows are numbered in the order they are listed.
    for (std::size_t i = 0; i < c.rows().size(); ++i)
        QCOMPARE(c.rows()[i].order, int(i));
}

void tst_SnapshotComparison::swappingSidesSwapsTheirKinds()
{
    SystemSnapshot a = SnapshotSamples::full();
    SystemSnapshot b = a;
    // Drops the first GX20 of the list, GX20 0, and adds a YQ at 9 that only b has.
    b.gx20.erase(b.gx20.begin());
    b.addYq(9, 1000);
    set(b, kx(3, 0, A, 1), std::nullopt);
    set(b, kx(3, 0, A, 2), 0);
    // Across ab and ba, MissingSecond and MissingFirst trade places, as do ModuleOnlyFirst and
    // ModuleOnlySecond, while Value stays Value and the row order is unchanged.
    const SnapshotComparison ab(a, b);
    const SnapshotComparison ba(b, a);
    QCOMPARE(kinds(ab),
             (Kinds{Kind::MissingSecond, Kind::Value, Kind::ModuleOnlyFirst, Kind::ModuleOnlySecond}));
    QCOMPARE(kinds(ba),
             (Kinds{Kind::MissingFirst, Kind::Value, Kind::ModuleOnlySecond, Kind::ModuleOnlyFirst}));
    // The value change keeps its numbers, only on the other side: ab's first is ba's second.
    QCOMPARE(ab.rows()[1].first, ba.rows()[1].second);
}

void tst_SnapshotComparison::missingOnBothSidesIsNoDifference()
{
    SystemSnapshot file = SnapshotSamples::full();
    set(file, kx(3, 0, A, 11), std::nullopt);
    set(file, ValueRef::gx20(ModuleKey::gx20(2), P, GxField::Power, 4), std::nullopt);
    // Comparing a snapshot with itself, values missing on both sides must not make it fail to
    // match.
    const SnapshotComparison c(file, file);
    QVERIFY(c.matches());
    QVERIFY(c.rows().empty());
}

void tst_SnapshotComparison::classicViewTakesAKx60ForAKxR()
{
    // The classic view called the KX60 at 5 a KX-R; the extended view now sees what it is.
    SystemSnapshot file = SnapshotSamples::full();
    // Only the file side was read through the classic view, which lets the KX-R recorded at 5.0
    // stand for the KX60 that now sees there.
    file.classicView = true;
    std::erase_if(file.track, [](const auto& m) { return m.address == 5 && m.unit == 1; });
    // Marks the remaining module at 5 in the file as a KX-R, the classic view's reading of the
    // KX60.
    file.track[1].type = KxCode::KXR;
    SystemSnapshot now = SnapshotSamples::full();
    set(now, kx(5, 0, A, 8), 0);
    const SnapshotComparison c(file, now);
    // No change of type; the values both report are compared; the second unit is new to the file.
    QCOMPARE(lines(c),
             (QStringList{"KX60 5.0|Active|DC shift|4|0", "KX60 5.1||Module|absent|KX60, version 1.03 A"}));
}

void tst_SnapshotComparison::placeNotKnownIsNoDifference_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Change>("change");
    // Difference rows expected from rows(), apart from the rows expected from notKnown().
    QTest::addColumn<QStringList>("differences");
    QTest::addColumn<QStringList>("notKnown");

    QTest::newRow("track unit") << Change([](auto&, auto& now) { loseTo(now, ModuleKey::track(3)); })
                                << QStringList{}
                                << QStringList{"KX-R 3||Module|KX-R, version 1.03 A|not known"};
    // A single unit can be lost without its sibling at the same address.
    QTest::newRow("second unit") << Change([](auto&, auto& now) { loseTo(now, ModuleKey::track(5, 1)); })
                                 << QStringList{}
                                 << QStringList{"KX60 5.1||Module|KX60, version 1.03 A|not known"};
    QTest::newRow("a KX60's place: both units")
        << Change([](auto&, auto& now) { loseTo(now, ModuleKey::track(5)); }) << QStringList{}
        << QStringList{"KX60 5.0||Module|KX60, version 1.03 A|not known",
                       "KX60 5.1||Module|KX60, version 1.03 A|not known"};
    // A lost place is kept apart from a module that is really gone: YQ 1 stays an "absent"
    // difference while GX20 2 is only "not known".
    QTest::newRow("GX20, beside a module really gone and a value")
        << Change([](auto&, auto& now) {
               loseTo(now, ModuleKey::gx20(2));
               now.yq.clear();
               set(now, kx(3, 0, P, 10), 0);
           })
        << QStringList{"KX-R 3|Permanent|OCD mode|2 (Slow)|0 (Fast)",
                       "YQ 1||Module|YQ, version 1.00 B|absent"}
        << QStringList{"GX20 2||Module|GX20, version 1.00 G|not known"};
    QTest::newRow("YQ") << Change([](auto&, auto& now) { loseTo(now, ModuleKey::yq(1)); }) << QStringList{}
                        << QStringList{"YQ 1||Module|YQ, version 1.00 B|not known"};
    QTest::newRow("a place without a module in the file")
        << Change([](auto&, auto& now) { loseTo(now, ModuleKey::yq(4)); }) << QStringList{}
        << QStringList{"YQ 4||Module|absent|not known"};
    // The not-known place may be on the first side too; the second column then shows the module
    // found now.
    QTest::newRow("not known in the file, a module now")
        << Change([](auto& file, auto&) { loseTo(file, ModuleKey::gx20(0)); }) << QStringList{}
        << QStringList{"GX20 0||Module|not known|GX20, version 1.00 E"};
    // A place not known on both sides gives no row in either list.
    QTest::newRow("not known on both sides") << Change([](auto& file, auto& now) {
        loseTo(file, ModuleKey::track(5));
        loseTo(now, ModuleKey::track(5));
        set(now, kx(3, 0, A, 1), 0);
    }) << QStringList{"KX-R 3|Active|HFI level|1|0"}
                                             << QStringList{};
    // clang-format on
}

void tst_SnapshotComparison::placeNotKnownIsNoDifference()
{
    QFETCH(Change, change);
    QFETCH(QStringList, differences);
    QFETCH(QStringList, notKnown);
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot now = file;
    change(file, now);
    const SnapshotComparison c(file, now);
    QCOMPARE(lines(c), differences);
    QCOMPARE(lines(c.notKnown()), notKnown);
    for (const auto& row : c.notKnown()) {
        QCOMPARE(row.kind, Kind::ModuleNotKnown);
        // Not-known rows carry no numbers on either side.
        QVERIFY(!row.firstNumber && !row.secondNumber);
    }
    // Anything not known prevents a match, even with no differences.
    QCOMPARE(c.matches(), differences.isEmpty() && notKnown.isEmpty());
    // The other way round, nothing becomes a difference either.
    const SnapshotComparison back(now, file);
    QCOMPARE(back.notKnown().size(), std::size_t(notKnown.size()));
    QCOMPARE(back.rows().size(), std::size_t(differences.size()));
}

void tst_SnapshotComparison::tableText()
{
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot now = file;
    set(now, kx(3, 0, P, 10), 0);
    now.yq.clear();
    // Each column but the last is padded to its longest cell plus two spaces: the set column takes
    // "Permanent" (9) + 2 = 11, the file column takes "YQ, version 1.00 B" (18) + 2 = 20.
    const QString expected = QStringLiteral("Module  Set        Parameter  In file             Now\n"
                                            "KX-R 3  Permanent  OCD mode   2 (Slow)            0 (Fast)\n"
                                            "YQ 1               Module     YQ, version 1.00 B  absent\n");
    QCOMPARE(SnapshotComparison(file, now).text(QStringLiteral("In file"), QStringLiteral("Now")), expected);
    // With no rows, only the header is printed, its widths taken from the headings alone, e.g.
    // "Set" + 2 spaces.
    QCOMPARE(SnapshotComparison(file, file).text(QStringLiteral("First"), QStringLiteral("Second")),
             QStringLiteral("Module  Set  Parameter  First  Second\n"));
    // The places not known follow apart, under their heading; alone, they come without the other table.
    loseTo(now, ModuleKey::gx20(0));
    // The not-known table has its own heading and its own column widths, and follows the
    // differences after a blank line.
    const QString notKnown =
        QStringLiteral("Not known: the status scan got no answer from these places, even when asked again.\n"
                       "Module  Set  Parameter  In file               Now\n"
                       "GX20 0       Module     GX20, version 1.00 E  not known\n");
    QCOMPARE(SnapshotComparison(file, now).text(QStringLiteral("In file"), QStringLiteral("Now")),
             expected + QLatin1Char('\n') + notKnown);
    SystemSnapshot lost = file;
    loseTo(lost, ModuleKey::gx20(0));
    // With only not-known places, the differences table is left out altogether.
    QCOMPARE(SnapshotComparison(file, lost).text(QStringLiteral("In file"), QStringLiteral("Now")), notKnown);
}

void tst_SnapshotComparison::matchTexts()
{
    // The seconds are dropped in the text: 09:30:59 prints as 09:30.
    const QDateTime local(QDate(2025, 3, 14), QTime(9, 30, 59));
    QCOMPARE(SnapshotComparison::systemMatches(local),
             QStringLiteral("The system matches the backup of 2025-03-14 09:30"));
    QCOMPARE(SnapshotComparison::backupsMatch(local, local.addDays(1)),
             QStringLiteral("The backup of 2025-03-14 09:30 matches the backup of 2025-03-15 09:30"));
    // A file's time is UTC; people read it in their own time, whatever zone it was written in.
    const QDateTime utc = SnapshotSamples::created();
    // The same instant prints the same whatever offset the QDateTime carries, since it is shown in
    // local time.
    QCOMPARE(SnapshotComparison::dateText(utc.toOffsetFromUtc(3600)), SnapshotComparison::dateText(utc));
    QCOMPARE(SnapshotComparison::dateText(utc.toOffsetFromUtc(-7200)),
             SnapshotComparison::dateText(utc.toLocalTime()));
}

// Runs the test slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_SnapshotComparison)
#include "tst_SnapshotComparison.moc"
