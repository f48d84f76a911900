// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/widgets/MessageLogDialog.h"

#include "FaultRig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ASAN 1
#endif
#endif
#ifdef KORVEL_ASAN
// From the sanitizer runtime; declared here since not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kWarmUpBeats = 3'000;
// One hour of heartbeats at the tool's 50 ms pace.
constexpr int kSoakBeats = 72'000;
// Live heap must come back to where it was; resident memory may move a little with the allocator.
constexpr qint64 kMaxHeapGrowth = 256 * 1024;
constexpr qint64 kMaxGrowth = 2 * 1024 * 1024;
// The virtual controller keeps a record of recent frames; it lives in this process, so its record
// is dropped now and then to keep the figures about the tool alone.
constexpr int kRecordReset = 1'000;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// Bytes the program holds on the heap right now. Under AddressSanitizer freed blocks sit in a
// quarantine that resident memory counts, so ask its allocator instead.
qint64 liveHeapBytes()
{
#ifdef KORVEL_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(::mallinfo2().uordblks);
#endif
}

bool residentMemoryIsMeaningful()
{
#ifdef KORVEL_ASAN
    return false;
#else
    return true;
#endif
}

} // namespace

// An hour of heartbeats over a pty to the virtual controller, compressed by running the heartbeat
// back to back: the tool's resident memory must not grow, and idle beats must not reach the log.
class tst_heartbeat_soak : public QObject {
    Q_OBJECT
private slots:
    void anHourOfHeartbeatsKeepsMemoryFlat();
};

void tst_heartbeat_soak::anHourOfHeartbeatsKeepsMemoryFlat()
{
    FaultRig rig;
    Link& link = rig.window->link();
    QVERIFY(rig.port.isOpen());
    // Every exchange restarts the heartbeat with this interval, so it beats as fast as the line allows.
    link.heartbeat().setInterval(0);

    QEventLoop loop;
    quint64 first = 0;
    qint64 rssBefore = -1;
    qint64 heapBefore = -1;
    QElapsedTimer clock;
    bool stopped = false;
    quint64 answered = 0; // frames the controller received, over all its records
    // Connected after the link's own handler, so it sees each beat once its exchange is over.
    connect(&link.heartbeat(), &QTimer::timeout, &loop, [&] {
        const quint64 beats = link.framesSent() - first;
        if (!link.heartbeat().isActive()) {
            stopped = true;
            loop.quit();
            return;
        }
        if (beats % kRecordReset == 0) {
            rig.host.inspect([&](VirtualController& vc) {
                answered += quint64(vc.framesReceived());
                vc = VirtualController(vc.scenario());
            });
        }
        if (beats == kWarmUpBeats) {
            rssBefore = residentBytes();
            heapBefore = liveHeapBytes();
            clock.start();
        }
        if (beats >= kWarmUpBeats + kSoakBeats)
            loop.quit();
    });

    // The first successful exchange starts the heartbeat; an empty reply leaves no trace in the log.
    first = link.framesSent();
    QVERIFY(link.exchange({}).has_value());
    QVERIFY(link.heartbeat().isActive());
    // Only a safety net against a hang: the soak ends by its count of beats.
    QTimer::singleShot(std::chrono::minutes(4), &loop, [&] {
        stopped = true;
        loop.quit();
    });
    loop.exec();

    const double seconds = double(clock.elapsed()) / 1000.0;
    const qint64 rssAfter = residentBytes();
    const qint64 heapAfter = liveHeapBytes();
    const quint64 beats = link.framesSent() - first - kWarmUpBeats;
    qInfo("heartbeat soak: %llu beats (%.1f h at 50 ms) in %.1f s, %.0f beats/s; "
          "RSS %lld KiB before, %lld KiB after, growth %lld KiB; live heap growth %lld KiB",
          static_cast<unsigned long long>(beats), double(beats) * 0.05 / 3600.0, seconds,
          double(beats) / seconds, rssBefore / 1024, rssAfter / 1024, (rssAfter - rssBefore) / 1024,
          (heapAfter - heapBefore) / 1024);

    QVERIFY2(!stopped, "the heartbeat stopped before the end of the soak");
    QCOMPARE(beats, quint64(kSoakBeats));
    QCOMPARE(rig.boxes.texts(), QStringList());
    QVERIFY(heapBefore > 0 && heapAfter > 0);
    QVERIFY2(heapAfter - heapBefore < kMaxHeapGrowth, "the heap grew");
    if (residentMemoryIsMeaningful()) {
        QVERIFY(rssBefore > 0 && rssAfter > 0);
        QVERIFY2(rssAfter - rssBefore < kMaxGrowth, "resident memory grew");
    }
    QCOMPARE(rig.window->messageLog() ? rig.window->messageLog()->text() : QString(), QString());
    // Every beat reached the controller: the tool did not just count them.
    rig.host.inspect([&](VirtualController& vc) { answered += quint64(vc.framesReceived()); });
    QCOMPARE(answered, quint64(kWarmUpBeats + kSoakBeats));
}

QTEST_MAIN(tst_heartbeat_soak)
#include "tst_heartbeat_soak.moc"
