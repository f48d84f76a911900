// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual controller's own costs: round trip over the pty, emulated 19200-baud timing against
// the wire time it stands for, and CPU while the line is quiet.
#include "common/MessageBoxes.h"
#include "link/Link.h"
#include "link/QtSerialPort.h"
#include "sim/SimulatorHost.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Message boxes that never appear: each request is answered Ok at once and counted, so the
// exchange loop is not held up by a box, and run reports the count as the number of failed
// exchanges.
class QuietBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString&, BoxIcon, BoxButtons, const QString&) override
    {
        ++shown;
        return BoxAnswer::Ok;
    }
    // How many boxes were asked for since construction; run reads it once, after the last
    // exchange.
    int shown = 0;
};

// CPU time of the whole process, all threads together, which is why the printout calls it tool and
// simulator together. For example, tv_sec 2 and tv_nsec 500000000 give 2.5.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The results of one run: the median single exchange in microseconds, the wall time of the whole
// loop in seconds, the process CPU per exchange in microseconds, and the boxes counted during the
// run.
struct Figures {
    double medianUs = 0;
    double totalS = 0;
    double cpuUsPerExchange = 0;
    int failures = 0;
};

// Opens a fresh Link over a Qt serial port on the host's pty and times each exchange on its own.
// The port is closed again before returning, so the next run can open its own. A port that will
// not open ends the whole process with status 1.
Figures run(SimulatorHost& host, int exchanges, std::initializer_list<quint8> request)
{
    QtSerialPort port;
    SteadyClock clock;
    QuietBoxes boxes;
    Link link(port, clock, boxes);
    port.setPortName(host.devicePath());
    if (!port.open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(host.devicePath()));
        std::exit(1);
    }
    std::vector<double> us;
    // Reserved up front so that push_back does not reallocate inside the timed loop.
    us.reserve(std::size_t(exchanges));
    // Both the CPU and the wall start are taken after the port is open, so opening is not counted.
    const double cpu0 = processCpuSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; i < exchanges; ++i) {
        const auto start = Clock::now();
        link.exchange(std::span<const quint8>(request.begin(), request.size()));
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Figures f;
    f.totalS = std::chrono::duration<double>(Clock::now() - t0).count();
    // Spread evenly over the exchanges: 0.2 s of CPU over 400 exchanges gives 500 us each.
    f.cpuUsPerExchange = (processCpuSeconds() - cpu0) * 1e6 / exchanges;
    // nth_element puts only the middle element in its sorted place, in linear time. With an even
    // count it takes the upper of the two middle values: 400 samples give index 200. main never
    // passes fewer than 10 exchanges, so us is never empty here.
    std::nth_element(us.begin(), us.begin() + long(us.size() / 2), us.end());
    f.medianUs = us[us.size() / 2];
    f.failures = boxes.shown;
    port.close();
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The count is at least 10. Text that is not a number reads as 0 through atoi and so becomes
    // 10. With no argument the count is 400.
    const int exchanges = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;

    // Two controllers run the same scenario. fast answers as quickly as the pty allows, and timed
    // spends the emulated wire time of each byte.
    SimulatorHost fast(Scenario::defaultScenario());
    SimulatorHost timed(Scenario::defaultScenario());
    timed.setWireTiming(true, SimulatorHost::kDefaultBaud);
    QString error;
    // The check short-circuits: if fast fails, timed is never started, and error holds the message
    // of whichever one failed.
    if (!fast.start(&error) || !timed.start(&error)) {
        std::fprintf(stderr, "cannot start the virtual controller: %s\n", qPrintable(error));
        return 1;
    }

    // The controller request 1, 10: 4 bytes out, 7 bytes back.
    const Figures f = run(fast, exchanges, {1, 10});
    std::printf("pty round trip, no wire timing (%d exchanges of 1,10):\n", exchanges);
    std::printf("  median %.1f us, CPU %.1f us per exchange (tool and simulator together), %d failed\n",
                f.medianUs, f.cpuUsPerExchange, f.failures);

    // The wire time of one exchange's 11 bytes, times the exchange count. The ratio printed below
    // divides the measured total by this figure.
    const double wireS = std::chrono::duration<double>(timed.wireTime(4 + 7)).count() * exchanges;
    const Figures t = run(timed, exchanges, {1, 10});
    std::printf("emulated 19200 baud (%d exchanges of 1,10, 11 bytes each):\n", exchanges);
    std::printf("  took %.3f s for %.3f s of wire time: ratio %.3f; median %.0f us per exchange, %d failed\n",
                t.totalS, wireS, t.totalS / wireS, t.medianUs, t.failures);

    // Measured after both runs, with both controllers still started, so it is their cost while
    // nothing is sent.
    const double idle0 = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("idle, both simulators serving: %.2f ms CPU in 1 s\n", (processCpuSeconds() - idle0) * 1e3);
    fast.stop();
    timed.stop();
    return 0;
}
