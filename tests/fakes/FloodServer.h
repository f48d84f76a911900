// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <future>
#include <thread>

// A network peer that sends far more than a serial line could: on loopback, in a thread of its own,
// it takes one connection, agrees on Telnet when asked to, and then sends `pattern` as fast as the
// connection takes it until the client leaves.
class FloodServer {
public:
    explicit FloodServer(bool telnet, const QByteArray& pattern = QByteArray(1, char(0x80)))
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        m_thread = std::thread([this, telnet, pattern, &listening] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost);
            listening.set_value(server.serverPort());
            if (!server.waitForNewConnection(10000))
                return;
            QTcpSocket* s = server.nextPendingConnection();
            if (telnet) {
                s->write(serverOffers());
                s->waitForBytesWritten(1000);
                s->waitForReadyRead(1000);
                s->write(confirmations());
            }
            const QByteArray chunk = pattern.repeated(65536 / pattern.size());
            while (!m_stop && s->state() == QAbstractSocket::ConnectedState) {
                if (s->bytesToWrite() < chunk.size()) {
                    s->write(chunk);
                    m_sent += chunk.size();
                }
                s->waitForBytesWritten(50);
                s->readAll();
            }
            delete s;
        });
        m_port = port.get();
    }
    ~FloodServer()
    {
        m_stop = true;
        m_thread.join();
    }
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    quint16 port() const { return m_port; }
    // The address korvelctl takes for it.
    QString target(bool telnet) const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(telnet ? "rfc2217" : "tcp").arg(m_port);
    }
    qint64 sent() const { return m_sent; }

    // What ser2net sends as a Telnet client connects, and how it confirms each setting asked for.
    static QByteArray serverOffers()
    {
        return QByteArray::fromHex("fffb03fffd03fffb01fffe01fffd00fffb00fffd2c");
    }
    static QByteArray confirmations()
    {
        return QByteArray::fromHex("fffa2c6500004b00fff0fffa2c6608fff0fffa2c6701fff0fffa2c6801fff0"
                                   "fffa2c6901fff0fffa2c6908fff0fffa2c690bfff0");
    }

private:
    std::thread m_thread;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
};
