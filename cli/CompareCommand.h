// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Invocation;
class CtlSession;
class Output;
class TerminalProgress;

// korvelctl compare FILE [FILE2]: the differences between a backup and the live system, or
// between two backups; the exit status says whether there are any.
class CompareCommand {
public:
    CompareCommand(const Invocation& invocation, CtlSession& session, Output& output,
                   TerminalProgress& progress)
        : m_invocation(invocation), m_session(session), m_output(output), m_progress(progress)
    {}
    int run();

private:
    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
    TerminalProgress& m_progress;
};
