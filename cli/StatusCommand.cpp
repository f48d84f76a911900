// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatusCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "cli/StatusReport.h"

int StatusCommand::run()
{
    if (const int code = m_session.open())
        return code;
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    const std::optional<StatusView> view =
        m_session.scan(m_invocation.classic ? StatusView::Classic : StatusView::Extended, classic, extended);
    if (!view)
        return ExitCode::Line;
    const QString controller = m_session.controller();
    if (*view == StatusView::Classic) {
        if (m_output.json())
            m_output.document(StatusReport::json(classic, controller));
        else
            m_output.text(StatusReport::text(classic, controller));
    } else {
        if (m_output.json())
            m_output.document(StatusReport::json(extended, controller));
        else
            m_output.text(StatusReport::text(extended, controller));
    }
    // A reply lost once was asked again and cost nothing; a scan that stopped tells the script.
    return m_session.lastScanEnd() != ScanEnd::Complete || m_session.port().isBroken() ? ExitCode::Line
                                                                                       : ExitCode::Success;
}
