// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"
#include "link/Reply.h"

#include <QtGlobal>
#include <optional>
#include <vector>

// The requests that read and write one value of a backup, and the recognition of the answers by
// their content, so that reads can go out back to back and answers be matched whenever they come.
class ValueRequests {
public:
    // Data values of the request that reads the value: the Get of the track tab, or the read of
    // the GX20 report, addressed to the unit and set of the reference.
    static std::vector<quint8> read(const ValueRef& ref);
    // Data values of the request that writes the value: exactly what the track tab's Set button or
    // the GX20 tab's setting sends to that unit. The value must be one the parameter accepts.
    static std::vector<quint8> write(const ValueRef& ref, int value);

    struct Answer {
        ValueRef ref;
        int value = 0; // as the module sent it, whether or not the parameter accepts it
        bool operator==(const Answer&) const = default;
    };
    // The value a reply carries, judged by its content alone; empty for any other reply.
    static std::optional<Answer> match(const Reply& reply);
};
