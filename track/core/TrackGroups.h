// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Dispatcher.h"

#include <vector>

struct ModuleRegistry;

// Which track units a selector item stands for: one unit, or the members of a group by type.
namespace TrackGroups {

// Units of the item code, in the order they are addressed; groups read the registry.
std::vector<int> unitsFor(int code, const ModuleRegistry& registry);

// How dispatch reaches track units; the registry is read at each command.
ModuleRoute route(const ModuleRegistry& registry);

} // namespace TrackGroups
