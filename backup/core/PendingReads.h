// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/ValueRef.h"
#include "backup/core/ValueRequests.h"
#include "link/Reply.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

// The reads a job has sent and not yet seen answered. An answer counts only for a read that has
// gone out, so a stray late answer from an earlier command is never taken for the value now.
class PendingReads {
public:
    // An answer, with the tag its read was sent with.
    struct Taken {
        ValueRequests::Answer answer;
        int tag = 0;
    };

    void sent(const ValueRef& ref, int tag = 0);
    // The answer the reply carries when it is for a pending read, which is then no longer pending.
    std::optional<Taken> take(const Reply& reply);

    bool empty() const { return m_pending.empty(); }
    int count() const { return int(m_pending.size()); }
    // The tags of the reads still pending.
    std::vector<int> tags() const;

private:
    using Key = std::tuple<int, int, int, int, int, int, int>;
    static Key key(const ValueRef& ref);

    std::map<Key, int> m_pending;
};
