// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"
#include "cli/Completion.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// korvelctl's port options: --assign and --reset of the ports command, network addresses for
// --port, and the words the shell's completion gets from korvelctl itself.
class tst_PortsOptions : public QObject {
    Q_OBJECT
private slots:
    // accepted and usageErrors check parsing through CommandLine::parse. The completion cases
    // check Completion::words, and completionOfAssignedPorts does so with a ports.conf of its own.
    void accepted_data();
    void accepted();
    void usageErrors_data();
    void usageErrors();
    void completion_data();
    void completion();
    void completionOfAssignedPorts();
};

namespace {

// Prepends the program name and splits on single spaces, so no argument in these rows can contain
// a blank.
CommandLine::Parsed parse(const QString& line)
{
    return CommandLine::parse(QStringList{QStringLiteral("korvelctl")} + line.split(QLatin1Char(' ')));
}

} // namespace

void tst_PortsOptions::accepted_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("assign");
    QTest::addColumn<QStringList>("reset");
    QTest::addColumn<QString>("port");

    // A device path is kept exactly as written.
    QTest::newRow("assign a by-id name")
        << "ports --assign 5=/dev/serial/by-id/usb-FTDI-A1-if00-port0"
        << QStringList{"5=/dev/serial/by-id/usb-FTDI-A1-if00-port0"} << QStringList{} << "";
    // The scheme is lower-cased ("RFC2217" becomes "rfc2217"), and repeated --assign options are
    // collected in the order given.
    QTest::newRow("assign two, network written plainly")
        << "ports --assign 9=RFC2217://pi:2217 --assign 3=tcp://10.0.0.2:4001"
        << QStringList{"9=rfc2217://pi:2217", "3=tcp://10.0.0.2:4001"} << QStringList{} << "";
    // Port numbers are normalised, so "09" becomes "9".
    QTest::newRow("reset two") << "ports --reset 09 --reset 16" << QStringList{} << QStringList{"9", "16"}
                               << "";
    // Resetting and assigning the same port in one line keeps both, in separate lists.
    QTest::newRow("assign and reset")
        << "ports --reset 4 --assign 4=/dev/ttyS3" << QStringList{"4=/dev/ttyS3"} << QStringList{"4"} << "";
    // --port also takes a network address directly.
    QTest::newRow("talk to a network address") << "status --port rfc2217://layout-pi:2217" << QStringList{}
                                               << QStringList{} << "rfc2217://layout-pi:2217";
    // The final --port 7 is what ends up in "port": the number, not the address given for it.
    QTest::newRow("a number pointed at the network for one run")
        << "status --port 7=tcp://pi:4001 --port 7" << QStringList{} << QStringList{} << "7";
    // clang-format on
}

void tst_PortsOptions::accepted()
{
    QFETCH(QString, line);
    const CommandLine::Parsed p = parse(line);
    // On failure the parse error is shown as the message.
    QVERIFY2(p.invocation, qPrintable(p.error));
    // QTEST compares against the data column of the same name.
    QTEST(p.invocation->assign, "assign");
    QTEST(p.invocation->reset, "reset");
    QTEST(p.invocation->port, "port");
}

void tst_PortsOptions::usageErrors_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");

    // Errors are compared word for word, so any change to a message must be made here too.
    QTest::newRow("assign without a target") << "ports --assign 5"
                                             << "--assign expects N=TARGET: \"5\" is not N = TARGET.";
    // Port numbers must lie in 1-16.
    QTest::newRow("assign number 17") << "ports --assign 17=/dev/x"
                                      << "--assign expects N=TARGET: port number 17 is outside 1-16.";
    // A network target needs a port from 1 to 65535 after the host, whether in --assign or in
    // --port.
    QTest::newRow("assign an address without port") << "ports --assign 2=tcp://pi"
                                                    << "--assign expects N=TARGET: port 2: \"tcp://pi\" "
                                                       "needs a port number from 1 to 65535 after the host.";
    QTest::newRow("reset a word") << "ports --reset all"
                                  << "--reset takes a port number 1-16, not \"all\".";
    QTest::newRow("reset 0") << "ports --reset 0"
                             << "--reset takes a port number 1-16, not \"0\".";
    // --assign and --reset belong only to the ports command, and other commands refuse them by
    // name.
    QTest::newRow("assign on status") << "status --assign 5=/dev/x"
                                      << "--assign is no option of status.";
    QTest::newRow("reset on backup") << "backup f.json --reset 5"
                                     << "--reset is no option of backup.";
    QTest::newRow("an address without port")
        << "status --port tcp://pi"
        << "--port: \"tcp://pi\" needs a port number from 1 to 65535 after the host.";
    QTest::newRow("an unknown scheme for one run")
        << "status --port 3=ssh://pi:22"
        << "--port 3=ssh://pi:22: \"ssh://pi:22\" is no target: use a device path, tcp://HOST:PORT or "
           "rfc2217://HOST:PORT";
    // clang-format on
}

void tst_PortsOptions::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    const CommandLine::Parsed p = parse(line);
    QVERIFY(!p.invocation);
    QCOMPARE(p.error, error);
}

