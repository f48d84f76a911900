// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SheetCommand.h"

#include "backup/core/BackupGaps.h"
#include "backup/core/BackupService.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "cli/TerminalBackupOutput.h"
#include "cli/TerminalProgress.h"
#include "common/MessageBoxes.h"
#include "sheet/core/ComparisonSheet.h"
#include "sheet/core/SystemSheet.h"
#include "sheet/output/PaperSize.h"
#include "sheet/output/SheetExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>

namespace {

bool samePlace(const QString& a, const QString& b)
{
    // Both paths must exist, so a target that is not there yet never matches; canonical paths make
    // a relative path or a symlink to the backup count as the same place.
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

int SheetCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    const QString& target = m_invocation.output;
    const QString file = m_invocation.arguments.value(0);
    // The backup and the --compare file are both checked before anything is read or written; an
    // empty entry, such as no FILE, is skipped.
    for (const QString& input : {file, m_invocation.compare}) {
        if (!input.isEmpty() && samePlace(input, target)) {
            boxes.show(tr("The sheet %1 would replace the backup it is made from.").arg(target));
            return ExitCode::Usage;
        }
    }
    // Unlike restore, nothing here is asked of a person, so the flag is always false.
    TerminalBackupOutput output(m_output, boxes, stdout, false, stderr);
    BackupService service(m_session.session(), m_session.scanListener(), m_progress, output);

    // Files are checked before the port opens: a bad file needs no controller to say so.
    std::optional<SystemSnapshot> snapshot;
    // The load sits inside the condition, so with no FILE the snapshot stays empty until the live
    // read below.
    if (!file.isEmpty() && !(snapshot = service.load(file)))
        return ExitCode::BadFile;
    std::optional<SystemSnapshot> other;
    if (!m_invocation.compare.isEmpty() && !(other = service.load(m_invocation.compare)))
        return ExitCode::BadFile;
    QString source = file;
    int status = ExitCode::Success;
    // The port opens only when no FILE was given; a sheet from files alone needs no controller.
    if (file.isEmpty()) {
        if (const int code = m_session.open())
            return code;
        snapshot = service.readForSheet();
        if (!snapshot)
            return ExitCode::of(service.lastStop());
        // Written all the same, with the gaps shown as not known; the status says what is missing.
        if (!BackupGaps::none(*snapshot))
            status = ExitCode::Line;
        // The label that names the live source on the sheet depends on whether the run is
        // simulated.
        source = m_invocation.simulate ? tr("the virtual controller")
                                       : tr("the system on port %1").arg(m_invocation.port);
    }

    SheetDocument sheet;
    if (other) {
        const QString otherName = QFileInfo(m_invocation.compare).fileName();
        if (file.isEmpty()) {
            // As korvelctl compare FILE2 has it: the file first, the system now second.
            sheet = ComparisonSheet::make({*other, m_invocation.compare, tr("In file")},
                                          {*snapshot, source, tr("Now")});
        } else {
            const QString fileName = QFileInfo(file).fileName();
            // Two backups with the same file name in different folders, such as a/x.kbk and
            // b/x.kbk, get the captions First and Second so the two columns can be told apart.
            const bool alike = fileName == otherName;
            sheet = ComparisonSheet::make({*snapshot, file, alike ? tr("First") : fileName},
                                          {*other, m_invocation.compare, alike ? tr("Second") : otherName});
        }
    } else {
        sheet = SystemSheet::make(*snapshot, source);
    }
    QString error;
    // On failure the sheet is not reported and the exit code is BadFile, the same as for a file
    // that cannot be read.
    if (!SheetExport::save(sheet, target, &error, PaperSize::forEnvironment())) {
        boxes.show(tr("Cannot write the sheet: %1").arg(error), BoxIcon::Critical);
        return ExitCode::BadFile;
    }
    const QString format = SheetExport::formatName(*SheetExport::formatOf(target));
    if (m_output.json()) {
        m_output.document(QJsonObject{
            {QStringLiteral("sheet"), target},
            {QStringLiteral("format"), format},
            {QStringLiteral("kind"), other ? QStringLiteral("comparison") : QStringLiteral("system")},
            {QStringLiteral("records"), qint64(sheet.records.size())}});
    } else {
        // The same records count is called differences for a comparison and records for a system
        // sheet, in singular or plural.
        const std::size_t n = sheet.records.size();
        const QString text = other
            ? (n == 1 ? tr("%1: the comparison sheet, 1 difference\n")
                      : tr("%1: the comparison sheet, %2 differences\n"))
            : (n == 1 ? tr("%1: the system sheet, 1 record\n") : tr("%1: the system sheet, %2 records\n"));
        m_output.text(text.arg(target, QString::number(n)));
    }
    // This is Line when the live read had gaps, even though the sheet was written.
    return status;
}
