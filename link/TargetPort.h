// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/NetworkSerialPort.h"
#include "link/QtSerialPort.h"

// The port a target names, whatever carries it: a device path opens a serial device, tcp:// and
// rfc2217:// a connection across the network. The one place that chooses; the link above it sees
// a serial line either way. Both front ends own one.
class TargetPort final : public SerialPort {
public:
    void setPortName(const QString& target) override;
    QString portName() const override { return m_active->portName(); }
    bool open() override { return m_active->open(); }
    void close() override { m_active->close(); }
    bool isOpen() const override { return m_active->isOpen(); }
    qint64 bytesAvailable() const override { return m_active->bytesAvailable(); }
    bool readByte(quint8& byte) override { return m_active->readByte(byte); }
    bool write(const QByteArray& bytes) override { return m_active->write(bytes); }
    bool waitForReadyRead(std::chrono::milliseconds timeout) override
    {
        return m_active->waitForReadyRead(timeout);
    }
    void clearInput() override { m_active->clearInput(); }
    qint64 takeDroppedBytes() override { return m_active->takeDroppedBytes(); }
    bool isUsable(const QString& target) const override;
    bool isBroken() const override { return m_active->isBroken(); }
    QString errorString() const override { return m_active->errorString(); }
    PortError failure() const override { return m_active->failure(); }

private:
    QtSerialPort m_serial;
    NetworkSerialPort m_network;
    SerialPort* m_active = &m_serial;
};
