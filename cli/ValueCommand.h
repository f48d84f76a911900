// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Invocation;
class CtlSession;
class Output;

// korvelctl get and set: one setting of one track module or GX20 unit.
class ValueCommand {
public:
    ValueCommand(const Invocation& invocation, CtlSession& session, Output& output)
        : m_invocation(invocation), m_session(session), m_output(output)
    {}
    int run();

private:
    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
};
