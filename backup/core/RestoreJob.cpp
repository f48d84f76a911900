// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestoreJob.h"

#include "backup/core/JobLine.h"
#include "backup/core/PendingReads.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"

#include <QCoreApplication>
#include <algorithm>

RestoreJob::RestoreJob(Session& session, JobHooks hooks) : m_session(session), m_hooks(std::move(hooks))
{}

QString RestoreJob::summary(const Result& result, bool translated)
{
    // Keeps the source text in English unless translated; QT_TRANSLATE_NOOP only marks the strings
    // for extraction.
    const auto say = [translated](const char* text) {
        return translated ? QCoreApplication::translate("BackupService", text) : QString::fromLatin1(text);
    };
    const QString summary = result.report.summary();
    if (result.outcome == JobOutcome::Cancelled)
        return say(QT_TRANSLATE_NOOP("BackupService", "The restore was cancelled. ")) + summary;
    // Any end other than Done or Cancelled, that is a closed port or a line fault, names its stop
    // reason before the report's summary.
    if (result.outcome != JobOutcome::Done)
        return say(QT_TRANSLATE_NOOP("BackupService", "The restore stopped: %1. ")).arg(result.stopReason)
            + summary;
    return summary;
}

QString RestoreJob::stepText(const QString& verb, const RestorePlan::Write& write)
{
    return QStringLiteral("%1 %2, %3 set")
        .arg(verb, write.moduleName, BackupParameters::setKey(write.target.set));
}

RestoreJob::Result RestoreJob::run(const RestorePlan::Result& plan)
{
    // The result starts as Done with a report built from the plan; only a failed phase changes the
    // outcome.
    Result result{JobOutcome::Done, RestoreReport(plan.writes, plan.skipped, plan.notWritten), QString()};
    // With no port open, no JobLine is made, so no lease is taken and nothing is sent.
    if (!m_session.link.port().isOpen()) {
        result.outcome = JobOutcome::PortClosed;
        result.stopReason = QStringLiteral("no serial port is open");
        result.report.stop(result.stopReason);
        return result;
    }
    JobLine line(m_session.link, m_session.clock, m_hooks);
    PendingReads pending;
    // The three phases run in order and each one stops the chain on false, so no read-back follows
    // a failed write.
    if (drain(line, plan) && write(line, result.report) && readBack(line, result.report, pending))
        return result;
    // Any early stop that is not a Cancel is reported as a line fault, with the line's own reason.
    result.outcome = line.cancelled() ? JobOutcome::Cancelled : JobOutcome::LineFault;
    result.stopReason = line.stopReason();
    result.report.stop(result.stopReason);
    return result;
}

bool RestoreJob::drain(JobLine& line, const RestorePlan::Result& plan)
{
    // A value the reading did not get may have had its read answered late, or never: the answer may
    // still be on its way, and must not pass for a read-back. No read is sent before the writes, so
    // once the modules have had their time to answer, the first answer after a read-back is its own.
    const auto unknownBefore = [](const RestorePlan::Write& w) { return !w.now; };
    // When every written value had been read before, no earlier read can be owed an answer, so the
    // wait is skipped.
    if (std::none_of(plan.writes.begin(), plan.writes.end(), unknownBefore))
        return true;
    line.beginStep(
        QString::fromLatin1(QT_TRANSLATE_NOOP("JobProgress", "Waiting for answers to earlier reads")), 0);
    // Only answers for a target whose earlier value was unknown count as news; other answers do
    // not hold the wait open.
    const auto answerToEarlier = [&](const Reply& reply) {
        const auto answer = ValueRequests::match(reply);
        // A value read more than once may be answered more than once: every answer restarts the wait.
        return answer
            && std::any_of(plan.writes.begin(), plan.writes.end(), [&](const RestorePlan::Write& w) {
                   return unknownBefore(w) && w.target == answer->ref;
               });
    };
    // The wait is never done by itself: it ends after kLateAnswerWait without news, or returns
    // false on Cancel or a line fault.
    return line.pollLate([] { return false; }, answerToEarlier);
}

bool RestoreJob::write(JobLine& line, RestoreReport& report)
{
    const auto& entries = report.entries();
    line.beginStep(QString::fromLatin1(QT_TRANSLATE_NOOP("JobProgress", "Writing values")),
                   int(entries.size()));
    // Nothing is written unless the controller answers first, as with every command.
    if (line.checkpoint())
        return false;
    const auto opening = line.exchange({});
    if (!opening)
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RestorePlan::Write& w = entries[i].write;
        line.setStep(stepText(QStringLiteral("Writing"), w));
        if (line.checkpoint())
            return false;
        const auto reply = line.exchange(w.data);
        // An unanswered write marks only its own entry as failed; the entries before it stay
        // written, and the later ones were never sent.
        if (!reply) {
            report.writeFailed(i);
            return false;
        }
        report.written(i);
        line.advance();
    }
    return true;
}

bool RestoreJob::readBack(JobLine& line, RestoreReport& report, PendingReads& pending)
{
    const auto& entries = report.entries();
    const auto absorb = [&](const Reply& reply) {
        // Records the answer on the entry whose index travelled as the tag, and tells pollLate
        // whether the reply was news.
        const auto taken = pending.take(reply);
        if (taken)
            report.readBack(std::size_t(taken->tag), taken->answer.value);
        return taken.has_value();
    };

    line.beginStep(QString::fromLatin1(QT_TRANSLATE_NOOP("JobProgress", "Reading back")),
                   int(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RestorePlan::Write& w = entries[i].write;
        line.setStep(stepText(QStringLiteral("Reading back"), w));
        if (line.checkpoint())
            return false;
        // The read is marked pending before the exchange, so an answer already riding on this
        // reply is taken.
        pending.sent(w.target, int(i));
        const auto reply = line.exchange(w.readBack);
        if (!reply)
            return false;
        absorb(*reply);
        line.advance();
    }
    line.setStep(QStringLiteral("Waiting for the last answers"));
    // Polls until every read has its answer or none comes for kLateAnswerWait.
    if (!line.pollLate([&] { return pending.empty(); }, absorb))
        return false;
    // Reads still unanswered are recorded as read back without a value.
    for (int i : pending.tags())
        report.readBack(std::size_t(i), std::nullopt);
    return true;
}
