// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"

#include <QString>
#include <QStringList>

// What a snapshot read from the live system does not account for: values that did not arrive,
// values reported out of range, places the scan got no answer for, and what the classic view
// cannot see. Every one is named, so that nothing is left out in silence.
namespace BackupGaps {

// Whether the snapshot accounts for everything it asked about.
bool none(const SystemSnapshot& snapshot);
// One line per gap: "KX60 1.1, active set, hfiLevel: did not arrive",
// "KX-R 0, permanent set, pwmMultiplier: reported 0, outside 2, 4, 8, 16, 32",
// "track module 3: the status scan got no answer".
QStringList lines(const SystemSnapshot& snapshot);
// A sentence of counts for a box or a first line: "24 values did not arrive, 1 was reported out of
// range and the scan got no answer from 1 place."; empty when there is no gap.
QString summary(const SystemSnapshot& snapshot);
// The note a classic-view snapshot carries; empty for the extended view.
QString classicNote(const SystemSnapshot& snapshot);

} // namespace BackupGaps
