// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortError.h"

#include <QByteArray>
#include <QString>
#include <chrono>

// The serial line as the link needs it: a QSerialPort or a network connection in production (see
// TargetPort), a script or a pty in tests.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Device for the next open(); only meaningful while closed.
    virtual void setPortName(const QString& device) = 0;
    virtual QString portName() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Bytes already received and waiting to be read; never blocks.
    virtual qint64 bytesAvailable() const = 0;
    // Takes one waiting byte; false when none is waiting.
    virtual bool readByte(quint8& byte) = 0;
    // Queues the bytes and hands them to the operating system.
    virtual bool write(const QByteArray& bytes) = 0;
    // Blocks until more bytes arrive or the time runs out; false on time-out or a lost line.
    virtual bool waitForReadyRead(std::chrono::milliseconds timeout) = 0;
    // Drops every received byte, including those the operating system still holds.
    virtual void clearInput() = 0;
    // Bytes the port dropped unread because it keeps only so many, since the last call; the line's
    // noise.
    virtual qint64 takeDroppedBytes() { return 0; }

    // Whether a device can serve as a port, found out without opening it: opening raises DTR,
    // which resets many boards. By default the file system's answer.
    virtual bool isUsable(const QString& device) const;

    // True once the line failed for good (device unplugged, pty closed); only a reopen cures it.
    virtual bool isBroken() const = 0;
    // Why the last open() or transfer failed, for the user.
    virtual QString errorString() const = 0;
    // The same as a code, which the explanation is built from.
    virtual PortError failure() const { return PortError::Other; }
};
