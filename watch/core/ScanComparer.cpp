// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/ScanComparer.h"

namespace {

// -1 is a number the scan did not learn: no change can be told from it.
bool known(int code)
{
    return code >= 0;
}

bool changed(int before, int after)
{
    return known(before) && known(after) && before != after;
}

void compareController(const ModuleState& before, const ModuleState& after, qint64 time,
                       std::vector<WatchEvent>& out)
{
    const WatchModule controller = WatchModule::controller();
    if (changed(before.statusBits, after.statusBits))
        out.push_back({time, controller, WatchEvent::Kind::SystemStatus, before.status, after.status});
    // A controller reply that did not come is no new controller.
    if (changed(before.typeCode, after.typeCode) || changed(before.versionCode, after.versionCode))
        out.push_back({time, controller, WatchEvent::Kind::Version, before.version, after.version});
}

void compareModule(WatchModule module, const ModuleState& before, const ModuleState& after, bool sameView,
                   qint64 time, std::vector<WatchEvent>& out)
{
    const Presence was = before.presence;
    const Presence now = after.presence;
    // No answer where no module was tells nothing; carryForward keeps it "not there".
    if (was == Presence::NotAsked || now == Presence::NotAsked
        || (was == Presence::Absent && now == Presence::NoAnswer))
        return;
    // A place not known is no module gone, and its answer again no module back: only the last
    // scan that could tell says whether a module went.
    if (now == Presence::NoAnswer) {
        if (was != Presence::NoAnswer)
            out.push_back({time, module, WatchEvent::Kind::NotKnown, before.status, after.status});
        return;
    }
    if (was == Presence::NoAnswer) {
        const bool gone = now == Presence::Absent && before.lastKnown == Presence::Present;
        out.push_back({time, module, gone ? WatchEvent::Kind::Disappeared : WatchEvent::Kind::Status,
                       before.status, after.status});
        return;
    }
    if (now == Presence::Present && was == Presence::Absent) {
        out.push_back({time, module, WatchEvent::Kind::Appeared, before.status, after.status});
    } else if (now == Presence::Absent && was != Presence::Absent) {
        out.push_back({time, module, WatchEvent::Kind::Disappeared, before.status, after.status});
    } else if (was != now || before.state != after.state) {
        out.push_back({time, module, WatchEvent::Kind::Status, before.status, after.status});
    }
    // Type and version only mean something when the module answered both times, and the type
    // only within one view: the classic one names a KX60 a KX-R.
    if (was != Presence::Present || now != Presence::Present)
        return;
    if (sameView && changed(before.typeCode, after.typeCode))
        out.push_back({time, module, WatchEvent::Kind::Type, before.type, after.type});
    if (changed(before.versionCode, after.versionCode))
        out.push_back({time, module, WatchEvent::Kind::Version, before.version, after.version});
}

} // namespace

std::vector<WatchEvent> ScanComparer::compare(const SystemState& before, const SystemState& after,
                                              qint64 time)
{
    std::vector<WatchEvent> out;
    compareController(before.at(WatchModule::controller()), after.at(WatchModule::controller()), time, out);
    const bool sameView = before.classic == after.classic;
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const WatchModule module = WatchModule::fromSlot(slot);
        compareModule(module, before.at(module), after.at(module), sameView, time, out);
    }
    return out;
}

SystemState ScanComparer::carryForward(const SystemState& before, const SystemState& after)
{
    SystemState kept = after;
    ModuleState& controller = kept.at(WatchModule::controller());
    const ModuleState& was = before.at(WatchModule::controller());
    if (!known(controller.typeCode) || !known(controller.versionCode)) {
        controller.version = was.version;
        controller.typeCode = was.typeCode;
        controller.versionCode = was.versionCode;
    }
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const auto i = std::size_t(slot);
        const ModuleState& was = before.modules[i];
        if (after.modules[i].presence != Presence::NoAnswer)
            continue;
        if (was.presence == Presence::Absent)
            kept.modules[i] = was;
        else
            kept.modules[i].lastKnown = was.presence == Presence::NoAnswer ? was.lastKnown : was.presence;
    }
    return kept;
}
