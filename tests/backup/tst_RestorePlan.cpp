// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/RestorePlan.h"

#include <QTest>
#include <functional>

using Change = std::function<void(SystemSnapshot& file, SystemSnapshot& live)>;
using Bytes = std::vector<quint8>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(ModuleKey)
Q_DECLARE_METATYPE(RestoreOptions)

// Restore planning: matching file modules to live ones, mappings, sets, only-differences.
class tst_RestorePlan : public QObject {
    Q_OBJECT

private slots:
    void sameSystemWritesNothing();
    void matching_data();
    void matching();
    void writes_data();
    void writes();
    void writeRequests();
    void mapping_data();
    void mapping();
    void replacementTakesTheSettings();
    void placeNotKnownTakesOnlyWhatItIsMappedTo();
    void mappingOverridesTheModuleInItsPlace();
    void unmapAndCandidates();
    void classicBackupGoesToWhatTheLayoutHolds();
};

namespace {

constexpr auto P = SettingsSet::Permanent;
constexpr auto A = SettingsSet::Active;
// The values of one set: a KX-R reports twelve, each unit of a KX60 nine, a GX20 129.
constexpr int kKxR = 12;
constexpr int kKx60Unit = 9;
constexpr int kGx20 = 129;

// kx builds a reference to one value of a track module. The unit is 0 for a KX-R and for the first
// unit of a KX60, and 1 for a KX60's second unit. The code picks the value within the chosen set.
ValueRef kx(int address, int unit, SettingsSet set, int code)
{
    return ValueRef::track(ModuleKey::track(address, unit), set, code);
}

// The test fails when setValue refuses the reference. A failed QVERIFY returns only from this
// helper, so the calling test goes on but is marked failed. Passing std::nullopt leaves the value
// empty, and the writes rows show such a value as "missing".
void set(SystemSnapshot& s, ValueRef ref, std::optional<int> v)
{
    QVERIFY(s.setValue(ref, v));
}

// Every skipped text for a module whose place the live scan marked as not known ends in this
// sentence. matching() checks that this holds exactly when the skip's reason is
// SkipReason::NotKnown.
const QString kNotKnown =
    QStringLiteral("not known: the status scan got no answer from its place, even when asked again");

// These are the three sample modules that build() lists as skipped when the file and the layout
// are equal. sameSystemWritesNothing compares against them in this order.
const QStringList kNoSettings{"WZLA-m 7: keeps no settings the tool can write",
                              "Module 9 (unknown type): keeps no settings the tool can write",
                              "YQ 1: keeps no settings the tool can write"};

// The skipped entries are flattened to their texts in the order build() gave them, so a whole list
// can be compared in one step.
QStringList skippedTexts(const RestorePlan::Result& r)
{
    QStringList out;
    for (const auto& s : r.skipped)
        out.append(s.text);
    return out;
}

// The cells of each write are joined with '|'. For example, "KX-R 3|Permanent|OCD mode|2 (Slow)|0
// (Fast)" holds the module, the set, the value name, the value in the backup and the value now on
// the layout.
QStringList writeLines(const RestorePlan::Result& r)
{
    QStringList out;
    for (const auto& w : r.writes)
        out.append(w.cells().join(QLatin1Char('|')));
    return out;
}

// A KX60 at 8 in place of the one at 5, with its own settings.
void replaceKx60(SystemSnapshot& live)
{
    // Both units at address 5 are removed first. The layout then holds only the replacement at 8,
    // so without a mapping the backup's KX60 5 has nothing to match.
    std::erase_if(live.track, [](const auto& m) { return m.address == 5; });
    for (int unit : {0, 1}) {
        auto& m = live.addTrack(8, unit, KxCode::KX60, 1040);
        // fillTrack seeds each set from a number. Seeds 40+unit and 50+unit give the replacement
        // values of its own, so a mapped restore finds differences wherever those seeds give other
        // values than the sample's.
        SnapshotSamples::fillTrack(m, A, 40 + unit);
        SnapshotSamples::fillTrack(m, P, 50 + unit);
    }
}

} // namespace

