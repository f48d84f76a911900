// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <optional>

// How far a long job is: what it does now, how much of it is done, and an estimate of the rest.
struct JobProgress {
    QString step;  // "Reading KX60 3.0, active set"
    int done = 0;  // of this step's work
    int total = 0; // 0 while the amount is not known (the scan)
    std::optional<std::chrono::seconds> left;

    // "About 12 s left", "About 2 min 5 s left"; empty while there is no estimate.
    QString leftText() const;
    // The step as a person reads it: steps are marked for the JobProgress context and stay English
    // in the job itself.
    QString shownStep() const;
    // The step, how far ("1200 of 2832"), and the time left, one per line.
    QString text() const;
};
