// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/core/SettingsTables.h"

#include "backup/core/ModuleNames.h"
#include "protocol/GxProtocol.h"
#include "sheet/core/SheetTexts.h"

#include <algorithm>

namespace {

// Half the GX20 devices: each row of the GX20 table shows device d beside device d + kHalf, so
// with 64 devices row 0 holds devices 0 and 32.
constexpr int kHalf = GxProtocol::kDevices / 2;

// The same setting in the permanent set: everything but the set is kept from ref.
ValueRef permanentOf(ValueRef ref)
{
    ref.set = SettingsSet::Permanent;
    return ref;
}

// What a module reported for the setting, whether the backup keeps it as a value or not.
std::optional<int> reported(const SystemSnapshot& s, const ValueRef& ref)
{
    if (const auto v = s.value(ref))
        return v;
    return s.reportedOutOfRange(ref);
}

} // namespace

QString SettingsTables::differenceMark()
{
    return QStringLiteral("\u2260");
}

// Three cases, in order. A kept value is shown with its meaning. A number reported out of range is
// flagged unknown, e.g. "reported 300, out of range". With nothing at all, the cell reads "not
// known".
SheetCell SettingsTables::cell(const SystemSnapshot& snapshot, const ValueRef& ref)
{
    if (const auto v = snapshot.value(ref))
        return SheetCell::plain(SheetTexts::value(ref, *v));
    if (const auto r = snapshot.reportedOutOfRange(ref))
        return SheetCell::unknown(tr("reported %1, out of range").arg(*r));
    return SheetCell::unknown(SheetTexts::notKnown());
}

// Compares what was reported, whether kept or out of range. So active 2 against a permanent
// reported 9 out of range counts as differing; if either set has nothing, the answer is false.
bool SettingsTables::differ(const SystemSnapshot& snapshot, const ValueRef& active)
{
    const auto a = reported(snapshot, active);
    const auto p = reported(snapshot, permanentOf(active));
    return a && p && *a != *p;
}