void tst_RestorePlan::sameSystemWritesNothing()
{
    // Both sides come from the same sample, so nothing differs. The unchanged count is 12 + 2*9 +
    // 2*129 = 288. The KX60 MS mode counts here even though it is never written.
    const RestorePlan plan(SnapshotSamples::full(), SnapshotSamples::full());
    const RestorePlan::Result r = plan.build();
    QVERIFY(r.writes.empty());
    QCOMPARE(skippedTexts(r), kNoSettings);
    QCOMPARE(r.unchanged, kKxR + 2 * kKx60Unit + 2 * kGx20); // the permanent set of the track units and GX20s
    QVERIFY(r.missingInFile.empty());
    // No MS mode differs, so the plan sends none.
    QVERIFY(!r.writesMsMode);
}

// Each row edits copies of the full sample. It gives the skipped texts expected beyond kNoSettings
// and the count of unchanged permanent values. No row expects a write, because every value left to
// compare still matches.
void tst_RestorePlan::matching_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("skipped"); // besides the modules without settings
    QTest::addColumn<int>("unchanged");

    // Removing unit 1 drops KX60 5.1. Its 9 values leave the count (12 + 9 + 258), and it is
    // skipped as not found.
    QTest::newRow("second unit gone")
        << Change([](auto&, auto& live) { std::erase_if(live.track, [](auto& m) { return m.unit == 1; }); })
        << QStringList{"KX60 5.1: not found on the layout"} << kKxR + kKx60Unit + 2 * kGx20;
    QTest::newRow("GX20 gone") << Change([](auto&, auto& live) { live.gx20.pop_back(); })
                               << QStringList{"GX20 2: not found on the layout"}
                               << kKxR + 2 * kKx60Unit + kGx20;
    // A type mismatch skips the whole KX-R, so its 12 values drop out while the rest still count.
    QTest::newRow("another type at the place")
        << Change([](auto&, auto& live) { live.track[0].type = KxCode::KX60; })
        << QStringList{"KX-R 3: type differs: KX-R in the backup, KX60 on the layout"}
        << 2 * kKx60Unit + 2 * kGx20;
    QTest::newRow("a WZLA-m where the KX-R was")
        << Change([](auto&, auto& live) { live.track[0].type = KxCode::WZLAm; })
        << QStringList{"KX-R 3: type differs: KX-R in the backup, WZLA-m on the layout"}
        << 2 * kKx60Unit + 2 * kGx20;
    // Modules that only the layout holds are neither skipped nor counted, because the plan goes
    // from the backup's modules.
    QTest::newRow("extra live modules change nothing") << Change([](auto&, auto& live) {
        live.addTrack(12, 0, KxCode::KXR);
        live.addGx20(5);
    }) << QStringList{} << kKxR + 2 * kKx60Unit + 2 * kGx20;
    // When the place is empty and listed as not known, the skip reports the scan's silence instead
    // of "not found".
    QTest::newRow("KX-R's place not known") << Change([](auto&, auto& live) {
        std::erase_if(live.track, [](auto& m) { return m.address == 3; });
        live.notKnown.push_back(ModuleKey::track(3));
    }) << QStringList{"KX-R 3: " + kNotKnown}
                                            << 2 * kKx60Unit + 2 * kGx20;
    // A key without a unit, track(5), covers both units of the KX60. Each unit is skipped with its
    // own text, and 2*9 = 18 values leave the count.
    QTest::newRow("KX60's place not known: both units") << Change([](auto&, auto& live) {
        std::erase_if(live.track, [](auto& m) { return m.address == 5; });
        live.notKnown.push_back(ModuleKey::track(5));
    }) << QStringList{"KX60 5.0: " + kNotKnown, "KX60 5.1: " + kNotKnown}
                                                        << kKxR + 2 * kGx20;
    // A key with unit 1 marks only that unit, so unit 0 still counts.
    QTest::newRow("second unit not known") << Change([](auto&, auto& live) {
        std::erase_if(live.track, [](auto& m) { return m.unit == 1; });
        live.notKnown.push_back(ModuleKey::track(5, 1));
    }) << QStringList{"KX60 5.1: " + kNotKnown}
                                           << kKxR + kKx60Unit + 2 * kGx20;
    QTest::newRow("GX20 not known") << Change([](auto&, auto& live) {
        live.gx20.pop_back();
        live.notKnown.push_back(ModuleKey::gx20(2));
    }) << QStringList{"GX20 2: " + kNotKnown}
                                    << kKxR + 2 * kKx60Unit + kGx20;
    // The YQ keeps no settings, so the count stays the same. Its kNoSettings text gives way to the
    // not-known text, which matching() handles when it builds the expected list.
    QTest::newRow("YQ not known") << Change([](auto&, auto& live) {
        live.yq.clear();
        live.notKnown.push_back(ModuleKey::yq(1));
    }) << QStringList{"YQ 1: " + kNotKnown}
                                  << kKxR + 2 * kKx60Unit + 2 * kGx20;
    // A not-known place where the backup has no module adds no skip.
    QTest::newRow("a place not known where the file has nothing")
        << Change([](auto&, auto& live) { live.notKnown.push_back(ModuleKey::gx20(5)); }) << QStringList{}
        << kKxR + 2 * kKx60Unit + 2 * kGx20;
    // A differing version alone does not break the match, so every value still counts as
    // unchanged.
    QTest::newRow("a version differs, still the same module")
        << Change([](auto&, auto& live) { live.track[1].version = 1040; }) << QStringList{}
        << kKxR + 2 * kKx60Unit + 2 * kGx20;
    // clang-format on
}

