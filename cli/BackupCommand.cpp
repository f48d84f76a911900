// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BackupCommand.h"

#include "backup/core/BackupFile.h"
#include "cli/BackupSummary.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "cli/TerminalProgress.h"
#include "common/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>

int BackupCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    const QString path = m_invocation.arguments[0];
    // A place that cannot take the file is better found before minutes of reading.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        boxes.show(QStringLiteral("%1: cannot write a file in %2").arg(path, folder.filePath()));
        return ExitCode::BadFile;
    }
    if (const int code = m_session.open())
        return code;

    SystemReader::Result read = m_session.readSystem(m_progress.hooks());
    // One more round for answers that got lost, as the window offers.
    if (read.outcome == JobOutcome::Done && read.snapshot.missingCount() > 0)
        read = m_session.readMissingAgain(std::move(read.snapshot), m_progress.hooks());
    m_progress.clear();
    if (read.outcome != JobOutcome::Done) {
        boxes.show(QStringLiteral("Backup stopped (%1); no file written.").arg(read.stopReason));
        return ExitCode::Line;
    }

    QString error;
    if (!BackupFile::save(path, read.snapshot, &error)) {
        boxes.show(error);
        return ExitCode::BadFile;
    }
    if (m_output.json())
        m_output.document(BackupSummary::json(read.snapshot, path));
    else
        m_output.text(BackupSummary::text(read.snapshot, path));
    // The file stands, with the values that never came as null; the exit status says so.
    const QString missing = SystemReader::missingText(read.snapshot);
    if (!missing.isEmpty()) {
        boxes.show(missing);
        return ExitCode::Line;
    }
    return ExitCode::Success;
}
