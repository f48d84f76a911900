// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Invocation;
class CtlSession;
class Output;
class TerminalProgress;

// korvelctl backup FILE: reads every setting of the system and writes the backup file, but only
// once the reading is through, so a failed backup leaves no file behind.
class BackupCommand {
public:
    BackupCommand(const Invocation& invocation, CtlSession& session, Output& output,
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
