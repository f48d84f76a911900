// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/ScanScheduler.h"

#include "link/Link.h"

#include <algorithm>

ScanScheduler::ScanScheduler(Link& link, QObject* parent) : QObject(parent), m_link(link)
{
    m_timer.setInterval(m_interval);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetry);
    connect(&m_timer, &QTimer::timeout, this, &ScanScheduler::tick);
    connect(&m_retry, &QTimer::timeout, this, &ScanScheduler::tick);
    connect(&m_link, &Link::leaseEnded, this, [this] {
        // Let the job that held the line finish its own work first.
        if (m_waiting)
            QTimer::singleShot(0, this, &ScanScheduler::tick);
    });
}

void ScanScheduler::setInterval(std::chrono::seconds interval)
{
    m_interval = std::clamp(interval, kShortestInterval, kLongestInterval);
    m_timer.setInterval(m_interval);
}

bool ScanScheduler::lineFree() const
{
    return !m_link.isLeased() && !(m_busy && m_busy());
}

void ScanScheduler::start()
{
    if (m_running)
        return;
    m_running = true;
    m_timer.start();
    tick();
}

void ScanScheduler::stop()
{
    m_running = false;
    m_waiting = false;
    m_timer.stop();
    m_retry.stop();
}

void ScanScheduler::tick()
{
    if (!m_running)
        return;
    if (!lineFree()) {
        m_waiting = true;
        // The end of a lease calls back by itself; anything else is looked at again shortly.
        if (!m_link.isLeased())
            m_retry.start();
        return;
    }
    m_waiting = false;
    m_retry.stop();
    emit scanDue();
}