void tst_RestorePlan::matching()
{
    QFETCH(Change, change);
    QFETCH(QStringList, skipped);
    QFETCH(int, unchanged);
    SystemSnapshot file = SnapshotSamples::full();
    // live starts as a copy, so a row only needs to say what it changes on either side.
    SystemSnapshot live = file;
    change(file, live);
    const RestorePlan::Result r = RestorePlan(file, live).build();
    // A module without settings whose place is not known is named as not known.
    QStringList expected = skipped;
    // The expected list is the row's texts plus each kNoSettings entry whose module name (the text
    // before the first ':') starts none of them. For "YQ not known", "YQ 1" starts "YQ 1: not
    // known...", so the YQ's no-settings text is left out.
    for (const QString& none : kNoSettings) {
        const QString name = none.section(QLatin1Char(':'), 0, 0);
        if (!std::any_of(skipped.begin(), skipped.end(),
                         [&](const QString& t) { return t.startsWith(name); }))
            expected << none;
    }
    // This ties the enum to the text, so the two cannot drift apart.
    for (const auto& s : r.skipped)
        QCOMPARE(s.reason == RestorePlan::SkipReason::NotKnown, s.text.endsWith(kNotKnown));
    QStringList actual = skippedTexts(r);
    // Both lists are sorted because the row texts and kNoSettings are joined in an order that need
    // not match build()'s.
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
    QVERIFY(r.writes.empty());
    QCOMPARE(r.unchanged, unchanged);
}

// Each row picks the sets to write and whether only differing values go out. count is the number
// of writes. missingInFile counts the values the backup lacks in the chosen sets. msMode says
// whether an MS mode is written. notWritten counts differing values the module does not take.
void tst_RestorePlan::writes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<RestoreOptions>("options");
    QTest::addColumn<QStringList>("expected"); // empty: only the count is checked
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("missingInFile");
    QTest::addColumn<bool>("msMode");
    QTest::addColumn<int>("notWritten");

    // The live system differs in three permanent values and one active one, and in the MS mode of
    // the KX60's second unit, which a KX60 does not take; the file lacks one permanent and one
    // active value; the live system lacks one permanent value.
    const QStringList permanent{
        "KX-R 3|Permanent|OCD mode|2 (Slow)|0 (Fast)", "KX-R 3|Permanent|MS mode|0 (Auto)|2 (Slave)",
        "KX60 5.0|Permanent|HFI level|4|missing", "GX20 2|Permanent|Device 9 power|3 (Unlimited)|0 (Normal)"};
    const QStringList active{"KX60 5.1|Active|Alarm off-delay|35|0"};
    // Every value of a set: the KX-R's, eight a KX60 unit takes, the GX20s'.
    const int all = kKxR + 2 * (kKx60Unit - 1) + 2 * kGx20;
    // There are four writes: three permanent differences plus KX60 5.0's HFI level, which is
    // missing live. The differing KX60 5.1 MS mode goes to notWritten instead. msMode is true
    // because of KX-R 3's MS mode.
    QTest::newRow("permanent, differences")
        << RestoreOptions{true, false, true} << permanent << 4 << 1 << true << 1;
    // Only the alarm off-delay differs in the active set. The GX20 0 timing the backup lacks gives
    // missingInFile 1, and no MS mode is involved.
    QTest::newRow("active, differences")
        << RestoreOptions{false, true, true} << active << 1 << 1 << false << 0;
    // Module by module, the permanent set before the active one.
    QTest::newRow("both, differences")
        << RestoreOptions{true, true, true} << permanent.mid(0, 3) + active + permanent.mid(3) << 5 << 2
        << true << 1;
    QTest::newRow("permanent, all") << RestoreOptions{true, false, false} << QStringList() << all - 1 << 1
                                    << true << 1;
    QTest::newRow("both, all") << RestoreOptions{true, true, false} << QStringList() << 2 * all - 2 << 2
                               << true << 1;
    // With no set chosen, nothing is written, counted as missing or reported as untaken.
    QTest::newRow("no set chosen") << RestoreOptions{false, false, true} << QStringList() << 0 << 0 << false
                                   << 0;
    // clang-format on
}

