// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchTimeline.h"

#include <QColor>
#include <QString>

// The colour of each state on the timeline and in the tables, and its name in the legend.
namespace WatchColours {
QColor of(WatchTimeline::State state);
QString legend(WatchTimeline::State state);
} // namespace WatchColours
