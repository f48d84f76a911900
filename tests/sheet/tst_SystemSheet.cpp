// SPDX-License-Identifier: GPL-3.0-or-later
#include "../backup/SnapshotSamples.h"
#include "SheetLookup.h"
#include "sheet/core/SystemRecords.h"
#include "sheet/core/SystemSheet.h"

#include <QTest>
#include <functional>

using Change = std::function<void(SystemSnapshot&)>;
// Change is carried in a QTest data column by gapsAreNotKnown_data, so the std::function type has
// to be registered as a metatype before QFETCH can take it back out in gapsAreNotKnown.
Q_DECLARE_METATYPE(Change)

using namespace SheetLookup;

// The sheet of one snapshot: every module and place, the settings of both sets side by side with
// their differences marked, GX20 timings and power as the tab's report reads them, and every gap
// shown as not known, never as a value.
class tst_SystemSheet : public QObject {
    Q_OBJECT

private slots:
    void titleBlockNamesTheSystem();
    void everyModuleAndPlaceIsListed();
    void trackModulesShowBothSetsSideBySide();
    // Qt Test runs marks once for every row that marks_data adds, and each column of the row is
    // read back in marks with QFETCH by its name.
    void marks_data();
    void marks();
    void gx20ShowsEveryDeviceOnce();
    void gapsAreNotKnown_data();
    void gapsAreNotKnown();
    void recordsHoldEveryValueOnce();
    void classicViewIsSaid();
    void emptySystem();
};

namespace {

// Short names for the two settings sets, so the ValueRef helpers below stay compact in the test
// bodies.
constexpr auto A = SettingsSet::Active;
constexpr auto P = SettingsSet::Permanent;

// Names one setting of a track module: address and unit pick the module, set picks Active or
// Permanent, and code picks the setting, given either as a TrackProtocol constant or as a bare
// number.
ValueRef kx(int address, int unit, SettingsSet set, int code)
{
    return ValueRef::track(ModuleKey::track(address, unit), set, code);
}

// A GX20 is named by its address alone, with no unit; device picks whose field is meant and is 0
// unless given.
ValueRef gx(int address, SettingsSet set, GxField field, int device = 0)
{
    return ValueRef::gx20(ModuleKey::gx20(address), set, field, device);
}

// Every test builds its sheet with this one source path, which titleBlockNamesTheSystem expects
// back in the Source fact and in the running head.
SheetDocument sheetOf(const SystemSnapshot& s)
{
    return SystemSheet::make(s, QStringLiteral("/home/club/monday.json"));
}

} // namespace

void tst_SystemSheet::titleBlockNamesTheSystem()
{
    SystemSnapshot s = SnapshotSamples::full();
    // Exactly one value is cleared, so "Values not known" must read 1; the full sample has no
    // other gap.
    s.setValue(kx(3, 0, A, 1), std::nullopt);
    const SheetDocument doc = sheetOf(s);
    QCOMPARE(fact(doc, "Source"), "/home/club/monday.json");
    QCOMPARE(fact(doc, "Read by"), "KorvelConfig 1.31");
    QCOMPARE(fact(doc, "Controller"), "ZB-E");
    QCOMPARE(fact(doc, "Protocol version"), "3.10 A");
    QCOMPARE(fact(doc, "System version"), "1.01 A");
    QCOMPARE(fact(doc, "Status view"), "extended");
    // Eight counts each KX60 unit on its own: KX-R 3, KX60 5.0 and 5.1, WZLA-m 7, module 9, GX20 0
    // and 2, and YQ 1.
    QCOMPARE(fact(doc, "Modules found"), "8");
    QCOMPARE(fact(doc, "Values not known"), "1");
    // Only the date at the front of the read time is fixed; whatever follows the space is left
    // unchecked.
    QVERIFY(fact(doc, "Read").startsWith("2025-03-14 "));
    QVERIFY(doc.runningHead.contains("monday.json"));
}

