// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortTarget.h"
#include "link/SerialPort.h"
#include "link/TelnetCodec.h"

#include <QTcpSocket>
#include <optional>

// A serial line across the network: "tcp://HOST:PORT" carries the line's bytes and nothing else
// (ser2net's raw mode, most WiFi bridges); "rfc2217://HOST:PORT" is Telnet with port control, which
// also sets the line to 19200 baud 8N1. Waits block on the socket with the time that remains.
class NetworkSerialPort final : public SerialPort {
public:
    // Connecting, and for Telnet agreeing on the line's settings, together take no longer.
    static constexpr std::chrono::seconds kConnectTimeout{3};

    void setPortName(const QString& target) override { m_target = target; }
    QString portName() const override { return m_target; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 bytesAvailable() const override { return m_line.size(); }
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
    void fail(PortError failure, const QString& why);
    void noteSocketError();

    QString m_target;
    QTcpSocket m_socket;
    std::optional<TelnetCodec> m_telnet;
    QByteArray m_line; // the line's bytes received and not yet read
    bool m_open = false;
    bool m_broken = false;
    PortError m_failure = PortError::None;
    QString m_error;
};
