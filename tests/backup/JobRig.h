// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/JobHooks.h"
#include "common/Selector.h"
#include "link/FrameCodec.h"
#include "sim/VirtualController.h"
#include "status/core/ScanListener.h"

#include "SessionRig.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <vector>

// Notes what a scan tells the window.
struct NoteListener final : ScanListener {
    QStringList calls;
    void fillTrackSelector(const SelectorFill&) override { calls << QStringLiteral("fillKx"); }
    void updateTrackSelection() override { calls << QStringLiteral("updateKx"); }
    void fillPeripheralSelector(const SelectorFill&) override { calls << QStringLiteral("fillGx"); }
    void updatePeripheralSelection() override { calls << QStringLiteral("updateGx"); }
    void showControllerPanels(bool, bool, bool) override { calls << QStringLiteral("panels"); }
    void showControllerType(const QString&) override { calls << QStringLiteral("type"); }
};

// The session on the scripted port, answered frame by frame by the virtual controller's model,
// with hooks that record the progress and cancel when told.
struct JobRig : SessionRig {
    VirtualController vc;
    NoteListener listener;
    std::vector<JobProgress> progress;
    // Cancel once this many progress reports have been made; -1 never.
    int cancelAfter = -1;
    // Frames sent when Cancel was first asked for and answered yes.
    int framesAtCancel = -1;
    // Requests (data values) the controller acknowledges without passing them on to the module.
    std::function<bool(const QByteArray& values)> swallow;
    // Whether the heartbeat ran at any progress report.
    bool heartbeatSeen = false;

    explicit JobRig(const Scenario& scenario) : vc(scenario)
    {
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) {
            QByteArray frame = written;
            if (swallow && swallow(values(written)))
                frame = emptyRequest(written);
            const VirtualController::Reply reply = vc.respondDetailed(frame);
            if (reply.vanish)
                p.vanish(std::chrono::milliseconds(1));
            else if (!reply.bytes().isEmpty())
                p.deliver(reply.bytes(), std::chrono::milliseconds(3));
        };
    }

    JobHooks hooks()
    {
        return {[this](const JobProgress& p) {
                    progress.push_back(p);
                    heartbeatSeen = heartbeatSeen || link.heartbeat().isActive();
                },
                [this] {
                    const bool cancel = cancelAfter >= 0 && int(progress.size()) >= cancelAfter;
                    if (cancel && framesAtCancel < 0)
                        framesAtCancel = int(port.writes.size());
                    return cancel;
                }};
    }

    // The data values of a request frame.
    static QByteArray values(const QByteArray& frame)
    {
        QByteArray out;
        for (qsizetype i = 1; i + 1 < frame.size(); ++i)
            out.append(char(frame[i] & 127));
        return out;
    }
    // An empty frame with the same header bits, so the model still sees a frame and the toggle.
    static QByteArray emptyRequest(const QByteArray& frame)
    {
        return FrameCodec::encode(quint8(quint8(frame[0]) & ~7), {});
    }

    // The fault hits the frame that arrives `offset` frames from now (0: the next one).
    void faultAt(int offset, Fault fault)
    {
        vc.scenario().faults.atFrame.insert(int(vc.framesReceived()) + offset, fault);
    }
};
