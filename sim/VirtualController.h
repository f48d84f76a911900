// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/RequestFaults.h"
#include "sim/Scenario.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <chrono>
#include <deque>

// A decoder-function request as the controller received it.
struct DecoderCommand {
    int group = 0; // 0 "F1..F4+L", 1 "F5..F8", 2 "F9..F12", 3 "F13..F20", 4 "F21..F28"
    int block = 0;
    int decoder = 0;   // low part + 128 x high part
    int pattern = 0;   // the function bits as sent, box k in bit k
    QByteArray values; // the data values of the request, bit 7 removed

    bool operator==(const DecoderCommand&) const = default;
};

// The controller and its modules as a pure model: one request frame in, the reply bytes out.
// No threads and no I/O; SimulatorHost serves it on a pty.
class VirtualController {
public:
    // What goes back on the wire for one request.
    struct Reply {
        QList<QByteArray> writes; // written one after the other; empty for no reply
        bool vanish = false;      // the port disappears instead of answering

        QByteArray bytes() const;
    };

    explicit VirtualController(const Scenario& scenario);

    // One complete request frame (header, data bytes, checksum) in; the bytes to put on the wire
    // out, possibly empty or faulty. A frame that is malformed or fails its checksum gets nothing.
    QByteArray respond(const QByteArray& requestFrame);
    Reply respondDetailed(const QByteArray& requestFrame);

    // Makes every scripted change whose time has come, `elapsed` after the start of serving, in
    // the order of their times; each is made once.
    void advanceTo(std::chrono::milliseconds elapsed);
    // Scripted changes made so far.
    qsizetype scriptStepsDone() const { return m_nextStep; }

    // The live state; tests read what the tool changed and tweak modules between commands.
    Scenario& scenario() { return m_state; }
    const Scenario& scenario() const { return m_state; }

    // Track unit 0..31, parameter code 1..15, from the active or the permanent set.
    quint8 trackValue(int unit, int code, bool permanent) const;
    const Scenario::GxSettings& gxSettings(int unit, bool permanent) const;
    quint8 configuration(bool permanent) const;
    quint8 options() const { return m_state.controller.options; }
    bool faultState() const { return m_state.controller.fault; }

    // A controller that serves for hours would otherwise keep every request in memory, so the
    // records below hold only the most recent ones.
    static constexpr qsizetype kDefaultRecordLimit = 10'000;
    void setRecordLimit(qsizetype frames);
    qsizetype recordLimit() const { return m_recordLimit; }

    // The most recent decoder-function requests, oldest first.
    const QList<DecoderCommand>& decoderCommands() const { return m_decoderCommands; }
    // The most recent well-formed request frames, in order, as they came off the wire.
    const QList<QByteArray>& receivedFrames() const { return m_received; }
    // Every well-formed request frame ever received, including those no longer in the record.
    qint64 framesReceived() const { return m_frameIndex + 1; }
    // Module answers waiting for a reply to carry them.
    int pendingAnswers() const { return int(m_queue.size()); }
    // Frames dropped as malformed (bad checksum, wrong header form).
    int rejectedFrames() const { return m_rejected; }

    // Version as two 7-bit values: thousands x 8 + hundreds, tens x 8 + units.
    static std::array<quint8, 2> encodeVersion(int version);

private:
    struct Answer {
        qint64 readyAt = 0; // index of the first frame whose reply may carry it
        qint64 order = 0;
        QByteArray values;
    };

    // The data values of the direct reply, or nullopt when the reply may carry a queued answer.
    std::optional<QByteArray> handle(const QByteArray& values, Fault& moduleFault);
    std::optional<QByteArray> handleController(const QByteArray& values, Fault& moduleFault);
    void handleTrack(const QByteArray& values, Fault& moduleFault);
    void handleGx(const QByteArray& values, Fault& moduleFault);
    void recordDecoderCommand(const QByteArray& values);
    QByteArray statusReply(int x, Fault& moduleFault) const;
    quint16 bitmap(const std::optional<quint16>& preset, int kind) const;
    void queueAnswer(int delay, QByteArray values);
    // Whether this read of a track unit's value is one of those its scenario leaves unanswered;
    // counts it.
    bool leaveReadUnanswered(int unit, int parameter);
    std::optional<QByteArray> takeReadyAnswer();
    // What a foreign-reply fault sends instead: a valid reply to a request other than `request`.
    QByteArray foreignReply(const QByteArray& request) const;
    quint8 replyHeader(int count) const;
    Reply shape(const QByteArray& frame, Fault fault) const;

    Scenario m_state;
    QList<ScriptStep> m_script; // the scenario's script, in the order of its times
    qsizetype m_nextStep = 0;
    QList<QByteArray> m_received;
    QList<DecoderCommand> m_decoderCommands;
    std::deque<Answer> m_queue;
    RequestFaults::Counter m_requestFaults;
    qint64 m_frameIndex = -1;
    qint64 m_answerOrder = 0;
    QHash<int, int> m_readsUnanswered; // by unit x 128 + parameter byte
    int m_rejected = 0;
    qsizetype m_recordLimit = kDefaultRecordLimit;
};
