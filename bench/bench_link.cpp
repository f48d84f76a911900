// SPDX-License-Identifier: GPL-3.0-or-later
// Exchange cost over a real pty, and the cost of a log append as the log grows.
//
//   build/bench/bench_link [exchanges]
//
// A peer thread answers every request with an empty reply, at once or after 4 ms. The figures are
// wall time per round trip and CPU time of the GUI thread per exchange; with the 4 ms peer the CPU
// time shows that the wait sleeps in the port instead of spinning.
//
// The log is fed as the main window feeds it (the request, then the reply, then the exchange), with
// bytes only and with meaning and timestamps shown, in an open log window and in a hidden one;
// beside each figure are the lines the log keeps and the heap in use, which stop growing at the
// line limit.

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/QtSerialPort.h"

#include "LogFeed.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono;

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class SilentBoxes final : public MessageBoxes {
public:
    int shown = 0;
    BoxAnswer show(const QString&, BoxIcon, BoxButtons, const QString&) override
    {
        ++shown;
        return BoxAnswer::Ok;
    }
};

// Heap memory in use, in MiB.
double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Answers each complete request frame with an empty reply after a fixed delay.
class PtyPeer {
public:
    explicit PtyPeer(milliseconds delay) : m_delay(delay)
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            std::perror("openpty");
            std::exit(1);
        }
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        m_path = QString::fromLocal8Bit(name);
        m_thread = std::thread([this] { serve(); });
    }
    ~PtyPeer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_master);
        ::close(m_slave);
    }
    QString path() const { return m_path; }

private:
    void serve()
    {
        int expected = -1;
        int got = 0;
        const QByteArray reply = FrameCodec::encode(0x08, {});
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            unsigned char buf[64];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] < 128) {
                    expected = (buf[i] & 7) + 2;
                    got = 0;
                }
                if (expected > 0 && ++got == expected) {
                    expected = -1;
                    if (m_delay.count() > 0)
                        std::this_thread::sleep_for(m_delay);
                    if (::write(m_master, reply.constData(), size_t(reply.size())) < 0)
                        return;
                }
            }
        }
    }

    milliseconds m_delay;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void exchanges(milliseconds delay, int count)
{
    PtyPeer peer(delay);
    QtSerialPort port;
    SteadyClock clock;
    SilentBoxes boxes;
    Link link(port, clock, boxes);
    port.setPortName(peer.path());
    if (!port.open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(peer.path()));
        std::exit(1);
    }
    link.exchange({}); // warm up
    const double cpu0 = threadCpuSeconds();
    const auto t0 = steady_clock::now();
    for (int i = 0; i < count; ++i)
        link.exchange({});
    const double wall = duration<double>(steady_clock::now() - t0).count();
    const double cpu = threadCpuSeconds() - cpu0;
    link.heartbeat().stop();
    const double waitShare = delay.count() > 0 ? cpu / (count * delay.count() / 1000.0) : 0.0;
    std::printf("peer delay %2lld ms: %6d exchanges, round trip %8.1f us, CPU %6.1f us/exchange",
                (long long)delay.count(), count, wall / count * 1e6, cpu / count * 1e6);
    if (delay.count() > 0)
        std::printf(", CPU during the wait %.2f %% of it", waitShare * 100.0);
    std::printf("%s\n", boxes.shown ? "  (some exchanges failed!)" : "");
}

void logAppends(bool meaningAndTime, bool open)
{
    LogFeed feed(meaningAndTime, open);
    int lines = 0;
    // 200 000 shows that the memory stays where it was at 100 000: the window keeps a bounded log.
    for (int target : {10, 10000, 100000, 200000}) {
        while (lines < target) {
            feed.once();
            ++lines;
        }
        // CPU time of this thread: other programs on the machine do not count.
        constexpr int kProbe = 5000;
        const double cpu0 = threadCpuSeconds();
        for (int i = 0; i < kProbe; ++i)
            feed.once();
        const double us = (threadCpuSeconds() - cpu0) / kProbe * 1e6;
        lines += kProbe;
        std::printf("log append after %6d lines, %-7s %-24s %6.2f us CPU per line; %5d lines kept, "
                    "heap %5.1f MiB\n",
                    target, open ? "open," : "hidden,", meaningAndTime ? "meaning and timestamps:" : "bytes only:",
                    us, int(feed.log().model().lines().size()), heapMiB());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    exchanges(milliseconds(0), count);
    exchanges(milliseconds(4), std::max(50, count / 10));
    logAppends(false, true);
    logAppends(true, true);
    logAppends(true, false);
    return 0;
}
