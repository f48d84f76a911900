// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ModuleId.h"
#include "cli/Setting.h"
#include "link/Reply.h"
#include "status/core/StatusScan.h"

#include <QString>
#include <chrono>
#include <optional>

struct ModuleRegistry;
struct Session;

// Reads and writes one setting of one module with the very requests of the tabs: a track
// module's Get and Set, a GX20 unit's settings and the reads of its report.
class ValueAccess {
public:
    // How long a module may take to answer, counted from its request.
    static constexpr std::chrono::seconds kAnswerTimeout{2};

    enum class Outcome {
        Done,
        LineFault, // an exchange went unanswered or the port closed; the user has been told
        Silent,    // the controller answered but the module did not
    };

    struct Result {
        Outcome outcome = Outcome::LineFault;
        int value = 0;
    };

    explicit ValueAccess(Session& session) : m_session(session) {}

    // Why the last scan found no such module; empty when it found one. The classic view sees
    // no second units, so in it every second unit counts as not found.
    static QString absence(const ModuleId& module, const ModuleRegistry& registry, StatusView view);
    // Why the module found by the last scan cannot do it; empty when it can. Reading needs a
    // single KX-R or KX60, or a GX20 unit; a track parameter must be one of the module's panels.
    static QString refusal(const ModuleId& module, const Setting& setting, bool reading,
                           const ModuleRegistry& registry);

    Result read(const ModuleId& module, const Setting& setting, bool permanent);
    Outcome write(const ModuleId& module, const Setting& setting, bool permanent, int value);

    // The value a reply carries for the setting of the module, judged by content alone.
    static std::optional<int> match(const Reply& reply, const ModuleId& module, const Setting& setting,
                                    bool permanent);

private:
    // Sends one command to the module through dispatch, as the tab's button does; false when an
    // exchange of it went unanswered.
    bool dispatch(const ModuleId& module, quint8 family, quint8 count, quint8 operation, quint8 parameter,
                  quint8 value);

    Session& m_session;
};
