// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupOutput.h"

#include <QJsonObject>
#include <cstdio>

class MessageBoxes;
class Output;

// korvelctl's face of a backup, comparison or restore: tables or JSON on standard output, what a
// backup lacks named on standard error. A restore's JSON is one document, printed by finish().
class TerminalBackupOutput final : public BackupOutput {
public:
    // planOnErrorStream: the plan is shown before a question on the terminal while standard output
    // waits for the JSON document.
    TerminalBackupOutput(Output& output, MessageBoxes& boxes, std::FILE* stdoutStream, bool planOnErrorStream,
                         std::FILE* errorStream);

    void backupSaved(const SystemSnapshot& snapshot, const QString& path, const QStringList& notes) override;
    bool writeStandardOutput(const QByteArray& text) override;
    QString standardOutputError() const override { return m_standardOutputError; }
    void comparison(const SnapshotComparison& comparison, const ComparisonSides& sides) override;
    void restorePlan(const RestorePlan::Result& plan, const SystemSnapshot& file) override;
    void restoreReport(const RestoreJob::Result& result, const QString& summary) override;
    void undoFilePlanned(const QString& path) override { m_undoPlanned = path; }
    void undoFileKept(const QString& path, const QString& command) override;

    // The restore's JSON document ({file, plan, report}); printed once, at the end.
    void finishRestore(const QString& file);

private:
    Output& m_output;
    MessageBoxes& m_boxes;
    std::FILE* m_stdout;
    QString m_standardOutputError;
    bool m_planOnErrorStream;
    std::FILE* m_stderr;
    QJsonObject m_restore;
    QString m_undoPlanned;
    QString m_undoFile;
    QString m_undoCommand;
};
