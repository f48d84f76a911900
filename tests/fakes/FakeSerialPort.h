// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialPort.h"

#include "FakeClock.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// A scripted serial line on a fake clock. Replies are queued per written frame or produced by a
// responder; waiting advances the clock to the next delivery or by the whole time-out.
class FakeSerialPort final : public SerialPort {
public:
    explicit FakeSerialPort(FakeClock& clock) : m_clock(clock) {}

    // Devices that open() accepts.
    QSet<QString> openable;
    // Every device open() was tried on, in order.
    QStringList openAttempts;
    // Every device asked about with isUsable(), in order; usable are those open() accepts.
    mutable QStringList probed;
    // Each write() as one entry.
    std::vector<QByteArray> writes;
    // Replies handed out one per write(); an empty entry means no reply to that write.
    std::deque<QByteArray> replies;
    // When set, called on each write() instead of taking from `replies`.
    std::function<void(FakeSerialPort&, const QByteArray& written)> responder;
    // Delay of each reply after its request.
    std::chrono::milliseconds replyDelay{3};
    // The line dies after this many writes (the write itself still goes out); -1 never.
    int breakAfterWrites = -1;
    // How many times waitForReadyRead was called, to show waits never spin.
    int waitCalls = 0;
    // Bytes the port says it dropped for want of room, handed out by the next takeDroppedBytes().
    qint64 dropped = 0;

    // Schedules bytes to arrive `after` from now.
    void deliver(const QByteArray& bytes, std::chrono::milliseconds after = std::chrono::milliseconds(0));
    // The line dies `after` from now, as an unplugged adapter or a closed pty does.
    void vanish(std::chrono::milliseconds after);
    // Bytes that arrived and have not been read or cleared.
    QByteArray pending() const { return m_buffer; }
    QByteArray allWritten() const;

    void setPortName(const QString& device) override { m_name = device; }
    QString portName() const override { return m_name; }
    bool open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    qint64 bytesAvailable() const override { return m_buffer.size(); }
    bool readByte(quint8& byte) override;
    bool write(const QByteArray& bytes) override;
    bool waitForReadyRead(std::chrono::milliseconds timeout) override;
    void clearInput() override;
    qint64 takeDroppedBytes() override { return std::exchange(dropped, 0); }
    bool isUsable(const QString& device) const override
    {
        probed << device;
        return openable.contains(device);
    }
    bool isBroken() const override { return m_broken; }
    QString errorString() const override { return m_error; }

private:
    struct Chunk {
        Clock::time_point due;
        QByteArray bytes;
        bool breaks = false;
    };
    void moveDue();

    FakeClock& m_clock;
    QString m_name;
    QString m_error;
    bool m_open = false;
    bool m_broken = false;
    QByteArray m_buffer;
    std::deque<Chunk> m_chunks;
};
