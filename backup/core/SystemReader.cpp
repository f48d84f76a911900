// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/SystemReader.h"

#include "backup/core/JobLine.h"
#include "backup/core/PendingReads.h"
#include "backup/core/ValueRequests.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "link/Session.h"
#include "status/core/StatusScan.h"

#include <QCoreApplication>
#include <QStringList>

// The reader keeps references to the session and listener, so both must outlive it; the hooks are
// its own copy, handed to each JobLine it makes.
SystemReader::SystemReader(Session& session, ScanListener& listener, JobHooks hooks)
    : m_session(session), m_listener(listener), m_hooks(std::move(hooks))
{}

QString SystemReader::stepText(const SystemSnapshot& snapshot, const ValueRef& ref)
{
    return QStringLiteral("Reading %1, %2 set")
        .arg(snapshot.moduleName(ref.module), BackupParameters::setKey(ref.set));
}

// missingValues() comes in valueRefs() order, module by module, so each module's missing refs form
// one run. Counting each run gives one entry per module: 24 missing from one module, then 2 from
// another, gives "26 values did not arrive: A (24), B (2).".
QString SystemReader::missingText(const SystemSnapshot& snapshot)
{
    const std::vector<ValueRef> missing = snapshot.missingValues();
    if (missing.empty())
        return {};
    QStringList modules;
    // j runs to the end of the current module's run; i then jumps there, so j - i is that run's
    // length.
    for (std::size_t i = 0; i < missing.size();) {
        std::size_t j = i;
        while (j < missing.size() && missing[j].module == missing[i].module)
            ++j;
        modules << QStringLiteral("%1 (%2)").arg(snapshot.moduleName(missing[i].module)).arg(j - i);
        i = j;
    }
    // The singular or plural wording follows the total, not the count of any one module.
    return QStringLiteral("%1 %2 not arrive: %3.")
        .arg(missing.size())
        .arg(QLatin1String(missing.size() == 1 ? "value did" : "values did"),
             modules.join(QStringLiteral(", ")));
}

// The outcome stays Done unless the line was cancelled or failed; cancellation is checked first,
// so a cancelled line that also failed reports Cancelled. Stop reason and lost replies are copied
// in every case.
SystemReader::Result SystemReader::result(const JobLine& line, SystemSnapshot snapshot) const
{
    Result r;
    r.snapshot = std::move(snapshot);
    if (line.cancelled())
        r.outcome = JobOutcome::Cancelled;
    else if (line.failed())
        r.outcome = JobOutcome::LineFault;
    r.stopReason = line.stopReason();
    r.lostReplies = line.lostReplies();
    return r;
}

SystemReader::Result SystemReader::read()
{
    // Checked before any JobLine is made: nothing is sent, and the snapshot in the result is
    // empty.
    if (!m_session.link.port().isOpen())
        return {JobOutcome::PortClosed, {}, QStringLiteral("no serial port is open")};
    JobLine line(m_session.link, m_session.clock, m_hooks, JobLine::Tolerance::StopAfterTwoInARow);
    SystemSnapshot snapshot = SystemSnapshot::startNow();
    ScanEnd scanEnd = ScanEnd::Complete;
    // Values are read only after a complete scan, because the refs come from the modules the scan
    // put into the snapshot.
    const bool scanned = scan(line, snapshot, scanEnd);
    if (scanned)
        readValues(line, snapshot, snapshot.valueRefs());
    Result r = result(line, std::move(snapshot));
    // A scan that stopped on its own rule ends the job, whatever the line's count says.
    if (!scanned && r.outcome == JobOutcome::Done) {
        r.outcome = JobOutcome::LineFault;
        // The lost port is checked first, because it also explains a scan that ended without a
        // version or a reply.
        if (!m_session.link.port().isOpen())
            r.stopReason = QStringLiteral("the serial port was lost");
        else if (scanEnd == ScanEnd::NoVersion)
            r.stopReason = QStringLiteral("the controller did not tell its protocol version");
        else
            r.stopReason = QStringLiteral("no reply from the controller");
    }
    return r;
}

SystemReader::Result SystemReader::readAgain(SystemSnapshot snapshot, const std::vector<ValueRef>& refs)
{
    if (!m_session.link.port().isOpen())
        return {JobOutcome::PortClosed, std::move(snapshot), QStringLiteral("no serial port is open")};
    JobLine line(m_session.link, m_session.clock, m_hooks, JobLine::Tolerance::StopAfterTwoInARow);
    // No scan: the snapshot's modules and the values it already holds stay as they were; only the
    // given refs are asked for.
    readValues(line, snapshot, refs);
    return result(line, std::move(snapshot));
}

// end is set even when the scan fails, so read() can tell a missing protocol version from silence.
// The snapshot is filled only on success.
bool SystemReader::scan(JobLine& line, SystemSnapshot& snapshot, ScanEnd& end)
{
    line.beginStep(QString::fromLatin1(QT_TRANSLATE_NOOP("JobProgress", "Scanning the system")), 0);
    StatusScan scan(m_session, m_listener);
    // Lets the scan stop wherever the line's checkpoint says so, for example on cancel.
    scan.setStopCheck([&line] { return line.checkpoint(); });
    // The views' texts are not shown: the snapshot takes the numbers.
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    const auto view = scan.run(StatusView::Extended, classic, extended);
    end = scan.numbers().end;
    if (!view || end != ScanEnd::Complete || line.checkpoint())
        return false;
    snapshot.addFromScan(m_session.registry, scan.numbers());
    return true;
}

bool SystemReader::readValues(JobLine& line, SystemSnapshot& snapshot, const std::vector<ValueRef>& refs)
{
    PendingReads pending;
    // Matches a reply to a ref sent earlier, by its content, and stores the value. The bool tells
    // pollLate whether the reply belonged to this job.
    const auto absorb = [&](const Reply& reply) {
        const auto taken = pending.take(reply);
        if (taken)
            snapshot.setValue(taken->answer.ref, taken->answer.value);
        return taken.has_value();
    };

    line.beginStep(QString::fromLatin1(QT_TRANSLATE_NOOP("JobProgress", "Reading values")), int(refs.size()));
    for (const ValueRef& ref : refs) {
        line.setStep(stepText(snapshot, ref));
        if (line.checkpoint())
            return false;
        pending.sent(ref);
        // The reply may answer an earlier request rather than this one; absorb takes it either
        // way.
        const auto reply = line.exchange(ValueRequests::read(ref));
        // One lost reply costs the value it would have carried, which stays missing.
        if (!reply && line.failed())
            return false;
        if (reply)
            absorb(*reply);
        // Progress advances whether or not this value arrived, so the step count always reaches
        // refs.size().
        line.advance();
    }
    line.setStep(QStringLiteral("Waiting for the last answers"));
    // Polls until every sent ref has been answered or pollLate gives up; any ref still pending
    // stays missing in the snapshot.
    return line.pollLate([&] { return pending.empty(); }, absorb);
}
