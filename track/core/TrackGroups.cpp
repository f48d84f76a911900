// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackGroups.h"

#include "common/ModuleRegistry.h"
#include "common/Selector.h"
#include "track/core/TrackAddress.h"

#include <algorithm>
#include <initializer_list>

namespace {
// Turns a selector item code into the ordered unit numbers it addresses, and pairs that with the
// byte conversion to form the route the dispatcher uses.
constexpr int kModules = Addressing::kTrackAddresses;
} // namespace

std::vector<int> TrackGroups::unitsFor(int code, const ModuleRegistry& registry)
{
    std::vector<int> units;
    const auto collect = [&](int end, std::initializer_list<qint16> types) {
        for (int a = 0; a < end; ++a)
            if (std::find(types.begin(), types.end(), registry.kxType[std::size_t(a)]) != types.end())
                units.push_back(a);
    };
    switch (code) {
    case KxItem::AllKX60:
        // The KX60 group spans every unit, second units included; the WZLAm and KX-R groups cover
        // only the first kModules.
        collect(TrackAddress::kUnits, {KxCode::KX60});
        break;
    case KxItem::AllWZLA:
        collect(kModules, {KxCode::WZLAm});
        break;
    case KxItem::AllKXR:
        collect(kModules, {KxCode::KXR});
        break;
    case KxItem::AllKXxx:
        collect(TrackAddress::kUnits, {KxCode::KX60, KxCode::KXR});
        break;
    default:
        // A code that is neither a group nor a unit in range yields no units.
        if (code >= 0 && code < TrackAddress::kUnits)
            units.push_back(code);
        break;
    }
    return units;
}

ModuleRoute TrackGroups::route(const ModuleRegistry& registry)
{
    // The registry is captured by reference, so it must outlive the returned route.
    return {[&registry](int code) { return unitsFor(code, registry); },
            [](int unit, quint8 operation) {
                return std::array<quint8, 2>{TrackAddress::addressByte(unit),
                                             TrackAddress::operationByte(unit, operation)};
            }};
}
