// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/EventStore.h"

namespace {
// Enough for every status and version text a system has; a stream of odd texts is kept as it comes.
constexpr qsizetype kMaxTexts = 4096;
} // namespace

void EventStore::begin(qint64 time)
{
    m_events.clear();
    m_dropped = 0;
    m_texts.clear();
    m_begun = true;
    m_startTime = time;
    m_startStatus.fill(QString());
}

void EventStore::clear(const SystemState& state, qint64 time)
{
    begin(time);
    for (int slot = 0; slot < WatchModule::kSlots; ++slot)
        m_startStatus[std::size_t(slot)] = intern(state.modules[std::size_t(slot)].status);
}

QString EventStore::intern(const QString& text)
{
    const auto it = m_texts.constFind(text);
    if (it != m_texts.cend())
        return it.value();
    if (m_texts.size() < kMaxTexts)
        m_texts.insert(text, text);
    return text;
}

void EventStore::add(WatchEvent event)
{
    event.was = intern(event.was);
    event.now = intern(event.now);
    m_events.push_back(std::move(event));
    while (qsizetype(m_events.size()) > m_capacity) {
        // The record now begins where the oldest event leaves it.
        const WatchEvent& oldest = m_events.front();
        if (oldest.changesStatus())
            m_startStatus[std::size_t(oldest.module.slot())] = oldest.now;
        m_startTime = oldest.time;
        m_events.pop_front();
        ++m_dropped;
    }
}
