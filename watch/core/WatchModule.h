// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// One thing the watch follows: the controller, a track-module unit, a GX20 unit or a YQ module,
// each in a fixed slot so that a scan's state is a plain array.
struct WatchModule {
    enum class Kind { Controller, Track, Gx20, Yq };

    static constexpr int kTrackUnits = 32; // 16..31: second units of KX60 modules
    static constexpr int kGxUnits = 8;
    static constexpr int kYqModules = 16;
    static constexpr int kSlots = 1 + kTrackUnits + kGxUnits + kYqModules;

    Kind kind = Kind::Controller;
    int index = 0; // track: registry index 0..31; GX20 0..7; YQ 0..15

    static WatchModule controller() { return {}; }
    static WatchModule track(int unit) { return {Kind::Track, unit}; }
    static WatchModule gx20(int address) { return {Kind::Gx20, address}; }
    static WatchModule yq(int address) { return {Kind::Yq, address}; }
    static WatchModule fromSlot(int slot);

    // 0 the controller, then the track units in registry order, the GX20 units and the YQ modules.
    int slot() const;
    // As the status views label rows: "Controller", "KX#3", "KX#3.1", "GX#2", "YQ#0".
    QString label() const;
    // As korvelctl names modules: "controller", "kx3", "kx3.1", "gx2", "yq0".
    QString id() const;
    // The module an id() names; none for any other text.
    static std::optional<WatchModule> fromId(const QString& id);
    bool isSecondUnit() const { return kind == Kind::Track && index >= 16; }

    bool operator==(const WatchModule&) const = default;
};
