// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/EventStore.h"

#include <QString>
#include <optional>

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
};

// Reads a whole log into `record`; on a broken or foreign log says why, naming the line, and
// returns false.
bool read(QIODevice& in, Record& record, QString* error);
bool read(const QString& path, Record& record, QString* error);

// "2025-03-14 20:10", "2025-03-14T20:10:01", with or without an offset (local time without one);
// none for anything else.
std::optional<qint64> parseTime(const QString& text);

} // namespace WatchLog
