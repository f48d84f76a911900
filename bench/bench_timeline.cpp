// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing a watch log costs: a week of the largest system with a change at every scan.
//
//   build/bench/bench_timeline [days]
//
// Writes the log korvelctl watch --json --log would have written over that time (7 days unless
// given) at the default interval of 10 s: the first scan's 41 found events, then at every scan one
// module or second unit leaving or coming back, each in turn, and the summary. Then korvelctl
// timeline draws it into a PNG and an SVG, each in a process of its own, and the wall time and
// peak memory of each are printed. Goal: under 2 s and 200 MB each.

#include "cli/Launch.h"
#include "watch/core/WatchReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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
constexpr qint64 kInterval = 10'000;

// The modules of the largest system: 16 KX60 with both units and 8 GX20 units.
std::vector<WatchModule> largestSystem()
{
    std::vector<WatchModule> modules;
    for (int unit = 0; unit < WatchModule::kTrackUnits; ++unit)
        modules.push_back(WatchModule::track(unit));
    for (int gx = 0; gx < WatchModule::kGxUnits; ++gx)
        modules.push_back(WatchModule::gx20(gx));
    return modules;
}

qint64 writeLog(const QString& path, int days, qint64* events)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const qint64 start = QDateTime(QDate(2025, 3, 10), QTime(20, 0)).toMSecsSinceEpoch();
    const auto write = [&](const WatchEvent& e) {
        file.write(WatchReport::eventJsonLine(e).toUtf8() + '\n');
        ++*events;
    };
    const std::vector<WatchModule> modules = largestSystem();
    write({start, WatchModule::controller(), WatchEvent::Kind::Found, QString(), QStringLiteral("OK")});
    for (const WatchModule& m : modules)
        write({start, m, WatchEvent::Kind::Found, QString(), QStringLiteral("Active")});
    const qint64 scans = qint64(days) * 86'400'000 / kInterval;
    for (qint64 scan = 1; scan <= scans; ++scan) {
        // Each module in turn leaves at one scan and is back at the next.
        const WatchModule& m = modules[std::size_t((scan / 2) % qint64(modules.size()))];
        const qint64 time = start + scan * kInterval;
        if (scan % 2 == 0)
            write({time, m, WatchEvent::Kind::Disappeared, QStringLiteral("Active"),
                   QStringLiteral("Not Found")});
        else
            write(
                {time, m, WatchEvent::Kind::Appeared, QStringLiteral("Not Found"), QStringLiteral("Active")});
    }
    const QJsonObject summary{
        {QStringLiteral("summary"),
         QJsonObject{{QStringLiteral("started"), WatchReport::isoTime(start)},
                     {QStringLiteral("ended"), WatchReport::isoTime(start + scans * kInterval)},
                     {QStringLiteral("scans"), scans + 1}}}};
    file.write(QJsonDocument(summary).toJson(QJsonDocument::Compact) + '\n');
    return file.size();
}

struct Run {
    int status = -1;
    double seconds = 0;
    double peakMiB = 0;
};

// korvelctl timeline in a child of its own, so that its peak memory is its alone.
Run draw(const char* self, const QString& log, const QString& picture)
{
    const QByteArray logBytes = log.toLocal8Bit();
    const QByteArray pictureBytes = picture.toLocal8Bit();
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, "--draw", "timeline", logBytes.constData(), "--output", pictureBytes.constData(),
              static_cast<char*>(nullptr));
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
    if (argc > 1 && std::strcmp(argv[1], "--draw") == 0) {
        argv[1] = argv[0];
        return runKorvelctl(argc - 1, argv + 1);
    }
    const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("week.jsonl"));
    qint64 events = 0;
    const qint64 bytes = writeLog(log, days, &events);
    std::printf("Log: %d days of the largest system, a change every 10 s scan: %lld events, %.1f MiB\n", days,
                static_cast<long long>(events), double(bytes) / 1048576.0);
    bool met = true;
    for (const char* name : {"week.png", "week.svg"}) {
        const QString picture = dir.filePath(QLatin1String(name));
        const Run run = draw(argv[0], log, picture);
        const bool ok = run.status == 0 && run.seconds < kGoalSeconds && run.peakMiB < kGoalMiB;
        met = met && ok;
        std::printf(
            "korvelctl timeline -> %s: exit %d, %.2f s, peak %.1f MiB, picture %.1f KiB (goal under %.0f s "
            "and %.0f MB: %s)\n",
            name, run.status, run.seconds, run.peakMiB, double(QFileInfo(picture).size()) / 1024.0,
            kGoalSeconds, kGoalMiB, ok ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
