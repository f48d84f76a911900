// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreCommand.h"

#include "backup/core/BackupFile.h"
#include "backup/core/RestoreJob.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "cli/RestoreMapping.h"
#include "cli/RestoreOutput.h"
#include "cli/TerminalProgress.h"
#include "common/MessageBoxes.h"
#include "track/core/MasterSlaveCheck.h"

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
    QString error;
    std::optional<SystemSnapshot> file = BackupFile::load(m_invocation.arguments[0], &error);
    if (!file) {
        boxes.show(error);
        return ExitCode::BadFile;
    }
    if (const int code = m_session.open())
        return code;
    SystemReader::Result live = m_session.readSystem(m_progress.hooks());
    m_progress.clear();
    if (live.outcome != JobOutcome::Done) {
        boxes.show(QStringLiteral("Restore stopped (%1); nothing written.").arg(live.stopReason));
        return ExitCode::Line;
    }

    RestorePlan planner(std::move(*file), std::move(live.snapshot));
    planner.options = options(m_invocation);
    if (const QString refusal = RestoreMapping::apply(m_invocation.maps, planner); !refusal.isEmpty()) {
        boxes.show(refusal);
        return ExitCode::Usage;
    }
    const RestorePlan::Result plan = planner.build();
    QJsonObject json{{QStringLiteral("file"), m_invocation.arguments[0]},
                     {QStringLiteral("plan"), RestoreOutput::planJson(plan, planner.file())}};
    if (!m_output.json())
        m_output.text(RestoreOutput::planText(plan, planner.file()));
    if (plan.writes.empty()) {
        if (m_output.json())
            m_output.document(json);
        return ExitCode::Success;
    }

    const QString question = QStringLiteral("Write %1 value(s) to the system?").arg(plan.writes.size());
    if (boxes.show(question, BoxIcon::Warning, BoxButtons::OkCancel) != BoxAnswer::Ok) {
        if (m_output.json())
            m_output.document(json);
        if (!m_invocation.yes && !m_canAsk) {
            boxes.show(QStringLiteral(
                "Nothing written: without a terminal to ask, restore writes only with --yes."));
            return ExitCode::Usage;
        }
        boxes.show(Msg::Cancelled, BoxIcon::None);
        return ExitCode::Success;
    }

    RestoreJob job(m_session.session(), m_progress.hooks());
    const RestoreJob::Result result = job.run(plan);
    m_progress.clear();
    if (result.outcome != JobOutcome::Done)
        boxes.show(QStringLiteral("Restore stopped (%1).").arg(result.stopReason));
    json[QStringLiteral("report")] = RestoreOutput::reportJson(result.report);
    if (m_output.json())
        m_output.document(json);
    else
        m_output.text(QLatin1Char('\n') + result.report.text());

    // A changed master/slave mode is checked at once: a system needs exactly one master.
    if (result.outcome == JobOutcome::Done && result.report.msModeWritten()) {
        MasterSlaveCheck check(m_session.link(), m_session.registry(), m_session.session().clock);
        MasterSlaveCheck::present(check.run(), boxes);
    }
    const bool allConfirmed =
        result.report.count(RestoreReport::Outcome::Confirmed) == int(result.report.entries().size());
    return result.outcome == JobOutcome::Done && allConfirmed ? ExitCode::Success : ExitCode::Line;
}
