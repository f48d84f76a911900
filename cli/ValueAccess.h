// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ModuleValue.h"
#include "cli/ModuleId.h"
#include "cli/Setting.h"
#include "link/Reply.h"
#include "status/core/StatusScan.h"

#include <QString>
#include <chrono>
#include <optional>

struct ModuleRegistry;
struct Session;

// get and set in the command line's terms: a module by its name and a setting by its key, handed to
// ModuleValue, which reads, writes and checks the value itself; here only the messages are worded.
class ValueAccess {
public:
    static constexpr std::chrono::seconds kAnswerTimeout = ModuleValue::kAnswerTimeout;

    using Outcome = ModuleValue::Outcome;
    using Result = ModuleValue::Result;

    explicit ValueAccess(Session& session) : m_value(session) {}

    // The value a setting of the module names, in the set asked for.
    static ValueRef ref(const ModuleId& module, const Setting& setting, bool permanent);

    // Why the last scan found no such module; empty when it found one. The classic view sees
    // no second units, so in it every second unit counts as not found.
    static QString absence(const ModuleId& module, const ModuleRegistry& registry, StatusView view);
    // Why the module found by the last scan cannot do it; empty when it can. Reading needs a
    // single KX-R or KX60, or a GX20 unit; a track parameter must be one of the module's panels.
    // A doubt of the classic view is not refused here: see doubt().
    static QString refusal(const ModuleId& module, const Setting& setting, bool reading,
                           const ModuleRegistry& registry);
    // Why a unit seen through the classic view is not given the setting unless forced: it may be a
    // KX60, which does not take it; empty when there is no doubt.
    static QString doubt(const ModuleId& module, const Setting& setting, const ModuleRegistry& registry,
                         StatusView view);

    Result read(const ModuleId& module, const Setting& setting, bool permanent);
    Outcome write(const ModuleId& module, const Setting& setting, bool permanent, int value);

    // The value a reply carries for the setting of the module, judged by content alone.
    static std::optional<int> match(const Reply& reply, const ModuleId& module, const Setting& setting,
                                    bool permanent);

private:
    ModuleValue m_value;
};
