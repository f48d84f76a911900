// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestoreJob.h"

#include "backup/core/JobLine.h"
#include "backup/core/PendingReads.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"

RestoreJob::RestoreJob(Session& session, JobHooks hooks) : m_session(session), m_hooks(std::move(hooks))
{}

QString RestoreJob::stepText(const QString& verb, const RestorePlan::Write& write)
{
    return QStringLiteral("%1 %2, %3 set")
        .arg(verb, write.moduleName, BackupParameters::setKey(write.target.set));
}

RestoreJob::Result RestoreJob::run(const RestorePlan::Result& plan)
{
    Result result{JobOutcome::Done, RestoreReport(plan.writes, plan.skipped, plan.notWritten), QString()};
    if (!m_session.link.port().isOpen()) {
        result.outcome = JobOutcome::PortClosed;
        result.stopReason = QStringLiteral("no serial port is open");
        result.report.stop(result.stopReason);
        return result;
    }
    JobLine line(m_session.link, m_session.clock, m_hooks);
    // A value the system did not report when it was read may still be answered for that read.
    PendingReads pending;
    for (const RestorePlan::Write& w : plan.writes) {
        if (!w.now)
            pending.sentEarlier(w.target);
    }
    if (write(line, result.report, pending) && readBack(line, result.report, pending))
        return result;
    result.outcome = line.cancelled() ? JobOutcome::Cancelled : JobOutcome::LineFault;
    result.stopReason = line.stopReason();
    result.report.stop(result.stopReason);
    return result;
}

bool RestoreJob::write(JobLine& line, RestoreReport& report, PendingReads& pending)
{
    const auto& entries = report.entries();
    line.beginStep(QStringLiteral("Writing values"), int(entries.size()));
    // Nothing is written unless the controller answers first, as with every command.
    if (line.checkpoint())
        return false;
    const auto opening = line.exchange({});
    if (!opening)
        return false;
    pending.take(*opening);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RestorePlan::Write& w = entries[i].write;
        line.setStep(stepText(QStringLiteral("Writing"), w));
        if (line.checkpoint())
            return false;
        const auto reply = line.exchange(w.data);
        if (!reply) {
            report.writeFailed(i);
            return false;
        }
        // A late answer to an earlier read, spent here so that it cannot confirm this write.
        pending.take(*reply);
        report.written(i);
        line.advance();
    }
    return true;
}

bool RestoreJob::readBack(JobLine& line, RestoreReport& report, PendingReads& pending)
{
    const auto& entries = report.entries();
    const auto absorb = [&](const Reply& reply) {
        const auto taken = pending.take(reply);
        if (taken)
            report.readBack(std::size_t(taken->tag), taken->answer.value);
        return taken.has_value();
    };

    line.beginStep(QStringLiteral("Reading back"), int(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RestorePlan::Write& w = entries[i].write;
        line.setStep(stepText(QStringLiteral("Reading back"), w));
        if (line.checkpoint())
            return false;
        pending.sent(w.target, int(i));
        const auto reply = line.exchange(w.readBack);
        if (!reply)
            return false;
        absorb(*reply);
        line.advance();
    }
    line.setStep(QStringLiteral("Waiting for the last answers"));
    if (!line.pollLate([&] { return pending.empty(); }, absorb))
        return false;
    for (int i : pending.tags())
        report.readBack(std::size_t(i), std::nullopt);
    return true;
}
