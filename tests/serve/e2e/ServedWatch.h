// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <csignal>

// `korvelctl watch --serve` running as the program it is: the address it printed, its output as it
// comes, its peak memory, and a Ctrl+C-like end with its summary.
class ServedWatch {
public:
    explicit ServedWatch(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The sanitizers' quarantine of freed blocks would stand for memory the program holds.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("quarantine_size_mb=1"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
    }
    ~ServedWatch()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for the address it prints on standard error; false when it ends or says none in time.
    bool waitForAddress(int timeoutMs = 60000)
    {
        static const QRegularExpression said(QStringLiteral("at (http://\\S+)"));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            read();
            const QRegularExpressionMatch m = said.match(m_err);
            if (m.hasMatch()) {
                url = QUrl(m.captured(1));
                key = QUrlQuery(url).queryItemValue(QStringLiteral("key")).toLatin1();
                port = quint16(url.port());
                return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return false;
    }

    // Everything it wrote so far.
    const QString& out()
    {
        read();
        return m_out;
    }
    const QString& err()
    {
        read();
        return m_err;
    }

    // The peak of its resident memory in kB, as the kernel counts it.
    qint64 peakKiB() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    // Ends it as Ctrl+C would; its exit status, -1 when it did not end.
    int interrupt()
    {
        ::kill(pid_t(m_process.processId()), SIGINT);
        if (!m_process.waitForFinished(20000))
            return -1;
        read();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    QUrl url;
    QByteArray key;
    quint16 port = 0;

private:
    void read()
    {
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromLocal8Bit(m_process.readAllStandardError());
    }

    QProcess m_process;
    QString m_out;
    QString m_err;
};

// What a client got for the bytes it sent: the status of the answer (0 for none), the whole
// answer, and whether the server closed the connection.
struct RawAnswer {
    int status = 0;
    QByteArray bytes;
    bool closed = false;

    QByteArray body() const { return bytes.mid(bytes.indexOf("\r\n\r\n") + 4); }
    bool hasHeader(const QByteArray& line) const
    {
        return bytes.left(bytes.indexOf("\r\n\r\n")).toLower().contains("\r\n" + line.toLower());
    }
};

// Sends the bytes as they are, nothing tidied, and reads until the server closes or `waitMs` passes.
inline RawAnswer rawRequest(quint16 port, const QByteArray& request, int waitMs = 3000)
{
    RawAnswer out;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return out;
    socket.write(request);
    socket.flush();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs && socket.state() == QAbstractSocket::ConnectedState) {
        socket.waitForReadyRead(50);
        out.bytes += socket.readAll();
        // A whole answer to a HEAD or with a known length needs no close to be read.
        const qsizetype end = out.bytes.indexOf("\r\n\r\n");
        if (end >= 0 && request.startsWith("HEAD"))
            break;
    }
    out.bytes += socket.readAll();
    out.closed = socket.state() != QAbstractSocket::ConnectedState;
    if (out.bytes.startsWith("HTTP/1."))
        out.status = out.bytes.mid(9, 3).toInt();
    return out;
}
