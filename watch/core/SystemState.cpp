// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/SystemState.h"

#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"

namespace {
constexpr int kAddresses = 16;
} // namespace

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

SystemState SystemState::fromExtended(const ExtendedStatusModel& m, const QString& controller)
{
    SystemState s;
    s.at(WatchModule::controller()) = {m.txtSystem, controller, m.txtSysVer};
    for (int a = 0; a < kAddresses; ++a) {
        s.at(WatchModule::track(a)) = {m.txtKXstatus[a], m.txtKXtype[a], m.txtKXversion[a]};
        // A second unit is asked for only behind a KX60; elsewhere it is simply not there.
        const int b = a + kAddresses;
        ModuleState second{m.txtKXstatus[b], StatusTexts::KX60, m.txtKXversion[b]};
        const Presence primary = presence(m.txtKXstatus[a]);
        if (primary == Presence::NoAnswer)
            second = {StatusTexts::Dash, StatusTexts::KX60, StatusTexts::Dash};
        else if (primary == Presence::Absent || m.txtKXtype[a] != StatusTexts::KX60)
            second = {StatusTexts::NotFound, StatusTexts::KX60, StatusTexts::Dash};
        s.at(WatchModule::track(b)) = second;
    }
    for (int g = 0; g < ExtendedStatusModel::kPeripherals; ++g)
        s.at(WatchModule::gx20(g)) = {m.txtGXstatus[g], QStringLiteral("GX20"), m.txtGXver[g]};
    for (int y = 0; y < ExtendedStatusModel::kYqModules; ++y)
        s.at(WatchModule::yq(y)) = {m.txtYQstatus[y], QStringLiteral("YQ"), m.txtYQver[y]};
    return s;
}

SystemState SystemState::fromClassic(const ClassicStatusModel& m, const QString& controller)
{
    SystemState s;
    s.at(WatchModule::controller()) = {m.txtSystem, controller, m.txtSysVer};
    for (int a = 0; a < ClassicStatusModel::kTrackUnits; ++a)
        s.at(WatchModule::track(a)) = {m.txtKXstatus[a], m.txtKXtype[a], QString()};
    for (int g = 0; g < ClassicStatusModel::kPeripherals; ++g)
        s.at(WatchModule::gx20(g)) = {m.txtGXstatus[g], QStringLiteral("GX20"), QString()};
    return s;
}
