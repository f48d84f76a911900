// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchScanner.h"

#include "link/LineLease.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "status/core/SilenceWatch.h"
#include "status/core/StatusScan.h"

WatchScanner::WatchScanner(Link& link)
    : m_link(link),
      m_dispatcher(link, m_boxes),
      m_session{link, m_dispatcher, m_boxes, link.clock(), m_registry}
{}

WatchScanner::Outcome WatchScanner::scan()
{
    Outcome out;
    if (!m_link.port().isOpen()) {
        out.portOpen = false;
        return out;
    }
    // The scan stops asking after two lost replies in a row; seeing the same tells a scan that
    // ended because the controller fell silent from one that merely lost a row.
    SilenceWatch silence;
    const QMetaObject::Connection counting =
        QObject::connect(&m_link, &Link::exchanged, &m_link, [&](const ExchangeRecord& record) {
            ++out.exchanges;
            silence.record(record.answered);
        });
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    std::optional<StatusView> view;
    {
        LineLease lease(m_link, LineLease::Boxes::Quiet);
        m_listener.clear();
        view = StatusScan(m_session, m_listener).run(StatusView::Extended, classic, extended);
    }
    QObject::disconnect(counting);
    out.portOpen = m_link.port().isOpen();
    out.answered = view.has_value() && !silence.silent();
    if (!out.answered)
        return out;
    out.state = *view == StatusView::Extended ? SystemState::fromExtended(extended, m_listener.controller())
                                              : SystemState::fromClassic(classic, m_listener.controller());
    return out;
}
