// SPDX-License-Identifier: GPL-3.0-or-later
// What printing the largest system costs: korvelctl sheet making the PDF of its backup.
//
//   build/bench/bench_sheet [runs]
//
// Backs up the virtual controller's largest system (16 KX60 modules with both units, 8 GX20
// units, 2640 values) with korvelctl backup --simulate, then lets korvelctl sheet lay that backup
// out as a PDF the given number of times (3 unless told), each run in a process of its own, and
// prints the wall time and peak memory of each, and the HTML and CSV of it once for comparison.
// Goal for the PDF: under 2 s and 200 MB.

#include "cli/Launch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoalSeconds = 2.0;
constexpr double kGoalMiB = 200.0;

struct Run {
    int status = -1;
    double seconds = 0;
    double peakMiB = 0;
};

// korvelctl with the given words in a child of its own, so that its peak memory is its alone.
Run korvelctl(const char* self, const std::vector<QByteArray>& words)
{
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>("--run")};
    for (const QByteArray& w : words)
        argv.push_back(const_cast<char*>(w.constData()));
    argv.push_back(nullptr);
    // What is printed so far goes out once, not again from the child.
    std::fflush(stdout);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Only its own exit status and figures matter here.
        std::freopen("/dev/null", "w", stdout);
        execv(self, argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--run") == 0) {
        argv[1] = argv[0];
        return runKorvelctl(argc - 1, argv + 1);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray backup = dir.filePath(QStringLiteral("largest.json")).toLocal8Bit();
    const Run made = korvelctl(argv[0], {"backup", backup, "--simulate", "--scenario", "largest"});
    if (made.status != 0) {
        std::printf("korvelctl backup of the largest system failed: exit %d\n", made.status);
        return 1;
    }
    std::printf("Backup of the largest system: %.1f KiB\n",
                double(QFileInfo(QString::fromLocal8Bit(backup)).size()) / 1024.0);
    bool met = true;
    for (int i = 1; i <= runs; ++i) {
        const QByteArray pdf = dir.filePath(QStringLiteral("largest.pdf")).toLocal8Bit();
        const Run run = korvelctl(argv[0], {"sheet", backup, "--output", pdf});
        const bool ok = run.status == 0 && run.seconds < kGoalSeconds && run.peakMiB < kGoalMiB;
        met = met && ok;
        std::printf(
            "korvelctl sheet -> PDF, run %d: exit %d, %.2f s, peak %.1f MiB, %.1f KiB (goal under %.0f s and "
            "%.0f MB: %s)\n",
            i, run.status, run.seconds, run.peakMiB,
            double(QFileInfo(QString::fromLocal8Bit(pdf)).size()) / 1024.0, kGoalSeconds, kGoalMiB,
            ok ? "met" : "MISSED");
    }
    for (const char* name : {"largest.html", "largest.csv"}) {
        const QByteArray out = dir.filePath(QLatin1String(name)).toLocal8Bit();
        const Run run = korvelctl(argv[0], {"sheet", backup, "--output", out});
        std::printf("korvelctl sheet -> %s: exit %d, %.2f s, peak %.1f MiB, %.1f KiB\n", name, run.status,
                    run.seconds, run.peakMiB, double(QFileInfo(QString::fromLocal8Bit(out)).size()) / 1024.0);
    }
    return met ? 0 : 1;
}
