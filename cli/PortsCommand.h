// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CtlSession;
class Output;
struct Invocation;

// korvelctl ports: every port number with what it points at and whether it can serve; with
// --assign and --reset it first changes the assignments the user keeps.
class PortsCommand {
public:
    PortsCommand(const Invocation& invocation, CtlSession& session, Output& output)
        : m_invocation(invocation), m_session(session), m_output(output)
    {}
    int run();

private:
    int change();

    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
};
