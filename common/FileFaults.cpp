// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileFaults.h"

#include <atomic>
#include <cerrno>

namespace {

// -1: nothing armed. Written by a test before it starts the work, read by the writers.
std::atomic<int> g_operation{-1};
std::atomic<int> g_nth{0};
std::atomic<int> g_kind{0};
std::atomic<int> g_seen{0};
std::atomic<bool> g_struck{false};

} // namespace

// A call is counted only while its operation is armed and has not yet struck. The nth matching
// call strikes and later ones pass; for example, after arm(Write, 2, NoSpace) the first write
// passes, the second fails and the third passes.
std::optional<FileFaults::Kind> FileFaults::next(Operation operation)
{
    if (g_operation.load() != int(operation) || g_struck.load())
        return std::nullopt;
    if (++g_seen != g_nth.load())
        return std::nullopt;
    g_struck = true;
    return Kind(g_kind.load());
}

QString FileFaults::reason(Kind kind)
{
    return qt_error_string(kind == Kind::IoError ? EIO : ENOSPC);
}

void FileFaults::arm(Operation operation, int nth, Kind kind)
{
    // Disarming first resets the count and the struck flag. g_operation is set last, so next()
    // does not count against the new operation before nth and kind are in place.
    disarm();
    g_nth = nth;
    g_kind = int(kind);
    g_operation = int(operation);
}

void FileFaults::disarm()
{
    g_operation = -1;
    g_seen = 0;
    g_struck = false;
}

bool FileFaults::struck()
{
    return g_struck.load();
}

int FileFaults::seen()
{
    return g_seen.load();
}
