// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CtlSession;
class Output;

// korvelctl ports: every port number with its device and whether it opens.
class PortsCommand {
public:
    PortsCommand(CtlSession& session, Output& output) : m_session(session), m_output(output) {}
    int run();

private:
    CtlSession& m_session;
    Output& m_output;
};