void tst_SystemSheet::everyModuleAndPlaceIsListed()
{
    SystemSnapshot s = SnapshotSamples::full();
    // Replacing notKnown adds two places the status scan got no answer from; each appears among
    // the modules inside its own family's run of addresses, as the expected order shows.
    s.notKnown = {ModuleKey::track(11), ModuleKey::yq(4)};
    // With one power value of GX20 2 gone, its read count becomes "257 of 258 read" and that cell
    // is flagged as not known.
    s.setValue(gx(2, P, GxField::Power, 17), std::nullopt);
    const SheetDocument doc = sheetOf(s);
    const SheetSection* overview = section(doc, "Modules");
    QVERIFY(overview);
    // The overview is a single table with one row per module or per place not known.
    QCOMPARE(overview->tables.size(), 1u);
    const SheetTable& t = overview->tables.front();
    QStringList names;
    for (const auto& r : t.rows)
        names << r.front().text;
    QCOMPARE(names,
             QStringList({"KX-R 3", "KX60 5.0", "KX60 5.1", "WZLA-m 7", "Module 9 (unknown type)",
                          "Track module 11", "GX20 0", "GX20 2", "YQ 1", "YQ 4"}));
    // The columns are name, type, version, presence, and how many values were read.
    QCOMPARE(texts(row(t, "KX-R 3")), QStringList({"KX-R 3", "KX-R", "1.03 A", "found", "all 24 read"}));
    QCOMPARE(texts(row(t, "KX60 5.1")), QStringList({"KX60 5.1", "KX60", "1.03 A", "found", "all 18 read"}));
    // A module that has nothing to read shows "none to read" instead of a count.
    QCOMPARE(texts(row(t, "WZLA-m 7")), QStringList({"WZLA-m 7", "WZLA-m", "1.01", "found", "none to read"}));
    // Only type and version are checked for module 9; both read "Unknown", which is not the "not
    // known" wording that is used for a place that gave no answer.
    QCOMPARE(texts(row(t, "Module 9 (unknown type)")).mid(1, 2), QStringList({"Unknown", "Unknown"}));
    QCOMPARE(texts(row(t, "GX20 2")), QStringList({"GX20 2", "GX20", "1.00 G", "found", "257 of 258 read"}));
    QVERIFY(row(t, "GX20 2").back().notKnown);
    // A place without an answer fills type, version and presence with not-known wording and flags
    // each of those cells, so no guessed value stands in for them.
    const auto place = row(t, "Track module 11");
    QCOMPARE(texts(place).mid(1, 3),
             QStringList({"not known", "not known", "not known whether a module is there"}));
    QVERIFY(place[1].notKnown && place[2].notKnown && place[3].notKnown);
}

void tst_SystemSheet::trackModulesShowBothSetsSideBySide()
{
    const SheetDocument doc = sheetOf(SnapshotSamples::full());
    const SheetTable* kxr = table(doc, "KX-R 3");
    QVERIFY(kxr);
    // The last header is empty: that column holds only the mark that tells where the two sets
    // differ.
    QCOMPARE(kxr->headers, QStringList({"Setting", "Active", "Permanent", ""}));
    // The KX-R has twelve settings rows, against nine for the KX60 below.
    QCOMPARE(kxr->rows.size(), 12u);
    // A setting with named values prints the number followed by its name in parentheses; the ≠
    // (U+2260) in the mark column appears when Active and Permanent differ.
    QCOMPARE(texts(row(*kxr, "OCD mode")), QStringList({"OCD mode", "1 (Moderate)", "2 (Slow)", "\u2260"}));
    QCOMPARE(texts(row(*kxr, "PWM multiplier")), QStringList({"PWM multiplier", "4", "8", "\u2260"}));
    QCOMPARE(texts(row(*kxr, "Power control")),
             QStringList({"Power control", "1 (Double)", "0 (Single)", "\u2260"}));

    // Both units of a KX60 in one table, each with its version; a KX60 has no bank 1 and no power control.
    const SheetTable* kx60 = table(doc, "KX60 5");
    QVERIFY(kx60);
    // There are three groups: the first one, unchecked here, followed by one group per unit, and
    // each unit group carries that unit's own version.
    QCOMPARE(kx60->groups.size(), 3u);
    QCOMPARE(kx60->groups[1].text, "Unit 5.0, version 1.03 A");
    QCOMPARE(kx60->groups[2].text, "Unit 5.1, version 1.03 A");
    QCOMPARE(kx60->rows.size(), 9u);
    // row() returning empty shows that the setting has no row at all, rather than a blank one.
    QVERIFY(row(*kx60, "Power control").empty());
    QVERIFY(row(*kx60, "Switch off-delay bank 1").empty());
    // Each unit adds three cells (Active, Permanent, mark), so a KX60 row holds seven: the name,
    // then unit 5.0's three, then unit 5.1's three.
    QCOMPARE(
        texts(row(*kx60, "OCD mode")),
        QStringList({"OCD mode", "0 (Fast)", "1 (Moderate)", "\u2260", "2 (Slow)", "0 (Fast)", "\u2260"}));
    QCOMPARE(texts(row(*kx60, "HFI level")),
             QStringList({"HFI level", "3", "4", "\u2260", "5", "6", "\u2260"}));
    // Modules that report nothing have no table of settings.
    QVERIFY(!table(doc, "WZLA-m 7"));
    QVERIFY(!table(doc, "Module 9 (unknown type)"));
}

