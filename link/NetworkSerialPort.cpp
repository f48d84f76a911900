// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/NetworkSerialPort.h"

#include <algorithm>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kWriteTimeout{1000};

int msUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

PortError connectFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return PortError::HostUnknown;
    case QAbstractSocket::ConnectionRefusedError:
        return PortError::Refused;
    case QAbstractSocket::SocketTimeoutError:
        return PortError::TimedOut;
    case QAbstractSocket::RemoteHostClosedError:
        return PortError::Lost;
    case QAbstractSocket::SocketAccessError:
        return PortError::Permission;
    default:
        return PortError::Other;
    }
}

} // namespace

bool NetworkSerialPort::open()
{
    close();
    m_broken = false;
    m_failure = PortError::None;
    m_error.clear();
    QString why;
    const std::optional<PortTarget> target = PortTarget::parse(m_target, &why);
    if (!target || !target->isNetwork()) {
        fail(PortError::Other,
             why.isEmpty() ? QStringLiteral("%1 is no network address").arg(m_target) : why);
        return false;
    }
    const Clock::time_point deadline = Clock::now() + kConnectTimeout;
    if (!connectTo(*target))
        return false;
    if (target->kind == PortTarget::Kind::Rfc2217) {
        m_telnet.emplace();
        if (!send(m_telnet->start()) || !negotiate(deadline)) {
            m_socket.abort();
            m_telnet.reset();
            m_line.clear();
            return false;
        }
    }
    m_open = true;
    return true;
}

bool NetworkSerialPort::connectTo(const PortTarget& target)
{
    m_socket.setReadBufferSize(kKeptBytes);
    m_meterStart = Clock::now();
    m_meterBytes = 0;
    m_dropped = 0;
    m_socket.connectToHost(target.host, target.port);
    if (!m_socket.waitForConnected(int(std::chrono::milliseconds(kConnectTimeout).count()))) {
        fail(connectFailure(m_socket.error()), m_socket.errorString());
        m_socket.abort();
        return false;
    }
    // A frame is a handful of bytes: Nagle's algorithm would hold each one back for the last reply's ACK.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

bool NetworkSerialPort::negotiate(Clock::time_point deadline)
{
    while (!m_telnet->isConfigured()) {
        if (m_telnet->isRefused()) {
            fail(PortError::NoTelnet, QStringLiteral("The server refuses RFC 2217 port control."));
            return false;
        }
        const int left = msUntil(deadline);
        if (left <= 0 || !m_socket.waitForReadyRead(left)) {
            if (m_socket.state() != QAbstractSocket::ConnectedState) {
                fail(PortError::Lost, QStringLiteral("The server closed the connection."));
                return false;
            }
            fail(PortError::NoTelnet,
                 QStringLiteral("No RFC 2217 port control within %1 seconds.").arg(kConnectTimeout.count()));
            return false;
        }
        take();
        if (m_broken)
            return false;
    }
    return true;
}

void NetworkSerialPort::close()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_open = false;
    m_telnet.reset();
    m_line.clear();
}

void NetworkSerialPort::take()
{
    if (m_broken)
        return;
    const QByteArray wire = m_socket.readAll();
    if (wire.isEmpty())
        return;
    if (floods(wire.size())) {
        m_socket.abort();
        m_line.clear();
        m_broken = true;
        fail(PortError::Flood,
             QStringLiteral("%1: the network port sends more than a serial line can carry").arg(m_target));
        return;
    }
    acknowledgeAtOnce();
    if (!m_telnet) {
        m_line += wire;
    } else {
        QByteArray answer;
        m_line += m_telnet->decode(wire, answer);
        if (!answer.isEmpty())
            send(answer);
    }
    // The newest bytes are the ones a reply may still be among.
    if (const qint64 excess = m_line.size() - kKeptBytes; excess > 0) {
        m_line.remove(0, excess);
        m_dropped += excess;
    }
}

bool NetworkSerialPort::floods(qint64 bytes)
{
    m_meterBytes += bytes;
    const Clock::time_point now = Clock::now();
    const auto elapsed = std::chrono::duration<double>(now - m_meterStart);
    if (elapsed < kFloodMoment)
        return false;
    // What waited in the system while nobody read came over the whole time since the last look.
    if (double(m_meterBytes) > double(kFloodBytesPerSecond) * elapsed.count())
        return true;
    m_meterStart = now;
    m_meterBytes = 0;
    return false;
}

bool NetworkSerialPort::readByte(quint8& byte)
{
    if (m_line.isEmpty())
        take();
    if (m_line.isEmpty())
        return false;
    byte = quint8(m_line.front());
    m_line.remove(0, 1);
    return true;
}

bool NetworkSerialPort::write(const QByteArray& bytes)
{
    if (!m_open || m_broken)
        return false;
    return send(m_telnet ? m_telnet->encode(bytes) : bytes);
}

bool NetworkSerialPort::send(const QByteArray& wire)
{
    // A server that takes nothing would have everything sent pile up here: it is gone as good as.
    if (m_socket.state() != QAbstractSocket::ConnectedState
        || m_socket.bytesToWrite() + wire.size() > kPendingWriteBytes
        || m_socket.write(wire) != wire.size()) {
        m_socket.abort();
        fail(PortError::Lost, QStringLiteral("The connection to %1 was closed.").arg(m_target));
        m_broken = true;
        return false;
    }
    // Without an event loop the bytes wait in Qt's buffer until someone hands them on.
    m_socket.flush();
    if (m_socket.bytesToWrite() > 0 && !m_socket.waitForBytesWritten(int(kWriteTimeout.count()))) {
        noteSocketError();
        return !m_broken;
    }
    return true;
}

bool NetworkSerialPort::waitForReadyRead(std::chrono::milliseconds timeout)
{
    if (!m_open || m_broken)
        return false;
    const Clock::time_point deadline = Clock::now() + timeout;
    take();
    // Telnet commands alone bring nothing to read: wait on for the line's bytes.
    while (m_line.isEmpty()) {
        const int left = msUntil(deadline);
        if (left <= 0)
            return false;
        if (!m_socket.waitForReadyRead(left)) {
            noteSocketError();
            return false;
        }
        take();
        if (m_broken)
            return false;
    }
    return true;
}

void NetworkSerialPort::clearInput()
{
    // A late reply may still sit with the system; a wait of no time fetches it without blocking.
    if (m_open && !m_broken && m_socket.state() == QAbstractSocket::ConnectedState
        && m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(0)) {
        noteSocketError();
    }
    take();
    m_dropped += m_line.size();
    m_line.clear();
}

bool NetworkSerialPort::isUsable(const QString& target) const
{
    const std::optional<PortTarget> t = PortTarget::parse(target);
    return t && t->isNetwork();
}

bool NetworkSerialPort::sendsAtOnce()
{
    return m_socket.socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

void NetworkSerialPort::acknowledgeAtOnce()
{
#ifdef Q_OS_LINUX
    // A server that sends a reply byte by byte as the line delivers them, without TCP_NODELAY (ser2net
    // by default), holds each byte back until the one before is acknowledged; a delayed ACK would
    // then cost up to 40 ms per byte. The system forgets this setting, so it is made after each read.
    const int on = 1;
    ::setsockopt(int(m_socket.socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

void NetworkSerialPort::fail(PortError failure, const QString& why)
{
    m_failure = failure;
    m_error = why;
}

void NetworkSerialPort::noteSocketError()
{
    // A quiet line is not a broken one; a closed connection is an unplugged adapter.
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    m_broken = true;
    fail(PortError::Lost, QStringLiteral("The connection to %1 was closed.").arg(m_target));
}
