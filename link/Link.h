#pragma once

#include "common/Clock.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <span>

class MessageBoxes;
class SerialPort;

// The request/reply transaction and the heartbeat: the only code that touches the serial line.
class Link : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kReplyTimeout{2};
    static constexpr std::chrono::milliseconds kHeartbeatInterval{50};

    Link(SerialPort& port, const Clock& clock, MessageBoxes& boxes, QObject* parent = nullptr);

    // Sends one frame with count (0..7) data values and waits for the complete reply, which is
    // then in lastFrame(). False when no valid reply came; the user has been told.
    bool exchange(quint8 count, quint8 d1 = 0, quint8 d2 = 0, quint8 d3 = 0, quint8 d4 = 0,
                  quint8 d5 = 0, quint8 d6 = 0, quint8 d7 = 0);
    bool exchange(std::span<const quint8> data);

    // Waits for one reply frame; its log text, or empty on failure.
    QString receiveFrame();

    // The heartbeat tick: an empty frame while a port is open.
    void heartbeatTick();

    // Last reply: header, data values, checksum value, zeros; entry 9 always 0.
    const std::array<quint8, 10>& lastFrame() const { return m_reply; }
    int toggle() const { return m_toggle; }

    QTimer& heartbeat() { return m_heartbeat; }
    SerialPort& port() { return m_port; }
    const Clock& clock() const { return m_clock; }
    MessageBoxes& boxes() { return m_boxes; }

    // The Stop flag of every request (the Check_Stop box); set when not connected.
    void setStopFlagSource(std::function<bool()> source) { m_stopFlag = std::move(source); }
    // Where log text goes (the message log window).
    void setLogSink(std::function<void(const QString&)> sink) { m_log = std::move(sink); }
    // Who receives track-module parameter reports that arrive in replies to empty frames.
    void setReportReceiver(std::function<void()> receiver) { m_reportReceiver = std::move(receiver); }

    // Frames sent since start; lets tools and tests relate a frame to its log line.
    quint64 framesSent() const { return m_framesSent; }

private:
    void log(const QString& text);
    bool isParameterReport() const;

    SerialPort& m_port;
    const Clock& m_clock;
    MessageBoxes& m_boxes;
    QTimer m_heartbeat;
    std::array<quint8, 10> m_reply{};
    int m_toggle = 0;
    quint64 m_framesSent = 0;
    std::function<bool()> m_stopFlag;
    std::function<void(const QString&)> m_log;
    std::function<void()> m_reportReceiver;
};
