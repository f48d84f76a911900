// SPDX-License-Identifier: GPL-3.0-or-later
// The status scan and the backup of the largest system through a network serial server, beside the
// same over a pty, against the virtual controller at an emulated 19200 baud:
//
//   build/bench/bench_network [runs]
//
// The server is a real ser2net on loopback (Debian package ser2net) in front of the virtual
// controller's pty, once in raw mode (tcp://) and once with Telnet and RFC 2217 port control
// (rfc2217://). The scan is the one the Status button runs; its wire time is the bytes of every
// frame both ways x 10 / 19200. The backup runs from "Back Up System..." to the saved file; its
// wire time is one request and one reply per value read, so the scan before it counts against
// it. Goal for both, over every line: at most 1.10, with ser2net's character delay off as the
// README advises; one more raw line keeps ser2net's default (chardelay on) for comparison.

#include "tests/support/Ser2Net.h"

#include "status/widgets/StatusController.h"

#include "BackupBench.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double kGoal = 1.10;

struct Line {
    const char* name;
    bool network;
    Ser2Net::Mode mode;
    bool charDelay; // ser2net's default, which holds each byte back to gather more
};

struct Figures {
    double scanSeconds = 0;
    double scanWire = 0;
    double backupSeconds = 0;
    double backupWire = 0;
    bool clean = true;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures measure(const Line& line, int runs)
{
    std::unique_ptr<Ser2Net> server;
    const auto route = [&](const QString& pty) {
        server = std::make_unique<Ser2Net>(pty, line.charDelay);
        return server->target(line.mode);
    };
    BenchRig rig(Scenario::largestScenario(), true,
                 line.network ? route : std::function<QString(const QString&)>());
    rig.window->show();
    Figures f;
    f.clean = rig.port.isOpen();
    std::vector<double> scans;
    std::vector<double> scanWires;
    std::vector<double> backups;
    std::vector<double> backupWires;
    BackupBench::TempFiles files;
    for (int run = 0; run < runs && f.clean; ++run) {
        rig.resetCounts();
        const auto t0 = std::chrono::steady_clock::now();
        rig.window->status().scan(StatusView::Extended);
        scans.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        scanWires.push_back(rig.wireSeconds());
        rig.window->link().heartbeat().stop();

        rig.boxes.shown = 0;
        SystemSnapshot saved;
        const BackupBench::Timed t = BackupBench::backUp(rig, files, saved);
        backups.push_back(t.seconds);
        backupWires.push_back(t.wireSeconds);
        // The one box is "The backup is saved in ...".
        f.clean = t.missing == 0 && rig.boxes.shown == 1 && rig.port.isOpen();
        std::printf("  %-26s run %d: scan %.3f s (wire %.3f s), backup %.2f s (wire %.2f s)\n", line.name,
                    run + 1, scans.back(), scanWires.back(), t.seconds, t.wireSeconds);
    }
    if (!f.clean)
        return f;
    f.scanSeconds = median(scans);
    f.scanWire = median(scanWires);
    f.backupSeconds = median(backups);
    f.backupWire = median(backupWires);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (Ser2Net::program().isEmpty()) {
        std::fprintf(stderr, "ser2net is not installed (Debian package ser2net)\n");
        return 2;
    }
    std::printf("Largest system (16 KX60 with both units, 8 GX20), emulated %d baud, median of %d runs\n\n",
                SimulatorHost::kDefaultBaud, runs);
    const Line lines[] = {{"pty", false, Ser2Net::Mode::Raw, false},
                          {"ser2net raw, tcp://", true, Ser2Net::Mode::Raw, false},
                          {"ser2net RFC 2217, rfc2217://", true, Ser2Net::Mode::Telnet, false},
                          {"raw, ser2net's chardelay on", true, Ser2Net::Mode::Raw, true}};
    std::vector<Figures> figures;
    for (const Line& line : lines)
        figures.push_back(measure(line, runs));

    std::printf("\n%-30s %9s %9s %7s %10s %10s %7s\n", "line", "scan s", "wire s", "ratio", "backup s",
                "wire s", "ratio");
    bool met = true;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figures& f = figures[i];
        if (!f.clean) {
            std::printf("%-30s did not complete cleanly\n", lines[i].name);
            met = false;
            continue;
        }
        const double scanRatio = f.scanSeconds / f.scanWire;
        const double backupRatio = f.backupSeconds / f.backupWire;
        std::printf("%-30s %9.3f %9.3f %7.3f %10.2f %10.2f %7.3f\n", lines[i].name, f.scanSeconds, f.scanWire,
                    scanRatio, f.backupSeconds, f.backupWire, backupRatio);
        // ser2net's default character delay is shown for comparison; the goal assumes it off.
        if (!lines[i].charDelay)
            met = met && scanRatio <= kGoal && backupRatio <= kGoal;
    }
    std::printf("\nGoal: every ratio <= %.2f: %s\n", kGoal, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
