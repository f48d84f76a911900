// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/SystemState.h"
#include "watch/core/WatchEvent.h"

#include <vector>

// Turns two scans into the events between them; both scans are ones the controller answered.
namespace ScanComparer {

// Every change from `before` to `after`, in slot order, stamped with `time`.
std::vector<WatchEvent> compare(const SystemState& before, const SystemState& after, qint64 time);

// What the watch keeps as the last known state: `after`, except where it learned nothing new: no
// answer for a module that was not there, or no version from the controller.
SystemState carryForward(const SystemState& before, const SystemState& after);

} // namespace ScanComparer