void tst_RestorePlan::writes()
{
    QFETCH(RestoreOptions, options);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    QFETCH(int, missingInFile);
    QFETCH(bool, msMode);
    QFETCH(int, notWritten);
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot live = file;
    set(live, kx(3, 0, P, 10), 0);
    set(live, kx(3, 0, P, 11), 2);
    set(live, kx(5, 1, P, 11), 0);
    set(live, ValueRef::gx20(ModuleKey::gx20(2), P, GxField::Power, 9), 0);
    set(live, kx(5, 1, A, 2), 0);
    set(live, kx(5, 0, P, 1), std::nullopt);
    set(file, kx(3, 0, P, 12), std::nullopt);
    set(file, ValueRef::gx20(ModuleKey::gx20(0), A, GxField::Timing, 3), std::nullopt);

    RestorePlan plan(file, live);
    plan.options = options;
    const RestorePlan::Result r = plan.build();
    // Rows that write every value give only counts, because listing hundreds of lines would add
    // nothing.
    if (!expected.isEmpty())
        QCOMPARE(writeLines(r), expected);
    QCOMPARE(int(r.writes.size()), count);
    QCOMPARE(int(r.missingInFile.size()), missingInFile);
    QCOMPARE(r.writesMsMode, msMode);
    QCOMPARE(int(r.notWritten.size()), notWritten);
    // The only untaken value is KX60 5.1's MS mode: 1 (Master) in the backup and 0 live.
    if (notWritten)
        QCOMPARE(r.notWritten.front().cells().join(u'|'),
                 QStringLiteral(
                     "KX60 5.1|Permanent|MS mode|1 (Master)|a KX60's MS mode can be read but not written"));
    // Each write belongs to a chosen set and carries the backup's value. This holds even where the
    // live value is missing, as with the HFI level of 5.0.
    for (const auto& w : r.writes) {
        QVERIFY(w.target.set == P ? options.permanent : options.active);
        QCOMPARE(w.value, *file.value(w.target));
    }
}

void tst_RestorePlan::writeRequests()
{
    // Each write carries the request of the Set button and the Get that reads it back.
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot live = file;
    set(live, kx(5, 1, P, 1), 0);
    set(live, ValueRef::gx20(ModuleKey::gx20(2), P, GxField::Timing, 9), 0);
    const RestorePlan::Result r = RestorePlan(file, live).build();
    // With the default options only the permanent set is compared, so the two changed values give
    // two writes, KX60 5.1's before GX20 2's.
    QCOMPARE(int(r.writes.size()), 2);
    QCOMPARE(r.writes[0].data, (Bytes{0, 37, 24, 65, 6}));
    QCOMPARE(r.writes[0].readBack, (Bytes{0, 37, 24, 65}));
    QCOMPARE(r.writes[1].data, (Bytes{0, 66, 96, 9, 55}));
    QCOMPARE(r.writes[1].readBack, (Bytes{0, 66, 112, 9}));
}

