// SPDX-License-Identifier: GPL-3.0-or-later
// A backup of the largest system and a restore of 100 changed values, against the virtual
// controller at an emulated 19200 baud:
//
//   build/bench/bench_backup [runs]
//
// The backup runs as the user runs it, from "Back Up System..." to the saved file, with the real
// progress dialog: the status scan, every value of both sets of 16 KX60 modules (both units) and
// 8 GX20 units, and the final poll. Its wire time is that of one request and one reply per value
// read; the scan and the tool's own time all count against it. Goal: at most 1.10. One more
// backup runs with the message log window open, for comparison. The restore
// writes 100 stored values and reads them back; its wire time is one request and one reply per
// write and per read.

#include "log/widgets/MessageLogDialog.h"

#include "BackupBench.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    BenchRig rig(Scenario::largestScenario(), true);
    rig.window->show();
    BackupBench::TempFiles files;
    std::printf("Largest system (16 KX60 with both units, 8 GX20), emulated %d baud, %d runs\n\n",
                SimulatorHost::kDefaultBaud, runs);
    std::printf("%-34s %4s %7s %7s %10s %10s %7s %12s\n", "", "run", "values", "frames", "time s", "wire s",
                "ratio", "CPU/frame");

    bool met = true;
    SystemSnapshot saved;
    std::vector<double> ratios;
    for (int run = 1; run <= runs; ++run) {
        rig.boxes.shown = 0;
        const auto t = BackupBench::backUp(rig, files, saved);
        const double ratio = t.seconds / t.wireSeconds;
        ratios.push_back(ratio);
        std::printf("%-34s %4d %7d %7ld %10.3f %10.3f %7.3f %9.0f us%s\n",
                    "backup (File menu, progress dialog)", run, t.values, t.frames, t.seconds, t.wireSeconds,
                    ratio, t.cpuSeconds / double(t.frames) * 1e6, t.missing ? "  (values missing)" : "");
        // The one box is "The backup is saved in ...".
        met = met && t.missing == 0 && rig.boxes.shown == 1 && ratio <= 1.10;
    }

    // The same with the message log open, as a user watching the line has it: not part of the goal.
    rig.window->showDiagnostics();
    {
        const auto t = BackupBench::backUp(rig, files, saved);
        std::printf("%-34s %4d %7d %7ld %10.3f %10.3f %7.3f %9.0f us\n", "backup, message log open", 1,
                    t.values, t.frames, t.seconds, t.wireSeconds, t.seconds / t.wireSeconds,
                    t.cpuSeconds / double(t.frames) * 1e6);
        rig.window->messageLog()->close();
    }

    // Restores alternate between the changed values and the original ones.
    const SystemSnapshot original = saved;
    const SystemSnapshot changed = BackupBench::changed(saved, 100);
    SystemSnapshot live = original;
    for (int run = 1; run <= runs; ++run) {
        const SystemSnapshot& target = run % 2 ? changed : original;
        RestorePlan plan(target, live);
        plan.options.active = true;
        const auto result = plan.build();
        const auto t = BackupBench::restore(rig, result);
        std::printf("%-34s %4d %7d %7ld %10.3f %10.3f %7.3f %9.0f us%s\n", "restore of changed values", run,
                    t.values, t.frames, t.seconds, t.wireSeconds, t.seconds / t.wireSeconds,
                    t.cpuSeconds / double(t.frames) * 1e6, t.missing ? "  (not all confirmed)" : "");
        met = met && t.values == 100 && t.missing == 0;
        live = target;
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("\nBackup: median ratio %.3f to the wire time of its value reads (goal <= 1.10): %s\n",
                ratios[ratios.size() / 2], met ? "met" : "NOT met");
    return met ? 0 : 1;
}
