// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSerialPort.h"

#include <algorithm>

// upper_bound places the new chunk after every chunk due at the same time or earlier, so m_chunks
// stays sorted by due and chunks due together arrive in call order, e.g. two replies both due at
// now + 5 ms.
void FakeSerialPort::deliver(const QByteArray& bytes, std::chrono::milliseconds after)
{
    Chunk c{m_clock.now() + after, bytes};
    auto pos = std::upper_bound(m_chunks.begin(), m_chunks.end(), c.due,
                                [](Clock::time_point t, const Chunk& k) { return t < k.due; });
    m_chunks.insert(pos, c);
}

// A chunk with no bytes and breaks set: when moveDue reaches it the port turns broken, after any
// bytes due before it were moved to the buffer.
void FakeSerialPort::vanish(std::chrono::milliseconds after)
{
    Chunk c{m_clock.now() + after, {}, true};
    auto pos = std::upper_bound(m_chunks.begin(), m_chunks.end(), c.due,
                                [](Clock::time_point t, const Chunk& k) { return t < k.due; });
    m_chunks.insert(pos, c);
}

QByteArray FakeSerialPort::allWritten() const
{
    QByteArray all;
    for (const QByteArray& w : writes)
        all += w;
    return all;
}

// A port already open fails as an unknown name does; a successful open drops all buffered and
// pending input.
bool FakeSerialPort::open()
{
    openAttempts << m_name;
    if (m_open || !openable.contains(m_name)) {
        m_error = QStringLiteral("No such file or directory");
        return false;
    }
    m_open = true;
    m_broken = false;
    m_buffer.clear();
    m_chunks.clear();
    return true;
}

bool FakeSerialPort::readByte(quint8& byte)
{
    if (m_buffer.isEmpty())
        return false;
    byte = static_cast<quint8>(m_buffer.front());
    m_buffer.remove(0, 1);
    return true;
}

bool FakeSerialPort::write(const QByteArray& bytes)
{
    if (!m_open || m_broken)
        return false;
    writes.push_back(bytes);
    // The breaking write is still recorded and reported as sent; only later writes and waits fail.
    // A negative breakAfterWrites never breaks.
    if (breakAfterWrites >= 0 && int(writes.size()) >= breakAfterWrites) {
        m_broken = true;
        m_error = QStringLiteral("Input/output error");
        return true;
    }
    if (responder) {
        responder(*this, bytes);
    } else if (!replies.empty()) {
        const QByteArray reply = replies.front();
        replies.pop_front();
        // An empty reply uses up its place in the queue and delivers nothing.
        if (!reply.isEmpty())
            deliver(reply, replyDelay);
    }
    return true;
}

void FakeSerialPort::moveDue()
{
    while (!m_chunks.empty() && m_chunks.front().due <= m_clock.now()) {
        if (m_chunks.front().breaks) {
            m_broken = true;
            m_error = QStringLiteral("Input/output error");
        }
        m_buffer += m_chunks.front().bytes;
        m_chunks.pop_front();
    }
}

// Never sleeps: jumps the fake clock to the first chunk due within the timeout and reports true
// unless that chunk broke the port; e.g. a chunk due in 30 ms with a 100 ms timeout moves the
// clock 30 ms. Otherwise the clock moves by the whole timeout and the wait fails.
bool FakeSerialPort::waitForReadyRead(std::chrono::milliseconds timeout)
{
    ++waitCalls;
    if (!m_open || m_broken)
        return false;
    moveDue();
    if (!m_buffer.isEmpty())
        return true;
    const Clock::time_point limit = m_clock.now() + timeout;
    if (!m_chunks.empty() && m_chunks.front().due <= limit) {
        m_clock.advance(m_chunks.front().due - m_clock.now());
        moveDue();
        return !m_broken;
    }
    m_clock.advance(timeout);
    return false;
}

// Chunks already due are moved first so they are thrown away too; later chunks stay pending.
void FakeSerialPort::clearInput()
{
    moveDue();
    m_buffer.clear();
}
