// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/LineAppender.h"

struct Invocation;
struct WatchEvent;
class CtlSession;
class Output;

// korvelctl watch: the system watch in a terminal. Every event is printed as it happens, the
// summary when Ctrl+C, kill or --seconds ends it; whatever the line did, that is a success, but a
// log that lost lines is not.
class WatchCommand {
public:
    WatchCommand(const Invocation& invocation, CtlSession& session, Output& output)
        : m_invocation(invocation), m_session(session), m_output(output)
    {}
    int run();

private:
    // The port watched, as the first line and the page name it.
    QString where() const;
    void print(const WatchEvent& event);
    void logText(const QString& text);
    void tellLogFailure();

    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
    LineAppender m_log;
    bool m_logFailed = false; // the last line could not be written
    bool m_logLost = false;   // some line could not be written
};
