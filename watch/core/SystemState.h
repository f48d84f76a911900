// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchModule.h"

#include <QString>
#include <array>

struct ClassicStatusModel;
struct ExtendedStatusModel;

// One module as a scan saw it, in the words of the status views.
struct ModuleState {
    QString status;  // empty: the view has no such row (a YQ module in the classic view)
    QString type;    // track modules: "KX-R", "KX60", ...; the controller: its model
    QString version; // the controller: its system version text, "ZB-E 1.01 A"

    bool operator==(const ModuleState&) const = default;
};

// Whether a status text means a module is there, is not there, or did not answer.
enum class Presence { NotAsked, Absent, NoAnswer, Present };

// What one status scan saw of the whole system. The watch keeps the last one only.
struct SystemState {
    std::array<ModuleState, WatchModule::kSlots> modules;

    const ModuleState& at(WatchModule module) const { return modules[std::size_t(module.slot())]; }
    ModuleState& at(WatchModule module) { return modules[std::size_t(module.slot())]; }

    static Presence presence(const QString& status);
    // controller: the model as the scan named it ("ZB-E", "Unknown").
    static SystemState fromExtended(const ExtendedStatusModel& model, const QString& controller);
    static SystemState fromClassic(const ClassicStatusModel& model, const QString& controller);
};
