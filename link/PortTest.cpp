// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortTest.h"

#include "common/MessageBoxes.h"
#include "link/Link.h"
#include "link/OpenFailure.h"
#include "link/SerialPort.h"

namespace {

// The test tells its outcome itself; a box in the middle of it would only repeat it.
class NoBoxes final : public MessageBoxes {
public:
    // Answers every request with Ok at once and shows nothing.
    BoxAnswer show(const QString&, BoxIcon, BoxButtons, const QString&) override { return BoxAnswer::Ok; }
};

} // namespace

PortTest::Result PortTest::run(const QString& target)
{
    // Any open port is closed first, since setPortName() only takes effect while the port is
    // closed.
    if (m_port.isOpen())
        m_port.close();
    m_port.setPortName(target);
    if (!m_port.open()) {
        return {Outcome::WillNotOpen, OpenFailure::explain(target, m_port.failure(), m_port.errorString())};
    }
    NoBoxes boxes;
    Link link(m_port, m_clock, boxes);
    // A Link made only for this test on the same port; an empty frame counts as answered when
    // exchange() returns a value.
    const bool answered = link.exchange({}).has_value();
    // The port is closed again so the test leaves it closed whatever the outcome.
    if (m_port.isOpen())
        m_port.close();
    if (answered)
        return {Outcome::Answered, QStringLiteral("%1 opens, and the controller answers.").arg(target)};
    // The wait in the text is the link's own reply time-out, in seconds.
    return {Outcome::Silent,
            QStringLiteral("%1 opens, but no controller answered within %2 seconds. Is it switched on and "
                           "connected?")
                .arg(target)
                .arg(Link::kReplyTimeout.count())};
}
