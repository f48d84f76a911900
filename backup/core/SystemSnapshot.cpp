// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/SystemSnapshot.h"

#include "backup/core/ModuleNames.h"
#include "common/ModuleRegistry.h"
#include "korvel/Version.h"
#include "status/core/ScanNumbers.h"
#include "track/core/WritableValues.h"

#include <QTimeZone>
#include <algorithm>
#include <type_traits>

namespace {

// The order here puts the active set before the permanent one in every list of refs.
constexpr SettingsSet kSets[] = {SettingsSet::Active, SettingsSet::Permanent};

// Linear search by key; the result has the list's constness, and is nullptr when no module has the
// key.
template <typename List> auto findIn(List& list, const ModuleKey& key) -> decltype(&list.front())
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.key() == key; });
    return it == list.end() ? nullptr : &*it;
}

// Inserts at the place that keeps the list in key order, unless the key is there already.
template <typename List, typename Make> auto& addTo(List& list, const ModuleKey& key, Make make)
{
    // lower_bound needs the list already sorted by key, which holds because every insertion goes
    // through here. An existing key returns early without calling make, so its type and version
    // are kept. The returned reference is invalidated by the next insert into the same list.
    const auto it = std::lower_bound(list.begin(), list.end(), key,
                                     [](const auto& m, const ModuleKey& k) { return m.key() < k; });
    if (it != list.end() && it->key() == key)
        return *it;
    return *list.insert(it, make());
}

// Where a value lives in the snapshot; nullptr when the snapshot has no such value.
template <typename Snapshot>
auto slotIn(Snapshot& s, const ValueRef& ref)
    -> std::conditional_t<std::is_const_v<Snapshot>, const SystemSnapshot::Value*, SystemSnapshot::Value*>
{
    // Track codes run from 1 to kTrackParameters and map to index code - 1, so code 1 is slot 0. A
    // unit whose type reads nothing has no slots at all.
    if (ref.module.family == ModuleFamily::Track) {
        auto* m = findIn(s.track, ref.module);
        if (!m || !m->holdsValues() || ref.code < 1 || ref.code > BackupParameters::kTrackParameters)
            return nullptr;
        return &m->values(ref.set)[std::size_t(ref.code - 1)];
    }
    if (ref.module.family != ModuleFamily::Gx20)
        return nullptr;
    auto* m = findIn(s.gx20, ref.module);
    if (!m)
        return nullptr;
    auto& set = m->values(ref.set);
    // The default timing is one value per set, so the device number is not checked for it.
    if (ref.field == GxField::DefaultTiming)
        return &set.defaultTiming;
    if (ref.device < 0 || ref.device >= BackupParameters::kGxDevices)
        return nullptr;
    // Any field other than DefaultTiming and Timing is taken as power.
    return ref.field == GxField::Timing ? &set.timing[std::size_t(ref.device)]
                                        : &set.power[std::size_t(ref.device)];
}

} // namespace

bool SystemSnapshot::TrackModule::holdsValues() const
{
    return ModuleTypes::track(type).readsAnything();
}

SystemSnapshot SystemSnapshot::startNow()
{
    SystemSnapshot s;
    // Whole seconds: the file keeps no more, and a snapshot should equal its own file.
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    // The stored time is whole seconds in UTC.
    s.created = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    s.tool = currentTool();
    return s;
}

QString SystemSnapshot::currentTool()
{
    return QStringLiteral("KorvelConfig ") + QLatin1String(Korvel::kVersion);
}

SystemSnapshot::TrackModule& SystemSnapshot::addTrack(int address, int unit, int type, Value version)
{
    return addTo(track, ModuleKey::track(address, unit), [&] {
        TrackModule m;
        m.address = address;
        m.unit = unit;
        m.type = type;
        m.version = version;
        return m;
    });
}

SystemSnapshot::Gx20Module& SystemSnapshot::addGx20(int address, Value version)
{
    return addTo(gx20, ModuleKey::gx20(address), [&] {
        Gx20Module m;
        m.address = address;
        m.version = version;
        return m;
    });
}

SystemSnapshot::YqModule& SystemSnapshot::addYq(int address, Value version)
{
    return addTo(yq, ModuleKey::yq(address), [&] { return YqModule{address, version}; });
}

void SystemSnapshot::addFromRegistry(const ModuleRegistry& registry)
{
    for (int a = 0; a < ModuleKey::kTrackAddresses; ++a) {
        // kxType holds first units at a and second units at a + kTrackAddresses; a negative type
        // means nothing is registered there.
        const int type = registry.kxType[std::size_t(a)];
        if (type < 0)
            continue;
        addTrack(a, 0, type);
        // A second unit is added only when both the first and the second entry are KX60.
        if (type == KxCode::KX60
            && registry.kxType[std::size_t(a + ModuleKey::kTrackAddresses)] == KxCode::KX60)
            addTrack(a, 1, KxCode::KX60);
    }
    for (int g = 0; g < ModuleKey::kGx20Addresses; ++g) {
        if (registry.gxPresent[std::size_t(g)] == 1)
            addGx20(g);
    }
}