void tst_PortsOptions::completion_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("request");
    // starts must be the leading words, in order; contains must appear anywhere, and lacks
    // nowhere.
    QTest::addColumn<QStringList>("starts");   // the first words
    QTest::addColumn<QStringList>("contains"); // among them
    QTest::addColumn<QStringList>("lacks");
    QTest::addColumn<int>("count"); // -1: any

    // Commands begin with ports and status, and there are 11 in all.
    QTest::newRow("commands") << "commands" << QStringList{"ports", "status"}
                              << QStringList{"backup",   "compare", "restore", "monitor", "watch",
                                             "timeline", "sheet",   "get",     "set"}
                              << QStringList{} << 11;
    // Options depend on the command: get offers --permanent but not --classic, --yes or --assign.
    QTest::newRow("options of get") << "options get" << QStringList{"--port", "--json"}
                                    << QStringList{"--permanent"}
                                    << QStringList{"--classic", "--yes", "--assign"} << -1;
    QTest::newRow("options of ports")
        << "options ports" << QStringList{"--port"} << QStringList{"--assign", "--reset"}
        << QStringList{"--permanent"} << -1;
    // An unknown command gets no words at all rather than a default list.
    QTest::newRow("options of nothing")
        << "options frobnicate" << QStringList{} << QStringList{} << QStringList{} << 0;
    // 16 + 16 + 8 = 40 names: kx0 to kx15, the second units kx0.1 to kx15.1 in dotted form only
    // (so kx16 and kx19 are absent), and gx0 to gx7.
    QTest::newRow("modules") << "modules" << QStringList{"kx0", "kx1"}
                             << QStringList{"kx15", "kx3.1", "kx15.1", "gx0", "gx7"}
                             << QStringList{"kx16", "kx19", "gx8", "yq0"} << 16 + 16 + 8;
    QTest::newRow("track settings") << "settings kx3.1" << QStringList{"hfiLevel", "alarmOffDelay"}
                                    << QStringList{"ocdMode", "msMode", "powerControl", "loopCurrentA",
                                                   "address"}
                                    << QStringList{"defaultTiming"} << -1;
    // 1 + 64 + 64 = 129: defaultTiming, plus a timing and a power setting for each of device0 to
    // device63.
    QTest::newRow("GX20 settings") << "settings gx2"
                                   << QStringList{"defaultTiming", "device0.timing", "device1.timing"}
                                   << QStringList{"device63.timing", "device0.power", "device63.power"}
                                   << QStringList{"device64.timing", "hfiLevel"} << 1 + 64 + 64;
    // An unparsable module gives no settings.
    QTest::newRow("settings of no module")
        << "settings kx99" << QStringList{} << QStringList{} << QStringList{} << 0;
    QTest::newRow("OCD mode values") << "values kx0 ocdMode" << QStringList{"fast", "moderate", "slow"}
                                     << QStringList{} << QStringList{} << 3;
    QTest::newRow("MS mode values") << "values kx1 msMode" << QStringList{"auto", "master", "slave"}
                                    << QStringList{} << QStringList{} << 3;
    QTest::newRow("GX20 power values")
        << "values gx0 device9.power" << QStringList{"normal", "low", "high", "unlimited"} << QStringList{}
        << QStringList{} << 4;
    // A numeric setting has no named values to offer.
    QTest::newRow("a plain number has no names")
        << "values kx0 hfiLevel" << QStringList{} << QStringList{} << QStringList{} << 0;
    QTest::newRow("unknown kind") << "colours" << QStringList{} << QStringList{} << QStringList{} << 0;
    // clang-format on
}

void tst_PortsOptions::completion()
{
    QFETCH(QString, request);
    QFETCH(QStringList, starts);
    QFETCH(QStringList, contains);
    QFETCH(QStringList, lacks);
    QFETCH(int, count);
    // The request is passed as words, as the shell would pass them.
    const QStringList words = Completion::words(request.split(u' '));
    // mid(0, n) takes the first n words, so the check fails if the expected words are not at the
    // front.
    QCOMPARE(words.mid(0, starts.size()), starts);
    for (const QString& w : contains)
        QVERIFY2(words.contains(w), qPrintable(w));
    for (const QString& w : lacks)
        QVERIFY2(!words.contains(w), qPrintable(w));
    if (count >= 0)
        QCOMPARE(words.size(), count);
}

void tst_PortsOptions::completionOfAssignedPorts()
{
    // A temporary XDG_CONFIG_HOME lets the test write its own korvelconfig/ports.conf. The scope
    // guard puts the previous value back when the test returns.
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
    QDir().mkpath(config.filePath(QStringLiteral("korvelconfig")));
    QFile file(config.filePath(QStringLiteral("korvelconfig/ports.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The comment line is skipped, and blanks around "=" are allowed.
    file.write("# mine\n12 = rfc2217://pi:2217\n3 = /dev/serial/by-id/usb-x\n");
    file.close();

    // Assigned port numbers are sorted as numbers, so 3 comes before 12.
    QCOMPARE(Completion::words({QStringLiteral("assigned")}), (QStringList{"3", "12"}));
    const QStringList ports = Completion::words({QStringLiteral("ports")});
    // Port completion offers the 16 port numbers followed by the two assigned targets, 18 words in
    // all.
    QCOMPARE(ports.size(), 18);
    QCOMPARE(ports.mid(16), (QStringList{"/dev/serial/by-id/usb-x", "rfc2217://pi:2217"}));
    // Targets include an assigned network address.
    QVERIFY(Completion::words({QStringLiteral("targets")}).contains(QStringLiteral("rfc2217://pi:2217")));

    // A broken file offers nothing of it.
    QVERIFY(file.open(QIODevice::Append));
    // A port given as a word makes the whole file count as broken: no assigned ports, and port
    // completion falls back to the 16 numbers.
    file.write("twelve = x\n");
    file.close();
    QVERIFY(Completion::words({QStringLiteral("assigned")}).isEmpty());
    QCOMPARE(Completion::words({QStringLiteral("ports")}).size(), 16);
}

QTEST_GUILESS_MAIN(tst_PortsOptions)
#include "tst_PortsOptions.moc"
