// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kinds of module a backup keeps.
enum class ModuleFamily { Track, Gx20, Yq };

// Where a module sits: its family, its bus address and, for a KX60, which of its two units.
struct ModuleKey {
    static constexpr int kTrackAddresses = 16;
    static constexpr int kGx20Addresses = 8;
    static constexpr int kYqAddresses = 16;

    ModuleFamily family = ModuleFamily::Track;
    int address = 0; // track modules 0..15, GX20 units 0..7, YQ modules 0..15
    int unit = 0;    // track modules: 0 the primary unit, 1 the second unit of a KX60; else 0

    static constexpr ModuleKey track(int address, int unit = 0)
    {
        return {ModuleFamily::Track, address, unit};
    }
    static constexpr ModuleKey gx20(int address) { return {ModuleFamily::Gx20, address, 0}; }
    static constexpr ModuleKey yq(int address) { return {ModuleFamily::Yq, address, 0}; }
    // A track unit by its registry index 0..31 (16..31 are second units).
    static constexpr ModuleKey trackUnit(int registryIndex)
    {
        return track(registryIndex % kTrackAddresses, registryIndex / kTrackAddresses);
    }

    // The registry index of a track unit, which is also the unit the dispatcher addresses.
    constexpr int registryIndex() const { return address + kTrackAddresses * unit; }

    bool operator==(const ModuleKey&) const = default;
    // Family, then address, then unit: the order of a backup file.
    constexpr bool operator<(const ModuleKey& o) const
    {
        if (family != o.family)
            return family < o.family;
        return address != o.address ? address < o.address : unit < o.unit;
    }
};
