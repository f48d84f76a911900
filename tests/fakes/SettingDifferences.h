// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"
#include "sim/Scenario.h"

#include "OtherValue.h"

#include <QString>
#include <QStringList>

// Every setting of the virtual controller that differs between two of its states, one line each
// ("unit 3 permanent code 1: 5, was 4"), so that a failed comparison names the value.
inline QStringList settingDifferences(const Scenario& was, const Scenario& now)
{
    QStringList out;
    const auto note = [&](const QString& place, int before, int after) {
        if (before != after)
            out << QStringLiteral("%1: %2, was %3").arg(place).arg(after).arg(before);
    };
    for (std::size_t u = 0; u < was.track.size(); ++u) {
        for (std::size_t code = 0; code < was.track[u].active.size(); ++code) {
            note(QStringLiteral("unit %1 active code %2").arg(u).arg(code), was.track[u].active[code],
                 now.track[u].active[code]);
            note(QStringLiteral("unit %1 permanent code %2").arg(u).arg(code), was.track[u].permanent[code],
                 now.track[u].permanent[code]);
        }
    }
    for (std::size_t g = 0; g < was.gx.size(); ++g) {
        for (auto [name, before, after] :
             {std::tuple{"active", &was.gx[g].active, &now.gx[g].active},
              std::tuple{"permanent", &was.gx[g].permanent, &now.gx[g].permanent}}) {
            const QString unit = QStringLiteral("GX20 %1 %2").arg(g).arg(QLatin1String(name));
            note(unit + QStringLiteral(" default timing"), before->defaultTiming, after->defaultTiming);
            for (std::size_t d = 0; d < before->timing.size(); ++d) {
                note(unit + QStringLiteral(" device %1 timing").arg(d), before->timing[d], after->timing[d]);
                note(unit + QStringLiteral(" device %1 power").arg(d), before->power[d], after->power[d]);
            }
        }
    }
    return out;
}

// Every setting a restore can write changes: each value a unit's type takes, in both sets, on
// every present unit, and every GX20 timing and power.
inline void changeEverySetting(Scenario& s)
{
    for (auto& u : s.track) {
        const ModuleTypes::Capabilities caps =
            ModuleTypes::track(ModuleTypes::fromStatusTypeField(u.typeField));
        for (int code = TrackProtocol::kFirstCode; u.present && code <= TrackProtocol::kLastReportableCode;
             ++code) {
            if (!caps.canWrite(code) || !caps.canRead(code))
                continue;
            u.active[std::size_t(code)] = otherTrackValue(code, u.active[std::size_t(code)]);
            u.permanent[std::size_t(code)] = otherTrackValue(code, u.permanent[std::size_t(code)]);
        }
    }
    for (auto& g : s.gx) {
        for (auto* set : {&g.active, &g.permanent}) {
            set->defaultTiming = quint8((set->defaultTiming + 1) % 128);
            for (std::size_t d = 0; d < set->timing.size(); ++d) {
                set->timing[d] = quint8((set->timing[d] + 1) % 128);
                set->power[d] = quint8((set->power[d] + 1) % 4);
            }
        }
    }
}
