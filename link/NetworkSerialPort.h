// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortTarget.h"
#include "link/SerialPort.h"
#include "link/TelnetCodec.h"

#include <QTcpSocket>
#include <optional>
#include <utility>

// A serial line across the network: "tcp://HOST:PORT" carries the line's bytes and nothing else
// (ser2net's raw mode, most WiFi bridges); "rfc2217://HOST:PORT" is Telnet with port control, which
// also sets the line to 19200 baud 8N1. Waits block on the socket with the time that remains.
// A server is held to what a serial line could bring: it keeps little, and one that sends far
// more than 19200 baud carry is cut off as an unplugged adapter is.
class NetworkSerialPort final : public SerialPort {
public:
    // Connecting, and for Telnet agreeing on the line's settings, together take no longer.
    static constexpr std::chrono::seconds kConnectTimeout{3};
    // What is kept unread, in the socket and here, each; older bytes beyond it are dropped, and so
    // is what waits when an exchange begins, counted as noise. A reply is nine bytes at most.
    static constexpr qint64 kKeptBytes = 1024;
    // 19200 baud carry 1920 bytes a second (Telnet's escapes at most double them); eight times that,
    // kept up for a moment, is no serial line.
    static constexpr qint64 kFloodBytesPerSecond = 8 * 1920;
    static constexpr std::chrono::seconds kFloodMoment{1};
    // What may wait to be written: far more than any frames and answers of a server that reads.
    static constexpr qint64 kPendingWriteBytes = 4096;

    void setPortName(const QString& target) override { m_target = target; }
    QString portName() const override { return m_target; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 bytesAvailable() const override { return m_line.size(); }
    qint64 takeDroppedBytes() override { return std::exchange(m_dropped, 0); }
    bool readByte(quint8& byte) override;
    bool write(const QByteArray& bytes) override;
    bool waitForReadyRead(std::chrono::milliseconds timeout) override;
    void clearInput() override;
    // Listed when its address is well formed; nothing is contacted until the port is picked.
    bool isUsable(const QString& target) const override;
    bool isBroken() const override { return m_broken; }
    QString errorString() const override { return m_error; }
    PortError failure() const override { return m_failure; }

    // Whether the socket sends small writes at once (no Nagle delay); for tests.
    bool sendsAtOnce();

private:
    bool connectTo(const PortTarget& target);
    bool negotiate(std::chrono::steady_clock::time_point deadline);
    // Moves what the socket holds into the line's bytes, answering Telnet on the way.
    void take();
    bool send(const QByteArray& wire);
    void acknowledgeAtOnce();
    // Counts what arrives; true when the server sends faster than a serial line for a moment.
    bool floods(qint64 bytes);
    void fail(PortError failure, const QString& why);
    void noteSocketError();

    QString m_target;
    QTcpSocket m_socket;
    std::optional<TelnetCodec> m_telnet;
    QByteArray m_line; // the line's bytes received and not yet read
    qint64 m_dropped = 0;
    std::chrono::steady_clock::time_point m_meterStart;
    qint64 m_meterBytes = 0;
    bool m_open = false;
    bool m_broken = false;
    PortError m_failure = PortError::None;
    QString m_error;
};
