// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include "backup/core/BackupFile.h"
#include "tests/support/Ser2Net.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

// korvelctl through a real ser2net on loopback to the virtual controller, over raw TCP and over
// Telnet with RFC 2217: a status scan, a Get and a Set, a backup, a comparison and a restore, as
// over a cable; a connection that drops mid-command ends as an unplugged adapter does; a port
// number assigned to a network address for good.
class tst_ctl_network : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void statusScan_data();
    void statusScan();
    void getAndSet_data();
    void getAndSet();
    void backupCompareRestore_data();
    void backupCompareRestore();
    void droppedConnection_data();
    void droppedConnection();
    void hostThatRefuses_data();
    void hostThatRefuses();
    void assignedNetworkPort();

private:
    // Every file a test writes lives in m_dir, which QTemporaryDir removes when the test object is
    // destroyed; it lasts across all rows of a test.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

using Mode = Ser2Net::Mode;
// Registers the enum with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Ser2Net::Mode)

namespace {

// Each data function that calls this yields one row per transport, so its test runs once over raw
// TCP and once over Telnet with RFC 2217.
void addModes()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("raw tcp") << Mode::Raw;
    QTest::newRow("telnet rfc2217") << Mode::Telnet;
}

CtlRun ctl(const QString& line, const QString& port, const QByteArray& input = {})
{
    // The line is split on spaces, so a path inside it must contain none; --port and the target
    // always come after the command's own words.
    QStringList args = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args << QStringLiteral("--port") << port;
    return CtlRun::run(args, input);
}

// The same words with the port's name taken out, to compare runs over different lines.
QString withoutPort(QString text, const QString& port)
{
    // replace swaps every occurrence of the port name, so messages quoting it more than once still
    // match.
    return text.replace(port, QStringLiteral("PORT"));
}

} // namespace

void tst_ctl_network::initTestCase()
{
    // QSKIP in initTestCase skips every test of this class, since each one needs a ser2net
    // program.
    if (Ser2Net::program().isEmpty())
        QSKIP("ser2net is not installed (Debian package ser2net): the network ports cannot be tried");
}

void tst_ctl_network::statusScan_data()
{
    addModes();
}

void tst_ctl_network::statusScan()
{
    QFETCH(Mode, mode);
    CtlHost h;
    // The scan over the pty is the reference: the network run must give the same JSON and cost the
    // same number of frames.
    const CtlRun cable = h.ctl(QStringLiteral("status --json"));
    QVERIFY2(cable.exitCode == 0, cable.describe());
    Ser2Net server(h.host.devicePath());
    const qint64 before = h.frames();
    const CtlRun net = ctl(QStringLiteral("status --json"), server.target(mode));
    QVERIFY2(net.exitCode == 0, net.describe());
    QVERIFY(net.err.isEmpty());
    QCOMPARE(net.json(), cable.json());
    QCOMPARE(net.json()[QStringLiteral("controller")].toString(), QStringLiteral("ZB-E"));
    // The same requests went out, none lost or repeated on the way.
    QCOMPARE(h.frames() - before, before);
}

void tst_ctl_network::getAndSet_data()
{
    addModes();
}

void tst_ctl_network::getAndSet()
{
    QFETCH(Mode, mode);
    CtlHost h;
    Ser2Net server(h.host.devicePath());
    // 127 travels as the byte FF, which Telnet must escape.
    const CtlRun set = ctl(QStringLiteral("set kx0 alarmOffDelay 127 --permanent"), server.target(mode));
    QVERIFY2(set.exitCode == 0, set.describe());
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 2, true)); }), 127);
    // Only the permanent set may take 127; the active set must keep a different value.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 2, false)); }) == 127, false);

    const CtlRun get = ctl(QStringLiteral("get kx0 alarmOffDelay --permanent --json"), server.target(mode));
    QVERIFY2(get.exitCode == 0, get.describe());
    QCOMPARE(get.json()[QStringLiteral("value")].toInt(), 127);
    const CtlRun gx = ctl(QStringLiteral("set gx2 device40.power high"), server.target(mode));
    QVERIFY2(gx.exitCode == 0, gx.describe());
    // Lower-case "high" is accepted over the network and stored as 2 in GX20 2's active power[40].
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.gxSettings(2, false).power[40]); }), 2);
}

void tst_ctl_network::backupCompareRestore_data()
{
    addModes();
}

