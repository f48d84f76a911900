// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/ScanComparer.h"

#include "status/core/StatusTexts.h"

namespace {

void compareController(const ModuleState& before, const ModuleState& after, qint64 time,
                       std::vector<WatchEvent>& out)
{
    const WatchModule controller = WatchModule::controller();
    if (before.status != after.status)
        out.push_back({time, controller, WatchEvent::Kind::SystemStatus, before.status, after.status});
    // "Unknown" is a lost reply to the version request, not a new controller.
    if (before.version != after.version && before.version != StatusTexts::Unknown
        && after.version != StatusTexts::Unknown)
        out.push_back({time, controller, WatchEvent::Kind::Version, before.version, after.version});
}

void compareModule(WatchModule module, const ModuleState& before, const ModuleState& after, qint64 time,
                   std::vector<WatchEvent>& out)
{
    const Presence was = SystemState::presence(before.status);
    const Presence now = SystemState::presence(after.status);
    // No answer where no module was tells nothing; carryForward keeps it "not there".
    if (was == Presence::NotAsked || now == Presence::NotAsked
        || (was == Presence::Absent && now == Presence::NoAnswer))
        return;
    if (now == Presence::Present && was == Presence::Absent) {
        out.push_back({time, module, WatchEvent::Kind::Appeared, before.status, after.status});
    } else if (now == Presence::Absent && was != Presence::Absent) {
        out.push_back({time, module, WatchEvent::Kind::Disappeared, before.status, after.status});
    } else if (before.status != after.status) {
        out.push_back({time, module, WatchEvent::Kind::Status, before.status, after.status});
    }
    // Type and version only mean something when the module answered both times.
    if (was != Presence::Present || now != Presence::Present)
        return;
    if (before.type != after.type)
        out.push_back({time, module, WatchEvent::Kind::Type, before.type, after.type});
    if (before.version != after.version)
        out.push_back({time, module, WatchEvent::Kind::Version, before.version, after.version});
}

} // namespace

std::vector<WatchEvent> ScanComparer::compare(const SystemState& before, const SystemState& after,
                                              qint64 time)
{
    std::vector<WatchEvent> out;
    compareController(before.at(WatchModule::controller()), after.at(WatchModule::controller()), time, out);
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const WatchModule module = WatchModule::fromSlot(slot);
        compareModule(module, before.at(module), after.at(module), time, out);
    }
    return out;
}

SystemState ScanComparer::carryForward(const SystemState& before, const SystemState& after)
{
    SystemState kept = after;
    ModuleState& controller = kept.at(WatchModule::controller());
    if (controller.version == StatusTexts::Unknown)
        controller.version = before.at(WatchModule::controller()).version;
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const auto i = std::size_t(slot);
        if (SystemState::presence(before.modules[i].status) == Presence::Absent
            && SystemState::presence(after.modules[i].status) == Presence::NoAnswer)
            kept.modules[i] = before.modules[i];
    }
    return kept;
}
