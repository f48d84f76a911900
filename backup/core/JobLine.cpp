// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/JobLine.h"

#include "link/Link.h"
#include "link/SerialPort.h"

namespace {
// An estimate from fewer units than this says more about the start than about the rest.
constexpr int kUnitsBeforeEstimate = 8;
} // namespace

// Watches every exchange on the link for as long as the job lives: an answered one ends the
// current run of losses, an unanswered one adds to both the total and the run.
JobLine::JobLine(Link& link, const Clock& clock, JobHooks hooks, Tolerance tolerance)
    : m_link(link),
      m_clock(clock),
      m_hooks(std::move(hooks)),
      m_tolerance(tolerance),
      // A job that goes on after a lost reply says so once at its end, not in a box per reply.
      m_lease(link,
              tolerance == Tolerance::StopAfterTwoInARow ? LineLease::Boxes::Quiet : LineLease::Boxes::Shown),
      m_stepStart(clock.now())
{
    // Every exchange counts, also those a status scan makes on its own.
    m_watch = QObject::connect(&m_link, &Link::exchanged, [this](const ExchangeRecord& record) {
        if (record.answered) {
            m_lostInARow = 0;
        } else {
            ++m_unanswered;
            ++m_lostInARow;
        }
    });
}

JobLine::~JobLine()
{
    // Without this the connection would keep calling a lambda that holds `this` after the job is
    // gone.
    QObject::disconnect(m_watch);
}

void JobLine::beginStep(const QString& step, int total)
{
    // A new step starts at zero with no estimate, and its clock restarts so earlier steps do not
    // skew the time left.
    m_progress = JobProgress{step, 0, total, std::nullopt};
    m_stepStart = m_clock.now();
}

// True when the job should stop, whether by cancel or by failure.
bool JobLine::checkpoint()
{
    if (m_cancelled || failed())
        return true;
    m_progress.left.reset();
    // Time left scales elapsed time by remaining over done: 10 of 40 units in 5 s gives 5 × 30 /
    // 10 = 15 s.
    if (m_progress.total > 0 && m_progress.done >= kUnitsBeforeEstimate) {
        const auto elapsed = m_clock.now() - m_stepStart;
        const auto rest = elapsed * (m_progress.total - m_progress.done) / m_progress.done;
        m_progress.left = std::chrono::ceil<std::chrono::seconds>(rest);
    }
    if (m_hooks.progress)
        m_hooks.progress(m_progress);
    if (!m_cancelled && m_hooks.cancelRequested && m_hooks.cancelRequested())
        m_cancelled = true;
    return m_cancelled || failed();
}

bool JobLine::failed() const
{
    // StopAfterTwoInARow needs two losses in a row, the others one; StopAtFirstLoss also fails on
    // any earlier loss, and a closed port fails under every tolerance.
    const int limit = m_tolerance == Tolerance::StopAfterTwoInARow ? 2 : 1;
    return m_lostInARow >= limit || (m_tolerance == Tolerance::StopAtFirstLoss && m_unanswered > 0)
        || !m_link.port().isOpen();
}

QString JobLine::stopReason() const
{
    if (m_cancelled)
        return QStringLiteral("cancelled");
    // Checked before failed(), since a closed port also makes failed() true.
    if (!m_link.port().isOpen())
        return QStringLiteral("the serial port was lost");
    if (failed())
        return QStringLiteral("no reply from the controller");
    return {};
}

std::optional<Reply> JobLine::exchange(std::span<const quint8> data)
{
    if (failed())
        return std::nullopt;
    return m_link.exchange(data);
}

// Sends empty exchanges until done(): true when done, or when kLateAnswerWait passes with no news;
// false on cancel or failure.
bool JobLine::pollLate(const std::function<bool()>& done, const std::function<bool(const Reply&)>& news)
{
    Clock::time_point lastNews = m_clock.now();
    while (!done()) {
        if (m_clock.now() - lastNews > kLateAnswerWait)
            return true;
        if (checkpoint())
            return false;
        const auto reply = exchange({});
        if (!reply) {
            if (failed())
                return false;
            // A loss the tolerance allows just polls again.
            continue;
        }
        if (news(*reply))
            lastNews = m_clock.now();
    }
    return true;
}
