// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <vector>

// What the page serves, built on the watch's thread and never changed afterwards: the server's
// thread only reads it, so a slow client never waits for the watch, nor the watch for a client.
struct PageAnswers {
    // The spans /timeline.svg?minutes= offers, the first one the page's own.
    static constexpr std::array<int, 3> kTimelineMinutes{60, 10, 1440};
    // The newest events kept for the page, whatever the watch keeps.
    static constexpr std::size_t kEvents = 1000;

    struct Event {
        quint64 seq = 0;
        QByteArray json; // {seq, time, module, event, was, now}
    };
    struct Timeline {
        QByteArray svg;    // empty until first drawn
        quint64 scans = 0; // the scans the watch had made when it was drawn
    };

    quint64 scans = 0;         // the watch's scans when these answers were built
    QByteArray status;         // /status.json
    QByteArray health;         // /health.json
    std::vector<Event> events; // oldest first, numbered without gaps
    std::array<Timeline, kTimelineMinutes.size()> timelines;

    // The index of a span in kTimelineMinutes; -1 for any other.
    static int timelineIndex(int minutes)
    {
        for (std::size_t i = 0; i < kTimelineMinutes.size(); ++i) {
            if (kTimelineMinutes[i] == minutes)
                return int(i);
        }
        return -1;
    }
};