void tst_ctl_network::backupCompareRestore()
{
    QFETCH(Mode, mode);
    CtlHost h;
    Ser2Net server(h.host.devicePath());
    const QString port = server.target(mode);
    // int(mode) in the name keeps the two rows apart, as m_dir and its files last across both
    // rows.
    const QString file = path(QStringLiteral("layout-%1.json").arg(int(mode)));
    const CtlRun backup = ctl(QStringLiteral("backup ") + file, port);
    QVERIFY2(backup.exitCode == 0, backup.describe());
    QVERIFY(backup.out.endsWith(file + QStringLiteral(": 8 modules, 576 values.\n")));
    QString error;
    const std::optional<SystemSnapshot> saved = BackupFile::load(file, &error);
    QVERIFY2(saved, qPrintable(error));
    // The backup must have no missing values, so the restore below has every value to write back.
    QCOMPARE(saved->missingCount(), 0);

    // One permanent track value and one active GX20 value change, which compare must report as
    // exactly two differences with exit code 1.
    h.host.inspect([](VirtualController& vc) {
        vc.scenario().track[0].permanent[1] = 4;
        vc.scenario().gx[2].active.power[5] = 3;
    });
    const CtlRun changed = ctl(QStringLiteral("compare --json ") + file, port);
    QCOMPARE(changed.exitCode, 1);
    QCOMPARE(changed.json()[QStringLiteral("differences")].toArray().size(), 2);

    // --sets permanent,active covers both sets the changes touched; --yes answers the restore's
    // question in advance, so no terminal is needed.
    const CtlRun restore = ctl(QStringLiteral("restore --yes --sets permanent,active ") + file, port);
    QVERIFY2(restore.exitCode == 0, restore.describe());
    const CtlRun same = ctl(QStringLiteral("compare ") + file, port);
    QVERIFY2(same.exitCode == 0, same.describe());
    // The restored value is checked against the backup file itself, not only through compare's
    // exit code.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.gxSettings(2, false).power[5]); }),
             int(saved->value(ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Active, GxField::Power, 5))
                     .value()));
}

void tst_ctl_network::droppedConnection_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("frame"); // the request whose reply never comes
    // clang-format off: one row per line
    QTest::newRow("get, raw") << Mode::Raw << "get kx1 hfiLevel" << 40;
    QTest::newRow("get, telnet") << Mode::Telnet << "get kx1 hfiLevel" << 40;
    QTest::newRow("backup, raw") << Mode::Raw << "backup FILE" << 300;
    QTest::newRow("backup, telnet") << Mode::Telnet << "backup FILE" << 300;
    QTest::newRow("status, telnet") << Mode::Telnet << "status" << 10;
    // clang-format on
}

void tst_ctl_network::droppedConnection()
{
    QFETCH(Mode, mode);
    QFETCH(QString, command);
    QFETCH(int, frame);
    const QString file = path(QStringLiteral("dropped.json"));
    command.replace(QLatin1String("FILE"), file);

    // The adapter pulled out: the pty closes as the request comes in.
    CtlRun unplugged;
    {
        // First run: the virtual controller vanishes at the given frame over the pty; its output,
        // with the device path masked, is what the network run must match.
        CtlHost h;
        h.host.inspect(
            [&](VirtualController& vc) { vc.scenario().faults.atFrame.insert(frame, Fault::Vanish); });
        unplugged = h.ctl(command);
        unplugged.err = withoutPort(unplugged.err, h.host.devicePath());
        // A failed backup must leave no file behind.
        QVERIFY(!QFile::exists(file));
    }

    // The network server killed as the same request comes in: the connection drops.
    Scenario scenario = Scenario::defaultScenario();
    SimulatorHost host(scenario);
    Ser2Net* killer = nullptr;
    std::atomic<int> frames{0};
    // The observer counts from 0, so ser2net is killed as request number frame comes in; frames
    // seen before killer is set only count.
    host.setFrameObserver([&](const QByteArray&, const QByteArray&) {
        if (frames++ == frame && killer)
            killer->killNow();
    });
    QString error;
    QVERIFY2(host.start(&error), qPrintable(error));
    Ser2Net server(host.devicePath());
    // killer is set only after the server exists, since the host is already running and calling
    // the observer.
    killer = &server;
    QElapsedTimer t;
    t.start();
    CtlRun dropped = ctl(command, server.target(mode));
    dropped.err = withoutPort(dropped.err, server.target(mode));
    // A drop noticed only by reply timeouts would keep waiting, one reply time after another,
    // until the run passed ten seconds.
    QVERIFY2(t.elapsed() < 10000, "a dropped connection must not wait out one reply time after another");
    QVERIFY(frames > frame);

    QVERIFY2(dropped.exitCode == unplugged.exitCode, qPrintable(dropped.describe() + unplugged.describe()));
    QCOMPARE(dropped.err, unplugged.err);
    QCOMPARE(dropped.out, unplugged.out);
    QVERIFY(!QFile::exists(file));
    // Both runs must end with exit code 3, the code the other line failures in these tests use.
    QCOMPARE(dropped.exitCode, 3);
}

