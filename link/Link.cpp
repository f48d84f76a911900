// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Link.h"

#include "common/MessageBoxes.h"
#include "link/FrameCodec.h"
#include "link/SerialPort.h"

#include <algorithm>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
// Joins a request's log text to its reply's text on one log line.
const QString kReplyMark = QStringLiteral("  <<");
} // namespace

Link::Link(SerialPort& port, const Clock& clock, MessageBoxes& boxes, QObject* parent)
    : QObject(parent), m_port(port), m_clock(clock), m_boxes(boxes)
{
    m_heartbeat.setInterval(kHeartbeatInterval);
    connect(&m_heartbeat, &QTimer::timeout, this, &Link::heartbeatTick);
}

std::optional<Reply> Link::exchange(std::span<const quint8> data)
{
    // The heartbeat stays stopped unless this exchange ends answered with no lease held (see the
    // end), so an unanswered frame leaves the line unpolled.
    m_heartbeat.stop();
    // Late bytes of an earlier reply must never be read as this one's answer.
    m_port.clearInput();

    ExchangeRecord record;
    // Without a stop-flag source every request carries the Stop flag set.
    const bool stop = m_stopFlag ? m_stopFlag() : true;
    record.request = FrameCodec::encodeRequest(data, stop, m_toggle);
    m_port.write(record.request);
    ++m_framesSent;

    const QString request = FrameCodec::requestText(record.request);
    // An empty frame is logged only together with a reply that carries data, so idle heartbeats
    // leave no log lines.
    if (!data.empty())
        log(request, record.logText);
    // Flips between 0 and 1 for each frame sent, answered or not.
    m_toggle = 1 - m_toggle;

    const QString reply = receiveFrame();
    if (m_port.isBroken())
        m_port.close(); // the device is gone: commands now say "select a port" instead of waiting
    m_lastAnswered = !reply.isEmpty();
    record.badChecksum = m_badChecksum;
    record.noiseBytes = m_noiseBytes;
    if (reply.isEmpty()) {
        // A box needs no quiet lease and no quiet heartbeat; with setQuietHeartbeat(true) an
        // unanswered heartbeat stays silent, but an unanswered command sent during that time still
        // shows one.
        if (m_quietLeases == 0 && !(m_beating && m_quietHeartbeat))
            m_boxes.show(Msg::NoAnswer, BoxIcon::Warning);
        log(kLineBreak, record.logText);
        emit exchanged(record);
        return std::nullopt;
    }
    // Copied out: the next receiveFrame overwrites m_frame.
    const Reply answer = m_frame;
    record.answered = true;
    record.reply = m_received;
    record.replyTime = m_replyTime;
    if (!data.empty()) {
        log(kReplyMark + reply + kLineBreak, record.logText);
    } else if (answer.count() > 0) {
        log(request + kReplyMark + reply + kLineBreak, record.logText);
    }
    emit exchanged(record);
    // Emitted after exchanged, so listeners see the record first.
    if (data.empty() && answer.count() > 0)
        emit unsolicitedReply(answer);
    if (m_leases == 0)
        m_heartbeat.start();
    return answer;
}

// A byte with the data bit clear is a header whose count bits give the data values that follow,
// and one checksum byte comes after them; a count of 2 reads d1, d2 and the checksum as remaining
// goes 2, 1, 0, -1. The frame is accepted only if the header, data and checksum sum to a multiple
// of 128.
QString Link::receiveFrame()
{
    auto& frame = m_frame.bytes;
    // Unused slots must be zero, because the checksum sums all nine slots whatever the count.
    std::fill(frame.begin() + 1, frame.begin() + 9, quint8(0));
    m_received.clear();
    m_badChecksum = false;
    m_noiseBytes = 0;
    m_replyTime = {};
    const Clock::time_point start = m_clock.now();
    const Clock::time_point deadline = start + kReplyTimeout;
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
        if (!(b & FrameCodec::kDataBit)) {
            // A header always starts a new frame, dropping any partial one.
            m_noiseBytes += int(m_received.size());
            frame[0] = b;
            std::fill(frame.begin() + 1, frame.begin() + 9, quint8(0));
            m_received = QByteArray(1, char(b));
            text = FrameCodec::formatLogByte(b);
            remaining = b & FrameCodec::kCountMask;
            pos = 1;
        } else if (remaining <= FrameCodec::kMaxData) {
            frame[std::size_t(pos++)] = b & ~FrameCodec::kDataBit;
            m_received.append(char(b));
            text += FrameCodec::formatLogByte(b);
            --remaining;
        } else {
            ++m_noiseBytes; // a stray byte before any header
        }
    }

    if (remaining != -1)
        return {};
    int sum = 0;
    for (int i = 0; i <= 8; ++i)
        sum += frame[std::size_t(i)];
    // The stored values are 7-bit: for example 2 + 100 + 20 + checksum 6 = 128 passes, while
    // checksum 7 fails.
    m_badChecksum = sum % 128 != 0;
    if (m_badChecksum)
        return {};
    // Set only for a valid frame; a failed receive leaves it zero.
    m_replyTime = m_clock.now() - start;
    return text;
}

void Link::acquireLease(bool quiet)
{
    ++m_leases;
    if (quiet)
        ++m_quietLeases;
    m_heartbeat.stop();
}

void Link::releaseLease(bool quiet)
{
    if (quiet)
        --m_quietLeases;
    // Only the last release restarts the heartbeat and emits leaseEnded; nested leases just count
    // down.
    if (--m_leases > 0)
        return;
    // The heartbeat goes on as after any command that ended well.
    if (m_lastAnswered && m_port.isOpen())
        m_heartbeat.start();
    emit leaseEnded();
}

void Link::heartbeatTick()
{
    if (m_leases > 0) {
        m_heartbeat.stop();
        return;
    }
    if (m_port.isOpen()) {
        // Marks the exchange as a heartbeat so a quiet heartbeat suppresses the no-answer box.
        m_beating = true;
        exchange({});
        m_beating = false;
    } else {
        m_heartbeat.stop();
    }
}

void Link::log(const QString& text, QString& record)
{
    // The text goes into the exchange record even when no log sink is set.
    record += text;
    if (m_log)
        m_log(text);
}