void tst_SystemSheet::marks_data()
{
    // Each row sets PWM multiplier of KX-R 3 in both sets, then gives the three cells expected
    // after the name and whether all of them carry the mark.
    QTest::addColumn<std::optional<int>>("active");
    QTest::addColumn<std::optional<int>>("permanent");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("marked");
    QTest::newRow("same") << std::optional<int>(16) << std::optional<int>(16) << QStringList{"16", "16", ""}
                          << false;
    QTest::newRow("different") << std::optional<int>(2) << std::optional<int>(32)
                               << QStringList{"2", "32", "\u2260"} << true;
    // What one set does not know cannot be said to differ.
    QTest::newRow("active not known")
        << std::optional<int>() << std::optional<int>(4) << QStringList{"not known", "4", ""} << false;
    // A value reported out of range is no value, yet what was reported differs from the other set.
    QTest::newRow("reported out of range") << std::optional<int>(6) << std::optional<int>(8)
                                           << QStringList{"reported 6, out of range", "8", "\u2260"} << true;
    // Two equal out-of-range reports are not marked: what is compared is what each set reported,
    // so 6 against 6 counts as the same, even though neither is a usable value.
    QTest::newRow("same out of range on both")
        << std::optional<int>(6) << std::optional<int>(6)
        << QStringList{"reported 6, out of range", "reported 6, out of range", ""} << false;
}

void tst_SystemSheet::marks()
{
    QFETCH(std::optional<int>, active);
    QFETCH(std::optional<int>, permanent);
    QFETCH(QStringList, cells);
    QFETCH(bool, marked);
    SystemSnapshot s = SnapshotSamples::full();
    // Only unit 0 at address 3 is changed; every other value of the full sample stays as it is.
    s.setValue(kx(3, 0, A, TrackProtocol::PwmMultiplier), active);
    s.setValue(kx(3, 0, P, TrackProtocol::PwmMultiplier), permanent);
    const SheetDocument doc = sheetOf(s);
    const auto r = row(*table(doc, "KX-R 3"), "PWM multiplier");
    // mid(1) drops the setting name, leaving the Active, Permanent and mark cells.
    QCOMPARE(texts(r).mid(1), cells);
    // All three value cells carry the mark together, or none of them does.
    QCOMPARE(r[1].marked, marked);
    QCOMPARE(r[2].marked, marked);
    QCOMPARE(r[3].marked, marked);
    // The Active cell is flagged notKnown exactly when its text is the not-known wording or the
    // out-of-range wording; the Permanent cell's flag is not checked here.
    QCOMPARE(r[1].notKnown, cells[0].contains("not known") || cells[0].contains("reported"));
}

void tst_SystemSheet::gx20ShowsEveryDeviceOnce()
{
    SystemSnapshot s = SnapshotSamples::full();
    // Device 40 the same in both sets: no mark on its half of the row.
    s.setValue(gx(0, P, GxField::Timing, 40), s.value(gx(0, A, GxField::Timing, 40)));
    s.setValue(gx(0, P, GxField::Power, 40), s.value(gx(0, A, GxField::Power, 40)));
    const SheetDocument doc = sheetOf(s);
    // Each GX20 gets a section of its own, titled with its version and starting a new page.
    const SheetSection* unit = section(doc, "GX20 0, version 1.00 E");
    QVERIFY(unit);
    QVERIFY(unit->newPage);
    const SheetTable& t = unit->tables.front();
    // Twelve headers are two halves of six: device, Active timing, Active power, Permanent timing,
    // Permanent power, mark.
    QCOMPARE(t.headers.size(), 12);
    // There are 33 rows: the Default row, then 32 rows that hold the 64 devices, two to a row.
    QCOMPARE(t.rows.size(), 33u);
    QCOMPARE(texts(t.rows[0]), QStringList({"Default", "350ms", "", "400ms", "", "\u2260", ""}));
    // The Default row fills only the left half; its last cell spans the six columns of the right
    // half, which is why it has seven texts.
    QCOMPARE(t.rows[0].back().span, 6);
    // Devices 0 and 32 share the first row of devices, 31 and 63 the last.
    QCOMPARE(texts(t.rows[1]),
             QStringList({"0", "116ms", "Unlimited", "133ms", "Normal", "\u2260", "32", "650ms", "Unlimited",
                          "666ms", "Normal", "\u2260"}));
    QCOMPARE(t.rows[32][0].text, "31");
    QCOMPARE(t.rows[32][6].text, "63");
    QCOMPARE(texts(t.rows[9]).mid(6), QStringList({"40", "1316ms", "Unlimited", "1316ms", "Unlimited", ""}));
    // Column 11 is the mark cell of the right half, here for device 40.
    QVERIFY(!t.rows[9][11].marked);
    // A timing of 0 follows the default, as the tab's report says it.
    s.setValue(gx(0, A, GxField::Timing, 3), 0);
    // sections[2] is assumed to be the GX20 0 section by its position, so adding or reordering
    // sections moves this index.
    QCOMPARE(sheetOf(s).sections[2].tables.front().rows[4][1].text, "Default");
}

