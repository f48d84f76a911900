#include "link/Link.h"

#include "common/MessageBoxes.h"
#include "link/FrameCodec.h"
#include "link/SerialPort.h"

#include <algorithm>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
const QString kReplyMark = QStringLiteral("  <<");
} // namespace

Link::Link(SerialPort& port, const Clock& clock, MessageBoxes& boxes, QObject* parent)
    : QObject(parent), m_port(port), m_clock(clock), m_boxes(boxes)
{
    m_heartbeat.setInterval(kHeartbeatInterval);
    connect(&m_heartbeat, &QTimer::timeout, this, &Link::heartbeatTick);
}

bool Link::exchange(quint8 count, quint8 d1, quint8 d2, quint8 d3, quint8 d4, quint8 d5,
                    quint8 d6, quint8 d7)
{
    const std::array<quint8, 7> all{d1, d2, d3, d4, d5, d6, d7};
    return exchange(std::span<const quint8>(all.data(), std::min<std::size_t>(count, all.size())));
}

bool Link::exchange(std::span<const quint8> data)
{
    m_heartbeat.stop();
    // Late bytes of an earlier reply must never be read as this one's answer.
    m_port.clearInput();

    const bool stop = m_stopFlag ? m_stopFlag() : true;
    const QByteArray frame = FrameCodec::encodeRequest(data, stop, m_toggle);
    m_port.write(frame);
    ++m_framesSent;

    const QString request = FrameCodec::requestText(frame);
    if (!data.empty())
        log(request);
    m_toggle = 1 - m_toggle;

    const QString reply = receiveFrame();
    if (m_port.isBroken())
        m_port.close(); // the device is gone: commands now say "select a port" instead of waiting
    if (reply.isEmpty()) {
        m_boxes.show(Msg::NoAnswer, BoxIcon::Warning);
        log(kLineBreak);
        return false;
    }
    if (!data.empty()) {
        log(kReplyMark + reply + kLineBreak);
    } else if (reply.size() > 6) {
        log(request + kReplyMark + reply + kLineBreak);
        if (isParameterReport() && m_reportReceiver)
            m_reportReceiver();
    }
    m_heartbeat.start();
    return true;
}

bool Link::isParameterReport() const
{
    return (m_reply[0] & 15) > 12 && m_reply[1] == 0 && (m_reply[2] & 0xE0) == 0x20;
}

QString Link::receiveFrame()
{
    std::fill(m_reply.begin() + 1, m_reply.begin() + 9, quint8(0));
    const Clock::time_point deadline = m_clock.now() + kReplyTimeout;
    int remaining = 8; // 8: no header seen yet; -1: header, data and checksum all arrived
    int pos = 0;
    QString text;

    while (remaining != -1) {
        const Clock::time_point now = m_clock.now();
        if (now > deadline)
            break;
        if (m_port.bytesAvailable() <= 0) {
            if (now >= deadline || m_port.isBroken() || !m_port.isOpen())
                break;
            // Sleep in the port until data comes or the time is up: no busy loop.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            m_port.waitForReadyRead(left);
            continue;
        }
        quint8 b = 0;
        if (!m_port.readByte(b))
            continue;
        if (b < 128) {
            // A header always starts a new frame, dropping any partial one.
            m_reply[0] = b;
            std::fill(m_reply.begin() + 1, m_reply.begin() + 9, quint8(0));
            text = FrameCodec::formatLogByte(b);
            remaining = b & 7;
            pos = 1;
        } else if (remaining <= 7) {
            m_reply[pos++] = b & 127;
            text += FrameCodec::formatLogByte(b);
            --remaining;
        }
    }

    if (remaining != -1)
        return {};
    int sum = 0;
    for (int i = 0; i <= 8; ++i)
        sum += m_reply[i];
    return sum % 128 == 0 ? text : QString();
}

void Link::heartbeatTick()
{
    if (m_port.isOpen())
        exchange(0);
    else
        m_heartbeat.stop();
}

void Link::log(const QString& text)
{
    if (m_log)
        m_log(text);
}
