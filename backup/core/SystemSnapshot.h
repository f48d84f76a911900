// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupParameters.h"
#include "backup/core/ValueRef.h"
#include "protocol/ModuleTypes.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct ModuleRegistry;
struct ScanNumbers;

// How every module of a system is set: what a backup file holds, and what reading the live system
// gives. A value that never arrived is empty ("missing"), never guessed.
struct SystemSnapshot {
    using Value = std::optional<int>;
    using TrackValues = std::array<Value, BackupParameters::kTrackParameters>; // by code - 1

    struct GxValues {
        Value defaultTiming;
        std::array<Value, BackupParameters::kGxDevices> timing{};
        std::array<Value, BackupParameters::kGxDevices> power{};
        bool operator==(const GxValues&) const = default;
    };

    struct Controller {
        Value type;            // 1 ZB-K, 2 ZB-E, 3 ZB-N, 10 WZLA, others unknown
        Value protocolVersion; // decimal, as FormatVersion takes it
        Value systemVersion;
        bool operator==(const Controller&) const = default;
    };

    // A track-module unit. Only types that report their settings (KX-R, KX60) keep values.
    struct TrackModule {
        int address = 0;
        int unit = 0;
        int type = 0;  // registry code: 0 unknown, 1 KX-R, 2 WZLA-m, 3 KX60
        Value version; // empty when the scan gave none (classic view)
        TrackValues active{};
        TrackValues permanent{};

        ModuleKey key() const { return ModuleKey::track(address, unit); }
        bool holdsValues() const;
        TrackValues& values(SettingsSet set) { return set == SettingsSet::Permanent ? permanent : active; }
        const TrackValues& values(SettingsSet set) const
        {
            return set == SettingsSet::Permanent ? permanent : active;
        }
        bool operator==(const TrackModule&) const = default;
    };

    struct Gx20Module {
        int address = 0;
        Value version;
        GxValues active;
        GxValues permanent;

        ModuleKey key() const { return ModuleKey::gx20(address); }
        GxValues& values(SettingsSet set) { return set == SettingsSet::Permanent ? permanent : active; }
        const GxValues& values(SettingsSet set) const
        {
            return set == SettingsSet::Permanent ? permanent : active;
        }
        bool operator==(const Gx20Module&) const = default;
    };

    struct YqModule {
        int address = 0;
        Value version;

        ModuleKey key() const { return ModuleKey::yq(address); }
        bool operator==(const YqModule&) const = default;
    };

    // A value a module reported outside what the tool can write back: kept out of the values (it is
    // never written back) but not mistaken for one that did not arrive.
    struct OutOfRange {
        ValueRef ref;
        int reported = 0;
        bool operator==(const OutOfRange&) const = default;
    };

    QDateTime created; // UTC
    QString tool;      // the program and version that made it
    Controller controller;
    // Made through the classic view, which tells a KX60 from a KX-R by nothing and sees no second
    // units: the types it recorded may be wrong.
    bool classicView = false;
    // Places the status scan asked about and got no answer for, even when asked again: whether a
    // module is there is not known (track and YQ by address with unit 0, GX20 by unit).
    std::vector<ModuleKey> notKnown;
    // Each list is kept in the order of address (and unit); the add functions see to that.
    std::vector<TrackModule> track;
    std::vector<Gx20Module> gx20;
    std::vector<YqModule> yq;
    std::vector<OutOfRange> outOfRange; // in the order of valueRefs()

    bool operator==(const SystemSnapshot&) const = default;

    // An empty snapshot stamped now by this program.
    static SystemSnapshot startNow();
    static QString currentTool();

    // Add a module with every value missing, or return the one already there (its type and
    // version are then left alone).
    TrackModule& addTrack(int address, int unit, int type, Value version = std::nullopt);
    Gx20Module& addGx20(int address, Value version = std::nullopt);
    YqModule& addYq(int address, Value version = std::nullopt);
    // Adds every module a status scan registered, versions unknown. A second unit counts only
    // beside a KX60 first unit: a classic scan leaves older second-unit entries standing.
    void addFromRegistry(const ModuleRegistry& registry);
    // What a status scan found: the registered modules with their versions, the YQ modules that
    // answered, and the controller (-1, nothing answered, is recorded as missing).
    void addFromScan(const ModuleRegistry& registry, const ScanNumbers& numbers);

    const TrackModule* findTrack(const ModuleKey& key) const;
    const Gx20Module* findGx20(const ModuleKey& key) const;
    const YqModule* findYq(const ModuleKey& key) const;
    bool contains(const ModuleKey& key) const;
    // Whether the scan could not tell what is at a place: one in notKnown, or a second unit whose
    // track module's place is.
    bool isNotKnown(const ModuleKey& key) const;
    // Every module, in file order: track units, GX20 units, YQ modules.
    std::vector<ModuleKey> modules() const;
    // The registry code of a track unit's type, -1 when there is none at the key.
    int trackType(const ModuleKey& key) const;
    // "KX60 3.1", "GX20 0", ... for a module of this snapshot.
    QString moduleName(const ModuleKey& key) const;

    // What a track unit of this snapshot takes and reports. Through the classic view a "KX-R" may
    // as well be a KX60: it counts for what both types take.
    ModuleTypes::Capabilities trackCapabilities(const ModuleKey& key) const;
    static ModuleTypes::Capabilities trackCapabilities(int trackType, bool classicView);

    // Every value the modules offer to read, module by module, active set first.
    std::vector<ValueRef> valueRefs() const;
    // The values the module reports, active set first.
    std::vector<ValueRef> valueRefs(const ModuleKey& key) const;
    // The values a module of the type reports, as the extended view knows it.
    static std::vector<ValueRef> valueRefs(const ModuleKey& key, int trackType);
    static std::vector<ValueRef> valueRefs(const ModuleKey& key, const ModuleTypes::Capabilities& caps);
    // Empty when missing or when the snapshot has no such value.
    Value value(const ValueRef& ref) const;
    // Records a value, or marks it missing. A value outside its range is not recorded as a value (a
    // backup holds only values the tool can write back) but as reported out of range. False when
    // the value was not stored (no such module or parameter, or out of range).
    bool setValue(const ValueRef& ref, Value value);
    // What the module reported for a value kept out of range; empty when it is not.
    std::optional<int> reportedOutOfRange(const ValueRef& ref) const;
    // Values that did not arrive: neither a value nor one reported out of range.
    std::vector<ValueRef> missingValues() const;
    int missingCount() const;
    int outOfRangeCount() const { return int(outOfRange.size()); }
};
