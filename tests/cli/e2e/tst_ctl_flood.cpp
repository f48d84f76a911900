// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"
#include "FloodServer.h"

#include <QFile>
#include <QProcessEnvironment>

// korvelctl against a network server that sends far more than a serial line could: the status
// scan and the watch end as with an unplugged adapter, say why, and stay in bounded memory.
class tst_ctl_flood : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void floodEndsAsAnUnpluggedAdapter_data();
    void floodEndsAsAnUnpluggedAdapter();

private:
    qint64 m_baselineKiB = 0;
};

namespace {

// Runs korvelctl and keeps the peak of its resident memory (kB), looked at every 20 ms.
CtlRun runMeasured(const QStringList& arguments, qint64& peakKiB)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The sanitizers' quarantine of freed blocks would stand for memory the program holds.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("quarantine_size_mb=1"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
    CtlRun r;
    if (!process.waitForStarted())
        return r;
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    peakKiB = 0;
    while (!process.waitForFinished(20)) {
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    peakKiB = std::max(peakKiB, line.mid(6).trimmed().split(' ').value(0).toLongLong());
            }
            status.close();
        }
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

// More than this above a quiet run is what a program that keeps what floods in would reach.
constexpr qint64 kAllowanceKiB = 48 * 1024;

} // namespace

void tst_ctl_flood::initTestCase()
{
    // The same program scanning a quiet system over a pty: what it needs without any flood.
    CtlHost h;
    const CtlRun r =
        runMeasured({QStringLiteral("status"), QStringLiteral("--port"), h.host.devicePath()}, m_baselineKiB);
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY(m_baselineKiB > 0);
}

void tst_ctl_flood::floodEndsAsAnUnpluggedAdapter_data()
{
    QTest::addColumn<bool>("telnet");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QString>("command");

    const QByteArray stray = QByteArray::fromHex("80");
    const QByteArray willOption = QByteArray::fromHex("fffb05");
    // clang-format off: one row per line
    QTest::newRow("status, tcp") << false << stray << "status";
    QTest::newRow("status, rfc2217") << true << stray << "status";
    QTest::newRow("status, rfc2217 options over and over") << true << willOption << "status";
    QTest::newRow("watch, tcp") << false << stray << "watch --interval 60 --seconds 5";
    QTest::newRow("watch, rfc2217") << true << stray << "watch --interval 60 --seconds 5";
    QTest::newRow("watch, rfc2217 options over and over")
        << true << willOption << "watch --interval 60 --seconds 5";
    // clang-format on
}

void tst_ctl_flood::floodEndsAsAnUnpluggedAdapter()
{
    QFETCH(bool, telnet);
    QFETCH(QByteArray, pattern);
    QFETCH(QString, command);
    FloodServer server(telnet, pattern);
    const QString target = server.target(telnet);
    qint64 peakKiB = 0;
    const CtlRun r =
        runMeasured(command.split(QLatin1Char(' ')) << QStringLiteral("--port") << target, peakKiB);

    QVERIFY2(
        r.err.contains(target + QStringLiteral(": the network port sends more than a serial line can carry")),
        r.describe());
    if (command.startsWith(QLatin1String("status"))) {
        QVERIFY2(r.exitCode == 3, r.describe());
    } else {
        // The watch goes on to its end with the port closed, and says so.
        QVERIFY2(r.exitCode == 0, r.describe());
        QVERIFY2(r.out.contains(QStringLiteral("Line: exchanges ")), r.describe());
    }
    QVERIFY2(peakKiB < m_baselineKiB + kAllowanceKiB,
             qPrintable(QStringLiteral("peak %1 kB, a quiet scan %2 kB").arg(peakKiB).arg(m_baselineKiB)));
}

QTEST_GUILESS_MAIN(tst_ctl_flood)
#include "tst_ctl_flood.moc"
