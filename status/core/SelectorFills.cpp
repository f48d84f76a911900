// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/SelectorFills.h"

#include "protocol/Addressing.h"

#include <algorithm>

namespace {

constexpr int kAddresses = Addressing::kTrackAddresses;
constexpr int kSecondUnit = Addressing::kTrackAddresses; // registry index of a second unit: 16 + a
constexpr int kPeripherals = Addressing::kGx20Units;

// Only the first kAddresses entries of kxType are searched; true when any of them equals one of
// codes.
bool anyPrimary(const ModuleRegistry& registry, std::initializer_list<qint16> codes)
{
    // Group items look at primary units only: a second unit alone never makes a group.
    return std::any_of(registry.kxType.begin(), registry.kxType.begin() + kAddresses,
                       [codes](qint16 c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); });
}

// For example addressText(3, ".1") gives " 3.1", with the leading space.
QString addressText(int address, const char* suffix = "")
{
    return QLatin1Char(' ') + QString::number(address) + QLatin1String(suffix);
}

// Group items carry negative KxItem or GxItem codes, unlike address items, whose code is a
// registry index of 0 or more.
void addGroup(SelectorFill& fill, bool present, const char* text, int code)
{
    if (present)
        fill.items.push_back({QLatin1String(text), code});
}

// Counts items with a negative code, which holds only while group codes stay negative.
int groupCount(const SelectorFill& fill)
{
    return int(std::count_if(fill.items.begin(), fill.items.end(),
                             [](const SelectorItem& item) { return item.code < 0; }));
}

} // namespace

// Picks the first item after the groups, or the last group when no address follows. Two groups of
// five items select 2; two groups of two select 1; no groups of three select 0; an empty list
// selects -1.
int SelectorFills::kxSelection(int groupItems, int itemCount)
{
    const int counter = groupItems - 1;
    if (counter + 1 < itemCount)
        return counter + 1;
    return counter; // -1 when the list is empty
}

SelectorFill SelectorFills::fillKxClassic(const ModuleRegistry& registry)
{
    SelectorFill fill;
    // The classic list has no KX60 or all-modules group.
    addGroup(fill, anyPrimary(registry, {KxCode::KXR}), "All_KX-R", KxItem::AllKXR);
    addGroup(fill, anyPrimary(registry, {KxCode::WZLAm}), "All_WZLA", KxItem::AllWZLA);
    for (int a = 0; a < kAddresses; ++a) {
        // A negative type means no module there; the classic list never shows second units.
        if (registry.kxType[a] >= 0)
            fill.items.push_back({addressText(a), a});
    }
    fill.selected = kxSelection(groupCount(fill), int(fill.items.size()));
    return fill;
}

SelectorFill SelectorFills::fillKxExtended(const ModuleRegistry& registry)
{
    SelectorFill fill;
    addGroup(fill, anyPrimary(registry, {KxCode::KX60, KxCode::KXR}), "All_KXxx", KxItem::AllKXxx);
    addGroup(fill, anyPrimary(registry, {KxCode::KX60}), "All_KX60", KxItem::AllKX60);
    addGroup(fill, anyPrimary(registry, {KxCode::KXR}), "All_KX-R", KxItem::AllKXR);
    addGroup(fill, anyPrimary(registry, {KxCode::WZLAm}), "All_WZLA", KxItem::AllWZLA);
    for (int a = 0; a < kAddresses; ++a) {
        const qint16 code = registry.kxType[a];
        // A KX60 becomes " a.0" with code a, and " a.1" with code a + 16 when its second unit is a
        // KX60 too: address 3 gives codes 3 and 19.
        if (code == KxCode::KX60) {
            fill.items.push_back({addressText(a, ".0"), a});
            if (registry.kxType[a + kSecondUnit] == KxCode::KX60)
                fill.items.push_back({addressText(a, ".1"), a + kSecondUnit});
        } else if (code >= 0) {
            fill.items.push_back({addressText(a), a});
        }
    }
    fill.selected = kxSelection(groupCount(fill), int(fill.items.size()));
    return fill;
}

SelectorFill SelectorFills::fillGx(const ModuleRegistry& registry)
{
    SelectorFill fill;
    const auto begin = registry.gxPresent.begin();
    // Only a value of exactly 1 counts as present; "All" appears only when at least one unit is.
    if (std::find(begin, begin + kPeripherals, 1) != begin + kPeripherals)
        fill.items.push_back({QStringLiteral("All"), GxItem::All});
    for (int g = 0; g < kPeripherals; ++g) {
        if (registry.gxPresent[g] == 1)
            fill.items.push_back({addressText(g), g});
    }
    // "All" is the one to start from: the report button appears only for a single unit.
    fill.selected = fill.items.empty() ? -1 : 0;
    return fill;
}
