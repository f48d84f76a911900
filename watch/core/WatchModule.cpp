// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchModule.h"

#include <QHash>

namespace {
// Track indexes from 16 up are second units, and labels subtract this, so index 19 reads "KX#3.1"
// and "kx3.1".
constexpr int kSecondUnit = 16;
constexpr int kFirstTrack = 1;
// Slot layout: 0 is the controller, 1..32 the 32 track units, 33..40 the GX20 units and 41..56 the
// YQ modules, which makes kSlots 57.
constexpr int kFirstGx = kFirstTrack + WatchModule::kTrackUnits;
constexpr int kFirstYq = kFirstGx + WatchModule::kGxUnits;
} // namespace

// The first slots are tested from the highest down, so each branch only needs a lower bound. For
// example, slot 35 is not below 33, so it gives gx20(35 - 33) = gx20(2). Any slot below 1 gives
// the controller.
WatchModule WatchModule::fromSlot(int slot)
{
    if (slot >= kFirstYq)
        return yq(slot - kFirstYq);
    if (slot >= kFirstGx)
        return gx20(slot - kFirstGx);
    if (slot >= kFirstTrack)
        return track(slot - kFirstTrack);
    return controller();
}

int WatchModule::slot() const
{
    switch (kind) {
    case Kind::Track:
        // This is the inverse of fromSlot: a track unit with index 3 goes to slot 1 + 3 = 4.
        return kFirstTrack + index;
    case Kind::Gx20:
        return kFirstGx + index;
    case Kind::Yq:
        return kFirstYq + index;
    case Kind::Controller:
        break;
    }
    return 0;
}

QString WatchModule::label() const
{
    switch (kind) {
    case Kind::Track:
        // Second units name the module they belong to: index 19 gives "KX#3.1", and index 3 gives
        // "KX#3".
        return isSecondUnit() ? QStringLiteral("KX#%1.1").arg(index - kSecondUnit)
                              : QStringLiteral("KX#%1").arg(index);
    case Kind::Gx20:
        return QStringLiteral("GX#%1").arg(index);
    case Kind::Yq:
        return QStringLiteral("YQ#%1").arg(index);
    case Kind::Controller:
        break;
    }
    return QStringLiteral("Controller");
}

QString WatchModule::id() const
{
    switch (kind) {
    case Kind::Track:
        return isSecondUnit() ? QStringLiteral("kx%1.1").arg(index - kSecondUnit)
                              : QStringLiteral("kx%1").arg(index);
    case Kind::Gx20:
        return QStringLiteral("gx%1").arg(index);
    case Kind::Yq:
        return QStringLiteral("yq%1").arg(index);
    case Kind::Controller:
        break;
    }
    return QStringLiteral("controller");
}

std::optional<WatchModule> WatchModule::fromId(const QString& id)
{
    // A log names a module on every line: the names are looked up, not made again each time.
    static const QHash<QString, int> known = [] {
        QHash<QString, int> out;
        // The table is filled once, on the first call, from the id() of every slot. So fromId
        // accepts exactly the texts that id() produces: "gx2" finds slot 35 and returns gx20(2).
        for (int slot = 0; slot < kSlots; ++slot)
            out.insert(fromSlot(slot).id(), slot);
        return out;
    }();
    // An unknown text, or one in another case, is not in the table and yields no module.
    const auto it = known.constFind(id);
    if (it == known.cend())
        return std::nullopt;
    return fromSlot(it.value());
}
