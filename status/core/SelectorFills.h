// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ModuleRegistry.h"
#include "common/Selector.h"

// The module selectors as the registry describes them after a status scan. Pure functions: the
// scan hands the result to the tabs, tests compare it directly.
namespace SelectorFills {

// Track-module selector after a classic scan: "All_KX-R", "All_WZLA", then " a" per unit 0..15.
SelectorFill fillKxClassic(const ModuleRegistry& registry);
// Track-module selector after an extended scan: group items, then " a", " a.0" and " a.1".
SelectorFill fillKxExtended(const ModuleRegistry& registry);
// Peripheral selector: "All" and " g" per unit found; "All" is selected.
SelectorFill fillGx(const ModuleRegistry& registry);

// Position the track-module selector selects: the first address item after `groupItems` group
// items, else the last group item, else none (-1).
int kxSelection(int groupItems, int itemCount);

} // namespace SelectorFills
