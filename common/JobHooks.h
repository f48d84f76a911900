// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/JobProgress.h"

#include <functional>

// What a long job calls between two exchanges: a front end shows the progress (and may let its
// window repaint there, never during an exchange) and says whether the user asked to stop.
struct JobHooks {
    std::function<void(const JobProgress&)> progress;
    std::function<bool()> cancelRequested;
};
