// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/JobOutcome.h"
#include "backup/core/SystemSnapshot.h"
#include "common/JobHooks.h"
#include "status/core/ScanNumbers.h"

#include <QString>
#include <vector>

class JobLine;
class ScanListener;
struct Session;

// Reads the live system into a snapshot, for a backup, a comparison or a restore: a status scan
// (the extended one where the controller knows it; the module lists update as after any scan),
// then every value each module lets the tool read, from both sets. Reads go out back to back and
// answers are recognised by their content whenever they come, with a final poll for late ones; a
// value that never comes stays missing. No message of its own: the caller tells the user.
class SystemReader {
public:
    struct Result {
        JobOutcome outcome = JobOutcome::Done;
        SystemSnapshot snapshot;
        QString stopReason; // why it stopped early: "cancelled", "no reply from the controller", ...
        int lostReplies = 0;
    };

    SystemReader(Session& session, ScanListener& listener, JobHooks hooks = {});

    Result read();
    // Reads the given values of the snapshot again: those missing after read(), at the user's word.
    Result readAgain(SystemSnapshot snapshot, const std::vector<ValueRef>& refs);

    // "Reading KX60 3.0, active set"
    static QString stepText(const SystemSnapshot& snapshot, const ValueRef& ref);
    // "26 values did not arrive: KX60 1.1 (24), GX20 2 (2)."; empty when none is missing.
    static QString missingText(const SystemSnapshot& snapshot);

private:
    bool scan(JobLine& line, SystemSnapshot& snapshot, ScanEnd& end);
    bool readValues(JobLine& line, SystemSnapshot& snapshot, const std::vector<ValueRef>& refs);
    Result result(const JobLine& line, SystemSnapshot snapshot) const;

    Session& m_session;
    ScanListener& m_listener;
    JobHooks m_hooks;
};
