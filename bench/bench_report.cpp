// SPDX-License-Identifier: GPL-3.0-or-later
// One table of the figures that matter to a user at a layout:
//
//   build/bench/bench_report
//
// - an extended status scan, a GX20 report and a group Set to 32 track units, each at an emulated
//   19200 baud against the virtual controller, beside the wire-time limit of their bytes;
// - a backup of the largest system and a restore of 100 changed values, beside the wire time of
//   one request and one reply per value read or written;
// - CPU time of the GUI thread per exchange over a pty (no wire timing);
// - CPU use of the GUI thread while the heartbeat idles;
// - the cost of a log append once 100 000 lines have been logged, with bytes only and with
//   meaning and timestamps shown, with the log window open and with it hidden;
// - start-up time until the main window is shown, checking the real ports 1..16.

#include "link/FrameCodec.h"
#include "peripheral/widgets/PeripheralTab.h"
#include "status/widgets/StatusController.h"
#include "track/widgets/TrackTab.h"

#include "BackupBench.h"
#include "BenchRig.h"
#include "LogFeed.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using namespace std::chrono;

QElapsedTimer g_processClock;

double threadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The window on a virtual controller, with commands timed against the wire time of their bytes.
struct Bench : BenchRig {
    using BenchRig::BenchRig;

    // Runs the command `runs` times; the run with the median ratio, as time and wire time in seconds.
    template <typename F> std::pair<double, double> timed(F command, int runs = 3)
    {
        std::vector<std::pair<double, double>> all;
        for (int i = 0; i < runs; ++i)
            all.push_back(once(command));
        std::sort(all.begin(), all.end(),
                  [](const auto& a, const auto& b) { return a.first / a.second < b.first / b.second; });
        return all[all.size() / 2];
    }
    template <typename F> std::pair<double, double> once(F command)
    {
        resetCounts();
        const auto t0 = steady_clock::now();
        command();
        const double s = duration<double>(steady_clock::now() - t0).count();
        window->link().heartbeat().stop();
        return {s, wireSeconds()};
    }
    void scan() { window->status().scan(StatusView::Extended); }
};

// CPU microseconds per logged exchange once 100 000 have been logged.
double logAppend(bool meaningAndTime, bool open)
{
    LogFeed feed(meaningAndTime, open);
    for (int i = 0; i < 100000; ++i)
        feed.once();
    constexpr int kProbe = 5000;
    const double cpu0 = threadCpu();
    for (int i = 0; i < kProbe; ++i)
        feed.once();
    return (threadCpu() - cpu0) / kProbe * 1e6;
}

void row(const char* what, double limitMs, double measuredMs, const char* note = "")
{
    std::printf("| %-38s | %10.1f ms | %10.1f ms | %5.3f | %s\n", what, limitMs, measuredMs,
                measuredMs / limitMs, note);
}

Scenario thirtyTwoUnits()
{
    Scenario s = Scenario::defaultScenario();
    for (int a = 0; a < 16; ++a) {
        s.addTrackUnit(a, Scenario::kTypeKx60, 1031);
        s.addTrackUnit(a + 16, Scenario::kTypeKx60, 1031);
    }
    return s;
}

} // namespace

