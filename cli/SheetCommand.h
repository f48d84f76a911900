// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

struct Invocation;
class CtlSession;
class Output;
class TerminalProgress;

// korvelctl sheet [FILE] --output NAME.pdf|.html|.csv [--compare FILE2]: the system sheet of a
// backup or of the live system, or the sheet of its differences from FILE2, written whole or not
// at all. Backup files are read by the same checks as everywhere; one refused writes nothing.
class SheetCommand {
    Q_DECLARE_TR_FUNCTIONS(SheetCommand)

public:
    SheetCommand(const Invocation& invocation, CtlSession& session, Output& output,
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