// map(from, to) returns an empty string when it accepts the mapping and otherwise the text of the
// refusal.
void tst_RestorePlan::mapping_data()
{
    // clang-format off: one row per line
    QTest::addColumn<ModuleKey>("from");
    QTest::addColumn<ModuleKey>("to");
    QTest::addColumn<QString>("refusal");
    const auto t = [](int a, int u = 0) { return ModuleKey::track(a, u); };
    QTest::newRow("KX60 onto the replacement") << t(5) << t(8) << QString();
    QTest::newRow("second unit onto the replacement's") << t(5, 1) << t(8, 1) << QString();
    // The units need not correspond: unit 0 may take the place of unit 1.
    QTest::newRow("first unit onto a second unit") << t(5) << t(8, 1) << QString();
    QTest::newRow("GX20 onto another GX20") << ModuleKey::gx20(0) << ModuleKey::gx20(2) << QString();
    // A KX-R's settings onto a KX60 and the other way: the target gets what its type takes.
    QTest::newRow("KX60 onto a KX-R") << t(5) << t(3) << QString();
    // A KX-R's settings may go onto a single KX60 unit.
    QTest::newRow("KX-R onto a KX60 unit") << t(3) << t(8, 1) << QString();
    QTest::newRow("KX-R onto a WZLA-m")
        << t(3) << t(7) << "WZLA-m 7 cannot take the settings of KX-R 3: another type of module";
    QTest::newRow("GX20 onto a KX-R")
        << ModuleKey::gx20(0) << t(3) << "KX-R 3 cannot take the settings of GX20 0: another type of module";
    // Address 6 is not in the backup, so the text names only "Track module 6", with no type.
    QTest::newRow("not in the backup") << t(6) << t(8) << "Track module 6 is not in the backup";
    QTest::newRow("without settings") << t(7) << t(7) << "WZLA-m 7 keeps no settings to restore";
    QTest::newRow("YQ") << ModuleKey::yq(1) << ModuleKey::yq(1) << "YQ 1 keeps no settings to restore";
    // The layout has nothing at 12, because replaceKx60 adds only address 8.
    QTest::newRow("not on the layout") << t(5) << t(12) << "Track module 12 is not on the layout";
    // mapping() first gives 8.0 to 5.0, so a second source aimed at 8.0 is refused with a text
    // naming the module that already holds it.
    QTest::newRow("onto a module already taken")
        << t(5, 1) << t(8) << "KX60 8.0 already takes the settings of KX60 5.0";
    // clang-format on
}

void tst_RestorePlan::mapping()
{
    QFETCH(ModuleKey, from);
    QFETCH(ModuleKey, to);
    QFETCH(QString, refusal);
    SystemSnapshot live = SnapshotSamples::full();
    replaceKx60(live);
    RestorePlan plan(SnapshotSamples::full(), live);
    // Any row aimed at 8.0 from a source other than 5.0 meets a taken target. The "not in the
    // backup" row thus shows that the source is checked before the target.
    if (from != ModuleKey::track(5) && to == ModuleKey::track(8))
        QCOMPARE(plan.map(ModuleKey::track(5), ModuleKey::track(8)), QString());
    // The copy lets a refused mapping be checked to have left the existing mappings as they were.
    const auto before = plan.mappings();
    QCOMPARE(plan.map(from, to), refusal);
    if (refusal.isEmpty())
        QVERIFY(plan.mappings().at(from) == to);
    else
        QVERIFY(plan.mappings() == before);
}

