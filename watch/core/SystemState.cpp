// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/SystemState.h"

#include "common/ModuleRegistry.h"
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"

namespace {
// Track addresses in the extended view. The second unit behind address a sits at index a + 16 of
// the view's and numbers' arrays, so those arrays are read up to index 31.
constexpr int kAddresses = 16;

// NotKnown becomes NoAnswer and Absent stays Absent; every other UnitState counts as Present.
Presence presenceOf(UnitState state)
{
    if (state == UnitState::NotKnown)
        return Presence::NoAnswer;
    return state == UnitState::Absent ? Presence::Absent : Presence::Present;
}

// Presence comes from the scan's numeric state, not from the status text as in
// SystemState::presence. statusBits and lastKnown keep their defaults.
ModuleState unit(const QString& status, const QString& type, const QString& version, UnitState state,
                 int typeCode, int versionCode)
{
    ModuleState m{status, type, version};
    m.presence = presenceOf(state);
    m.state = state;
    m.typeCode = typeCode;
    m.versionCode = versionCode;
    return m;
}

// The controller is marked Present without looking at its texts, and its UnitState stays NotKnown.
// Its status bits, type code and version code all come from the scan's numbers.
ModuleState controllerState(const QString& status, const QString& controller, const QString& version,
                            const ScanNumbers& n)
{
    ModuleState m{status, controller, version};
    m.presence = Presence::Present;
    m.statusBits = n.systemStatus;
    m.typeCode = n.controllerType;
    m.versionCode = n.systemVersion;
    return m;
}
} // namespace

// The checks run in order: an empty text means the view has no such row; then come the "Not Found"
// texts and the no-answer texts. Any other text, "Idle" for instance, counts as Present.
Presence SystemState::presence(const QString& status)
{
    if (status.isEmpty())
        return Presence::NotAsked;
    if (status == StatusTexts::NotFound || status == StatusTexts::NotFoundClassic)
        return Presence::Absent;
    // After a scan "-" (extended view) and "Unknown" (classic view) mean that no answer came.
    if (status == StatusTexts::Dash || status == StatusTexts::Unknown)
        return Presence::NoAnswer;
    return Presence::Present;
}

SystemState SystemState::fromExtended(const ExtendedStatusModel& m, const QString& controller,
                                      const ScanNumbers& n, const ModuleRegistry& registry)
{
    SystemState s;
    s.at(WatchModule::controller()) = controllerState(m.txtSystem, controller, m.txtSysVer, n);
    for (int a = 0; a < kAddresses; ++a) {
        const auto i = std::size_t(a);
        s.at(WatchModule::track(a)) = unit(m.txtKXstatus[a], m.txtKXtype[a], m.txtKXversion[a],
                                           n.trackState[i], registry.kxType[i], n.trackVersion[i]);
        // A second unit is asked for only behind a KX60; elsewhere it is simply not there.
        const int b = a + kAddresses;
        const auto j = std::size_t(b);
        // The type text is always "KX60", whatever the view holds at that index.
        ModuleState second = unit(m.txtKXstatus[b], StatusTexts::KX60, m.txtKXversion[b], n.trackState[j],
                                  registry.kxType[j], n.trackVersion[j]);
        // What is known of the first unit decides the second one. If address 3 got no answer, slot
        // 19 becomes "-" with no codes. If address 3 is absent or holds something other than a
        // KX60, slot 19 is "Not Found". Only behind a KX60 do the view and numbers at index 19
        // count.
        if (n.trackState[i] == UnitState::NotKnown)
            second =
                unit(StatusTexts::Dash, StatusTexts::KX60, StatusTexts::Dash, UnitState::NotKnown, -1, -1);
        else if (n.trackState[i] == UnitState::Absent || registry.kxType[i] != KxCode::KX60)
            second =
                unit(StatusTexts::NotFound, StatusTexts::KX60, StatusTexts::Dash, UnitState::Absent, -1, -1);
        s.at(WatchModule::track(b)) = second;
    }
    // A GX20 has no registry code, so typeCode stays -1 and the type text is fixed.
    for (int g = 0; g < ExtendedStatusModel::kPeripherals; ++g) {
        const auto i = std::size_t(g);
        s.at(WatchModule::gx20(g)) =
            unit(m.txtGXstatus[g], QStringLiteral("GX20"), m.txtGXver[g], n.gxState[i], -1, n.gxVersion[i]);
    }
    for (int y = 0; y < ExtendedStatusModel::kYqModules; ++y) {
        const auto i = std::size_t(y);
        s.at(WatchModule::yq(y)) =
            unit(m.txtYQstatus[y], QStringLiteral("YQ"), m.txtYQver[y], n.yqState[i], -1, n.yqVersion[i]);
    }
    return s;
}

SystemState SystemState::fromClassic(const ClassicStatusModel& m, const QString& controller,
                                     const ScanNumbers& n, const ModuleRegistry& registry)
{
    SystemState s;
    // This flag lets later comparisons know that a KX60 and a KX-R cannot be told apart here.
    s.classic = true;
    s.at(WatchModule::controller()) = controllerState(m.txtSystem, controller, m.txtSysVer, n);
    // Classic rows carry no version text or version code. Track slots past kTrackUnits and every
    // YQ slot keep the default: empty status and NotAsked.
    for (int a = 0; a < ClassicStatusModel::kTrackUnits; ++a) {
        const auto i = std::size_t(a);
        s.at(WatchModule::track(a)) =
            unit(m.txtKXstatus[a], m.txtKXtype[a], QString(), n.trackState[i], registry.kxType[i], -1);
    }
    for (int g = 0; g < ClassicStatusModel::kPeripherals; ++g) {
        const auto i = std::size_t(g);
        s.at(WatchModule::gx20(g)) =
            unit(m.txtGXstatus[g], QStringLiteral("GX20"), QString(), n.gxState[i], -1, -1);
    }
    return s;
}