void SystemSnapshot::addFromScan(const ModuleRegistry& registry, const ScanNumbers& numbers)
{
    // A negative number means no answer and becomes missing: -1 gives an empty value, 5 gives 5.
    const auto known = [](int v) { return v >= 0 ? Value(v) : std::nullopt; };
    controller = {known(numbers.controllerType), known(numbers.protocolVersion),
                  known(numbers.systemVersion)};
    addFromRegistry(registry);
    // Versions are overwritten for every track unit, including any already in the snapshot, whose
    // type addTo left alone.
    for (TrackModule& m : track)
        m.version = known(numbers.trackVersion[std::size_t(m.key().registryIndex())]);
    for (Gx20Module& m : gx20)
        m.version = known(numbers.gxVersion[std::size_t(m.address)]);
    // A YQ module enters only through the scan numbers, with its version; a negative version means
    // none answered at that address.
    for (int y = 0; y < ModuleKey::kYqAddresses; ++y) {
        if (numbers.yqVersion[std::size_t(y)] >= 0)
            addYq(y, numbers.yqVersion[std::size_t(y)]);
    }
    // Every place the scan asked about is accounted for: a module, nothing, or not known.
    classicView = numbers.classic;
    // Cleared so that not-known places reflect only this scan.
    notKnown.clear();
    for (int a = 0; a < ModuleKey::kTrackAddresses; ++a) {
        if (!numbers.trackKnown[std::size_t(a)])
            notKnown.push_back(ModuleKey::track(a));
        // The classic view never asks for second units; the extended one asks beside each KX60.
        const int second = a + ModuleKey::kTrackAddresses;
        // A second unit counts as not known only in the extended view, and only beside a first
        // unit the registry has as KX60.
        if (!classicView && registry.kxType[std::size_t(a)] == KxCode::KX60
            && !numbers.trackKnown[std::size_t(second)])
            notKnown.push_back(ModuleKey::track(a, 1));
    }
    for (int g = 0; g < ModuleKey::kGx20Addresses; ++g) {
        if (!numbers.gxKnown[std::size_t(g)])
            notKnown.push_back(ModuleKey::gx20(g));
    }
    // YQ places are checked only outside the classic view.
    for (int y = 0; !classicView && y < ModuleKey::kYqAddresses; ++y) {
        if (!numbers.yqKnown[std::size_t(y)])
            notKnown.push_back(ModuleKey::yq(y));
    }
}

const SystemSnapshot::TrackModule* SystemSnapshot::findTrack(const ModuleKey& key) const
{
    return key.family == ModuleFamily::Track ? findIn(track, key) : nullptr;
}

const SystemSnapshot::Gx20Module* SystemSnapshot::findGx20(const ModuleKey& key) const
{
    return key.family == ModuleFamily::Gx20 ? findIn(gx20, key) : nullptr;
}

const SystemSnapshot::YqModule* SystemSnapshot::findYq(const ModuleKey& key) const
{
    return key.family == ModuleFamily::Yq ? findIn(yq, key) : nullptr;
}

bool SystemSnapshot::contains(const ModuleKey& key) const
{
    return findTrack(key) || findGx20(key) || findYq(key);
}

bool SystemSnapshot::isNotKnown(const ModuleKey& key) const
{
    // A second unit also counts as not known when its first unit's place is listed.
    const auto listed = [this](const ModuleKey& k) {
        return std::find(notKnown.begin(), notKnown.end(), k) != notKnown.end();
    };
    return listed(key)
        || (key.family == ModuleFamily::Track && key.unit == 1 && listed(ModuleKey::track(key.address)));
}

std::vector<ModuleKey> SystemSnapshot::modules() const
{
    // Each list is already in key order, so the result is grouped by family and sorted within
    // each.
    std::vector<ModuleKey> keys;
    for (const auto& m : track)
        keys.push_back(m.key());
    for (const auto& m : gx20)
        keys.push_back(m.key());
    for (const auto& m : yq)
        keys.push_back(m.key());
    return keys;
}

int SystemSnapshot::trackType(const ModuleKey& key) const
{
    const TrackModule* m = findTrack(key);
    return m ? m->type : KxCode::None;
}

QString SystemSnapshot::moduleName(const ModuleKey& key) const
{
    return ModuleNames::module(key, trackType(key));
}

