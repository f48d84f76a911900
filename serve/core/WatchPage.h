// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serve/core/PageAnswers.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class SystemWatch;
struct WatchEvent;

// The page's view of the system watch, beside the window's and the log's: after every scan it
// builds what the page serves (status, events with their numbers, health, the timeline as SVG from
// the same painter as Save Picture) once, on the watch's thread, and hands it over whole. The
// server's thread takes the newest whenever it answers and never waits for the watch.
class WatchPage : public QObject {
    Q_OBJECT
public:
    // where: the port, as the timeline's title names it.
    WatchPage(const SystemWatch& watch, QString where, QObject* parent = nullptr);

    // The newest answers; safe from any thread.
    std::shared_ptr<const PageAnswers> answers() const;
    // A client asked for a span's picture: it is drawn after each scan while someone asks, and at
    // once when the one asked for is older than the newest scan. Safe from any thread.
    void timelineAsked(int index, bool stale);

    // Builds the answers anew from the watch as it is now.
    void publish();

private:
    void onEvent(const WatchEvent& event);
    void drawAsked(bool onlyStale);
    QByteArray statusJson() const;
    QByteArray healthJson() const;
    QByteArray timelineSvg(int minutes) const;

    const SystemWatch& m_watch;
    QString m_where;
    std::deque<PageAnswers::Event> m_events;
    quint64 m_lastSeq = 0;
    qint64 m_lastScanAt = 0; // 0: no scan yet
    qint64 m_answeredAt = 0; // the newest scan the controller answered
    std::array<PageAnswers::Timeline, PageAnswers::kTimelineMinutes.size()> m_timelines;
    std::array<std::atomic<bool>, PageAnswers::kTimelineMinutes.size()> m_asked{};
    std::atomic<bool> m_drawPosted{false};
    mutable std::mutex m_mutex;
    std::shared_ptr<const PageAnswers> m_answers;
};
