// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/core/SystemSheet.h"

#include "backup/core/ModuleNames.h"
#include "common/Language.h"
#include "sheet/core/SettingsTables.h"
#include "sheet/core/SheetTexts.h"
#include "sheet/core/SystemRecords.h"
#include "status/core/StatusTexts.h"

#include <algorithm>
#include <set>

namespace {

// Builds the sheet for one system snapshot. make gathers header facts and the legend, then adds
// the module table from modules, one settings table per track address, one section per GX20 unit,
// and a closing section from gaps, followed by the CSV records. modules and gaps both go over the
// snapshot's notKnown places and its value references, so a missing place or value appears as a
// not-known cell and never as a number. The helpers above placeName turn a module key into type,
// version and controller texts.
QString typeName(const SystemSnapshot& s, const ModuleKey& key)
{
    // GX20 and YQ units have fixed type names; only the Track case breaks out to look up the type
    // the snapshot read for that key.
    switch (key.family) {
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20");
    case ModuleFamily::Yq:
        return QStringLiteral("YQ");
    case ModuleFamily::Track:
        break;
    }
    return StatusTexts::shown(ModuleTypes::displayName(s.trackType(key)));
}

// Tries the track, GX20 and YQ lists in that order and takes the version of the first list that
// holds the key; nullopt when none does, which modules shows as not known.
std::optional<int> versionOf(const SystemSnapshot& s, const ModuleKey& key)
{
    if (const auto* m = s.findTrack(key))
        return m->version;
    if (const auto* g = s.findGx20(key))
        return g->version;
    if (const auto* y = s.findYq(key))
        return y->version;
    return std::nullopt;
}

// nullopt means the controller type was not read; a type with no model name falls back to its
// number, so an unnamed type 7 reads "type 7".
QString controllerText(std::optional<int> type)
{
    if (!type)
        return SheetTexts::notKnown();
    const QString model = ModuleNames::controllerModel(*type);
    return model.isEmpty() ? SystemSheet::tr("type %1").arg(*type) : model;
}

} // namespace

// Needs only the key, not a module in the snapshot, which is why modules and gaps use it for
// places not known. A nonzero unit follows a dot: address 9 unit 2 gives "Track module 9.2", unit
// 0 gives "Track module 9".
QString SystemSheet::placeName(const ModuleKey& key)
{
    switch (key.family) {
    case ModuleFamily::Track:
        return key.unit ? tr("Track module %1.%2").arg(key.address).arg(key.unit)
                        : tr("Track module %1").arg(key.address);
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20 %1").arg(key.address);
    case ModuleFamily::Yq:
        return QStringLiteral("YQ %1").arg(key.address);
    }
    return {};
}

SheetTable SystemSheet::modules(const SystemSnapshot& snapshot)
{
    SheetTable table;
    table.headers << tr("Module") << tr("Type") << tr("Version") << tr("Status") << tr("Settings");
    // Column 2, the version, is a value column, which the HTML writer right-aligns.
    table.valueColumns = {2};
    std::vector<ModuleKey> keys = snapshot.modules();
    keys.insert(keys.end(), snapshot.notKnown.begin(), snapshot.notKnown.end());
    // The stable sort puts found modules and unknown places into ModuleKey order together; equal
    // keys keep found before not known, since the notKnown keys were appended after.
    std::stable_sort(keys.begin(), keys.end());
    for (const ModuleKey& key : keys) {
        // A key the snapshot does not contain gets only its place name and not-known cells; the
        // empty Settings cell keeps the row five cells wide.
        if (!snapshot.contains(key)) {
            table.rows.push_back(
                {SheetCell::plain(placeName(key)), SheetCell::unknown(SheetTexts::notKnown()),
                 SheetCell::unknown(SheetTexts::notKnown()),
                 SheetCell::unknown(tr("not known whether a module is there")), SheetCell::plain({})});
            continue;
        }
        const std::vector<ValueRef> refs = snapshot.valueRefs(key);
        // known counts the module's references for which the snapshot holds a value; a missing
        // value or one reported out of range does not count.
        const auto known = std::count_if(refs.begin(), refs.end(),
                                         [&](const ValueRef& r) { return snapshot.value(r).has_value(); });
        const std::optional<int> version = versionOf(snapshot, key);
        // With 0 references the cell says "none to read"; with 12 of 12 read it stays plain as
        // "all 12 read"; with 9 of 12 it becomes a not-known cell, "9 of 12 read".
        SheetCell settings = SheetCell::plain(tr("none to read"));
        if (!refs.empty() && known == qsizetype(refs.size()))
            settings.text = tr("all %1 read").arg(refs.size());
        else if (!refs.empty())
            settings = SheetCell::unknown(tr("%1 of %2 read").arg(known).arg(refs.size()));
        table.rows.push_back({SheetCell::plain(snapshot.moduleName(key)),
                              SheetCell::plain(typeName(snapshot, key)),
                              version ? SheetCell::plain(SheetTexts::version(version))
                                      : SheetCell::unknown(SheetTexts::notKnown()),
                              SheetCell::plain(tr("found")), settings});
    }
    return table;
}