int main(int argc, char* argv[])
{
    g_processClock.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Start-up: the real window with the real port table, as a user starts it.
    {
        QElapsedTimer t;
        t.start();
        QtSerialPort port;
        SteadyClock clock;
        CountingBoxes boxes;
        MainWindow window(port, clock, boxes);
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        std::printf("Start-up until the window is shown: %.1f ms (%.1f ms since the process began)\n\n",
                    double(t.nsecsElapsed()) / 1e6, double(g_processClock.nsecsElapsed()) / 1e6);
    }

    std::printf("| %-38s | %13s | %13s | %5s |\n", "at 19200 baud (virtual controller)", "wire limit",
                "measured", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(40, '-').c_str(), std::string(15, '-').c_str(),
                std::string(15, '-').c_str(), std::string(7, '-').c_str());
    {
        Bench b(Scenario::defaultScenario(), true);
        b.scan();
        auto [s, wire] = b.timed([&] { b.scan(); });
        row("extended status scan", wire * 1e3, s * 1e3);

        auto* cbo = b.window->peripheralTab().findChild<QComboBox*>(QStringLiteral("cboGX"));
        cbo->setCurrentIndex(cbo->findData(0));
        b.window->peripheralTab().updatePeripheralSelection();
        auto* get = b.window->peripheralTab().findChild<QPushButton*>(QStringLiteral("cmdGetGXConfig"));
        auto [rs, rwire] = b.timed([&] { get->click(); }, 1);
        row("GX20 report of one unit (64 devices)", rwire * 1e3, rs * 1e3);
        if (b.boxes.shown)
            std::printf("  (%d message boxes: not clean)\n", b.boxes.shown);
    }
    {
        Bench b(thirtyTwoUnits(), true);
        b.scan();
        auto* cbo = b.window->trackTab().findChild<QComboBox*>(QStringLiteral("cboKX"));
        cbo->setCurrentIndex(cbo->findData(-4)); // All_KX60: both units of 16 modules
        b.window->trackTab().updateTrackSelection();
        auto* set = b.window->trackTab().findChild<QPushButton*>(QStringLiteral("cmdHFI(0)"));
        auto [s, wire] = b.timed([&] { set->click(); });
        row("group Set to 32 units (34 frames)", wire * 1e3, s * 1e3);
        if (b.boxes.shown)
            std::printf("  (%d message boxes: not clean)\n", b.boxes.shown);
    }
    {
        Bench b(Scenario::largestScenario(), true);
        BackupBench::TempFiles files;
        SystemSnapshot saved;
        const auto backup = BackupBench::backUp(b, files, saved);
        const QByteArray backupNote =
            QStringLiteral("(%1 values; wire time of their reads)").arg(backup.values).toUtf8();
        row("backup of the largest system", backup.wireSeconds * 1e3, backup.seconds * 1e3,
            backupNote.constData());
        RestorePlan plan(BackupBench::changed(saved, 100), saved);
        const auto restore = BackupBench::restore(b, plan.build());
        const QByteArray restoreNote =
            QStringLiteral("(%1 values; wire time of the writes and reads)").arg(restore.values).toUtf8();
        row("restore of 100 changed values", restore.wireSeconds * 1e3, restore.seconds * 1e3,
            restoreNote.constData());
    }
    std::printf("\n");

    {
        Bench b(Scenario::defaultScenario(), false);
        Link& link = b.window->link();
        link.exchange({});
        constexpr int kExchanges = 3000;
        const double cpu0 = threadCpu();
        const auto t0 = steady_clock::now();
        for (int i = 0; i < kExchanges; ++i)
            link.exchange({});
        const double wall = duration<double>(steady_clock::now() - t0).count();
        const double cpu = threadCpu() - cpu0;
        std::printf("Exchange over a pty (no wire timing): round trip %.1f us, GUI-thread CPU %.1f us\n",
                    wall / kExchanges * 1e6, cpu / kExchanges * 1e6);

        // The heartbeat idling for 5 s: 50 ms beats answered without data.
        link.exchange({});
        const double idle0 = threadCpu();
        QElapsedTimer idle;
        idle.start();
        QTimer::singleShot(5000, &app, &QCoreApplication::quit);
        app.exec();
        const double idleCpu = threadCpu() - idle0;
        std::printf("Heartbeat idle: GUI-thread CPU %.3f %% of one core (%.1f ms over %.1f s)\n",
                    idleCpu / (double(idle.elapsed()) / 1000.0) * 100.0, idleCpu * 1e3,
                    double(idle.elapsed()) / 1000.0);
        link.heartbeat().stop();
    }
    const double bytesOnly = logAppend(false, true);
    const double meaningAndTime = logAppend(true, true);
    const double hidden = logAppend(true, false);
    std::printf("Log append at 100 000 lines: %.2f us CPU per line (%.2f us with meaning and timestamps); "
                "%.2f us while the log window is hidden\n",
                bytesOnly, meaningAndTime, hidden);
    return 0;
}