ModuleTypes::Capabilities SystemSnapshot::trackCapabilities(int trackType, bool classicView)
{
    return WritableValues::track(trackType, classicView);
}

ModuleTypes::Capabilities SystemSnapshot::trackCapabilities(const ModuleKey& key) const
{
    return trackCapabilities(trackType(key), classicView);
}

std::vector<ValueRef> SystemSnapshot::valueRefs(const ModuleKey& key) const
{
    // Track units use this snapshot's capabilities, which take classicView into account. Other
    // families pass KxCode::None, which the Capabilities overload never looks at for them.
    return key.family == ModuleFamily::Track ? valueRefs(key, trackCapabilities(key))
                                             : valueRefs(key, KxCode::None);
}

std::vector<ValueRef> SystemSnapshot::valueRefs(const ModuleKey& key, int trackType)
{
    return valueRefs(key, ModuleTypes::track(trackType));
}

std::vector<ValueRef> SystemSnapshot::valueRefs(const ModuleKey& key, const ModuleTypes::Capabilities& caps)
{
    std::vector<ValueRef> refs;
    // Track refs are ordered set first, then code; only codes the capabilities can read are kept.
    if (key.family == ModuleFamily::Track) {
        // What the module reports, and nothing else.
        for (SettingsSet set : kSets) {
            for (int code = TrackProtocol::kFirstCode; code <= BackupParameters::kTrackParameters; ++code) {
                if (caps.canRead(code))
                    refs.push_back(ValueRef::track(key, set, code));
            }
        }
    } else if (key.family == ModuleFamily::Gx20) {
        // Each set gives 1 + 2 * kGxDevices refs: the default timing, then timing and power
        // alternating for each device. YQ modules give none.
        for (SettingsSet set : kSets) {
            refs.push_back(ValueRef::gx20(key, set, GxField::DefaultTiming));
            for (int d = 0; d < BackupParameters::kGxDevices; ++d) {
                refs.push_back(ValueRef::gx20(key, set, GxField::Timing, d));
                refs.push_back(ValueRef::gx20(key, set, GxField::Power, d));
            }
        }
    }
    return refs;
}

std::vector<ValueRef> SystemSnapshot::valueRefs() const
{
    std::vector<ValueRef> refs;
    for (const ModuleKey& key : modules()) {
        const std::vector<ValueRef> own = valueRefs(key);
        refs.insert(refs.end(), own.begin(), own.end());
    }
    return refs;
}

SystemSnapshot::Value SystemSnapshot::value(const ValueRef& ref) const
{
    const Value* v = slotIn(*this, ref);
    return v ? *v : std::nullopt;
}

bool SystemSnapshot::setValue(const ValueRef& ref, Value value)
{
    Value* v = slotIn(*this, ref);
    if (!v)
        return false;
    // An empty value is always accepted and clears the slot.
    const bool accepted = !value || BackupParameters::accepts(ref, *value);
    *v = accepted ? value : std::nullopt;
    // Any earlier out-of-range entry for this ref goes first, so a later value, good or empty,
    // replaces it.
    std::erase_if(outOfRange, [&](const OutOfRange& o) { return o.ref == ref; });
    if (!accepted) {
        // Kept in the order of the values, so that a snapshot equals its own file.
        const std::vector<ValueRef> order = valueRefs(ref.module);
        const auto rank = [&](const ValueRef& r) {
            return std::find(order.begin(), order.end(), r) - order.begin();
        };
        const auto at = std::find_if(outOfRange.begin(), outOfRange.end(), [&](const OutOfRange& o) {
            // The new entry goes before the first entry of a later module, or of the same module
            // with a later rank in valueRefs(). This keeps outOfRange in the same order as the
            // values.
            return ref.module < o.ref.module || (o.ref.module == ref.module && rank(ref) < rank(o.ref));
        });
        outOfRange.insert(at, {ref, *value});
    }
    return accepted;
}

std::optional<int> SystemSnapshot::reportedOutOfRange(const ValueRef& ref) const
{
    const auto it =
        std::find_if(outOfRange.begin(), outOfRange.end(), [&](const OutOfRange& o) { return o.ref == ref; });
    return it == outOfRange.end() ? std::nullopt : std::optional<int>(it->reported);
}

std::vector<ValueRef> SystemSnapshot::missingValues() const
{
    std::vector<ValueRef> refs = valueRefs();
    // A value reported out of range is not counted as missing. The order stays that of
    // valueRefs(), which is grouped by module, as missingText relies on.
    std::erase_if(refs, [&](const ValueRef& r) { return value(r).has_value() || reportedOutOfRange(r); });
    return refs;
}

int SystemSnapshot::missingCount() const
{
    // Builds the whole list only to count it.
    return int(missingValues().size());
}
