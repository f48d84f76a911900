// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BackupCommand.h"

#include "backup/core/BackupService.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "cli/TerminalBackupOutput.h"
#include "cli/TerminalProgress.h"
#include "common/MessageBoxes.h"

#include <QFileInfo>

// The destination is checked first, then the session is opened, and only then are the settings
// read and written. Each step's failure becomes the exit code and skips the steps after it.
int BackupCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    // arguments[0] is always there, because parse accepts backup only with exactly one word.
    // --force decides whether an existing file may be replaced.
    const BackupService::Destination destination{m_invocation.arguments[0], m_invocation.force};
    // A place that cannot take the file is better found before minutes of reading.
    if (const QString refusal = BackupService::refusal(destination); !refusal.isEmpty()) {
        const QFileInfo info(destination.path);
        // The --force hint is added only when the destination is an existing file and --force was
        // not given. Any other refusal is shown without a hint.
        boxes.show(refusal, BoxIcon::Warning, BoxButtons::Ok,
                   info.isFile() && !destination.replace ? QStringLiteral("--force replaces it.")
                                                         : QString());
        return ExitCode::BadFile;
    }
    // A nonzero code from open is passed on as is, and nothing is read.
    if (const int code = m_session.open())
        return code;
    TerminalBackupOutput output(m_output, boxes, stdout, false, stderr);
    BackupService service(m_session.session(), m_session.scanListener(), m_progress, output);
    return ExitCode::of(service.backUp(destination));
}
