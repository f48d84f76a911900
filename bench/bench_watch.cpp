// SPDX-License-Identifier: GPL-3.0-or-later
// What watching costs: the System Watch on the largest system at the default interval.
//
//   build/bench/bench_watch [seconds]
//
// The real window over a pty to the virtual controller, which spends 10 bits per byte in both
// directions as a 19200-baud line does. First the heartbeat alone for the given time (60 s by
// default), then the same time with the watch running and its window open; the CPU time of the
// GUI thread over each, as a share of one core. Then the line: one watch scan's frames, its wire
// time and how long it holds the line, as a share of the interval. Last, memory: the event store
// and the line's health fed a simulated day (and a week) of events and exchanges. Goal: the watch
// adds under 1 % of a core.

#include "BenchRig.h"
#include "link/ExchangeRecord.h"
#include "watch/core/EventStore.h"
#include "watch/core/LineHealth.h"
#include "watch/core/SystemWatch.h"
#include "watch/widgets/SystemWatchDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

using namespace std::chrono;

constexpr double kGoalPercent = 1.0;

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void runFor(seconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU share of one core over `time` of the event loop, in percent.
double cpuPercent(seconds time)
{
    const double cpu0 = threadCpuSeconds();
    const auto wall0 = steady_clock::now();
    runFor(time);
    const double wall = duration<double>(steady_clock::now() - wall0).count();
    return (threadCpuSeconds() - cpu0) / wall * 100.0;
}

// A day of watching fed straight to the store and the health, as the watch feeds them: `changes`
// status events per scan every 10 s (each a module that goes and, next scan, comes back, its
// version text built afresh as a scan builds it), and a heartbeat of 20 exchanges a second.
void simulateDays(EventStore& store, LineHealth& health, int days, int changes)
{
    const qint64 start = QDateTime(QDate(2025, 3, 14), QTime(0, 0)).toMSecsSinceEpoch();
    store.begin(start);
    const int scans = days * 8640;
    ExchangeRecord beat;
    beat.answered = true;
    for (int s = 0; s < scans; ++s) {
        const qint64 time = start + qint64(s) * 10'000;
        for (int c = 0; c < changes; ++c) {
            const bool gone = (s + c) % 2 == 0;
            store.add({time, WatchModule::track(c % 32),
                       gone ? WatchEvent::Kind::Disappeared : WatchEvent::Kind::Appeared,
                       gone ? QStringLiteral("Active") : QStringLiteral("Not Found"),
                       gone ? QStringLiteral("Not Found") : QStringLiteral("Active")});
            store.add({time, WatchModule::track(c % 32), WatchEvent::Kind::Version,
                       QStringLiteral("1.0%1 A").arg(c % 8), QStringLiteral("1.0%1 A").arg((c + 1) % 8)});
        }
        for (int b = 0; b < 200; ++b) {
            beat.replyTime = microseconds(4700 + (b * 37) % 900);
            health.record(beat, time + b * 50);
        }
    }
}

void memoryFigures()
{
    std::printf("\nMemory of the event store and the line's health (heap in use, mallinfo2):\n");
    struct Case {
        const char* what;
        int days;
        int changes;
    };
    for (const Case& c : {Case{"a flaky day: 1 module out and back, every scan", 1, 1},
                          Case{"a bad day: 4 modules out and back, every scan", 1, 4},
                          Case{"a bad week: 4 modules out and back, every scan", 7, 4}}) {
        const double before = heapMiB();
        auto store = std::make_unique<EventStore>();
        auto health = std::make_unique<LineHealth>();
        simulateDays(*store, *health, c.days, c.changes);
        const double after = heapMiB();
        std::printf("  %-50s %8llu events (%llu kept), %9llu exchanges, %3zu hours kept: %6.2f MiB\n", c.what,
                    (unsigned long long)store->total(), (unsigned long long)store->size(),
                    (unsigned long long)health->total().exchanges, health->hours().size(), after - before);
    }
    std::printf("  The store keeps the newest %lld events; the health keeps %d hours of %zu bytes each.\n",
                (long long)EventStore::kDefaultCapacity, LineHealth::kHours, sizeof(LineHealth::Hour));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const seconds span(argc > 1 ? std::max(10, std::atoi(argv[1])) : 60);

    BenchRig rig(Scenario::largestScenario(), true);
    MainWindow& window = *rig.window;
    window.show();
    // The first exchange starts the heartbeat.
    window.link().exchange({});

    std::printf("System watch, largest scenario (16 KX60 with both units, 8 GX20), emulated %d baud\n",
                SimulatorHost::kDefaultBaud);
    const double idle = cpuPercent(span);
    std::printf("heartbeat alone for %3lld s:                 CPU %5.2f %% of one core\n",
                (long long)span.count(), idle);

    window.showSystemWatch();
    SystemWatchDialog& dialog = *window.systemWatch();
    SystemWatch& watch = dialog.watch();
    dialog.onStartClicked();
    const double watching = cpuPercent(span);
    std::printf(
        "watch every %lld s, window open, for %3lld s:  CPU %5.2f %% of one core (%llu scans, %llu events)\n",
        (long long)watch.interval().count(), (long long)span.count(), watching,
        (unsigned long long)watch.scans(), (unsigned long long)watch.events().total());
    const double cost = watching - idle;
    std::printf("the watch's own share:                      %5.2f %% of one core: goal < %.0f %% %s\n", cost,
                kGoalPercent, cost < kGoalPercent ? "met" : "NOT met");

    // One scan, alone on the line: its frames, its wire time and how long it holds the line.
    watch.stop();
    window.link().heartbeat().stop();
    runFor(seconds(1));
    rig.resetCounts();
    const auto scan0 = steady_clock::now();
    watch.start(); // the first tick scans at once
    const double scanSeconds = duration<double>(steady_clock::now() - scan0).count();
    watch.stop();
    const double interval = double(watch.interval().count());
    std::printf("\nOne watch scan: %ld frames, %ld bytes, wire time %.1f ms, holds the line %.1f ms:\n",
                rig.frames.load(), rig.bytes.load(), rig.wireSeconds() * 1000.0, scanSeconds * 1000.0);
    std::printf(
        "  %.2f %% of the line's time at one scan every %.0f s; besides, the heartbeat's empty frame\n"
        "  each way every 50 ms keeps the wire busy %.1f %% of the time, watch or not\n",
        scanSeconds / interval * 100.0, interval,
        duration<double>(rig.host.wireTime(4)).count() / 0.050 * 100.0);
    if (rig.boxes.shown)
        std::printf("(%d message boxes were shown: not a clean run)\n", rig.boxes.shown);

    memoryFigures();
    return 0;
}
