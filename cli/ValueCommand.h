// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ModuleId.h"
#include "cli/Setting.h"

#include <QString>
#include <optional>

struct Invocation;
class ValueAccess;
class CtlSession;
class Output;

// korvelctl get and set: one setting of one track module or GX20 unit. A set reads the value
// back where the module can be read; elsewhere it can only say that the value was sent.
class ValueCommand {
public:
    ValueCommand(const Invocation& invocation, CtlSession& session, Output& output)
        : m_invocation(invocation), m_session(session), m_output(output)
    {}
    int run();

    // What a set knows after its Set, which no module answers.
    struct Confirmation {
        enum class Kind {
            Confirmed,          // read back as written
            Sent,               // the module cannot be read back (a WZLA-m, an unknown type, address...)
            ReadsBackDifferent, // read back, another value
            NoAnswer,           // the read-back got no answer
        };
        Kind kind = Kind::Sent;
        std::optional<int> readBack;
    };
    // The Outcome column of a set: "confirmed", "sent, cannot be read back", "reads back 3", ...
    static QString outcomeText(const Confirmation& confirmation);

private:
    Confirmation confirm(ValueAccess& access, const ModuleId& module, const Setting& setting, int value);
    // A get's result, or a set's with its confirmation.
    void print(const ModuleId& module, const Setting& setting, int value,
               const std::optional<Confirmation>& confirmation);

    const Invocation& m_invocation;
    CtlSession& m_session;
    Output& m_output;
};
