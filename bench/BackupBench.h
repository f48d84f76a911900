// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupFile.h"
#include "backup/core/RestoreJob.h"
#include "backup/core/SystemReader.h"
#include "backup/core/ValueRequests.h"
#include "backup/widgets/BackupCommands.h"
#include "common/FileDialogs.h"

#include "BenchRig.h"

#include <QTemporaryDir>
#include <chrono>
#include <ctime>

// Backups and restores of the virtual controller's system, timed the way the user runs them:
// through the File menu's commands, with the real progress dialog.
namespace BackupBench {

// Answers the save dialog with a file in a folder of its own.
class TempFiles final : public FileDialogs {
public:
    QString saveFileName(const QString&, const QString& suggested) override
    {
        last = m_dir.filePath(suggested);
        return last;
    }
    QString openFileName(const QString&) override { return {}; }

    QString last;

private:
    QTemporaryDir m_dir;
};

// The bytes of one request and one reply per value: the read and the answer that carries it.
inline long readWireBytes(const std::vector<ValueRef>& refs)
{
    long bytes = 0;
    for (const ValueRef& ref : refs) {
        const bool shortAnswer =
            ref.module.family == ModuleFamily::Gx20 && ref.field == GxField::DefaultTiming;
        bytes += long(ValueRequests::read(ref).size()) + 2 + (shortAnswer ? 4 : 5) + 2;
    }
    return bytes;
}

// The bytes of a restore: each write and its empty reply, then each read-back and its answer.
inline long restoreWireBytes(const RestorePlan::Result& plan)
{
    long bytes = 0;
    std::vector<ValueRef> reads;
    for (const auto& w : plan.writes) {
        bytes += long(w.data.size()) + 2 + 2;
        reads.push_back(w.target);
    }
    return bytes + readWireBytes(reads);
}

inline double seconds(const BenchRig& rig, long bytes)
{
    return std::chrono::duration<double>(rig.host.wireTime(int(bytes))).count();
}

// CPU time of the calling thread, the GUI thread that runs every exchange.
inline double threadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Timed {
    double seconds = 0;
    double cpuSeconds = 0;  // of the GUI thread
    double wireSeconds = 0; // of one request and one reply per value
    long frames = 0;
    int values = 0;
    int missing = 0;
};

// "Back Up System..." from the press to the saved file, with the snapshot the file holds.
inline Timed backUp(BenchRig& rig, TempFiles& files, SystemSnapshot& saved)
{
    BackupCommands& commands = rig.window->backup();
    commands.setFileDialogs(files);
    rig.resetCounts();
    const double cpu0 = threadCpu();
    const auto t0 = std::chrono::steady_clock::now();
    commands.backUp();
    Timed t;
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.cpuSeconds = threadCpu() - cpu0;
    t.frames = rig.frames;
    rig.window->link().heartbeat().stop();
    QString error;
    if (auto s = BackupFile::load(files.last, &error))
        saved = std::move(*s);
    const auto refs = saved.valueRefs();
    t.values = int(refs.size());
    t.missing = saved.missingCount();
    t.wireSeconds = seconds(rig, readWireBytes(refs));
    return t;
}

// A restore of the plan by the job the restore dialog starts.
inline Timed restore(BenchRig& rig, const RestorePlan::Result& plan)
{
    rig.resetCounts();
    const double cpu0 = threadCpu();
    const auto t0 = std::chrono::steady_clock::now();
    const auto result = RestoreJob(rig.window->session()).run(plan);
    Timed t;
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.cpuSeconds = threadCpu() - cpu0;
    t.frames = rig.frames;
    t.wireSeconds = seconds(rig, restoreWireBytes(plan));
    t.values = int(plan.writes.size());
    t.missing = int(plan.writes.size()) - result.report.count(RestoreReport::Outcome::Confirmed);
    rig.window->link().heartbeat().stop();
    return t;
}

// A backup file's values with `count` stored values changed, so that a restore has them to write.
inline SystemSnapshot changed(SystemSnapshot s, int count)
{
    int n = 0;
    for (const ValueRef& ref : s.valueRefs()) {
        if (n == count)
            break;
        // Only what the module's type takes: a value it does not take would never be written.
        if (!ref.permanent()
            || (ref.module.family == ModuleFamily::Track
                && !s.trackCapabilities(ref.module).canWrite(ref.code)))
            continue;
        const auto v = s.value(ref);
        for (int candidate = 0; v && candidate < 128; ++candidate) {
            if (candidate != *v && BackupParameters::accepts(ref, candidate)) {
                s.setValue(ref, candidate);
                ++n;
                break;
            }
        }
    }
    return s;
}

} // namespace BackupBench
