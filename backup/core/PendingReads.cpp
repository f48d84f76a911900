// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/PendingReads.h"

PendingReads::Key PendingReads::key(const ValueRef& ref)
{
    // Every field of the reference is in the key, so reads of one module's active and permanent
    // sets stay apart.
    return {int(ref.module.family), ref.module.address, ref.module.unit, int(ref.set), ref.code,
            int(ref.field),         ref.device};
}

void PendingReads::sent(const ValueRef& ref, int tag)
{
    // Sending the same reference again keeps one entry, with the newer tag.
    m_pending[key(ref)] = tag;
}

std::optional<PendingReads::Taken> PendingReads::take(const Reply& reply)
{
    const auto answer = ValueRequests::match(reply);
    // A reply that decodes to nothing, or to a read not pending, leaves the map as it was.
    if (!answer)
        return std::nullopt;
    const auto it = m_pending.find(key(answer->ref));
    if (it == m_pending.end())
        return std::nullopt;
    const Taken taken{*answer, it->second};
    m_pending.erase(it);
    return taken;
}

std::vector<int> PendingReads::tags() const
{
    std::vector<int> out;
    for (const auto& [k, tag] : m_pending)
        out.push_back(tag);
    return out;
}
