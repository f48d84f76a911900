// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ProgressFeedback.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// A long command's progress for a person at a terminal: one line on standard error, redrawn in
// place and wiped before anything else is written. Where no one watches, it writes nothing.
// Ctrl+C asks the job to stop.
class TerminalProgress final : public ProgressFeedback {
public:
    TerminalProgress(std::FILE* stream, bool enabled) : m_stream(stream), m_enabled(enabled) {}
    ~TerminalProgress() override { clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void begin(const QString& title) override;
    void show(const JobProgress& progress) override;
    bool cancelRequested() override;
    void end() override { clear(); }
    // Wipes the line, if one is shown.
    void clear();

    // "Reading KX60 3.0, active set  1200/2832  About 12 s left"
    static QString line(const JobProgress& progress);

private:
    std::FILE* m_stream;
    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_lastDrawn;
};
