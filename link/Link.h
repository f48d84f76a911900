// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Clock.h"
#include "link/ExchangeRecord.h"
#include "link/Reply.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class MessageBoxes;
class SerialPort;

// Moves request frames out and reply frames in, and beats the heartbeat: the only code that
// touches the serial line. It knows frames, not what their values mean.
class Link : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kReplyTimeout{2};
    static constexpr std::chrono::milliseconds kHeartbeatInterval{50};

    Link(SerialPort& port, const Clock& clock, MessageBoxes& boxes, QObject* parent = nullptr);

    // Sends one frame with 0..7 data values (none: the empty frame) and waits for the complete
    // reply. Empty when no valid reply came; the user has been told.
    std::optional<Reply> exchange(std::span<const quint8> data);
    std::optional<Reply> exchange(std::initializer_list<quint8> data)
    {
        return exchange(std::span<const quint8>(data.begin(), data.size()));
    }

    // Waits for one reply frame; its log text, or empty on failure. lastFrame() holds what came.
    QString receiveFrame();

    // The heartbeat tick: an empty frame while a port is open.
    void heartbeatTick();

    // The reply buffer as the last receive left it, a partial or rejected frame included; for
    // tests and diagnostics. Every exchange overwrites it: keep the Reply an exchange returns.
    const Reply& lastFrame() const { return m_frame; }
    int toggle() const { return m_toggle; }

    QTimer& heartbeat() { return m_heartbeat; }
    SerialPort& port() { return m_port; }
    const Clock& clock() const { return m_clock; }
    MessageBoxes& boxes() { return m_boxes; }

    // The Stop flag of every request (the Check_Stop box); set when not connected.
    void setStopFlagSource(std::function<bool()> source) { m_stopFlag = std::move(source); }
    // Where log text goes (the message log window), as soon as it is known.
    void setLogSink(std::function<void(const QString&)> sink) { m_log = std::move(sink); }

    // Frames sent since start; lets tools and tests relate a frame to its log line.
    quint64 framesSent() const { return m_framesSent; }

    // A long job holds the line (see LineLease): the heartbeat waits and other jobs must too.
    bool isLeased() const { return m_leases > 0; }
    // Whether the last exchange got a valid reply; the heartbeat runs only after one that did.
    bool lastAnswered() const { return m_lastAnswered; }
    // While set, an unanswered heartbeat shows no box: a watch records lost beats as line events.
    void setQuietHeartbeat(bool quiet) { m_quietHeartbeat = quiet; }
    bool quietHeartbeat() const { return m_quietHeartbeat; }

signals:
    // Every exchange, answered or not, once it is over.
    void exchanged(const ExchangeRecord& record);
    // A reply with data to an empty frame: a module's late answer, for whoever knows its kind.
    void unsolicitedReply(const Reply& reply);
    // The last lease has ended: the line is free for the next job.
    void leaseEnded();

private:
    friend class LineLease;
    void acquireLease(bool quiet);
    void releaseLease(bool quiet);
    void log(const QString& text, QString& record);

    SerialPort& m_port;
    const Clock& m_clock;
    MessageBoxes& m_boxes;
    QTimer m_heartbeat;
    Reply m_frame;
    QByteArray m_received; // the bytes of m_frame as they came, bit 7 and all
    int m_toggle = 0;
    quint64 m_framesSent = 0;
    int m_leases = 0;
    int m_quietLeases = 0;
    bool m_lastAnswered = false;
    bool m_quietHeartbeat = false;
    bool m_beating = false; // heartbeatTick's exchange is under way
    // What the last receiveFrame saw of the line, for the exchange record.
    bool m_badChecksum = false;
    int m_noiseBytes = 0;
    std::chrono::nanoseconds m_replyTime{0};
    std::function<bool()> m_stopFlag;
    std::function<void(const QString&)> m_log;
};