SheetTable SettingsTables::track(const SystemSnapshot& snapshot, int address)
{
    // Units at the address that hold values, in the snapshot's order; the first one decides the
    // caption and the setting names.
    std::vector<const SystemSnapshot::TrackModule*> units;
    for (const auto& m : snapshot.track) {
        if (m.address == address && m.holdsValues())
            units.push_back(&m);
    }
    SheetTable table;
    if (units.empty())
        return table;
    const int type = units.front()->type;
    // A KX60 is captioned by its address and names each unit in its group heading; any other type
    // is captioned by its module name.
    const bool pair = type == KxCode::KX60;
    table.caption =
        pair ? QStringLiteral("KX60 %1").arg(address) : ModuleNames::module(units.front()->key(), type);
    table.headers << tr("Setting");
    // An untitled group over the Setting column, so the groups' spans add up to the header count.
    table.groups.push_back({QString(), 1});
    // Each unit's codes: what its type reports as the snapshot saw it.
    std::vector<std::vector<ValueRef>> refs;
    std::vector<int> codes;
    for (const auto* unit : units) {
        const QString version = SheetTexts::version(unit->version);
        const QString name = pair ? tr("Unit %1.%2").arg(address).arg(unit->unit) : QString();
        table.groups.push_back(
            {name.isEmpty() ? tr("Version %1").arg(version) : tr("%1, version %2").arg(name, version), 3});
        table.headers << SheetTexts::set(SettingsSet::Active) << SheetTexts::set(SettingsSet::Permanent)
                      << QString();
        // Index of this unit's Active column. The first unit gets 1, with Permanent at 2 and the
        // mark at 3; a second unit gets 4, 5 and 6.
        const int first = int(table.headers.size()) - 3;
        table.valueColumns.insert(table.valueColumns.end(), {first, first + 1});
        table.markColumns.push_back(first + 2);
        std::vector<ValueRef> active;
        // Only active refs are kept for each unit; the permanent one is derived with permanentOf.
        // codes collects each code once across all units.
        for (const ValueRef& ref : snapshot.valueRefs(unit->key())) {
            if (ref.set != SettingsSet::Active)
                continue;
            active.push_back(ref);
            if (std::find(codes.begin(), codes.end(), ref.code) == codes.end())
                codes.push_back(ref.code);
        }
        refs.push_back(std::move(active));
    }
    // Rows follow the codes in ascending order, whichever unit reported them.
    std::sort(codes.begin(), codes.end());
    for (const int code : codes) {
        std::vector<SheetCell> row;
        row.push_back(SheetCell::plain(
            SheetTexts::setting(ValueRef::track(units.front()->key(), SettingsSet::Active, code))));
        for (std::size_t u = 0; u < units.size(); ++u) {
            const auto it = std::find_if(refs[u].begin(), refs[u].end(),
                                         [code](const ValueRef& r) { return r.code == code; });
            // Dashes keep every row at 1 + 3 columns per unit, so the cells stay under their
            // headers.
            if (it == refs[u].end()) {
                // A setting this unit's type does not have.
                row.insert(row.end(),
                           {SheetCell::plain(QStringLiteral("\u2013")),
                            SheetCell::plain(QStringLiteral("\u2013")), SheetCell::plain({})});
                continue;
            }
            SheetCell active = cell(snapshot, *it);
            SheetCell permanent = cell(snapshot, permanentOf(*it));
            SheetCell mark = SheetCell::plain({});
            // A differing setting marks both value cells and the mark cell.
            if (differ(snapshot, *it)) {
                active.marked = permanent.marked = mark.marked = true;
                mark.text = differenceMark();
            }
            row.insert(row.end(), {active, permanent, mark});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

SheetTable SettingsTables::gx20(const SystemSnapshot& snapshot, const SystemSnapshot::Gx20Module& unit)
{
    SheetTable table;
    // Twelve narrow columns across two halves, so the smaller type is asked for.
    table.compact = true;
    const ModuleKey key = unit.key();
    const QString active = SheetTexts::set(SettingsSet::Active);
    const QString permanent = SheetTexts::set(SettingsSet::Permanent);
    // Each half adds six columns: device, active timing and power, permanent timing and power, and
    // mark. The groups 1+2+2+1 span the same six; first is 0, then 6.
    for (int half = 0; half < 2; ++half) {
        const int first = int(table.headers.size());
        table.groups.insert(table.groups.end(),
                            {{QString(), 1}, {active, 2}, {permanent, 2}, {QString(), 1}});
        table.headers << tr("Device") << tr("Timing") << tr("Power") << tr("Timing") << tr("Power")
                      << QString();
        table.valueColumns.insert(table.valueColumns.end(),
                                  {first, first + 1, first + 2, first + 3, first + 4});
        table.markColumns.push_back(first + 5);
    }
    // A timing in both sets and its mark; a device's power follows its timing in each set.
    const auto cells = [&](std::vector<SheetCell>& row, const ValueRef& timing) {
        SheetCell ta = cell(snapshot, timing);
        SheetCell tp = cell(snapshot, permanentOf(timing));
        SheetCell mark = SheetCell::plain({});
        const bool timingDiffers = differ(snapshot, timing);
        ta.marked = tp.marked = timingDiffers;
        // The default timing has no power, so its power columns stay blank and its mark follows
        // the timing alone.
        if (timing.field == GxField::DefaultTiming) {
            mark.marked = timingDiffers;
            mark.text = timingDiffers ? differenceMark() : QString();
            row.insert(row.end(), {ta, SheetCell::plain({}), tp, SheetCell::plain({}), mark});
            return;
        }
        const ValueRef power = ValueRef::gx20(key, SettingsSet::Active, GxField::Power, timing.device);
        SheetCell pa = cell(snapshot, power);
        SheetCell pp = cell(snapshot, permanentOf(power));
        const bool powerDiffers = differ(snapshot, power);
        pa.marked = pp.marked = powerDiffers;
        // The mark column is flagged when either the timing or the power differs.
        mark.marked = timingDiffers || powerDiffers;
        mark.text = mark.marked ? differenceMark() : QString();
        row.insert(row.end(), {ta, pa, tp, pp, mark});
    };
    std::vector<SheetCell> defaults{SheetCell::plain(tr("Default"))};
    cells(defaults, ValueRef::gx20(key, SettingsSet::Active, GxField::DefaultTiming));
    // The default row fills the first half with its label and five cells; one blank cell spanning
    // six covers the second half.
    defaults.push_back(SheetCell::plain({}, 6));
    table.rows.push_back(std::move(defaults));
    for (int d = 0; d < kHalf; ++d) {
        std::vector<SheetCell> row;
        // Device d, then device d + kHalf, six cells each: twelve in all, to match the headers.
        for (const int device : {d, d + kHalf}) {
            row.push_back(SheetCell::plain(QString::number(device)));
            cells(row, ValueRef::gx20(key, SettingsSet::Active, GxField::Timing, device));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
