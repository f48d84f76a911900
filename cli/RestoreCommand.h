// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"

struct Invocation;
class CtlSession;
class Output;
class TerminalProgress;

// korvelctl restore FILE: works out what to write, asks (unless --yes), writes, reads back and
// reports every value.
class RestoreCommand {
public:
    // canAsk: a person at a terminal can answer the question before writing.
    RestoreCommand(const Invocation& invocation, CtlSession& session, Output& output,
                   TerminalProgress& progress, bool canAsk)
        : m_invocation(invocation),
          m_session(session),
          m_output(output),
          m_progress(progress),
          m_canAsk(canAsk)
    {}
    int run();

    // What --sets and --all ask for; permanent alone when --sets is not given.
    static RestoreOptions options(const Invocation& invocation);

private:
    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
    TerminalProgress& m_progress;
    bool m_canAsk;
};