void tst_ctl_network::hostThatRefuses_data()
{
    addModes();
}

void tst_ctl_network::hostThatRefuses()
{
    QFETCH(Mode, mode);
    QTcpServer closed;
    // Listening and then closing yields a local port that was just free, so nothing listens there
    // and the connection is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QString target =
        QStringLiteral("%1://127.0.0.1:%2").arg(mode == Mode::Raw ? "tcp" : "rfc2217").arg(port);
    const CtlRun r = ctl(QStringLiteral("status"), target);
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(r.err,
             QStringLiteral("korvelctl: Fout bij openen COM poort\n"
                            "  127.0.0.1 refused the connection on port %1: nothing listens there. Is "
                            "ser2net (or the serial bridge) running, and is the port number right?\n")
                 .arg(port));
}

void tst_ctl_network::assignedNetworkPort()
{
    CtlHost h;
    Ser2Net server(h.host.devicePath());
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // XDG_CONFIG_HOME points at a temporary directory so the assignment file lands there; the
    // guard restores the old value even when a check fails and returns early.
    const auto restoreEnvironment = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
    const QString file = config.filePath(QStringLiteral("korvelconfig/ports.conf"));

    const CtlRun assign = CtlRun::run({QStringLiteral("ports"), QStringLiteral("--assign"),
                                       QStringLiteral("7=") + server.target(Mode::Telnet)});
    QVERIFY2(assign.exitCode == 0, assign.describe());
    // value(7) is the eighth output line, the row for port 7; it gives an empty string when the
    // output is shorter, so the match fails and prints the row.
    const QString row = assign.out.split(u'\n').value(7);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^   7  rfc2217://127\\.0\\.0\\.1:\\d+ +yes +network, connected when used, "
                                "assigned$"))
                 .match(row)
                 .hasMatch(),
             qPrintable(row));
    QVERIFY(QFile::exists(file));

    // Every run takes it; the listing never contacted the server (that would open the device).
    const CtlRun status = CtlRun::run(
        {QStringLiteral("status"), QStringLiteral("--json"), QStringLiteral("--port"), QStringLiteral("7")});
    QVERIFY2(status.exitCode == 0, status.describe());
    QCOMPARE(status.json()[QStringLiteral("controller")].toString(), QStringLiteral("ZB-E"));
    const CtlRun json = CtlRun::run({QStringLiteral("ports"), QStringLiteral("--json")});
    // Index 6 is port 7, the ports being listed from 1.
    const QJsonObject p7 = json.json()[QStringLiteral("ports")].toArray()[6].toObject();
    QVERIFY(p7[QStringLiteral("assigned")].toBool());
    QVERIFY(p7[QStringLiteral("network")].toBool());
    QCOMPARE(json.json()[QStringLiteral("assignments")].toString(), file);

    // --port overrides it for one run.
    const CtlRun once = CtlRun::run({QStringLiteral("status"), QStringLiteral("--port"), QStringLiteral("7"),
                                     QStringLiteral("--port"), QStringLiteral("7=/dev/korvel-test-missing")});
    QCOMPARE(once.exitCode, 3);
    QVERIFY2(once.err.contains(QLatin1String("/dev/korvel-test-missing does not exist")),
             qPrintable(once.err));

    // The completion offers the assigned number and target.
    const CtlRun assigned = CtlRun::run({QStringLiteral("--complete"), QStringLiteral("assigned")});
    QCOMPARE(assigned.out, QStringLiteral("7\n"));
    const CtlRun ports = CtlRun::run({QStringLiteral("--complete"), QStringLiteral("ports")});
    // The completion list ends with port 16 and then the assigned network target.
    QVERIFY(ports.out.endsWith(QStringLiteral("16\n") + server.target(Mode::Telnet) + u'\n'));

    const CtlRun reset =
        CtlRun::run({QStringLiteral("ports"), QStringLiteral("--reset"), QStringLiteral("7")});
    QVERIFY2(reset.exitCode == 0, reset.describe());
    // After the reset, row 7 shows its default device path again, and the completion offers no
    // assigned port.
    QVERIFY(reset.out.split(u'\n').value(7).startsWith(QLatin1String("   7  /dev/ttyUSB2 ")));
    QVERIFY(CtlRun::run({QStringLiteral("--complete"), QStringLiteral("assigned")}).out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ctl_network)
#include "tst_ctl_network.moc"
