// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlRun.h"

#include <QJsonArray>
#include <QTemporaryDir>

// korvelctl end to end against its built-in virtual controller: every command's text, its JSON
// read back, and the exit status; usage errors before anything is opened.
class tst_ctl_simulate : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion();
    void portsText();
    void portsJson();
    void statusExtended();
    void statusExtendedJson();
    void statusClassic_data();
    void statusClassic();
    void getText_data();
    void getText();
    void getJson();
    void set_data();
    void set();
    void refusedSettings_data();
    void refusedSettings();
    void monitorText();
    void monitorJson();
    void usageErrors_data();
    void usageErrors();
    void badScenario();
};

namespace {

CtlRun ctl(const QString& line, const QByteArray& input = {})
{
    // Splits on single spaces and drops empty pieces, so an empty line yields no arguments at all
    // (the "no command" row relies on this), and no argument can contain a space.
    return CtlRun::run(line.split(QLatin1Char(' '), Qt::SkipEmptyParts), input);
}

} // namespace

// Only the major-version prefix of --version is pinned, so a later minor version still passes;
// --help must write nothing to standard error.
void tst_ctl_simulate::helpAndVersion()
{
    const CtlRun help = ctl(QStringLiteral("--help"));
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(QLatin1String("korvelctl monitor")));
    QVERIFY(help.err.isEmpty());
    const CtlRun version = ctl(QStringLiteral("--version"));
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith(QLatin1String("korvelctl 1.")));
}

