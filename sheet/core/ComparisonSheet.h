// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SnapshotComparison.h"
#include "sheet/core/SheetDocument.h"

#include <QCoreApplication>

// The sheet of a comparison: both sides named in the title block, then every row the comparison
// found, with both values and their meaning, exactly as korvelctl compare reports them. Rows are
// laid out from their cells alone, so that a kind of difference added later shows up as its cells
// say.
class ComparisonSheet {
    Q_DECLARE_TR_FUNCTIONS(ComparisonSheet)

public:
    // One side: its snapshot, where it comes from ("monday.json", "the system on port 5") and the
    // title of its column ("In file", "Now").
    struct Side {
        const SystemSnapshot& snapshot;
        QString source;
        QString title;
    };

    static SheetDocument make(const Side& first, const Side& second);
    // The same for a comparison already made of the two sides.
    static SheetDocument make(const SnapshotComparison& comparison, const Side& first, const Side& second);

    static QStringList recordHeader();
};
