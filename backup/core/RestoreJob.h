// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/JobOutcome.h"
#include "backup/core/RestorePlan.h"
#include "backup/core/RestoreReport.h"
#include "common/JobHooks.h"

#include <QString>

class JobLine;
class PendingReads;
struct Session;

// Carries out a restore plan: writes each value with the very request that the track tab's Set
// button or the GX20 tab's setting sends, then reads every written value back and accounts for
// each one. A line fault or Cancel stops it, and the report still says exactly what went out.
class RestoreJob {
public:
    struct Result {
        JobOutcome outcome = JobOutcome::Done;
        RestoreReport report;
        QString stopReason; // why it stopped early: "cancelled", "no reply from the controller", ...
    };

    RestoreJob(Session& session, JobHooks hooks = {});

    Result run(const RestorePlan::Result& plan);

    // The report's summary, after why the restore ended early if it did; in the user's language when
    // translated, else in English, as JSON has it.
    static QString summary(const Result& result, bool translated);

    // "Writing KX60 5.0, permanent set", "Reading back GX20 2, active set"
    static QString stepText(const QString& verb, const RestorePlan::Write& write);

private:
    // Empty frames until no read of a value about to be written can still be answered.
    bool drain(JobLine& line, const RestorePlan::Result& plan);
    bool write(JobLine& line, RestoreReport& report);
    bool readBack(JobLine& line, RestoreReport& report, PendingReads& pending);

    Session& m_session;
    JobHooks m_hooks;
};
