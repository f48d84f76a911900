// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Interruption.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include <QtGlobal>
#include <atomic>
#include <csignal>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

std::atomic<bool> g_raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");
// Read in the handler, so decided before: a terminal gets a newline after the echoed ^C.
volatile std::sig_atomic_t g_newlineOnExit = 0;

extern "C" void onSignal(int signal)
{
    if (!g_raised.exchange(true))
        return;
#ifdef Q_OS_WIN
    std::_Exit(128 + signal);
#else
    if (g_newlineOnExit) {
        const ssize_t written = ::write(STDERR_FILENO, "\n", 1);
        (void)written;
    }
    ::_exit(128 + signal);
#endif
}

} // namespace

void Interruption::install()
{
#ifdef Q_OS_WIN
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
#else
    g_newlineOnExit = ::isatty(STDERR_FILENO) ? 1 : 0;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of the terminal at a prompt must return, not wait for a key.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

bool Interruption::raised()
{
    return g_raised.load();
}

void Interruption::runLoop(QEventLoop& loop, std::optional<int> seconds)
{
    // A signal handler may not touch the loop; a short timer looks at the flag instead.
    constexpr std::chrono::milliseconds kInterruptCheck{100};
    QTimer interrupts;
    interrupts.setInterval(kInterruptCheck);
    QObject::connect(&interrupts, &QTimer::timeout, &loop, [&loop] {
        if (raised())
            loop.quit();
    });
    interrupts.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (seconds)
        deadline.start(std::chrono::seconds(*seconds));
    loop.exec();
}
