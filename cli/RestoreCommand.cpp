// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreCommand.h"

#include "backup/core/BackupService.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/ModuleId.h"
#include "cli/Output.h"
#include "cli/RestoreMapping.h"
#include "cli/TerminalBackupOutput.h"
#include "cli/TerminalProgress.h"
#include "cli/ValueAccess.h"
#include "common/MessageBoxes.h"

#include <QCoreApplication>

RestoreOptions RestoreCommand::options(const Invocation& invocation)
{
    RestoreOptions o;
    if (!invocation.sets.isEmpty()) {
        o.permanent = invocation.sets.contains(QStringLiteral("permanent"));
        o.active = invocation.sets.contains(QStringLiteral("active"));
    }
    o.onlyDifferences = !invocation.all;
    return o;
}

int RestoreCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    const QString path = m_invocation.arguments[0];
    // The flag passed here is true only when JSON output was asked for, a person at a terminal can
    // answer, and --yes was not given.
    TerminalBackupOutput output(m_output, boxes, stdout, m_output.json() && m_canAsk && !m_invocation.yes,
                                stderr);
    BackupService service(m_session.session(), m_session.scanListener(), m_progress, output);
    // With the undo-file option an empty folder name is handed to the service before any load or
    // restore runs.
    if (m_invocation.noUndoFile)
        service.setUndoFolder(QString());
    // The file is loaded before the port opens, so a file that fails its checks ends with BadFile
    // and no controller is touched.
    std::optional<SystemSnapshot> file = service.load(path);
    if (!file)
        return ExitCode::BadFile;
    if (const int code = m_session.open())
        return code;
    std::optional<RestorePlan> planner = service.prepareRestore(std::move(*file));
    if (!planner)
        return ExitCode::of(service.lastStop());
    planner->options = options(m_invocation);
    // A --map target must be a unit the scan found, as for get and set.
    const StatusView view = planner->live().classicView ? StatusView::Classic : StatusView::Extended;
    for (const QString& map : m_invocation.maps) {
        // Only the part after the first '=' is checked here; if it does not parse, absent stays
        // empty and the form error comes from RestoreMapping::apply below, with Usage.
        const auto target = ModuleId::parse(map.section(QLatin1Char('='), 1).trimmed());
        const QString absent = target ? ValueAccess::absence(*target, m_session.registry(), view) : QString();
        if (!absent.isEmpty()) {
            boxes.show(absent);
            return ExitCode::Line;
        }
    }
    // Mappings go into the planner before build(), so the writes in the plan already point at the
    // mapped targets.
    if (const QString refusal = RestoreMapping::apply(m_invocation.maps, *planner); !refusal.isEmpty()) {
        boxes.show(refusal);
        return ExitCode::Usage;
    }
    const RestorePlan::Result plan = planner->build();
    const ServiceOutcome outcome = service.restore(*planner, plan, m_invocation.dryRun);
    output.finishRestore(path);
    // A refusal that only happened because nobody could be asked gets its own message and Usage
    // instead of the outcome's usual code.
    if (outcome == ServiceOutcome::Declined && !m_invocation.yes && !m_canAsk) {
        boxes.show(QCoreApplication::translate(
            "RestoreCommand", "Nothing written: without a terminal to ask, restore writes only with --yes."));
        return ExitCode::Usage;
    }
    return ExitCode::of(outcome);
}
