// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CompareCommand.h"

#include "backup/core/BackupFile.h"
#include "cli/ComparisonOutput.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "cli/TerminalProgress.h"
#include "common/MessageBoxes.h"

#include <QFileInfo>

int CompareCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    const QStringList& files = m_invocation.arguments;
    QString error;
    const std::optional<SystemSnapshot> first = BackupFile::load(files[0], &error);
    if (!first) {
        boxes.show(error);
        return ExitCode::BadFile;
    }

    std::optional<SystemSnapshot> second;
    QString firstTitle = QStringLiteral("In file");
    QString secondTitle = QStringLiteral("Now");
    QString secondName = QStringLiteral("live");
    if (files.size() == 2) {
        second = BackupFile::load(files[1], &error);
        if (!second) {
            boxes.show(error);
            return ExitCode::BadFile;
        }
        firstTitle = QFileInfo(files[0]).fileName();
        secondTitle = QFileInfo(files[1]).fileName();
        if (firstTitle == secondTitle) {
            firstTitle = files[0];
            secondTitle = files[1];
        }
        secondName = files[1];
    } else {
        if (const int code = m_session.open())
            return code;
        SystemReader::Result live = m_session.readSystem(m_progress.hooks());
        m_progress.clear();
        if (live.outcome != JobOutcome::Done) {
            boxes.show(QStringLiteral("Comparison stopped (%1).").arg(live.stopReason));
            return ExitCode::Line;
        }
        if (const QString missing = SystemReader::missingText(live.snapshot); !missing.isEmpty())
            boxes.show(missing);
        second = std::move(live.snapshot);
    }

    const SnapshotComparison comparison(*first, *second);
    if (m_output.json()) {
        m_output.document(ComparisonOutput::json(comparison, files[0], secondName));
    } else {
        const QString matches = files.size() == 2
            ? SnapshotComparison::backupsMatch(first->created, second->created)
            : SnapshotComparison::systemMatches(first->created);
        m_output.text(ComparisonOutput::text(comparison, firstTitle, secondTitle, matches));
    }
    return comparison.matches() ? ExitCode::Success : ExitCode::Differences;
}
