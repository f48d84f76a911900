// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StatusCommand.h"

#include "backup/core/BackupGaps.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "cli/StatusReport.h"
#include "common/MessageBoxes.h"

#include <QCoreApplication>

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
    if (m_session.lastScanEnd() != ScanEnd::Complete || m_session.port().isBroken())
        return ExitCode::Line;
    // A place that still gave no answer is a gap in the reading, named as every command names it.
    SystemSnapshot scanned;
    scanned.addFromScan(m_session.registry(), m_session.lastScan());
    SystemSnapshot gaps;
    gaps.notKnown = scanned.notKnown;
    if (BackupGaps::none(gaps))
        return ExitCode::Success;
    m_session.boxes().show(QCoreApplication::translate("StatusCommand", "The status was read with gaps: %1")
                               .arg(BackupGaps::summary(gaps)),
                           BoxIcon::Warning, BoxButtons::Ok, BackupGaps::lines(gaps).join(QLatin1Char('\n')));
    return ExitCode::Line;
}
