// SPDX-License-Identifier: GPL-3.0-or-later
// The GX20 configuration report of one unit against the virtual controller at 19200 baud.
//
//   build/bench/bench_gx_report [runs]
//
// The virtual controller spends 10 bits per byte in both directions, as the real line does. The
// report is started the way the user starts it (the "Get Configuration" button of the real window)
// and timed from the press until the report is complete. Wire time is the bytes of every frame in
// both directions x 10 / 19200; the ratio of the two is the tool's overhead. Goal: <= 1.10.

#include "peripheral/widgets/PeripheralTab.h"
#include "status/widgets/StatusController.h"

#include "BenchRig.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace std::chrono;

struct Run {
    double seconds = 0;
    double wireSeconds = 0;
    long frames = 0;
    long bytes = 0;
    int lines = 0;
};

Run reportOnce(BenchRig& rig)
{
    MainWindow& window = *rig.window;
    auto* get = window.peripheralTab().findChild<QPushButton*>(QStringLiteral("cmdGetGXConfig"));
    auto* text = window.peripheralTab().findChild<QPlainTextEdit*>(QStringLiteral("textGXReport"));
    rig.resetCounts();
    const auto start = steady_clock::now();
    get->click();
    const auto end = steady_clock::now();
    Run r;
    r.seconds = duration<double>(end - start).count();
    r.frames = rig.frames;
    r.bytes = rig.bytes;
    r.wireSeconds = rig.wireSeconds();
    r.lines = text->toPlainText().count(u'\n');
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    BenchRig rig(Scenario::defaultScenario(), true);
    MainWindow& window = *rig.window;
    window.status().scan(StatusView::Extended);

    std::printf("GX20 report of one unit, default scenario, emulated %d baud, %d runs per unit\n",
                SimulatorHost::kDefaultBaud, runs);
    std::printf("%-6s %-4s %7s %7s %9s %9s %7s %6s\n", "unit", "run", "frames", "bytes", "time ms", "wire ms",
                "ratio", "lines");
    bool met = true;
    auto* cbo = window.peripheralTab().findChild<QComboBox*>(QStringLiteral("cboGX"));
    for (int unit : {0, 2}) {
        const int index = cbo->findData(unit);
        if (index < 0) {
            std::fprintf(stderr, "the scan did not find GX20 unit %d\n", unit);
            return 1;
        }
        cbo->setCurrentIndex(index);
        window.peripheralTab().updatePeripheralSelection();
        std::vector<double> ratios;
        for (int i = 0; i < runs; ++i) {
            const Run r = reportOnce(rig);
            const double ratio = r.seconds / r.wireSeconds;
            ratios.push_back(ratio);
            std::printf("%-6d %-4d %7ld %7ld %9.1f %9.1f %7.3f %6d\n", unit, i + 1, r.frames, r.bytes,
                        r.seconds * 1e3, r.wireSeconds * 1e3, ratio, r.lines);
        }
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        met = met && median <= 1.10;
        std::printf("unit %d: median ratio %.3f (goal <= 1.10: %s)\n", unit, median,
                    median <= 1.10 ? "met" : "NOT met");
    }
    if (rig.boxes.shown > 0)
        std::printf("%d message box(es) shown: the runs above are not clean\n", rig.boxes.shown);
    return met && rig.boxes.shown == 0 ? 0 : 1;
}