// Without a mapping both units are skipped and nothing is written. After mapping unit to unit and
// writing every value, all permanent values go out, those of the old KX60 aimed at 8.
void tst_RestorePlan::replacementTakesTheSettings()
{
    SystemSnapshot live = SnapshotSamples::full();
    replaceKx60(live);
    RestorePlan plan(SnapshotSamples::full(), live);
    const RestorePlan::Result unmapped = plan.build();
    QVERIFY(unmapped.writes.empty());
    QVERIFY(skippedTexts(unmapped).contains("KX60 5.0: not found on the layout"));
    QVERIFY(skippedTexts(unmapped).contains("KX60 5.1: not found on the layout"));

    QCOMPARE(plan.map(ModuleKey::track(5), ModuleKey::track(8)), QString());
    QCOMPARE(plan.map(ModuleKey::track(5, 1), ModuleKey::track(8, 1)), QString());
    plan.options.onlyDifferences = false;
    const RestorePlan::Result r = plan.build();
    QCOMPARE(skippedTexts(r), kNoSettings);
    // That is 12 + 2*8 + 2*129 = 286: every permanent value except the two KX60 MS modes.
    QCOMPARE(int(r.writes.size()), kKxR + 2 * (kKx60Unit - 1) + 2 * kGx20);
    std::vector<RestorePlan::Write> replaced;
    // Writes are picked by their source address. That gives 2*8 = 16 values from the old KX60.
    std::copy_if(r.writes.begin(), r.writes.end(), std::back_inserter(replaced),
                 [](const auto& w) { return w.source.address == 5; });
    QCOMPARE(int(replaced.size()), 2 * (kKx60Unit - 1));
    const auto& first = replaced.front();
    QCOMPARE(first.moduleName, QStringLiteral("KX60 8.0 (from KX60 5.0)"));
    QVERIFY(first.source == ModuleKey::track(5));
    QVERIFY(first.target == kx(8, 0, P, 1));
    // The last byte is the backup's value of 5.0's code 1, while now is what 8.0 holds on the
    // layout. A mapped write thus takes its value from the source and its current value from the
    // target.
    QCOMPARE(first.data, (Bytes{0, 40, 8, 65, quint8(*SnapshotSamples::full().value(kx(5, 0, P, 1)))}));
    QCOMPARE(first.now, live.value(kx(8, 0, P, 1)));
    const auto& last = replaced.back();
    QCOMPARE(last.moduleName, QStringLiteral("KX60 8.1 (from KX60 5.1)"));
    QCOMPARE(last.data[1], quint8(40));
    QCOMPARE(last.data[2], quint8(24)); // the unit bit of the second unit
}

void tst_RestorePlan::placeNotKnownTakesOnlyWhatItIsMappedTo()
{
    // A replacement KX60 answers at 8; the old place 5 gave no answer. Only the user's choice writes.
    SystemSnapshot live = SnapshotSamples::full();
    replaceKx60(live);
    // Place 5 is also marked not known, so its units are reported by the scan's silence and not as
    // "not found".
    live.notKnown.push_back(ModuleKey::track(5));
    RestorePlan plan(SnapshotSamples::full(), live);
    const RestorePlan::Result unmapped = plan.build();
    QVERIFY(unmapped.writes.empty());
    QVERIFY(skippedTexts(unmapped).contains("KX60 5.0: " + kNotKnown));
    QVERIFY(skippedTexts(unmapped).contains("KX60 5.1: " + kNotKnown));
    QVERIFY(!skippedTexts(unmapped).join(u'\n').contains(QLatin1String("not found on the layout")));
    // Nothing can be mapped onto the place itself.
    QVERIFY(!plan.map(ModuleKey::track(3), ModuleKey::track(5)).isEmpty());

    // mapModule maps a whole module. One call for track 5 is enough, because 5.1 is no longer
    // skipped afterwards.
    QCOMPARE(plan.mapModule(ModuleKey::track(5), ModuleKey::track(8)), QString());
    const RestorePlan::Result r = plan.build();
    QCOMPARE(skippedTexts(r), kNoSettings);
    QVERIFY(!r.writes.empty());
    for (const auto& w : r.writes)
        QVERIFY(w.target.module.address != 5);
}

void tst_RestorePlan::mappingOverridesTheModuleInItsPlace()
{
    // The backup knows KX60s at 5 and 8; the user says the live 8 is to take 5's settings.
    SystemSnapshot file = SnapshotSamples::full();
    // The backup holds the replacement at 8 and, through the loop, the sample's KX60 at 5 as well.
    // The layout is the same, so without a mapping every module matches itself.
    replaceKx60(file);
    SystemSnapshot five = SnapshotSamples::full();
    for (const auto& m : five.track) {
        if (m.address == 5)
            file.addTrack(5, m.unit, m.type, m.version) = m;
    }
    const SystemSnapshot live = file;
    RestorePlan plan(file, live);
    // Only 5.0 is mapped onto 8.0. 8.0's own backup entry is then skipped, while 8.1 stays matched
    // to itself.
    QCOMPARE(plan.map(ModuleKey::track(5), ModuleKey::track(8)), QString());
    const RestorePlan::Result r = plan.build();
    QVERIFY(skippedTexts(r).contains("KX60 8.0: KX60 8.0 takes the settings of KX60 5.0 instead"));
    QVERIFY(!skippedTexts(r).contains("KX60 8.1: KX60 8.1 takes the settings of KX60 5.1 instead"));
    // 5.0's permanent set differs from 8.0's everywhere the seeds differ.
    QVERIFY(!r.writes.empty());
    // Each write goes from 5.0 to 8.0. Every other pairing compares equal sides, so it yields
    // nothing.
    for (const auto& w : r.writes) {
        QVERIFY(w.target.module == ModuleKey::track(8));
        QVERIFY(w.source == ModuleKey::track(5));
    }
}

