// SPDX-License-Identifier: GPL-3.0-or-later
#include "../backup/SnapshotSamples.h"
#include "SheetLookup.h"
#include "sheet/core/ComparisonSheet.h"

#include <QTest>

using namespace SheetLookup;

// The sheet of a comparison lists the very rows the comparison finds, laid out from their cells,
// with both sides named; what one side could not read is not known.
class tst_ComparisonSheet : public QObject {
    Q_OBJECT

private slots:
    // Checks that the Differences table shows SnapshotComparison's own rows, in the same order and
    // with the same cell texts.
    void rowsAreTheComparisonsRows();
    // Checks the records written for programs: their header, the kind of each record, and the raw
    // and shown values side by side.
    void recordsNameEveryRowForAProgram();
    // Checks the facts, the side-by-side table and the running head that say which file is which.
    void sidesAreNamed();
    // Checks the case where the comparison finds nothing.
    void matchingSidesSayNone();
};

namespace {

// Builds a reference to one track module's setting from its address, unit, set and parameter code,
// so the rows below read like the module names on the sheet.
ValueRef kx(int address, int unit, SettingsSet set, int code)
{
    return ValueRef::track(ModuleKey::track(address, unit), set, code);
}

// A later backup with one difference of every kind the comparison knows.
SystemSnapshot later()
{
    // Starts from the same sample as the first side, so each change below makes exactly one
    // difference.
    SystemSnapshot s = SnapshotSamples::full();
    // The read time moves on four days. The sides table shows this, but it is not counted among
    // the seven differences.
    s.created = s.created.addDays(4);
    s.controller.systemVersion = 1012;                                    // controller
    // Erasing the front shifts every later module down by one, so track[3] below is not the module
    // it was before the erase.
    s.track.erase(s.track.begin());                                       // KX-R 3 only in the first
    s.addYq(6, 1001);                                                     // YQ 6 only in the second
    s.track[3].type = KxCode::KXR;                                        // the module at 9: another type
    s.gx20[1].version = 1009;                                             // version
    s.setValue(kx(5, 0, SettingsSet::Active, TrackProtocol::OcdMode), 2); // value
    // nullopt stands for a value the backup never received.
    s.setValue(kx(5, 1, SettingsSet::Permanent, TrackProtocol::HfiLevel), std::nullopt); // missing second
    return s;
}

// Each side is passed with its full path and a short name. The short name heads a value column and
// names the fact whose text is the full path.
SheetDocument sheetOf(const SystemSnapshot& first, const SystemSnapshot& second)
{
    return ComparisonSheet::make(
        {first, QStringLiteral("/club/monday.json"), QStringLiteral("monday.json")},
        {second, QStringLiteral("/club/friday.json"), QStringLiteral("friday.json")});
}

} // namespace

void tst_ComparisonSheet::rowsAreTheComparisonsRows()
{
    SystemSnapshot first = SnapshotSamples::full();
    // Adds a value missing only in the first side. Together with the seven differences of later(),
    // this makes the comparison find eight rows.
    first.setValue(kx(5, 1, SettingsSet::Active, TrackProtocol::DcShift), std::nullopt); // missing first
    const SystemSnapshot second = later();
    const SnapshotComparison comparison(first, second);
    QCOMPARE(comparison.rows().size(), 8u);
    const SheetDocument doc = sheetOf(first, second);
    const SheetSection* differences = section(doc, "Differences");
    QVERIFY(differences);
    const SheetTable& t = differences->tables.front();
    // The last two headers are the sides' short names.
    QCOMPARE(t.headers, QStringList({"Module", "Set", "Parameter", "monday.json", "friday.json"}));
    QCOMPARE(t.rows.size(), comparison.rows().size());
    // Row by row the sheet must give exactly what SnapshotComparison::cells gives, so the sheet
    // adds no wording of its own.
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        QCOMPARE(texts(t.rows[i]), SnapshotComparison::cells(comparison.rows()[i]));
    // The sheet shows versions as text, while the records keep the raw numbers, 1011 and 1012
    // here.
    QCOMPARE(texts(row(t, "Controller")),
             QStringList({"Controller", "", "System version", "1.01 A", "1.01 B"}));
    // A module that only the first side has reads "absent" on the second.
    QCOMPARE(texts(row(t, "KX-R 3")),
             QStringList({"KX-R 3", "", "Module", "KX-R, version 1.03 A", "absent"}));
    // A value one side never got is not known on the sheet, whichever side it is.
    int unknown = 0;
    for (const auto& r : t.rows) {
        // Columns 3 and 4 hold the two sides' values. Columns 0 to 2 name the module, set and
        // parameter.
        for (std::size_t c = 3; c < 5; ++c) {
            QCOMPARE(r[c].notKnown, r[c].text == "missing");
            unknown += r[c].notKnown;
        }
    }
    // Two, one per side: the value removed from first and the one removed in later().
    QCOMPARE(unknown, 2);
}

