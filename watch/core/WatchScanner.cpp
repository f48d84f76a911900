// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchScanner.h"

#include "link/LineLease.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "status/core/StatusScan.h"

// Members are built in declaration order, so m_boxes and m_registry exist before m_dispatcher and
// m_session take references to them.
WatchScanner::WatchScanner(Link& link)
    : m_link(link),
      m_dispatcher(link, m_boxes),
      m_session{link, m_dispatcher, m_boxes, link.clock(), m_registry}
{}

WatchScanner::Outcome WatchScanner::scan()
{
    Outcome out;
    // With the port closed, nothing is sent: the outcome says the port is closed and not answered.
    if (!m_link.port().isOpen()) {
        out.portOpen = false;
        return out;
    }
    // Every exchange during this scan is counted into out. The connection is cut right after the
    // scan, so the lambda, which holds out by reference, never runs later.
    const QMetaObject::Connection counting =
        QObject::connect(&m_link, &Link::exchanged, &m_link, [&](const ExchangeRecord&) { ++out.exchanges; });
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    std::optional<StatusView> view;
    StatusScan scan(m_session, m_listener);
    {
        // The lease lasts only for the scan. The listener is cleared so that its controller text
        // comes from this scan alone.
        LineLease lease(m_link, LineLease::Boxes::Quiet);
        m_listener.clear();
        view = scan.run(StatusView::Extended, classic, extended);
    }
    QObject::disconnect(counting);
    // The port can close during the scan, so it is checked again.
    out.portOpen = m_link.port().isOpen();
    // A reply lost once was asked again and is the line's business; only a scan that the rule
    // stopped tells of a silent controller.
    out.answered = view.has_value() && scan.numbers().end == ScanEnd::Complete;
    if (!out.answered)
        return out;
    const ScanNumbers& numbers = scan.numbers();
    out.state = *view == StatusView::Extended
        ? SystemState::fromExtended(extended, m_listener.controller(), numbers, m_registry)
        : SystemState::fromClassic(classic, m_listener.controller(), numbers, m_registry);
    // Views are stored only for scans the controller answered, so lastAnswered keeps the newest
    // one across later silent scans.
    m_lastAnswered = Views{*view, classic, extended, m_listener.controller()};
    return out;
}
