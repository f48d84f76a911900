// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalBackupOutput.h"

#include "backup/core/BackupGaps.h"
#include "backup/core/UndoFile.h"
#include "cli/BackupSummary.h"
#include "cli/ComparisonOutput.h"
#include "cli/Output.h"
#include "cli/RestoreOutput.h"
#include "common/FileWriter.h"
#include "common/MessageBoxes.h"

#include <QCoreApplication>

TerminalBackupOutput::TerminalBackupOutput(Output& output, MessageBoxes& boxes, std::FILE* stdoutStream,
                                           bool planOnErrorStream, std::FILE* errorStream)
    : m_output(output),
      m_boxes(boxes),
      m_stdout(stdoutStream),
      m_planOnErrorStream(planOnErrorStream),
      m_stderr(errorStream)
{}

void TerminalBackupOutput::backupSaved(const SystemSnapshot& snapshot, const QString& path,
                                       const QStringList& notes)
{
    // With the file itself on standard output, the summary would spoil it.
    if (!path.isEmpty()) {
        if (m_output.json())
            m_output.document(BackupSummary::json(snapshot, path));
        else
            m_output.text(BackupSummary::text(snapshot, path));
    }
    // Every value and place the backup lacks, by name; a script reads the exit status.
    if (!notes.isEmpty()) {
        // With no summary from BackupGaps, the first note becomes the box text and the rest its
        // detail: notes {"A", "B"} show "A" with detail "B"; otherwise the summary leads and all
        // notes are detail.
        const QString summary = BackupGaps::summary(snapshot);
        m_boxes.show(summary.isEmpty() ? notes.front() : summary, BoxIcon::Warning, BoxButtons::Ok,
                     (summary.isEmpty() ? notes.mid(1) : notes).join(QLatin1Char('\n')));
    }
}

bool TerminalBackupOutput::writeStandardOutput(const QByteArray& text)
{
    FileWriter::Failure failure;
    if (FileWriter::toStream(m_stdout, text, &failure))
        return true;
    // Kept for standardOutputError(), so the caller can word why writing the backup to standard
    // output failed.
    m_standardOutputError = failure.text();
    return false;
}

void TerminalBackupOutput::comparison(const SnapshotComparison& comparison, const ComparisonSides& sides)
{
    // JSON takes only the two places; the text form takes the sides and their matches instead.
    if (m_output.json())
        m_output.document(ComparisonOutput::json(comparison, sides.firstPlace, sides.secondPlace));
    else
        m_output.text(ComparisonOutput::text(comparison, sides.first, sides.second, sides.matches));
}

void TerminalBackupOutput::restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file)
{
    // The plan is only stored here and printed as part of the restore document by finishRestore;
    // undoFilePlanned must come before this call for the undo path to appear, otherwise undoFile
    // is null.
    QJsonObject planJson = RestoreOutput::planJson(plan, file);
    planJson[QStringLiteral("undoFile")] = m_undoPlanned.isEmpty() ? QJsonValue() : QJsonValue(m_undoPlanned);
    m_restore[QStringLiteral("plan")] = planJson;
    QString text = RestoreOutput::planText(plan, file);
    if (!m_undoPlanned.isEmpty())
        text += QCoreApplication::translate("TerminalBackupOutput",
                                            "\nBefore the first write, the values replaced are saved in %1\n")
                    .arg(m_undoPlanned);
    // In JSON mode without planOnErrorStream the text is not shown anywhere, since standard output
    // is kept for the single document.
    if (!m_output.json()) {
        m_output.text(text);
    } else if (m_planOnErrorStream) {
        // The person about to answer must see what the answer writes.
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), m_stderr);
        std::fflush(m_stderr);
    }
}

void TerminalBackupOutput::restoreReport(const RestoreJob::Result& result, const QString& summary)
{
    // Like the plan, the report waits in m_restore; undoFileKept must run before this for undoFile
    // and undoCommand to be filled rather than null.
    QJsonObject report = RestoreOutput::reportJson(result.report);
    // JSON is read by scripts: it stays English whatever language the terminal speaks.
    report[QStringLiteral("summary")] = RestoreJob::summary(result, false);
    report[QStringLiteral("undoFile")] = m_undoFile.isEmpty() ? QJsonValue() : QJsonValue(m_undoFile);
    report[QStringLiteral("undoCommand")] =
        m_undoCommand.isEmpty() ? QJsonValue() : QJsonValue(m_undoCommand);
    m_restore[QStringLiteral("report")] = report;
    if (m_output.json())
        return;
    // The report text's first line is replaced by the caller's summary: "Restore done\nX: 3
    // written" with summary S becomes "\nS\nX: 3 written".
    QString text =
        QLatin1Char('\n') + summary + QLatin1Char('\n') + result.report.text().section(QLatin1Char('\n'), 1);
    if (!m_undoFile.isEmpty()) {
        // Guarantees a blank line, not a joined one, between the report and the undo instructions.
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += QLatin1Char('\n') + UndoFile::reportText(m_undoFile, m_undoCommand);
    }
    m_output.text(text);
}

void TerminalBackupOutput::undoFileKept(const QString& path, const QString& command)
{
    m_undoFile = path;
    m_undoCommand = command;
}

void TerminalBackupOutput::finishRestore(const QString& file)
{
    // Nothing is printed outside JSON mode, where text went out as each step came, or when no plan
    // was recorded, as for a restore that stopped before planning.
    if (!m_output.json() || !m_restore.contains(QStringLiteral("plan")))
        return;
    m_restore[QStringLiteral("file")] = file;
    m_output.document(m_restore);
}
