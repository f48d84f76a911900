// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/LineHealth.h"

#include "link/ExchangeRecord.h"

#include <QDateTime>

namespace {
// 60 × 60 × 1000 milliseconds.
constexpr qint64 kHourMs = 3'600'000;
} // namespace

void HealthFigures::add(const ExchangeRecord& record)
{
    ++exchanges;
    if (!record.answered)
        ++lost;
    if (record.badChecksum)
        ++badChecksums;
    if (record.noiseBytes > 0) {
        ++noisy;
        noiseBytes += quint64(record.noiseBytes);
    }
    // Reply times come only from answered exchanges, so a lost one adds to lost but not to the
    // median.
    if (record.answered)
        replyTimes.add(record.replyTime);
}

void HealthFigures::add(const HealthFigures& other)
{
    exchanges += other.exchanges;
    lost += other.lost;
    badChecksums += other.badChecksums;
    noisy += other.noisy;
    noiseBytes += other.noiseBytes;
    // Bin counts are summed, so the merged median covers both sets of replies.
    replyTimes.add(other.replyTimes);
}

qint64 LineHealth::hourStart(qint64 time)
{
    QDateTime t = QDateTime::fromMSecsSinceEpoch(time);
    // Minutes, seconds and milliseconds drop to zero in local time: 14:37:12.500 becomes
    // 14:00:00.000.
    t.setTime(QTime(t.time().hour(), 0));
    return t.toMSecsSinceEpoch();
}

void LineHealth::record(const ExchangeRecord& record, qint64 time)
{
    m_total.add(record);
    // A time in [newest start, m_hourEnd) goes straight to the newest hour; only a new hour or a
    // time before it needs the calendar.
    if (m_hours.empty() || time >= m_hourEnd || time < m_hours.back().start) {
        const qint64 start = hourStart(time);
        // The same start reuses the newest entry rather than opening a second one.
        if (m_hours.empty() || start != m_hours.back().start) {
            m_hours.push_back({start, {}});
            // At most kHours (168) hours are kept; the oldest leaves and is counted.
            if (int(m_hours.size()) > kHours) {
                m_hours.pop_front();
                ++m_droppedHours;
            }
        }
        m_hourEnd = start + kHourMs;
    }
    m_hours.back().figures.add(record);
}

void LineHealth::clear()
{
    m_total = {};
    m_hours.clear();
    m_droppedHours = 0;
    // With no hours, the next record starts a fresh hour whatever m_hourEnd holds.
    m_hourEnd = 0;
}