void tst_SystemSheet::gapsAreNotKnown_data()
{
    // Each row gives a change to the full sample, the module name expected in the record, the one
    // row of the gaps table, and the fields of the record it produces.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("gap");    // the row of the gaps table
    QTest::addColumn<QStringList>("record"); // family, address, unit, set, key, value, reported, state
    // A permanent value missing on the second unit of the KX60 at address 5.
    QTest::newRow("a track value that did not arrive")
        << Change([](SystemSnapshot& s) { s.setValue(kx(5, 1, P, TrackProtocol::MsMode), std::nullopt); })
        << "KX60 5.1" << QStringList{"KX60 5.1", "Permanent", "MS mode", "the value did not arrive"}
        << QStringList{"track", "5", "1", "permanent", "msMode", "", "", "missing"};
    QTest::newRow("a device power that did not arrive")
        << Change([](SystemSnapshot& s) { s.setValue(gx(2, A, GxField::Power, 63), std::nullopt); })
        << "GX20 2" << QStringList{"GX20 2", "Active", "Device 63 power", "the value did not arrive"}
        << QStringList{"gx20", "2", "0", "active", "devices[63].power", "", "", "missing"};
    // For an out-of-range value the gap text names the allowed range, while the record leaves
    // value empty and keeps the reported 9 in its own column.
    QTest::newRow("a value reported out of range")
        << Change([](SystemSnapshot& s) { s.setValue(kx(3, 0, A, TrackProtocol::OcdMode), 9); }) << "KX-R 3"
        << QStringList{"KX-R 3", "Active", "OCD mode", "reported 9, outside 0..2"}
        << QStringList{"track", "3", "0", "active", "ocdMode", "", "9", "outOfRange"};
    // For a place without an answer, both the gap row and the record leave the set empty, and the
    // record uses the key "present".
    QTest::newRow("a place the scan got no answer from")
        << Change([](SystemSnapshot& s) { s.notKnown.push_back(ModuleKey::track(12, 1)); })
        << "Track module 12.1"
        << QStringList{"Track module 12.1", "", "",
                       "whether a module is there: the status scan got no answer"}
        << QStringList{"track", "12", "1", "", "present", "", "", "notKnown"};
}

void tst_SystemSheet::gapsAreNotKnown()
{
    QFETCH(Change, change);
    QFETCH(QString, module);
    QFETCH(QStringList, gap);
    QFETCH(QStringList, record);
    SystemSnapshot s = SnapshotSamples::full();
    // The unchanged sample must already have a Not known section with no table in it, so the
    // single row that appears after the change comes from the change alone.
    const SheetDocument before = sheetOf(s);
    const SheetSection* none = section(before, "Not known");
    QVERIFY(none && none->tables.empty());
    change(s);
    const SheetDocument doc = sheetOf(s);
    const SheetSection* gaps = section(doc, "Not known");
    QVERIFY(gaps);
    QCOMPARE(gaps->tables.size(), 1u);
    QCOMPARE(gaps->tables.front().rows.size(), 1u);
    QCOMPARE(texts(gaps->tables.front().rows.front()), gap);
    QVERIFY(gaps->tables.front().rows.front().back().notKnown);
    // The lookup takes family, address, unit, set and key; the record it returns follows
    // recordHeader, so r[3] is the module, r[8] to r[10] are value, reported and state, and r[11]
    // is the text.
    const QStringList r = SheetLookup::record(doc, record.mid(0, 5));
    QVERIFY2(!r.isEmpty(), qPrintable(record.join(',')));
    QCOMPARE(QStringList({r[8], r[9], r[10]}), record.mid(5));
    QCOMPARE(r[3], module);
    // Never a number in place of what is not known, in the records as on the page.
    QVERIFY(r[11].contains("not known") || r[11].contains("reported"));
}

