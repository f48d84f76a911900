// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialPort.h"

#include <QSerialPort>

// The real serial line: 19200 baud 8N1, no parity, no flow control, DTR and RTS raised.
class QtSerialPort final : public SerialPort {
public:
    // Sets 19200 baud 8N1 without flow control before any open().
    QtSerialPort();

    void setPortName(const QString& device) override;
    QString portName() const override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesAvailable() const override;
    bool readByte(quint8& byte) override;
    bool write(const QByteArray& bytes) override;
    bool waitForReadyRead(std::chrono::milliseconds timeout) override;
    void clearInput() override;
    bool isBroken() const override;
    QString errorString() const override;
    PortError failure() const override;

    // Qt's own code for the last failed open(); open() resets it to NoError, and failure() maps it
    // to a PortError.
    QSerialPort::SerialPortError lastOpenError() const { return m_openError; }

private:
    // Sets m_broken for any error except none or a time-out, then clears Qt's error.
    void noteError();

    QSerialPort m_port;
    // Reset only by open(); while set, failure() reports Lost and write() reports false.
    bool m_broken = false;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
};
