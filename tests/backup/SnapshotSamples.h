// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"
#include "common/ModuleRegistry.h"

#include <QTimeZone>

// Snapshots to test with, built the way a read of the live system fills them.
namespace SnapshotSamples {

inline QDateTime created()
{
    return QDateTime(QDate(2025, 3, 14), QTime(9, 30), QTimeZone::utc());
}

// Every track value of a set, derived from a seed so that sets and modules differ.
inline void fillTrack(SystemSnapshot::TrackModule& m, SettingsSet set, int seed)
{
    static constexpr int kPwm[] = {2, 4, 8, 16, 32};
    auto& v = m.values(set);
    v[0] = seed % 16;         // hfiLevel
    v[1] = (seed * 7) % 128;  // alarm off
    v[2] = (seed * 11) % 128; // alarm on
    for (int i = 3; i < 7; ++i)
        v[std::size_t(i)] = (seed + i) % 8; // switch delays
    v[7] = (seed + 1) % 8;                  // dcShift
    v[8] = kPwm[seed % 5];                  // pwmMultiplier
    v[9] = seed % 3;                        // ocdMode
    v[10] = (seed + 1) % 3;                 // msMode
    v[11] = seed % 2;                       // powerControl
    // A unit holds only what its type reports, as a reading of the live system leaves it.
    const ModuleTypes::Capabilities caps = ModuleTypes::track(m.type);
    for (int code = 1; code <= BackupParameters::kTrackParameters; ++code) {
        if (!caps.canRead(code))
            v[std::size_t(code - 1)].reset();
    }
}

inline void fillGx(SystemSnapshot::Gx20Module& m, SettingsSet set, int seed)
{
    auto& v = m.values(set);
    v.defaultTiming = (seed * 3) % 128;
    for (int d = 0; d < 64; ++d) {
        v.timing[std::size_t(d)] = (seed + d * 5) % 128;
        v.power[std::size_t(d)] = (seed + d) % 4;
    }
}

// A ZB-E with a KX-R at 3, a KX60 at 5 with both units, a WZLA-m at 7, a module of unknown type
// at 9, GX20 units at 0 and 2, a YQ at 1; every value present.
inline SystemSnapshot full()
{
    SystemSnapshot s;
    s.created = created();
    s.tool = QStringLiteral("KorvelConfig 1.31");
    s.controller = {2, 3101, 1011};
    int seed = 1;
    for (auto [address, unit, type] :
         {std::tuple{3, 0, int(KxCode::KXR)}, {5, 0, int(KxCode::KX60)}, {5, 1, int(KxCode::KX60)}}) {
        auto& m = s.addTrack(address, unit, type, 1031);
        fillTrack(m, SettingsSet::Active, seed++);
        fillTrack(m, SettingsSet::Permanent, seed++);
    }
    s.addTrack(7, 0, KxCode::WZLAm, 1010);
    s.addTrack(9, 0, KxCode::Unrecognised, 0);
    for (int address : {0, 2}) {
        auto& g = s.addGx20(address, 1005 + address);
        fillGx(g, SettingsSet::Active, seed++);
        fillGx(g, SettingsSet::Permanent, seed++);
    }
    s.addYq(1, 1002);
    return s;
}

} // namespace SnapshotSamples
