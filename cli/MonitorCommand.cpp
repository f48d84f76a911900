// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MonitorCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Interruption.h"
#include "cli/Invocation.h"
#include "cli/MonitorLine.h"
#include "cli/Output.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace {
// How soon Ctrl+C is noticed while the heartbeat waits between exchanges.
constexpr std::chrono::milliseconds kInterruptCheck{100};
} // namespace

void MonitorCommand::print(const ExchangeRecord& record)
{
    const double seconds = double(m_elapsed.nsecsElapsed()) / 1e9;
    if (m_output.json())
        m_output.line(MonitorLine::json(record, seconds, m_invocation.meaning));
    else
        m_output.text(MonitorLine::text(record, seconds, m_invocation.meaning));
}

int MonitorCommand::run()
{
    if (const int code = m_session.open())
        return code;
    Interruption::install();
    if (!m_output.json())
        m_output.text(MonitorLine::header(m_invocation.meaning));

    QEventLoop loop;
    int exitCode = ExitCode::Success;
    Link& link = m_session.link();
    QObject::connect(&link, &Link::exchanged, &loop, [&](const ExchangeRecord& record) {
        print(record);
        // The link pauses its heartbeat after a failed exchange; with nothing else to send, the
        // session is over.
        if (!record.answered) {
            exitCode = ExitCode::Line;
            loop.quit();
        } else if (Interruption::raised()) {
            loop.quit();
        }
    });
    QTimer interrupts;
    interrupts.setInterval(kInterruptCheck);
    QObject::connect(&interrupts, &QTimer::timeout, &loop, [&loop] {
        if (Interruption::raised())
            loop.quit();
    });
    interrupts.start();
    if (m_invocation.seconds)
        QTimer::singleShot(std::chrono::seconds(*m_invocation.seconds), &loop, &QEventLoop::quit);

    m_elapsed.start();
    // The first beat starts the heartbeat; every answered exchange schedules the next one.
    QTimer::singleShot(0, &link, [&link] { link.exchange({}); });
    loop.exec();
    link.heartbeat().stop();
    return exitCode;
}
