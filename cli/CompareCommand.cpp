// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CompareCommand.h"

#include "backup/core/BackupService.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "cli/TerminalBackupOutput.h"
#include "cli/TerminalProgress.h"

int CompareCommand::run()
{
    const QStringList& files = m_invocation.arguments;
    TerminalBackupOutput output(m_output, m_session.boxes(), stdout, false, stderr);
    BackupService service(m_session.session(), m_session.scanListener(), m_progress, output);
    if (files.size() == 2)
        return ExitCode::of(service.compareFiles(files[0], files[1]));
    // The file is checked before the port opens: a bad file needs no controller to say so.
    if (!service.load(files[0]))
        return ExitCode::BadFile;
    if (const int code = m_session.open())
        return code;
    return ExitCode::of(service.compareWithSystem(files[0]));
}
