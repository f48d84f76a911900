// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/ScanRecorder.h"

#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Session.h"
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "status/core/ScanListener.h"
#include "status/core/StatusScan.h"
#include "watch/core/QuietMessageBoxes.h"
#include "watch/core/SystemState.h"

#include <optional>

class Link;

// One status scan for the watch. It fills a registry of its own and tells no tab, so the user's
// module lists and selections stay as the last Status left them; it runs under a quiet lease, so
// a lost reply is an event, never a box.
class WatchScanner {
public:
    struct Outcome {
        bool portOpen = true;
        bool answered = false; // the controller answered and did not fall silent on the way
        SystemState state;
        int exchanges = 0;
    };

    // The views of a scan as the status command shows them.
    struct Views {
        StatusView view = StatusView::Extended;
        ClassicStatusModel classic;
        ExtendedStatusModel extended;
        QString controller;
    };

    explicit WatchScanner(Link& link);

    Outcome scan();
    const ModuleRegistry& registry() const { return m_registry; }
    // The newest scan the controller answered; none before the first.
    const std::optional<Views>& lastAnswered() const { return m_lastAnswered; }

private:
    Link& m_link;
    QuietMessageBoxes m_boxes;
    ModuleRegistry m_registry;
    Dispatcher m_dispatcher;
    Session m_session;
    ScanRecorder m_listener;
    std::optional<Views> m_lastAnswered;
};
