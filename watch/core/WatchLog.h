// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/EventStore.h"
#include "watch/core/WatchTimeline.h"

#include <QString>
#include <optional>
#include <vector>

class QIODevice;

// A watch log read back: the JSON lines korvelctl watch --json --log appends, or the window's
// .jsonl save. Whatever comes from outside is bounded: the file's size, each line's length.
namespace WatchLog {

// A week of a change every scan is a few MiB; anything far beyond is no watch log.
constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
// An event line is about 150 bytes; its longest texts are a module's status and version.
constexpr qint64 kMaxLineBytes = 4096;
// As many events as the largest file can hold.
constexpr qsizetype kMaxEvents = qsizetype(kMaxBytes / 64);

struct Record {
    EventStore events{kMaxEvents};
    qint64 from = 0; // the first watch's start (or its first event), milliseconds since the epoch
    qint64 to = 0;   // the last watch's end (or its last event)
    quint64 scans = 0;
    bool scansKnown = false; // a summary line said how many scans
    // Some watch left no summary (it was killed): `scans` counts only the others.
    bool scansPartly = false;
    // When a watch ran, in time order: from a summary's start to its end, or for a watch without
    // one from its first event to its last. Between two of them no watch ran.
    std::vector<WatchTimeline::Span> watches;
    // The last line, cut short by a write that did not finish and left out; 0 when there is none.
    qint64 tornLine = 0;
};

// Reads a whole log into `record`; on a broken or foreign log says why, naming the line, and
// returns false. A last line cut short (no line end, no JSON) is left out and named in tornLine:
// an append that a full disk or a crash stopped leaves one, and the lines before it stand.
bool read(QIODevice& in, Record& record, QString* error);
bool read(const QString& path, Record& record, QString* error);

// "2025-03-14 20:10", "2025-03-14T20:10:01", with or without an offset (local time without one);
// none for anything else.
std::optional<qint64> parseTime(const QString& text);

} // namespace WatchLog
