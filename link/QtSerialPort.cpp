// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/QtSerialPort.h"

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace {
constexpr std::chrono::milliseconds kWriteTimeout{1000};
}

QtSerialPort::QtSerialPort()
{
    // Settings go in before open(), which would otherwise first apply 9600 baud.
    m_port.setBaudRate(QSerialPort::Baud19200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
}

void QtSerialPort::setPortName(const QString& device)
{
    m_port.setPortName(device);
}

QString QtSerialPort::portName() const
{
    return m_port.portName();
}

bool QtSerialPort::open()
{
    m_broken = false;
    m_openError = QSerialPort::NoError;
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_openError = m_port.error();
        return false;
    }
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
#ifdef Q_OS_LINUX
    // A USB adapter's latency timer would add 16 ms to every reply; ptys refuse this, harmlessly.
    serial_struct ss{};
    if (::ioctl(m_port.handle(), TIOCGSERIAL, &ss) == 0) {
        ss.flags |= ASYNC_LOW_LATENCY;
        ::ioctl(m_port.handle(), TIOCSSERIAL, &ss);
    }
#endif
    m_port.clearError();
    return true;
}

void QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool QtSerialPort::isOpen() const
{
    return m_port.isOpen();
}

qint64 QtSerialPort::bytesAvailable() const
{
    return m_port.bytesAvailable();
}

bool QtSerialPort::readByte(quint8& byte)
{
    char c = 0;
    if (m_port.read(&c, 1) != 1)
        return false;
    byte = static_cast<quint8>(c);
    return true;
}

bool QtSerialPort::write(const QByteArray& bytes)
{
    if (m_port.write(bytes) != bytes.size()) {
        noteError();
        return false;
    }
    // Without an event loop nothing leaves the buffer until we wait for it.
    if (!m_port.waitForBytesWritten(int(kWriteTimeout.count()))) {
        noteError();
        return !m_broken;
    }
    return true;
}

bool QtSerialPort::waitForReadyRead(std::chrono::milliseconds timeout)
{
    if (m_port.waitForReadyRead(int(timeout.count())))
        return true;
    noteError();
    return false;
}

void QtSerialPort::clearInput()
{
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

bool QtSerialPort::isBroken() const
{
    return m_broken;
}

QString QtSerialPort::errorString() const
{
    return m_port.errorString();
}

void QtSerialPort::noteError()
{
    switch (m_port.error()) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        break; // a quiet line is not a broken one
    default:
        m_broken = true;
        break;
    }
    m_port.clearError();
}

PortError QtSerialPort::failure() const
{
    if (m_broken)
        return PortError::Lost;
    // Qt reports a node the user may not open, one that is busy and one whose lock another program
    // holds all as PermissionError; the explanation tells them apart by the node's permissions.
    switch (m_openError) {
    case QSerialPort::NoError:
        return PortError::None;
    case QSerialPort::DeviceNotFoundError:
        return PortError::NoDevice;
    case QSerialPort::PermissionError:
        return PortError::Permission;
    default:
        return PortError::Other;
    }
}