// Unknown places come first, in notKnown order, then every value reference without a value; an
// empty table means nothing is missing, which make turns into a sentence.
SheetTable SystemSheet::gaps(const SystemSnapshot& snapshot)
{
    SheetTable table;
    table.headers << tr("Module") << tr("Set") << tr("Setting") << tr("What is not known");
    for (const ModuleKey& key : snapshot.notKnown) {
        table.rows.push_back({SheetCell::plain(placeName(key)), SheetCell::plain({}), SheetCell::plain({}),
                              SheetCell::unknown(tr("whether a module is there: the status scan got no "
                                                    "answer"))});
    }
    for (const ValueRef& ref : snapshot.valueRefs()) {
        QString what;
        if (snapshot.value(ref))
            continue;
        // A value the module reported outside its range shows both the reported number and the
        // range from rangeText; any other missing value simply did not arrive.
        if (const auto reported = snapshot.reportedOutOfRange(ref))
            what = tr("reported %1, outside %2").arg(*reported).arg(BackupParameters::rangeText(ref));
        else
            what = tr("the value did not arrive");
        table.rows.push_back({SheetCell::plain(snapshot.moduleName(ref.module)),
                              SheetCell::plain(SheetTexts::set(ref.set)),
                              SheetCell::plain(SheetTexts::setting(ref)), SheetCell::unknown(what)});
    }
    return table;
}

// Sections are added in a fixed order (Modules, Track modules, one per GX20 unit, Not known), and
// the writers lay them out in that order.
SheetDocument SystemSheet::make(const SystemSnapshot& snapshot, const QString& source)
{
    SheetDocument doc;
    doc.language = Language::current();
    doc.title = tr("System sheet");
    // For example "System sheet: the system on port 5"; the PDF prints this atop each page and
    // uses it as its title.
    doc.runningHead = tr("%1: %2").arg(doc.title, source);
    const auto& c = snapshot.controller;
    doc.facts = {
        {tr("Source"), source},
        {tr("Read"), SheetTexts::moment(snapshot.created)},
        {tr("Read by"), snapshot.tool},
        {tr("Controller"), controllerText(c.type)},
        {tr("Protocol version"), SheetTexts::version(c.protocolVersion)},
        {tr("System version"), SheetTexts::version(c.systemVersion)},
        {tr("Status view"),
         snapshot.classicView
             ? tr("classic: it tells a KX60 from a KX-R by nothing and shows no second units")
             : tr("extended")},
    };
    // Adds the two kinds of missing value that gaps lists; unknown places are counted separately
    // below.
    const int notKnown = snapshot.missingCount() + snapshot.outOfRangeCount();
    doc.facts.push_back({tr("Modules found"), QString::number(snapshot.modules().size())});
    doc.facts.push_back({tr("Places not known"), QString::number(snapshot.notKnown.size())});
    doc.facts.push_back({tr("Values"), QString::number(snapshot.valueRefs().size())});
    doc.facts.push_back({tr("Values not known"), QString::number(notKnown)});
    doc.legend =
        tr("%1 marks a setting whose active and permanent values differ. GX20 timings are in "
           "sixtieths of a second, shown in milliseconds; a device timing of 0 follows the "
           "unit's default timing. \"%2\" marks what the reading could not get: it is never a value.")
            .arg(SettingsTables::differenceMark(), SheetTexts::notKnown());
    // Stamped with the time the sheet is built, which can differ from snapshot.created shown under
    // Read.
    doc.madeBy = tr("Made %1 by %2")
                     .arg(SheetTexts::moment(QDateTime::currentDateTime()), SystemSnapshot::currentTool());

    // The last field is newPage: the Modules and Track sections run on after the facts without a
    // page break.
    SheetSection overview{tr("Modules"), {}, {modules(snapshot)}, false};
    doc.sections.push_back(std::move(overview));

    SheetSection track{tr("Track modules"), {}, {}, false};
    if (snapshot.classicView)
        track.paragraphs << tr("Read through the classic status view: a KX60 may show as a KX-R, and "
                               "such a module is read for what both types report.");
    // The set yields each track address once, in ascending order, so every address gets a single
    // table however many units it has.
    std::set<int> addresses;
    for (const auto& m : snapshot.track)
        addresses.insert(m.address);
    for (const int address : addresses) {
        SheetTable table = SettingsTables::track(snapshot, address);
        // Tables without rows are dropped; if every table is dropped, the paragraph below says so.
        if (!table.rows.empty())
            track.tables.push_back(std::move(table));
    }
    if (track.tables.empty())
        track.paragraphs << tr("No track module with settings to read.");
    doc.sections.push_back(std::move(track));

    for (const auto& unit : snapshot.gx20) {
        // Each GX20 unit starts a new page with its own heading and timings table.
        SheetSection gx{tr("GX20 %1, version %2").arg(unit.address).arg(SheetTexts::version(unit.version)),
                        {},
                        {SettingsTables::gx20(snapshot, unit)},
                        true};
        doc.sections.push_back(std::move(gx));
    }

    // Not known starts a new page only when GX20 pages came before it; otherwise it runs on after
    // the track section.
    SheetSection unknown{tr("Not known"), {}, {}, !snapshot.gx20.empty()};
    SheetTable gapTable = gaps(snapshot);
    if (gapTable.rows.empty())
        unknown.paragraphs << tr("Nothing: every module answered and every value asked for was read.");
    else
        unknown.tables.push_back(std::move(gapTable));
    doc.sections.push_back(std::move(unknown));

    // The CSV writer reads these records, not the sections.
    doc.recordHeader = SystemRecords::header();
    doc.records = SystemRecords::rows(snapshot);
    return doc;
}