void tst_SystemSheet::recordsHoldEveryValueOnce()
{
    SystemSnapshot s = SnapshotSamples::full();
    // One GX20 place without an answer, at address 5, accounts for the final +1 in the count
    // below.
    s.notKnown = {ModuleKey::gx20(5)};
    const SheetDocument doc = sheetOf(s);
    QCOMPARE(doc.recordHeader,
             QStringList({"family", "address", "unit", "module", "type", "set", "key", "setting", "value",
                          "reported", "state", "text"}));
    // The controller's three, a version per module, every value, every place not known.
    QCOMPARE(doc.records.size(), 3 + s.modules().size() + s.valueRefs().size() + 1);
    QSet<QString> seen;
    for (const QStringList& r : doc.records) {
        QCOMPARE(r.size(), doc.recordHeader.size());
        // A record is identified by family, address, unit, set and key, the same five fields that
        // the lookup uses; a duplicate fails and prints its id.
        const QString id = QStringList({r[0], r[1], r[2], r[5], r[6]}).join(',');
        QVERIFY2(!seen.contains(id), qPrintable(id));
        seen.insert(id);
    }
    // Controller records leave address, unit and set empty; mid(8) keeps value, reported, state
    // and text.
    QCOMPARE(SheetLookup::record(doc, {"controller", "", "", "", "type"}).mid(8),
             QStringList({"ZB-E", "", "known", "ZB-E"}));
    // The record keeps the raw number in value and the formatted version in text, side by side.
    QCOMPARE(SheetLookup::record(doc, {"controller", "", "", "", "protocolVersion"}).mid(8),
             QStringList({"3101", "", "known", "3.10 A"}));
    QCOMPARE(SheetLookup::record(doc, {"track", "5", "1", "", "version"}).mid(3, 2),
             QStringList({"KX60 5.1", "KX60"}));
    QCOMPARE(SheetLookup::record(doc, {"track", "3", "0", "permanent", "ocdMode"}).mid(7),
             QStringList({"OCD mode", "2", "", "known", "2 (Slow)"}));
    // The raw stored number and the shown timing differ; only the text column carries the
    // formatted form.
    QCOMPARE(SheetLookup::record(doc, {"gx20", "0", "0", "active", "devices[32].timing"}).mid(7),
             QStringList({"Device 32 timing", "39", "", "known", "650ms"}));
    QCOMPARE(SheetLookup::record(doc, {"gx20", "0", "0", "active", "devices[0].power"}).mid(8),
             QStringList({"3", "", "known", "Unlimited"}));
    QCOMPARE(SheetLookup::record(doc, {"yq", "1", "0", "", "version"}).mid(8),
             QStringList({"1002", "", "known", "1.00 B"}));
    // value(10) gives an empty string when no record is found, so a missing record fails the
    // comparison rather than indexing out of range.
    QCOMPARE(SheetLookup::record(doc, {"gx20", "5", "0", "", "present"}).value(10), "notKnown");
}

void tst_SystemSheet::classicViewIsSaid()
{
    SystemSnapshot s = SnapshotSamples::full();
    // With classicView set, the Status view fact starts with "classic" and the Track modules
    // section says so in its paragraphs.
    s.classicView = true;
    const SheetDocument doc = sheetOf(s);
    QVERIFY(fact(doc, "Status view").startsWith("classic"));
    QVERIFY(section(doc, "Track modules")->paragraphs.join(' ').contains("classic status view"));
    // A version the classic scan never gives is not known, not "Unknown".
    s.track.front().version.reset();
    const SheetDocument unread = sheetOf(s);
    // Index 2 is the version column of the KX-R 3 row in Modules.
    QCOMPARE(texts(row(section(unread, "Modules")->tables.front(), "KX-R 3"))[2], "not known");
}

void tst_SystemSheet::emptySystem()
{
    // A default snapshot with only its creation time and tool set: no controller and no modules.
    SystemSnapshot s;
    s.created = SnapshotSamples::created();
    s.tool = QStringLiteral("KorvelConfig 1.31");
    const SheetDocument doc = sheetOf(s);
    QCOMPARE(fact(doc, "Controller"), "not known");
    QVERIFY(section(doc, "Modules")->tables.front().rows.empty());
    QCOMPARE(section(doc, "Track modules")->paragraphs,
             QStringList({"No track module with settings to read."}));
    QCOMPARE(section(doc, "Not known")->tables.size(), 0u);
    // Only the controller's three records are left, and the first of them has the state "missing"
    // because nothing was read.
    QCOMPARE(doc.records.size(), 3u);
    QCOMPARE(doc.records[0][10], "missing");
}

QTEST_GUILESS_MAIN(tst_SystemSheet)
#include "tst_SystemSheet.moc"
