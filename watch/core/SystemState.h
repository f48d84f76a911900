// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ScanNumbers.h"
#include "watch/core/WatchModule.h"

#include <QString>
#include <array>

struct ClassicStatusModel;
struct ExtendedStatusModel;
struct ModuleRegistry;

// Whether a module is there, is not there, or did not answer.
enum class Presence { NotAsked, Absent, NoAnswer, Present };

// One module as a scan saw it: the codes the watch compares, and the words of the status views
// that events and rows show.
struct ModuleState {
    QString status;  // empty: the view has no such row (a YQ module in the classic view)
    QString type;    // track modules: "KX-R", "KX60", ...; the controller: its model
    QString version; // the controller: its system version text, "ZB-E 1.01 A"

    Presence presence = Presence::NotAsked;
    UnitState state = UnitState::NotKnown;
    int statusBits = -1;  // the controller: the hold and fault bits of its reply header
    int typeCode = -1;    // a track unit's registry code; the controller's type; -1 not known
    int versionCode = -1; // the module's or the controller's system version; -1 not known
    // A place that got no answer: what the last scan that could tell found there (NotAsked: none).
    Presence lastKnown = Presence::NotAsked;

    bool operator==(const ModuleState&) const = default;
};

// What one status scan saw of the whole system. The watch keeps the last one only.
struct SystemState {
    std::array<ModuleState, WatchModule::kSlots> modules;
    bool classic = false; // the classic view, which tells a KX60 from a KX-R by neither type nor version

    const ModuleState& at(WatchModule module) const { return modules[std::size_t(module.slot())]; }
    ModuleState& at(WatchModule module) { return modules[std::size_t(module.slot())]; }

    // What a status text says, for views that keep only texts (the timeline's lanes).
    static Presence presence(const QString& status);
    // A scan's result: the codes from its numbers and the registry it filled, the words from its
    // view. controller: the model as the scan named it ("ZB-E", "Unknown").
    static SystemState fromExtended(const ExtendedStatusModel& model, const QString& controller,
                                    const ScanNumbers& numbers, const ModuleRegistry& registry);
    static SystemState fromClassic(const ClassicStatusModel& model, const QString& controller,
                                   const ScanNumbers& numbers, const ModuleRegistry& registry);
};
