// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input against its bounds:
//
//   build/bench/bench_hostile [flood seconds]
//
// Backup files made to take the machine (nesting 20 000 deep, a file of 120 MB, a repeated key
// behind a raw control character, texts of megabytes): the time each takes to be refused (or read)
// and the memory it costs at its peak. Goal: every refusal under 100 ms and 32 MB.
// Then korvelctl watch --interval 60 against a loopback server that sends 0x80 as fast as the
// connection takes it, raw and with RFC 2217, for the given seconds (20 unless told): the peak
// resident memory of korvelctl. Goal: under 64 MB.

#include "FloodServer.h"
#include "backup/core/BackupFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double kGoalMs = 100;
constexpr double kGoalFileMiB = 32;
constexpr double kGoalFloodMiB = 64;

qint64 statusField(qint64 pid, const char* field)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts counting the peak of resident memory afresh.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct HostileFile {
    const char* name;
    std::function<void(QFile&)> write;
    // Held to the goal; the others are files within the size limit, whose cost grows with their size.
    bool goal = true;
};

QByteArray sample()
{
    QFile f(QStringLiteral(KORVEL_SOURCE_DIR "/tests/fuzz/corpus/backupfile/format-2.json"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

bool files(const QTemporaryDir& dir)
{
    const QByteArray good = sample();
    const std::vector<HostileFile> cases = {
        {"lists 20 000 deep", [](QFile& f) { f.write(QByteArray(20000, '[') + QByteArray(20000, ']')); }},
        {"objects 20 000 deep",
         [](QFile& f) { f.write(QByteArray(R"({"a": )").repeated(20000) + "1" + QByteArray(20000, '}')); }},
        {"lists and objects 40 000 deep, unclosed",
         [](QFile& f) { f.write(QByteArray(R"({"a": [)").repeated(20000)); }},
        {"120 MB (sparse)", [](QFile& f) { f.resize(qint64(120) * 1024 * 1024); }},
        {"repeated key behind a raw TAB",
         [&](QFile& f) {
             QByteArray t = good;
             t.replace("\"KorvelConfig 1.31\"", "\"KorvelConfig\t1.31\"");
             t.replace("\"modules\": {\n", "\"modules\": {\n    \"track\": [],\n");
             f.write(t);
         }},
        {"repeated key at the top",
         [&](QFile& f) { f.write(QByteArray(good).insert(1, "\"modules\": 1,")); }},
        {"15 MiB string, never closed",
         [](QFile& f) { f.write("{\"tool\": \"" + QByteArray(15 * 1024 * 1024, 'x')); }, false},
        {"15 MiB string in a sound file",
         [&](QFile& f) {
             f.write(QByteArray(good).replace("\"KorvelConfig 1.31\"",
                                              "\"" + QByteArray(15 * 1024 * 1024, 'x') + "\""));
         },
         false},
        {"1 million keys, descending",
         [](QFile& f) {
             QByteArray t = "{";
             for (int i = 999999; i >= 0; --i)
                 t += "\"" + QByteArray::number(i) + "\":0,";
             t += "\"end\":0}";
             f.write(t);
         },
         false},
    };
    std::printf("%-42s %10s %12s  %s\n", "backup file (* held to the goal)", "ms", "peak MiB", "result");
    bool met = true;
    for (const HostileFile& c : cases) {
        const QString path = dir.filePath(QStringLiteral("hostile.json"));
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            c.write(f);
        }
        resetPeak();
        const qint64 before = statusField(0, "VmRSS:");
        QElapsedTimer t;
        t.start();
        QString error;
        const bool read = BackupFile::load(path, &error).has_value();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double peakMiB = double(statusField(0, "VmHWM:") - before) / 1024.0;
        const bool refused = !read;
        if (c.goal && (!refused || ms > kGoalMs || peakMiB > kGoalFileMiB))
            met = false;
        std::printf(
            "%s %-40s %10.2f %12.1f  %s\n", c.goal ? "*" : " ", c.name, ms, peakMiB,
            qPrintable(read ? QStringLiteral("read") : error.section(QLatin1String(": "), 1).left(70)));
        QFile::remove(path);
    }
    std::printf("goal: each * refused in under %.0f ms and %.0f MiB: %s\n\n", kGoalMs, kGoalFileMiB,
                met ? "met" : "NOT MET");
    return met;
}

bool flood(int seconds)
{
    std::printf("%-42s %10s %12s %12s  %s\n", "korvelctl watch under a flood", "seconds", "peak MiB",
                "sent MiB", "how it ended");
    bool met = true;
    for (bool telnet : {false, true}) {
        FloodServer server(telnet);
        const QString target = server.target(telnet);
        QProcess ctl;
        ctl.start(QStringLiteral(KORVELCTL_PROGRAM),
                  {QStringLiteral("watch"), QStringLiteral("--interval"), QStringLiteral("60"),
                   QStringLiteral("--seconds"), QString::number(seconds), QStringLiteral("--port"), target});
        QElapsedTimer t;
        t.start();
        ctl.waitForStarted();
        const qint64 pid = ctl.processId();
        qint64 peak = 0;
        while (!ctl.waitForFinished(50))
            peak = std::max(peak, statusField(pid, "VmHWM:"));
        const double peakMiB = double(peak) / 1024.0;
        met = met && peakMiB < kGoalFloodMiB;
        const QString said = QString::fromLocal8Bit(ctl.readAllStandardError()).simplified();
        std::printf("%-42s %10.1f %12.1f %12.1f  exit %d: %s\n", telnet ? "rfc2217://" : "tcp://",
                    double(t.elapsed()) / 1000.0, peakMiB, double(server.sent()) / 1048576.0, ctl.exitCode(),
                    qPrintable(said.left(90)));
    }
    std::printf("goal: under %.0f MiB: %s\n", kGoalFloodMiB, met ? "met" : "NOT MET");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const bool filesMet = files(dir);
    const bool floodMet = flood(seconds);
    return filesMet && floodMet ? 0 : 1;
}
