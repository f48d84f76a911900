// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>

#include <csignal>

// A real ser2net on loopback in front of a device (the virtual controller's pty): one port with the
// line's raw bytes, one with Telnet and RFC 2217 port control, on free ports of a configuration
// written for the run. It is killed when the test (or benchmark) is done with it.
class Ser2Net {
public:
    enum class Mode { Raw, Telnet };

    // Empty when ser2net is not installed.
    static QString program()
    {
        return QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                               QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin")});
    }

    // `charDelay` keeps ser2net's default of holding each received byte back for about two
    // character times, to gather more; a poll/response line wants every reply at once.
    explicit Ser2Net(const QString& device, bool charDelay = false)
    {
        m_raw = freePort();
        m_telnet = freePort();
        const QString config = m_dir.filePath(QStringLiteral("ser2net.yaml"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(config));
        // "local": a pty has no modem lines to watch.
        const QString options = charDelay ? QString() : QStringLiteral("  options:\n    chardelay: false\n");
        f.write(QStringLiteral("connection: &raw\n"
                               "  accepter: tcp,127.0.0.1,%1\n"
                               "  connector: serialdev,%3,19200n81,local\n"
                               "%4"
                               "connection: &telnet\n"
                               "  accepter: telnet(rfc2217),tcp,127.0.0.1,%2\n"
                               "  connector: serialdev,%3,19200n81,local\n"
                               "%4")
                    .arg(m_raw)
                    .arg(m_telnet)
                    .arg(device, options)
                    .toUtf8());
        f.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        // -n and -d: in the foreground; -u: no lock files of its own on the test's pty.
        m_process.start(
            program(),
            {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-u"), QStringLiteral("-c"), config});
        if (!m_process.waitForStarted())
            qFatal("ser2net did not start: %s", qPrintable(m_process.errorString()));
        waitUntilListening();
    }
    ~Ser2Net() { stop(); }

    QString target(Mode mode) const
    {
        return mode == Mode::Raw ? QStringLiteral("tcp://127.0.0.1:%1").arg(m_raw)
                                 : QStringLiteral("rfc2217://127.0.0.1:%1").arg(m_telnet);
    }

    // Kills it at once, as a crash or a pulled network cable would; safe from any thread.
    void killNow()
    {
        if (const qint64 pid = m_pid.loadRelaxed())
            ::kill(pid_t(pid), SIGKILL);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    static quint16 freePort()
    {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost))
            qFatal("no free loopback port");
        return s.serverPort();
    }

    // Listening shows in the kernel's socket table; asking by a connection would open the device.
    void waitUntilListening()
    {
        m_pid.storeRelaxed(m_process.processId());
        const auto listening = [](quint16 port) {
            QByteArray table;
            for (const char* name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
                QFile f{QString::fromLatin1(name)};
                if (f.open(QIODevice::ReadOnly))
                    table += f.readAll();
            }
            // A local address ending in :PORT in state 0A, listening.
            const QByteArray port16 = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
            for (const QByteArray& line : table.split('\n')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                if (fields.size() > 3 && fields[1].endsWith(":" + port16) && fields[3] == "0A")
                    return true;
            }
            return false;
        };
        QElapsedTimer t;
        t.start();
        while (!(listening(m_raw) && listening(m_telnet))) {
            if (t.elapsed() > 10000 || m_process.state() == QProcess::NotRunning)
                qFatal("ser2net does not listen on %d and %d", m_raw, m_telnet);
            QThread::msleep(20);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QAtomicInteger<qint64> m_pid{0};
    quint16 m_raw = 0;
    quint16 m_telnet = 0;
};
