// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Interruption.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> g_raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

extern "C" void onSignal(int)
{
    g_raised.store(true);
}

} // namespace

void Interruption::install()
{
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

bool Interruption::raised()
{
    return g_raised.load();
}
