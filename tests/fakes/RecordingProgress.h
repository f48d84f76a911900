// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ProgressFeedback.h"

#include <QStringList>
#include <functional>
#include <vector>

// Records what a long job shows instead of showing it, and presses Cancel once it has shown a
// given number of reports.
class RecordingProgress final : public ProgressFeedback {
public:
    QStringList titles; // one per begin()
    std::vector<JobProgress> reports;
    int cancelAfter = -1; // -1: never
    bool shown = false;   // between begin() and end()
    int ended = 0;
    // Runs at each report, as the event loop would between two exchanges.
    std::function<void(const JobProgress&)> onShow;

    void begin(const QString& title) override
    {
        titles << title;
        shown = true;
    }
    void show(const JobProgress& progress) override
    {
        reports.push_back(progress);
        if (onShow)
            onShow(progress);
    }
    bool cancelRequested() override { return cancelAfter >= 0 && int(reports.size()) >= cancelAfter; }
    void end() override
    {
        if (shown)
            ++ended;
        shown = false;
    }
};
