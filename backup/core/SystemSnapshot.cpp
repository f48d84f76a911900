// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/SystemSnapshot.h"

#include "backup/core/ModuleNames.h"
#include "common/ModuleRegistry.h"
#include "korvel/Version.h"
#include "status/core/ScanNumbers.h"

#include <QTimeZone>
#include <algorithm>
#include <type_traits>

namespace {

constexpr SettingsSet kSets[] = {SettingsSet::Active, SettingsSet::Permanent};

template <typename List> auto findIn(List& list, const ModuleKey& key) -> decltype(&list.front())
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.key() == key; });
    return it == list.end() ? nullptr : &*it;
}

// Inserts at the place that keeps the list in key order, unless the key is there already.
template <typename List, typename Make> auto& addTo(List& list, const ModuleKey& key, Make make)
{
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
    if (ref.field == GxField::DefaultTiming)
        return &set.defaultTiming;
    if (ref.device < 0 || ref.device >= BackupParameters::kGxDevices)
        return nullptr;
    return ref.field == GxField::Timing ? &set.timing[std::size_t(ref.device)]
                                        : &set.power[std::size_t(ref.device)];
}

} // namespace

bool SystemSnapshot::TrackModule::holdsValues() const
{
    return type == KxCode::KXR || type == KxCode::KX60;
}

SystemSnapshot SystemSnapshot::startNow()
{
    SystemSnapshot s;
    // Whole seconds: the file keeps no more, and a snapshot should equal its own file.
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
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
        const int type = registry.kxType[std::size_t(a)];
        if (type < 0)
            continue;
        addTrack(a, 0, type);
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
    const auto known = [](int v) { return v >= 0 ? Value(v) : std::nullopt; };
    controller = {known(numbers.controllerType), known(numbers.protocolVersion),
                  known(numbers.systemVersion)};
    addFromRegistry(registry);
    for (TrackModule& m : track)
        m.version = known(numbers.trackVersion[std::size_t(m.key().registryIndex())]);
    for (Gx20Module& m : gx20)
        m.version = known(numbers.gxVersion[std::size_t(m.address)]);
    for (int y = 0; y < ModuleKey::kYqAddresses; ++y) {
        if (numbers.yqVersion[std::size_t(y)] >= 0)
            addYq(y, numbers.yqVersion[std::size_t(y)]);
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

std::vector<ModuleKey> SystemSnapshot::modules() const
{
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

std::vector<ValueRef> SystemSnapshot::valueRefs(const ModuleKey& key, int trackType)
{
    std::vector<ValueRef> refs;
    if (key.family == ModuleFamily::Track) {
        if (trackType != KxCode::KXR && trackType != KxCode::KX60)
            return refs;
        for (SettingsSet set : kSets) {
            for (const TrackParameter& p : BackupParameters::trackParameters())
                refs.push_back(ValueRef::track(key, set, p.code));
        }
    } else if (key.family == ModuleFamily::Gx20) {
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
        const std::vector<ValueRef> own = valueRefs(key, trackType(key));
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
    const bool accepted = !value || BackupParameters::accepts(ref, *value);
    *v = accepted ? value : std::nullopt;
    return accepted;
}

std::vector<ValueRef> SystemSnapshot::missingValues() const
{
    std::vector<ValueRef> refs = valueRefs();
    std::erase_if(refs, [&](const ValueRef& r) { return value(r).has_value(); });
    return refs;
}

int SystemSnapshot::missingCount() const
{
    return int(missingValues().size());
}