void tst_ComparisonSheet::recordsNameEveryRowForAProgram()
{
    const SystemSnapshot first = SnapshotSamples::full();
    // The first side here is complete, so only later()'s seven differences give records.
    const SheetDocument doc = sheetOf(first, later());
    QCOMPARE(doc.recordHeader,
             QStringList({"kind", "family", "address", "unit", "module", "set", "key", "parameter", "first",
                          "second", "firstText", "secondText"}));
    QStringList kinds;
    for (const QStringList& r : doc.records)
        kinds << r[0];
    // Records carry each kind as a fixed word rather than the sheet's wording. They come in this
    // order, which is not the order of the changes made in later().
    QCOMPARE(kinds,
             QStringList({"controller", "moduleOnlyFirst", "value", "missingSecond", "type", "version",
                          "moduleOnlySecond"}));
    // Empty family, address, unit, set and key mark a row that belongs to no module. first and
    // second hold the raw numbers, firstText and secondText the shown ones.
    QCOMPARE(doc.records[0],
             QStringList({"controller", "", "", "", "Controller", "", "", "System version", "1011", "1012",
                          "1.01 A", "1.01 B"}));
    // Address 5, unit 0, active set, ocdMode: raw 0 and 2, each shown with its name.
    QCOMPARE(doc.records[2],
             QStringList({"value", "track", "5", "0", "KX60 5.0", "active", "ocdMode", "OCD mode", "0", "2",
                          "0 (Fast)", "2 (Slow)"}));
    // From "set" on: the missing second side leaves its raw value empty and its text "missing".
    QCOMPARE(doc.records[3].mid(5, 7),
             QStringList({"permanent", "hfiLevel", "HFI level", "6", "", "6", "missing"}));
    // A module that only the second side has still names its family, address and unit.
    QCOMPARE(doc.records[6].mid(0, 4), QStringList({"moduleOnlySecond", "yq", "6", "0"}));
}

void tst_ComparisonSheet::sidesAreNamed()
{
    const SheetDocument doc = sheetOf(SnapshotSamples::full(), later());
    // Each short name is a fact whose text is the full path given to make().
    QCOMPARE(fact(doc, "monday.json"), "/club/monday.json");
    QCOMPARE(fact(doc, "friday.json"), "/club/friday.json");
    // The same seven as the records of this pair.
    QCOMPARE(fact(doc, "Differences"), "7");
    const SheetTable& sides = section(doc, "The two sides")->tables.front();
    QCOMPARE(texts(row(sides, "System version")), QStringList({"System version", "1.01 A", "1.01 B"}));
    const QStringList read = texts(row(sides, "Read"));
    // The Read row shows each side's created time, so the four days added in later() show up here.
    QVERIFY(read[1].startsWith("2025-03-14 ") && read[2].startsWith("2025-03-18 "));
    QVERIFY(doc.runningHead.contains("monday.json") && doc.runningHead.contains("friday.json"));
}

void tst_ComparisonSheet::matchingSidesSayNone()
{
    const SystemSnapshot s = SnapshotSamples::full();
    // The same snapshot on both sides.
    const SheetDocument doc = sheetOf(s, s);
    const SheetSection* differences = section(doc, "Differences");
    // With no differences the section holds one sentence and no table, and no records are written
    // at all.
    QVERIFY(differences->tables.empty());
    QCOMPARE(differences->paragraphs, QStringList({"None: the two sides match."}));
    QVERIFY(doc.records.empty());
    QCOMPARE(fact(doc, "Differences"), "0");
}

QTEST_GUILESS_MAIN(tst_ComparisonSheet)
#include "tst_ComparisonSheet.moc"
