// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemSnapshot.h"
#include "sheet/core/SheetDocument.h"

#include <QCoreApplication>

// The sheet of one snapshot, from a backup file or a reading of the live system: the controller,
// every module found with its type, version and status, each track module's settings and each
// GX20 unit's timings with both sets side by side, and everything the snapshot does not know,
// which is shown as not known and never as a value.
class SystemSheet {
    Q_DECLARE_TR_FUNCTIONS(SystemSheet)

public:
    // source: where the snapshot comes from, as a person reads it: a backup file's path, or
    // "the system on port 5".
    static SheetDocument make(const SystemSnapshot& snapshot, const QString& source);

    // The modules found and the places not known, one row each, in the order of the file.
    static SheetTable modules(const SystemSnapshot& snapshot);
    // Every value and place the snapshot does not know, one row each; no rows when there is none.
    static SheetTable gaps(const SystemSnapshot& snapshot);
    // "the status scan got no answer from track module 9": a place not known.
    static QString placeName(const ModuleKey& key);
};
