// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The file system's failures on demand: every write, flush, sync and rename of the file writers
// asks here first. Nothing is armed in the programs; a test arms one operation to fail, the Nth of
// its kind from then on, as a full disk, an I/O error or a write that stops halfway would.
class FileFaults {
public:
    enum class Operation { Write, Flush, Sync, Rename };
    enum class Kind {
        NoSpace,    // nothing written: "No space left on device"
        IoError,    // nothing written: "Input/output error"
        ShortWrite, // the first half written, then no space (a write only)
    };

    // Whether this operation fails, and how; counts it while a fault is armed.
    static std::optional<Kind> next(Operation operation);
    // What the system says for the fault.
    static QString reason(Kind kind);

    // The `nth` operation (1 for the next one) fails with `kind`; the count starts again.
    static void arm(Operation operation, int nth, Kind kind);
    static void disarm();
    // Whether the armed fault has struck.
    static bool struck();
    // The operations of the armed kind seen since it was armed.
    static int seen();
};
