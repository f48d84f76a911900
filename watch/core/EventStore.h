// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/SystemState.h"
#include "watch/core/WatchEvent.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>

// The events of a watch, newest kept: once it holds its capacity the oldest one leaves for each
// new one and is counted. It also knows every module's status where the kept record begins, so
// that the timeline can be drawn from the events alone.
class EventStore {
public:
    static constexpr qsizetype kDefaultCapacity = 50'000;

    explicit EventStore(qsizetype capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // Where the record starts, before anything is known: the first scan's findings are events.
    void begin(qint64 time);
    bool hasBegun() const { return m_begun; }
    void add(WatchEvent event);
    // Forgets every event; the record starts again from `state`.
    void clear(const SystemState& state, qint64 time);

    qsizetype size() const { return qsizetype(m_events.size()); }
    // Oldest first.
    const WatchEvent& at(qsizetype i) const { return m_events[std::size_t(i)]; }
    qsizetype capacity() const { return m_capacity; }
    // Events that left to make room, and all events ever added.
    quint64 dropped() const { return m_dropped; }
    quint64 total() const { return m_dropped + quint64(m_events.size()); }

    // When the kept record begins, and each module's status then (empty: not known yet).
    qint64 startTime() const { return m_startTime; }
    const QString& startStatus(WatchModule module) const { return m_startStatus[std::size_t(module.slot())]; }

private:
    QString intern(const QString& text);

    qsizetype m_capacity;
    std::deque<WatchEvent> m_events;
    quint64 m_dropped = 0;
    bool m_begun = false;
    qint64 m_startTime = 0;
    std::array<QString, WatchModule::kSlots> m_startStatus;
    // Texts repeat (statuses, a module's two versions): one copy of each serves every event.
    QHash<QString, QString> m_texts;
};
