// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/ReplyTimes.h"

#include <QtGlobal>
#include <deque>

struct ExchangeRecord;

// How the line did over some stretch of time.
struct HealthFigures {
    quint64 exchanges = 0;
    quint64 lost = 0;         // no valid reply, bad checksums included
    quint64 badChecksums = 0; // a whole reply came with a wrong checksum
    quint64 noisy = 0;        // exchanges with noise before the reply
    quint64 noiseBytes = 0;
    ReplyTimes replyTimes; // of the valid replies

    void add(const ExchangeRecord& record);
    void add(const HealthFigures& other);
};

// The line's health while the watch runs: since the start and per hour of the clock, the newest
// week of hours kept.
class LineHealth {
public:
    static constexpr int kHours = 7 * 24;

    struct Hour {
        qint64 start = 0; // milliseconds since the epoch of the local full hour
        HealthFigures figures;
    };

    // `time` in milliseconds since the epoch.
    void record(const ExchangeRecord& record, qint64 time);
    void clear();

    const HealthFigures& total() const { return m_total; }
    // Oldest first; an hour without exchanges has no entry.
    const std::deque<Hour>& hours() const { return m_hours; }
    quint64 droppedHours() const { return m_droppedHours; }

    // The local full hour that `time` falls in.
    static qint64 hourStart(qint64 time);

private:
    HealthFigures m_total;
    std::deque<Hour> m_hours;
    quint64 m_droppedHours = 0;
    qint64 m_hourEnd = 0; // where the newest hour ends, so most records need no calendar
};