void tst_ctl_simulate::portsText()
{
    // Port 3 points at a path that does not exist; the command must still succeed and list it.
    const CtlRun r = ctl(QStringLiteral("ports --simulate --port 3=/dev/korvel-test-missing"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line plus one row for each of ports 1 to 16, which is why row index equals port
    // number.
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[0], QStringLiteral("Port  Device                    Usable  Note"));
    // A missing device is a listed row marked unusable with the system's error text, not a failure
    // of the command.
    QCOMPARE(lines[3], QStringLiteral("   3  /dev/korvel-test-missing  no      No such device"));
    // The virtual controller sits on the last free port, 16 here, behind a pseudo terminal whose
    // number changes from run to run, hence the pattern.
    QVERIFY2(QRegularExpression(QStringLiteral("^  16  /dev/pts/\\d+ +yes +virtual controller$"))
                 .match(lines[16])
                 .hasMatch(),
             qPrintable(lines[16]));
}

void tst_ctl_simulate::portsJson()
{
    const CtlRun r = ctl(QStringLiteral("ports --json --simulate --port 16=/dev/korvel-test-missing"));
    QVERIFY2(r.exitCode == 0, r.describe());
    // One object per port in order, so an index is the port number minus one: ports[14] is port
    // 15.
    const QJsonArray ports = r.json()[QStringLiteral("ports")].toArray();
    QCOMPARE(ports.size(), 16);
    // --port 16 is taken, so the virtual controller is 15.
    const QJsonObject p15 = ports[14].toObject();
    QCOMPARE(p15[QStringLiteral("port")].toInt(), 15);
    QVERIFY(p15[QStringLiteral("usable")].toBool());
    QVERIFY(p15[QStringLiteral("virtualController")].toBool());
    QVERIFY(p15[QStringLiteral("device")].toString().startsWith(QLatin1String("/dev/pts/")));
    const QJsonObject p16 = ports[15].toObject();
    QCOMPARE(p16[QStringLiteral("device")].toString(), QStringLiteral("/dev/korvel-test-missing"));
    QVERIFY(!p16[QStringLiteral("usable")].toBool());
    // Only presence of the error is checked, since its wording comes from the system.
    QVERIFY(!p16[QStringLiteral("error")].toString().isEmpty());
}

void tst_ctl_simulate::statusExtended()
{
    // Compares the whole text, so any change of column width, order or wording fails here; unlike
    // the JSON below, the table lists only modules the scan found, so kx3 to kx5 are absent.
    const CtlRun r = ctl(QStringLiteral("status --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY(r.err.isEmpty());
    QCOMPARE(r.out,
             QStringLiteral("System Status     OK\n"
                            "Protocol Version  3.10 A\n"
                            "System Version    ZB-E 1.01 A\n"
                            "Controller        ZB-E\n"
                            "\n"
                            "Module  Type     Status  Version  Second unit  Version\n"
                            "kx0     KX-R     Active  1.02\n"
                            "kx1     KX60     Active  1.03 A   Active       1.03 A\n"
                            "kx2     WZLA-m   Active  1.01\n"
                            "kx6     Unknown  Active  Unknown\n"
                            "gx0     GX20     Active  1.00 E\n"
                            "gx2     GX20     Active  1.00 F\n"
                            "yq0     YQ       Active  1.00 B\n"));
}

void tst_ctl_simulate::statusExtendedJson()
{
    // The JSON keeps all 16 track addresses, absent ones with status "Not Found", and names kx1's
    // second unit "kx1.1"; gx20[2] is the gx2 row of the text table.
    const CtlRun r = ctl(QStringLiteral("status --simulate --json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QJsonObject o = r.json();
    QCOMPARE(o[QStringLiteral("view")].toString(), QStringLiteral("extended"));
    QCOMPARE(o[QStringLiteral("controller")].toString(), QStringLiteral("ZB-E"));
    QCOMPARE(o[QStringLiteral("protocolVersion")].toString(), QStringLiteral("3.10 A"));
    const QJsonArray track = o[QStringLiteral("trackModules")].toArray();
    QCOMPARE(track.size(), 16);
    QCOMPARE(
        track[1].toObject()[QStringLiteral("secondUnit")].toObject()[QStringLiteral("module")].toString(),
        QStringLiteral("kx1.1"));
    QCOMPARE(track[3].toObject()[QStringLiteral("status")].toString(), QStringLiteral("Not Found"));
    QCOMPARE(o[QStringLiteral("gx20")].toArray()[2].toObject()[QStringLiteral("status")].toString(),
             QStringLiteral("Active"));
    QCOMPARE(o[QStringLiteral("yq")].toArray()[0].toObject()[QStringLiteral("version")].toString(),
             QStringLiteral("1.00 B"));
}

// Two ways to the classic view: asking for it from the usual virtual controller, or a scenario
// whose controller reports the shorter protocol "3.10"; the scenarios place the WZLA-m and the gap
// at different addresses.
void tst_ctl_simulate::statusClassic_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("kxqp");    // the address of the WZLA-m, which the classic view calls KXQP
    QTest::addColumn<int>("missing"); // an address without a module

    QTest::newRow("asked for") << "status --classic --simulate --json"
                               << "3.10 A" << 2 << 3;
    // This row gives no --simulate, and the test expects --scenario alone to run without hardware.
    QTest::newRow("an older controller") << "status --scenario classic --json"
                                         << "3.10" << 4 << 2;
    // clang-format on
}

// In the classic view the WZLA-m is typed KXQP, a missing address reads "Not found" with a
// lower-case f unlike the extended view, four dip switches are present and the yq list is gone.
void tst_ctl_simulate::statusClassic()
{
    QFETCH(QString, line);
    QFETCH(QString, protocol);
    QFETCH(int, kxqp);
    QFETCH(int, missing);
    const CtlRun r = ctl(line);
    QVERIFY2(r.exitCode == 0, r.describe());
    const QJsonObject o = r.json();
    QCOMPARE(o[QStringLiteral("view")].toString(), QStringLiteral("classic"));
    QCOMPARE(o[QStringLiteral("protocolVersion")].toString(), protocol);
    QCOMPARE(o[QStringLiteral("dipSwitches")].toArray().size(), 4);
    QVERIFY(!o.contains(QStringLiteral("yq")));
    const QJsonArray track = o[QStringLiteral("trackModules")].toArray();
    QCOMPARE(track[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("KX-R"));
    QCOMPARE(track[kxqp].toObject()[QStringLiteral("type")].toString(), QStringLiteral("KXQP"));
    QCOMPARE(track[missing].toObject()[QStringLiteral("status")].toString(), QStringLiteral("Not found"));
}

// Each row pairs a command with the exact data row expected under the table header: module, set,
// parameter, raw value and, where there is one, its meaning.
void tst_ctl_simulate::getText_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");

    QTest::newRow("hfi of the KX-R") << "get kx0 hfiLevel"
                                     << "kx0     active  hfiLevel   8";
    QTest::newRow("ms mode of the second unit") << "get kx1.1 msMode"
                                                << "kx1.1   active  msMode     2      Slave";
    // Asking by the index form kx17 prints the same row as kx1.1, so output names the second unit
    // in the dotted form.
    QTest::newRow("same unit by index") << "get kx17 msMode"
                                        << "kx1.1   active  msMode     2      Slave";
    // "permanent" is longer than "active", so the columns after it shift right.
    QTest::newRow("permanent alarm") << "get kx0 alarmOnDelay --permanent"
                                     << "kx0     permanent  alarmOnDelay  10";
    QTest::newRow("gx default timing") << "get gx0 defaultTiming"
                                       << "gx0     active  defaultTiming  12     200ms";
    QTest::newRow("gx device power") << "get gx2 device5.power"
                                     << "gx2     active  device5.power  0      Normal";
    // clang-format on
}

// Every row gets --simulate appended; exactly two lines must come back, header and value, with
// nothing on standard error.
void tst_ctl_simulate::getText()
{
    QFETCH(QString, line);
    QFETCH(QString, row);
    const CtlRun r = ctl(line + QStringLiteral(" --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY2(r.err.isEmpty(), r.describe());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QLatin1String("Module  Set")));
    QCOMPARE(lines[1], row);
}

// The starting value is not pinned; it must be a JSON number from 0 to 2 whose meaning is the name
// at that index, e.g. 2 must come with "Slow", as the set test's "slow" does.
void tst_ctl_simulate::getJson()
{
    const CtlRun r = ctl(QStringLiteral("get kx0 ocdMode --json --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QJsonObject o = r.json();
    QCOMPARE(o[QStringLiteral("module")].toString(), QStringLiteral("kx0"));
    QCOMPARE(o[QStringLiteral("set")].toString(), QStringLiteral("active"));
    QCOMPARE(o[QStringLiteral("parameter")].toString(), QStringLiteral("ocdMode"));
    QVERIFY(o[QStringLiteral("value")].isDouble());
    const int value = o[QStringLiteral("value")].toInt();
    QVERIFY(value >= 0 && value <= 2);
    const QStringList names{QStringLiteral("Fast"), QStringLiteral("Moderate"), QStringLiteral("Slow")};
    QCOMPARE(o[QStringLiteral("meaning")].toString(), names[value]);
}

// An option may be given by lower-case name ("slow") and is printed as its number and capitalised
// name; the last column says whether the value was read back.
void tst_ctl_simulate::set_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");
    QTest::newRow("option by name") << "set kx0 ocdMode slow"
                                    << "kx0     active  ocdMode    2      Slow     confirmed";
    // The WZLA-m cannot be read, so its row has no meaning column and reports the value as sent
    // only.
    QTest::newRow("WZLA-m address")
        << "set kx2 address 9 --permanent"
        << "kx2     permanent  address    9               sent, cannot be read back";
    QTest::newRow("gx device timing") << "set gx2 device63.timing 127"
                                      << "gx2     active  device63.timing  127    2116ms   confirmed";
}

void tst_ctl_simulate::set()
{
    QFETCH(QString, line);
    QFETCH(QString, row);
    // value(1) returns an empty string when fewer than two lines came out, so a missing row fails
    // the comparison instead of indexing past the list.
    const CtlRun r = ctl(line + QStringLiteral(" --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1), row);
}

// Exit 2 where the module's type cannot take the setting, exit 3 where the status scan found no
// such module or unit; kx0.1 is missing because kx0 has no second unit in the scan.
void tst_ctl_simulate::refusedSettings_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("WZLA-m cannot be read")
        << "get kx2 address" << 2 << "The settings of kx2 (WZLA-m) cannot be read";
    QTest::newRow("KX60 has no bank 1")
        << "set kx1 switchOnDelayBank1 3" << 2 << "kx1 (KX60) cannot take switchOnDelayBank1";
    QTest::newRow("KX60 mode is not set")
        << "set kx1.1 msMode master" << 2 << "kx1.1 (KX60) cannot take msMode";
    QTest::newRow("missing track module")
        << "get kx5 hfiLevel" << 3 << "The status scan found no track module kx5";
    QTest::newRow("missing second unit")
        << "get kx0.1 hfiLevel" << 3 << "The status scan found no track module kx0.1";
    QTest::newRow("missing GX20") << "set gx1 defaultTiming 3" << 3
                                  << "The status scan found no GX20 unit gx1";
    // clang-format on
}

// The message must follow the "korvelctl: " prefix directly, and a refusal must leave standard
// output empty: no half-printed table.
void tst_ctl_simulate::refusedSettings()
{
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const CtlRun r = ctl(line + QStringLiteral(" --simulate"));
    QVERIFY2(r.exitCode == exitCode, r.describe());
    QVERIFY2(r.err.startsWith(QStringLiteral("korvelctl: ") + message), r.describe());
    QVERIFY(r.out.isEmpty());
}

// With --meaning the header ends in a Meaning column, and every following line must be a
// heartbeat.
void tst_ctl_simulate::monitorText()
{
    const CtlRun r = ctl(QStringLiteral("monitor --seconds 1 --meaning --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY(r.err.isEmpty());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines[0].startsWith(QLatin1String("     Time  Request")));
    QVERIFY(lines[0].endsWith(QLatin1String("Meaning")));
    // A beat every 50 ms or so: well over ten in a second, well under a hundred.
    QVERIFY2(lines.size() > 10 && lines.size() < 100, r.describe());
    // Counting starts at the first request after the header, so odd lines expect one pattern and
    // even lines the other.
    for (int i = 1; i < lines.size(); ++i) {
        QVERIFY2(lines[i].contains(QLatin1String("heartbeat / poll")), qPrintable(lines[i]));
        // The toggle bit flips from one request to the next.
        QVERIFY(lines[i].contains(i % 2 ? QLatin1String("28 D8") : QLatin1String("68 98")));
    }
}

// One JSON object per line with no header line; without --meaning no line may carry a meaning.
void tst_ctl_simulate::monitorJson()
{
    const CtlRun r = ctl(QStringLiteral("monitor --seconds 1 --json --simulate"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 10);
    // Starting below zero lets a first time of 0 pass; each time must then rise strictly and stay
    // under 1.5 s, a margin over --seconds 1.
    double last = -1;
    for (const QString& line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        QVERIFY2(o[QStringLiteral("answered")].toBool(), qPrintable(line));
        QCOMPARE(o[QStringLiteral("requestValues")].toArray().size(), 0);
        QCOMPARE(o[QStringLiteral("reply")].toString(), QStringLiteral("08 F8"));
        QVERIFY(!o.contains(QStringLiteral("meaning")));
        const double time = o[QStringLiteral("time")].toDouble();
        QVERIFY(time > last && time < 1.5);
        last = time;
    }
}

// Every row must fail with exit 2 before any device or file is opened; each message is matched as
// a substring, so some rows pin only a key word.
void tst_ctl_simulate::usageErrors_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("no command") << ""
                                << "No command given";
    QTest::newRow("unknown command") << "erase --simulate"
                                     << "Unknown command: erase";
    QTest::newRow("unknown option") << "status --simulate --fast"
                                    << "fast";
    QTest::newRow("foreign option") << "get kx0 hfiLevel --classic --simulate"
                                    << "--classic is no option of get";
    QTest::newRow("missing word") << "set kx0 hfiLevel --simulate"
                                  << "set takes MODULE PARAMETER VALUE";
    QTest::newRow("bad module") << "get kx40 hfiLevel --simulate"
                                << "No such module: kx40";
    QTest::newRow("bad parameter") << "get kx0 hfi --simulate"
                                   << "kx0 has no setting hfi";
    QTest::newRow("value out of range") << "set kx0 hfiLevel 16 --simulate"
                                        << "hfiLevel takes 0..15, not \"16\"";
    QTest::newRow("option value of another panel") << "set kx0 pwmMultiplier 6 --simulate"
                                                   << "takes 2, 4, 8, 16, 32";
    // Only ports 1 to 16 exist; a number too large for an int must be reported as given, not
    // wrapped into range.
    QTest::newRow("port out of range") << "status --port 17"
                                       << "Port number 17 is outside 1-16";
    QTest::newRow("simulate and a port") << "status --simulate --port 4"
                                         << "--simulate";
    QTest::newRow("port beyond int") << "status --port 99999999999999999999"
                                     << "Port number 99999999999999999999 is outside 1-16";
    // absent.json does not exist, so a file error would give exit 4; exit 2 proves the --map check
    // runs before the file is read.
    QTest::newRow("malformed map before the file") << "restore absent.json --map kx3 --simulate"
                                                   << "--map kx3: give FROM=TO";
    // 4294968 is the smallest whole number of seconds whose milliseconds, 4 294 968 000, exceed
    // 2^32−1 = 4 294 967 295; 4294967 s still fits.
    QTest::newRow("seconds beyond a timer") << "monitor --seconds 4294968 --simulate"
                                            << "--seconds 4294968 is longer than a wait can be";
    // clang-format on
}

// Rows carry their own --simulate where wanted, so nothing is appended here.
void tst_ctl_simulate::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    const CtlRun r = ctl(line);
    QVERIFY2(r.exitCode == 2, r.describe());
    QVERIFY2(r.err.startsWith(QStringLiteral("korvelctl: ")) && r.err.contains(message), r.describe());
    QVERIFY(r.out.isEmpty());
}

// A scenario file cut off mid-object and one that does not exist must both end in exit 4, apart
// from the usage code 2 and the not-found code 3 above.
void tst_ctl_simulate::badScenario()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ \"controller\": ");
    file.close();
    for (const QString& name : {broken, dir.filePath(QStringLiteral("absent.json"))}) {
        // Called with a list rather than through ctl, so a temporary path containing spaces stays
        // one argument.
        const CtlRun r = CtlRun::run({QStringLiteral("status"), QStringLiteral("--scenario"), name});
        QVERIFY2(r.exitCode == 4, r.describe());
        QVERIFY(r.err.startsWith(QLatin1String("korvelctl: ")));
        QVERIFY(r.out.isEmpty());
    }
}

// No GUI application is needed here, unlike the picture tests, which need fonts.
QTEST_GUILESS_MAIN(tst_ctl_simulate)
#include "tst_ctl_simulate.moc"
