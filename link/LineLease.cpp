// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LineLease.h"

#include "link/Link.h"

LineLease::LineLease(Link& link, Boxes boxes) : m_link(link), m_quiet(boxes == Boxes::Quiet)
{
    // Stops the heartbeat; while any quiet lease lives, unanswered exchanges show no box.
    m_link.acquireLease(m_quiet);
}

LineLease::~LineLease()
{
    m_link.releaseLease(m_quiet);
}
