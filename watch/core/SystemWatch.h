// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/EventStore.h"
#include "watch/core/LineHealth.h"
#include "watch/core/ScanScheduler.h"
#include "watch/core/SystemState.h"
#include "watch/core/WatchEvent.h"
#include "watch/core/WatchScanner.h"

#include <QObject>
#include <array>
#include <functional>
#include <vector>

class Link;

// The system watch: a quiet status scan every interval while the line is free, the events
// between one scan and the next, and the line's health from every exchange meanwhile. It keeps
// events and counters only, never the scans themselves.
class SystemWatch : public QObject {
    Q_OBJECT
public:
    // Milliseconds since the epoch; the wall clock unless a test brings its own.
    using TimeSource = std::function<qint64()>;

    // One row of "the system as the watch last saw it".
    struct Row {
        WatchModule module;
        ModuleState state;
        qint64 since = 0; // when its status became what it is
    };

    explicit SystemWatch(Link& link, TimeSource now = {}, QObject* parent = nullptr);
    ~SystemWatch() override;

    ScanScheduler& scheduler() { return m_scheduler; }
    void setInterval(std::chrono::seconds interval) { m_scheduler.setInterval(interval); }
    std::chrono::seconds interval() const { return m_scheduler.interval(); }

    // Starts watching with a scan at once. Between scans the heartbeat's lost replies show no box:
    // they count in the line's health and bring the next scan forward.
    void start();
    void stop();
    bool isRunning() const { return m_scheduler.isRunning(); }
    // Forgets the events and the line's health; what the watch last saw stays.
    void clear();

    const EventStore& events() const { return m_events; }
    const WatchScanner& scanner() const { return m_scanner; }
    const LineHealth& health() const { return m_health; }
    // The controller, then every module the watch has seen present or found not known, in slot order.
    std::vector<Row> rows() const;
    bool controllerAnswering() const { return m_haveLast && !m_silent; }
    quint64 scans() const { return m_scans; }
    // When the record began (the first start, or the last Clear), in milliseconds since the epoch.
    qint64 startedAt() const { return m_events.startTime(); }
    qint64 now() const { return m_now(); }

signals:
    void eventAdded(const WatchEvent& event);
    void scanFinished();
    void runningChanged(bool running);

private:
    void runScan();
    // Opens again the port that went away while the watch ran, as it was.
    void reopenLostPort();
    void firstState(const SystemState& state, qint64 time);
    // Modules the state has present, and places it does not know, get a row from now on.
    void noteSeen(const SystemState& state);
    void addEvent(const WatchEvent& event);

    Link& m_link;
    TimeSource m_now;
    WatchScanner m_scanner;
    ScanScheduler m_scheduler;
    EventStore m_events;
    LineHealth m_health;
    SystemState m_last; // the last state the controller answered with, carried forward
    bool m_haveLast = false;
    bool m_silent = false;
    QString m_silentAs; // "-", or "port closed"
    quint64 m_scans = 0;
    bool m_scanning = false;
    std::array<qint64, WatchModule::kSlots> m_since{};
    std::array<bool, WatchModule::kSlots> m_seen{};
    QMetaObject::Connection m_healthFeed;
    bool m_heartbeatWasQuiet = false;
    // The device of the port the link closed after an exchange because it went away (an adapter
    // unplugged, a network peer gone); empty while none did. The watch opens it again at each scan.
    QString m_lostPort;
};