void tst_RestorePlan::unmapAndCandidates()
{
    SystemSnapshot live = SnapshotSamples::full();
    replaceKx60(live);
    // A KX-R at 12 is added so that the candidates include a module the backup does not know.
    live.addTrack(12, 0, KxCode::KXR);
    RestorePlan plan(SnapshotSamples::full(), live);
    // Every KX-R and KX60 unit may take the settings of a KX-R or KX60; not the WZLA-m or the module of
    // unknown type.
    const std::vector<ModuleKey> readable{ModuleKey::track(3), ModuleKey::track(8), ModuleKey::track(8, 1),
                                          ModuleKey::track(12)};
    // A KX-R source and a KX60 source get the same list: the live KX-R and KX60 units, in this
    // order. Address 5 is absent because nothing answers there any more.
    QVERIFY(plan.candidates(ModuleKey::track(5)) == readable);
    QVERIFY(plan.candidates(ModuleKey::track(3)) == readable);
    // WZLA-m 7 and the YQ keep no settings, so nothing is offered for them.
    QVERIFY(plan.candidates(ModuleKey::track(7)).empty());
    QVERIFY(plan.candidates(ModuleKey::gx20(0))
            == (std::vector<ModuleKey>{ModuleKey::gx20(0), ModuleKey::gx20(2)}));
    QVERIFY(plan.candidates(ModuleKey::yq(1)).empty());

    QCOMPARE(plan.map(ModuleKey::track(5), ModuleKey::track(8)), QString());
    QVERIFY(!plan.build().writes.empty());
    // unmap takes the source key. With the mapping gone, KX60 5 is skipped again and the plan
    // writes nothing.
    plan.unmap(ModuleKey::track(5));
    QVERIFY(plan.mappings().empty());
    QVERIFY(plan.build().writes.empty());
}

void tst_RestorePlan::classicBackupGoesToWhatTheLayoutHolds()
{
    // A backup made through the classic view called the KX60 at 5 a KX-R and did not see its
    // second unit; the extended view now shows the KX60.
    SystemSnapshot file = SnapshotSamples::full();
    // classicView marks the backup as read through the classic view. With it, the KX-R entry at 5
    // is matched to the live KX60 instead of being skipped for its type.
    file.classicView = true;
    std::erase_if(file.track, [](const auto& m) { return m.address == 5 && m.unit == 1; });
    file.track[1].type = KxCode::KXR;
    // Every KX-R code of 5.0 is given a value. A code missing from the writes was therefore
    // dropped by the type rule, not for lack of a value.
    for (int code = 1; code <= kKxR; ++code)
        set(file, kx(5, 0, P, code), code == 9 ? 4 : 1);
    RestorePlan plan(file, SnapshotSamples::full());
    plan.options.onlyDifferences = false;
    const RestorePlan::Result r = plan.build();
    // Not skipped as another type: written as the KX60 it is, with only what a KX60 and a KX-R both
    // take; the second unit is not in the file.
    QVERIFY(!skippedTexts(r).join(u'|').contains(QStringLiteral("type differs")));
    std::vector<int> codes;
    for (const auto& w : r.writes) {
        if (w.target.module == ModuleKey::track(5))
            codes.push_back(w.target.code);
    }
    QCOMPARE(codes, (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10}));
    // Unit 1 has no entry in the backup, so it gets no writes.
    QVERIFY(std::none_of(r.writes.begin(), r.writes.end(),
                         [](const auto& w) { return w.target.module == ModuleKey::track(5, 1); }));
}

QTEST_GUILESS_MAIN(tst_RestorePlan)
#include "tst_RestorePlan.moc"
