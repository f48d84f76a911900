// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/VirtualController.h"
#include "watch/core/SystemWatch.h"

#include "SessionRig.h"

#include <QDateTime>
#include <chrono>

// The scripted port, answered frame by frame by the virtual controller's model. The model's script
// and the watch's wall clock both run on the fake clock, which moves only as the port waits or the
// test says, so a day of watching takes no time.
struct WatchLine : SessionRig {
    VirtualController vc;
    const Clock::time_point clockStart = clock.now();
    qint64 wallStart = QDateTime(QDate(2025, 3, 14), QTime(20, 0)).toMSecsSinceEpoch();

    explicit WatchLine(const Scenario& scenario) : vc(scenario)
    {
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) {
            vc.advanceTo(elapsed());
            const VirtualController::Reply reply = vc.respondDetailed(written);
            if (reply.vanish) {
                p.vanish(std::chrono::milliseconds(1));
                return;
            }
            // The parts of a split reply keep their pauses, as on the pty.
            const std::chrono::milliseconds pause(vc.scenario().faults.splitPauseMs);
            for (qsizetype i = 0; i < reply.writes.size(); ++i)
                p.deliver(reply.writes[i], std::chrono::milliseconds(3) + i * pause);
        };
    }

    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - clockStart);
    }
    qint64 wallNow() const { return wallStart + elapsed().count(); }
    // Lets the fake clock reach `at` after the start.
    void advanceTo(std::chrono::milliseconds at)
    {
        if (elapsed() < at)
            clock.advance(at - elapsed());
    }

    // The fault hits the frame that arrives `offset` frames from now (0: the next one).
    void faultAt(int offset, Fault fault)
    {
        vc.scenario().faults.atFrame.insert(int(vc.framesReceived()) + offset, fault);
    }
};

// A watch on that line.
struct WatchRig : WatchLine {
    SystemWatch watch{link, [this] { return wallNow(); }};

    explicit WatchRig(const Scenario& scenario = Scenario::defaultScenario()) : WatchLine(scenario) {}

    // At `at` after the start, what the watch's timer does.
    void scanAt(std::chrono::milliseconds at)
    {
        advanceTo(at);
        watch.scheduler().tick();
    }
};
