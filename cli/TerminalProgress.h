// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/JobHooks.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// A long command's progress for a person at a terminal: one line on standard error, redrawn in
// place and wiped before anything else is written. Where no one watches, it writes nothing.
class TerminalProgress {
public:
    TerminalProgress(std::FILE* stream, bool enabled) : m_stream(stream), m_enabled(enabled) {}
    ~TerminalProgress() { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void show(const JobProgress& progress);
    // Wipes the line, if one is shown.
    void clear();
    // What a job calls: this progress, and Ctrl+C as its stop.
    JobHooks hooks();

    // "Reading KX60 3.0, active set  1200/2832  About 12 s left"
    static QString line(const JobProgress& progress);

private:
    std::FILE* m_stream;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_lastDrawn;
};
