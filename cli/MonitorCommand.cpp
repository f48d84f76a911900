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
    m_elapsed.start();
    // The first beat starts the heartbeat; every answered exchange schedules the next one.
    QTimer::singleShot(0, &link, [&link] { link.exchange({}); });
    Interruption::runLoop(loop, m_invocation.seconds);
    link.heartbeat().stop();
    return exitCode;
}
