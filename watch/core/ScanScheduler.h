// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class Link;

// Says when the watch may scan: every interval, but never while another job holds the line. A
// scan that falls due then waits and comes as soon as the job ends.
class ScanScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kDefaultInterval{10};
    static constexpr std::chrono::seconds kShortestInterval{2};
    // A day: a timer of longer than that is of no use to a watch, and the milliseconds must fit an int.
    static constexpr std::chrono::seconds kLongestInterval{86400};
    // How often a waiting scan looks again when something other than a lease holds it back.
    static constexpr std::chrono::milliseconds kRetry{250};

    explicit ScanScheduler(Link& link, QObject* parent = nullptr);

    // From kShortestInterval to kLongestInterval; a running watch keeps its rhythm from the next scan on.
    void setInterval(std::chrono::seconds interval);
    std::chrono::seconds interval() const { return m_interval; }
    // A further reason to hold back, asked before each scan: the window's modal box of a command
    // halfway through, for instance.
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

    // Starts the rhythm with a scan at once (or as soon as the line is free).
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    // A scan is due and waits for the line.
    bool isWaiting() const { return m_waiting; }
    // The line is free for a scan now.
    bool lineFree() const;

    // What the timer does: a scan now if the line is free, else as soon as it is.
    void tick();

signals:
    void scanDue();

private:
    Link& m_link;
    QTimer m_timer;
    QTimer m_retry;
    std::chrono::seconds m_interval = kDefaultInterval;
    std::function<bool()> m_busy;
    bool m_running = false;
    bool m_waiting = false;
};
