// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileFaults.h"

#include <QString>
#include <QTest>
#include <utility>
#include <vector>

// The walk of a command's writes: each of its writes, flushes, syncs and renames fails in turn, in
// each way the file system fails, one fault a run.
namespace FileFaultWalk {

struct Fault {
    FileFaults::Operation operation;
    FileFaults::Kind kind;
    int nth;

    // "write 3, stops halfway", for a failed check.
    QString name() const
    {
        static const char* const operations[] = {"write", "flush", "sync", "rename"};
        static const char* const kinds[] = {"no space", "I/O error", "stops halfway"};
        return QStringLiteral("%1 %2, %3")
            .arg(QLatin1String(operations[int(operation)]))
            .arg(nth)
            .arg(QLatin1String(kinds[int(kind)]));
    }
};

// Every way each operation fails: a write also halfway.
inline std::vector<std::pair<FileFaults::Operation, FileFaults::Kind>> ways()
{
    using Op = FileFaults::Operation;
    using Kind = FileFaults::Kind;
    return {{Op::Write, Kind::NoSpace}, {Op::Write, Kind::IoError}, {Op::Write, Kind::ShortWrite},
            {Op::Flush, Kind::NoSpace}, {Op::Flush, Kind::IoError}, {Op::Sync, Kind::IoError},
            {Op::Rename, Kind::NoSpace}};
}

// Runs `run(fault)` with the Nth operation failing, N = 1, 2, ... until a run meets no Nth, for
// each way; then once more without a fault. `run` starts from the same files each time (the run
// before may have written them), checks its own outcome and asks FileFaults::struck() whether the
// fault came. Returns how many runs the fault struck.
template <class Run> int walk(Run run)
{
    int struck = 0;
    for (const auto& [operation, kind] : ways()) {
        for (int nth = 1;; ++nth) {
            const Fault fault{operation, kind, nth};
            FileFaults::arm(operation, nth, kind);
            run(&fault);
            const bool hit = FileFaults::struck();
            FileFaults::disarm();
            if (QTest::currentTestFailed())
                return struck;
            if (!hit)
                break;
            ++struck;
        }
    }
    run(nullptr);
    qInfo("%d runs met their fault", struck);
    return struck;
}

} // namespace FileFaultWalk
