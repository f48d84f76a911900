// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"
#include "link/Reply.h"
#include "status/core/StatusScan.h"

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

struct ModuleRegistry;
struct Session;

// Reads and writes one value of one module with the very requests of the tabs: a track module's Get
// and Set through dispatch, a GX20 unit's settings and the reads of its report. What a unit may be
// given is the scan's business: check() asks WritableValues with the view the registry was filled by.
class ModuleValue {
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

    enum class Refusal {
        None,
        ReadsNothing, // reading a unit whose type reports none of its settings
        NotTaken,     // the unit's type does not take or report the parameter
        Doubtful,     // a classic-view "KX-R" may be a KX60, which does not take it
    };
    struct Check {
        Refusal refusal = Refusal::None;
        QString why; // "a KX60 has no power control", "the classic view cannot tell ..."
    };
    // Whether the unit the registry holds at the value's place may be read (or written). GX20 units
    // take every value.
    static Check check(const ValueRef& ref, bool reading, const ModuleRegistry& registry, StatusView view);

    explicit ModuleValue(Session& session) : m_session(session) {}

    // Only an answer in the reply to a frame sent after the read's own request counts, so an answer
    // owed to an earlier read cannot pass for this one.
    Result read(const ValueRef& ref);
    Outcome write(const ValueRef& ref, int value);

    // The value a reply carries for the reference, judged by content alone.
    static std::optional<int> match(const Reply& reply, const ValueRef& ref);

private:
    // Sends one request to the module through dispatch, as the tab's button does; false when an
    // exchange of it went unanswered.
    bool dispatch(const ValueRef& ref, const std::vector<quint8>& request);

    Session& m_session;
};
