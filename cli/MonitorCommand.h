// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

struct ExchangeRecord;
struct Invocation;
class CtlSession;
class Output;

// korvelctl monitor: a session of heartbeats only, every exchange printed as it happens, until
// Ctrl+C, --seconds, or the controller falls silent.
class MonitorCommand {
public:
    MonitorCommand(const Invocation& invocation, CtlSession& session, Output& output)
        : m_invocation(invocation), m_session(session), m_output(output)
    {}
    int run();

private:
    void print(const ExchangeRecord& record);

    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
    QElapsedTimer m_elapsed;
};
