// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/JobHooks.h"

#include <QString>

// How a long job shows that it runs and hears Cancel: a modal progress dialog in the window, a
// script in tests.
class ProgressFeedback {
public:
    virtual ~ProgressFeedback() = default;

    virtual void begin(const QString& title) = 0;
    // Between two exchanges: how far the job is. The window may repaint here.
    virtual void show(const JobProgress& progress) = 0;
    virtual bool cancelRequested() = 0;
    virtual void end() = 0;

    JobHooks hooks()
    {
        return {[this](const JobProgress& p) { show(p); }, [this] { return cancelRequested(); }};
    }
};
