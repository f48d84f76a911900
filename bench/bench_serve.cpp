// SPDX-License-Identifier: GPL-3.0-or-later
// What serving the watch to browsers costs the watch.
//
//   build/bench/bench_serve [seconds]
//
// The real window over a pty to the virtual controller with 19200-baud wire time, the System
// Watch of the largest system scanning every 2 s and served on loopback. First for the given time
// (30 s by default) with no client, then as long with 32 clients, each in a thread of its own,
// asking for everything the page asks for (status, new events, health, the hour's picture) once
// a second, each request on a new connection. For each: the gaps between the watch's scans, the
// CPU of the watch's thread and of the whole program as a share of one core, and the time from
// connecting to the last byte of each answer.

#include "BenchRig.h"
#include "serve/core/WatchServing.h"
#include "watch/core/SystemWatch.h"
#include "watch/widgets/SystemWatchDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;

constexpr int kClients = 32;
constexpr seconds kInterval{2};

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Figures {
    std::vector<double> scanGaps; // seconds between two scans
    std::vector<double> answers;  // milliseconds per request
    int failed = 0;
    double watchCpu = 0; // percent of one core
    double programCpu = 0;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// One request on a connection of its own, read to its end; its time in milliseconds, or -1.
double ask(quint16 port, const QByteArray& target)
{
    const auto start = steady_clock::now();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return -1;
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    answer += socket.readAll();
    if (!answer.startsWith("HTTP/1.1 200"))
        return -1;
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

Figures measure(SystemWatch& watch, seconds span, int clients, quint16 port)
{
    Figures f;
    std::vector<steady_clock::time_point> scans;
    const QMetaObject::Connection counting =
        QObject::connect(&watch, &SystemWatch::scanFinished, [&] { scans.push_back(steady_clock::now()); });
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            quint64 since = 0;
            std::this_thread::sleep_for(milliseconds(1000 * c / clients));
            while (!stop) {
                const auto round = steady_clock::now();
                for (const QByteArray& target :
                     {QByteArray("/status.json"), "/events.json?since=" + QByteArray::number(since),
                      QByteArray("/health.json"), QByteArray("/timeline.svg?minutes=60")}) {
                    const double ms = ask(port, target);
                    std::lock_guard lock(mutex);
                    if (ms < 0)
                        ++f.failed;
                    else
                        f.answers.push_back(ms);
                }
                since += 1;
                std::this_thread::sleep_until(round + seconds(1));
            }
        });
    }
    const double watch0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double program0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto wall0 = steady_clock::now();
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = duration<double>(steady_clock::now() - wall0).count();
    f.watchCpu = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - watch0) / wall * 100.0;
    const double program = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - program0;
    stop = true;
    for (std::thread& t : threads)
        t.join();
    // The clients' own CPU is in the process's too; what they cost is told apart by the watch's thread.
    f.programCpu = program / wall * 100.0;
    QObject::disconnect(counting);
    for (std::size_t i = 1; i < scans.size(); ++i)
        f.scanGaps.push_back(duration<double>(scans[i] - scans[i - 1]).count());
    return f;
}

void print(const char* what, const Figures& f)
{
    std::printf("%s\n", what);
    std::printf("  scans: %zu gaps, median %.3f s, shortest %.3f s, longest %.3f s (interval %lld s)\n",
                f.scanGaps.size(), percentile(f.scanGaps, 0.5),
                f.scanGaps.empty() ? 0.0 : *std::min_element(f.scanGaps.begin(), f.scanGaps.end()),
                f.scanGaps.empty() ? 0.0 : *std::max_element(f.scanGaps.begin(), f.scanGaps.end()),
                (long long)kInterval.count());
    std::printf("  CPU: the watch's thread %.2f %% of one core; the whole program %.2f %%%s\n", f.watchCpu,
                f.programCpu, f.answers.empty() ? "" : " (the clients' threads included)");
    if (!f.answers.empty() || f.failed)
        std::printf("  answers: %zu, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, %d failed\n",
                    f.answers.size(), percentile(f.answers, 0.5), percentile(f.answers, 0.95),
                    percentile(f.answers, 1.0), f.failed);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const seconds span(argc > 1 ? std::max(10, std::atoi(argv[1])) : 30);

    BenchRig rig(Scenario::largestScenario(), true);
    MainWindow& window = *rig.window;
    window.show();
    window.link().exchange({});
    window.showSystemWatch();
    SystemWatch& watch = window.systemWatch()->watch();
    watch.setInterval(kInterval);
    watch.start();

    WatchServing serving(watch, QStringLiteral("Port 16"));
    QString error;
    if (!serving.start(ServeAddress::loopback(0), &error)) {
        std::fprintf(stderr, "cannot serve: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("System watch of the largest system every %lld s, served at %s, %lld s each\n\n",
                (long long)kInterval.count(), qPrintable(serving.urls().value(0)), (long long)span.count());
    print("No client:", measure(watch, span, 0, serving.port()));
    print("32 clients, each asking for status, events, health and the hour's picture once a second:",
          measure(watch, span, kClients, serving.port()));
    serving.stop();
    watch.stop();
    if (rig.boxes.shown)
        std::printf("(%d message boxes were shown: not a clean run)\n", rig.boxes.shown);
    return 0;
}
