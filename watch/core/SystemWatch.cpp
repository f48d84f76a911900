// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/SystemWatch.h"

#include "link/Link.h"
#include "link/SerialPort.h"
#include "status/core/StatusTexts.h"
#include "watch/core/ScanComparer.h"

#include <QDateTime>
#include <QTimer>

namespace {
const QString kPortClosed = QStringLiteral("port closed");
} // namespace

SystemWatch::SystemWatch(Link& link, TimeSource now, QObject* parent)
    : QObject(parent),
      m_link(link),
      m_now(now ? std::move(now) : TimeSource([] { return QDateTime::currentMSecsSinceEpoch(); })),
      m_scanner(link),
      m_scheduler(link)
{
    connect(&m_scheduler, &ScanScheduler::scanDue, this, &SystemWatch::runScan);
}

SystemWatch::~SystemWatch()
{
    stop();
}

void SystemWatch::start()
{
    if (isRunning())
        return;
    if (!m_events.hasBegun())
        m_events.begin(m_now());
    m_heartbeatWasQuiet = m_link.quietHeartbeat();
    m_link.setQuietHeartbeat(true);
    m_healthFeed = connect(&m_link, &Link::exchanged, this, [this](const ExchangeRecord& record) {
        m_health.record(record, m_now());
        // The link closes a port only when its device went away during the exchange.
        if (!m_link.port().isOpen())
            m_lostPort = m_link.port().portName();
        // A lost reply between scans may be a controller gone silent: look now, not at the next
        // interval. Queued, so the exchange that lost it ends first.
        if (!record.answered && !m_scanning)
            QTimer::singleShot(0, &m_scheduler, &ScanScheduler::tick);
    });
    m_scheduler.start(); // scans at once
    emit runningChanged(true);
}

void SystemWatch::stop()
{
    if (!isRunning())
        return;
    m_scheduler.stop();
    disconnect(m_healthFeed);
    m_link.setQuietHeartbeat(m_heartbeatWasQuiet);
    emit runningChanged(false);
}

void SystemWatch::clear()
{
    const qint64 time = m_now();
    SystemState current = m_last;
    if (m_silent)
        current.at(WatchModule::controller()).status = m_silentAs;
    m_events.clear(current, time);
    m_health.clear();
}

std::vector<SystemWatch::Row> SystemWatch::rows() const
{
    std::vector<Row> out;
    ModuleState controller = m_last.at(WatchModule::controller());
    if (m_silent)
        controller.status = m_silentAs;
    out.push_back({WatchModule::controller(), controller, m_since[0]});
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const auto i = std::size_t(slot);
        if (m_seen[i])
            out.push_back({WatchModule::fromSlot(slot), m_last.modules[i], m_since[i]});
    }
    return out;
}

void SystemWatch::addEvent(const WatchEvent& event)
{
    const auto slot = std::size_t(event.module.slot());
    if (event.changesStatus())
        m_since[slot] = event.time;
    m_events.add(event);
    emit eventAdded(event);
}

void SystemWatch::noteSeen(const SystemState& state)
{
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const Presence presence = state.modules[std::size_t(slot)].presence;
        if (presence == Presence::Present || presence == Presence::NoAnswer)
            m_seen[std::size_t(slot)] = true;
    }
}

void SystemWatch::firstState(const SystemState& state, qint64 time)
{
    // The first answered scan is not a change but the start of the story: what is there.
    const WatchModule controller = WatchModule::controller();
    if (!m_silent)
        addEvent({time, controller, WatchEvent::Kind::Found, QString(), state.at(controller).status});
    for (int slot = 1; slot < WatchModule::kSlots; ++slot) {
        const WatchModule module = WatchModule::fromSlot(slot);
        // A place that did not answer is told as not known, never left out as if nothing were there.
        const Presence presence = state.at(module).presence;
        if (presence == Presence::Present || presence == Presence::NoAnswer)
            addEvent({time, module,
                      presence == Presence::Present ? WatchEvent::Kind::Found : WatchEvent::Kind::NotKnown,
                      QString(), state.at(module).status});
    }
}

void SystemWatch::reopenLostPort()
{
    SerialPort& port = m_link.port();
    if (port.isOpen() || m_lostPort.isEmpty() || port.portName() != m_lostPort)
        return;
    // An adapter plugged back in comes back under its old name; until then the scan finds the
    // port closed and the silence goes on.
    if (port.open())
        m_lostPort.clear();
}

void SystemWatch::runScan()
{
    reopenLostPort();
    m_scanning = true;
    const WatchScanner::Outcome outcome = m_scanner.scan();
    m_scanning = false;
    const qint64 time = m_now();
    ++m_scans;
    const WatchModule controller = WatchModule::controller();
    if (!outcome.answered) {
        const QString now = outcome.portOpen ? StatusTexts::Dash : kPortClosed;
        // A silent controller is told once, however long it stays silent.
        if (!m_silent || now != m_silentAs) {
            const QString was = m_silent ? m_silentAs : m_last.at(controller).status;
            m_silent = true;
            m_silentAs = now;
            addEvent({time, controller, WatchEvent::Kind::Silent, was, now});
        }
        emit scanFinished();
        return;
    }
    const SystemState& state = outcome.state;
    const bool cameBack = m_silent;
    if (cameBack)
        addEvent({time, controller, WatchEvent::Kind::Answering, m_silentAs, state.at(controller).status});
    if (!m_haveLast) {
        firstState(state, time);
        m_silent = false;
        m_haveLast = true;
        m_last = state;
        noteSeen(m_last);
        emit scanFinished();
        return;
    }
    m_silent = false;
    for (const WatchEvent& event : ScanComparer::compare(m_last, state, time)) {
        // Coming back is one event; the system status it comes back with is told there.
        if (cameBack && event.kind == WatchEvent::Kind::SystemStatus)
            continue;
        addEvent(event);
    }
    m_last = ScanComparer::carryForward(m_last, state);
    // What the rows show: a place that did not answer where no module was stays out of them.
    noteSeen(m_last);
    emit scanFinished();
}
