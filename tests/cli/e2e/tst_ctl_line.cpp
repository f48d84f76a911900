// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include "sim/SimOptions.h"

#include <QJsonArray>
#include <QTemporaryDir>

// korvelctl end to end over a pty to a virtual controller the test holds: what a set leaves in
// the controller, and every way the line can fail (no port, a missing device, a silent
// controller, a controller that falls silent mid-command, a silent module, a place the status
// scan gets only replies to other requests from).
class tst_ctl_line : public QObject {
    Q_OBJECT
private slots:
    void setIsKeptAndReadBack_data();
    void setIsKeptAndReadBack();
    void portByNumberMapping();
    void noPortGiven();
    void missingDevice();
    void silentController_data();
    void silentController();
    void silentScenarioFile();
    void controllerFallsSilentMidGet();
    void monitorEndsWhenTheControllerFallsSilent();
    void silentModule();
    void placeNotKnownIsAGap_data();
    void placeNotKnownIsAGap();
};

using Host = CtlHost;

void tst_ctl_line::setIsKeptAndReadBack_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("code"); // track parameter code; 0 for a GX20 value
    QTest::addColumn<int>("value");

    QTest::newRow("KX-R alarm off-delay") << "kx0"
                                          << "alarmOffDelay"
                                          << "25" << false << 0 << 2 << 25;
    QTest::newRow("KX-R ms mode by name, permanent") << "kx0"
                                                     << "msMode"
                                                     << "auto" << true << 0 << 11 << 0;
    QTest::newRow("KX60 second unit dc shift") << "kx1.1"
                                               << "dcShift"
                                               << "6" << false << 17 << 8 << 6;
    QTest::newRow("KX60 switch bank 0, permanent") << "kx17"
                                                   << "switchOnDelayBank0"
                                                   << "3" << true << 17 << 6 << 3;
    QTest::newRow("GX20 device power") << "gx2"
                                       << "device40.power"
                                       << "High" << false << 2 << 0 << 2;
    // clang-format on
}

void tst_ctl_line::setIsKeptAndReadBack()
{
    QFETCH(QString, module);
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(bool, permanent);
    QFETCH(int, unit);
    QFETCH(int, code);
    QFETCH(int, value);
    Host h;
    // The flag picks which set the command writes and which set the model read below checks;
    // without it the non-permanent set is used.
    const QString flag = permanent ? QStringLiteral(" --permanent") : QString();
    const CtlRun set = h.ctl(QStringLiteral("set %1 %2 %3").arg(module, setting, typed) + flag);
    QVERIFY2(set.exitCode == 0, set.describe());

    // A nonzero code reads a track parameter; zero reads index 40 of the GX20 power array, the
    // only GX20 setting the rows cover.
    const int stored = h.model([&](VirtualController& vc) {
        return code ? int(vc.trackValue(unit, code, permanent))
                    : int(vc.gxSettings(unit, permanent).power[40]);
    });
    QCOMPARE(stored, value);
    // The other set is untouched.
    const int other = h.model([&](VirtualController& vc) {
        return code ? int(vc.trackValue(unit, code, !permanent))
                    : int(vc.gxSettings(unit, !permanent).power[40]);
    });
    QVERIFY(other != value);

    // Reading back with the same flag goes through korvelctl again, so the JSON value shows that
    // get reads the same set that set wrote.
    const CtlRun get = h.ctl(QStringLiteral("get %1 %2 --json").arg(module, setting) + flag);
    QVERIFY2(get.exitCode == 0, get.describe());
    QCOMPARE(get.json()[QStringLiteral("value")].toInt(), value);
}

void tst_ctl_line::portByNumberMapping()
{
    Host h;
    // The first --port maps number 9 to the pty's device path and the second selects 9, so the run
    // reaches the controller only through the mapping.
    const CtlRun r = CtlRun::run({QStringLiteral("status"), QStringLiteral("--json"),
                                  QStringLiteral("--port"), QStringLiteral("9=") + h.host.devicePath(),
                                  QStringLiteral("--port"), QStringLiteral("9")});
    QVERIFY2(r.exitCode == 0, r.describe());
    QCOMPARE(r.json()[QStringLiteral("controller")].toString(), QStringLiteral("ZB-E"));
    // A frame count above 30 shows that the scan really crossed the mapped line to the virtual
    // controller.
    QVERIFY(h.frames() > 30);
}

void tst_ctl_line::noPortGiven()
{
    // Each command is split on spaces and given no --port; every one must fail with exit code 3,
    // this message and nothing on stdout.
    for (const char* command : {"status", "monitor", "get kx0 hfiLevel"}) {
        const CtlRun r = CtlRun::run(QString::fromLatin1(command).split(QLatin1Char(' ')));
        QVERIFY2(r.exitCode == 3, r.describe());
        QVERIFY2(r.err.startsWith(
                     QLatin1String("korvelctl: Selecteer communicatie poort\n  Name the port with --port")),
                 r.describe());
        QVERIFY(r.out.isEmpty());
    }
}

void tst_ctl_line::missingDevice()
{
    // The same absent device is tried once as a direct path and once as a number mapped to it;
    // both forms must report the open failure and name the path.
    for (const QStringList& port :
         {QStringList{QStringLiteral("/dev/korvel-test-missing")},
          QStringList{QStringLiteral("4=/dev/korvel-test-missing"), QStringLiteral("4")}}) {
        QStringList args{QStringLiteral("status")};
        for (const QString& p : port)
            args << QStringLiteral("--port") << p;
        const CtlRun r = CtlRun::run(args);
        QVERIFY2(r.exitCode == 3, r.describe());
        QVERIFY2(r.err.startsWith(QLatin1String("korvelctl: Fout bij openen COM poort\n  ")), r.describe());
        QVERIFY(r.err.contains(QLatin1String("/dev/korvel-test-missing")));
        QVERIFY(r.out.isEmpty());
    }
}

void tst_ctl_line::silentController_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("status") << "status";
    QTest::newRow("get") << "get kx0 hfiLevel";
    QTest::newRow("set") << "set gx0 defaultTiming 5";
    QTest::newRow("monitor") << "monitor --seconds 10";
}

void tst_ctl_line::silentController()
{
    QFETCH(QString, line);
    Scenario silent = Scenario::defaultScenario();
    // With silentAfter at 0 the controller answers no frame at all, so the very first request of
    // every command goes unanswered.
    silent.faults.silentAfter = 0;
    Host h(silent);
    const CtlRun r = h.ctl(line);
    QVERIFY2(r.exitCode == 3, r.describe());
    // The first request goes unanswered; a scan asks it once more, then stops: one message per
    // lost reply, no result.
    const bool monitor = line.startsWith(QLatin1String("monitor"));
    // Worked out: status, get and set each send two frames and print two messages; monitor
    // --seconds 10 stops after its one unanswered exchange, so it costs one frame, prints "(no
    // reply)" on stdout and still exits 3.
    const int lost = monitor ? 1 : 2;
    QCOMPARE(r.err, QStringLiteral("korvelctl: Geen antwoord van Korvel\n").repeated(lost));
    QVERIFY2(monitor ? r.out.contains(QLatin1String("(no reply)")) : r.out.isEmpty(), r.describe());
    // Frames and messages match one for one: no request goes out beyond the second try.
    QCOMPARE(h.frames(), lost);
}

void tst_ctl_line::silentScenarioFile()
{
    QTemporaryDir dir;
    Scenario silent = Scenario::defaultScenario();
    silent.faults.silentAfter = 0;
    QFile file(dir.filePath(QStringLiteral("silent.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(silent.toJson());
    file.close();
    // No --port here: korvelctl builds the silent controller from the --scenario file itself
    // instead of reaching the test's host, so only the messages can be checked, not frames.
    const CtlRun r = CtlRun::run({QStringLiteral("status"), QStringLiteral("--scenario"), file.fileName()});
    QVERIFY2(r.exitCode == 3, r.describe());
    QCOMPARE(r.err, QStringLiteral("korvelctl: Geen antwoord van Korvel\n").repeated(2));
}

void tst_ctl_line::controllerFallsSilentMidGet()
{
    Host h;
    const qint64 before = h.frames();
    QCOMPARE(h.ctl(QStringLiteral("status")).exitCode, 0);
    // scan is the frame cost of one full status run on this host, the same cost the next run's
    // opening scan will have.
    const qint64 scan = h.frames() - before;
    // The next run's scan and the Get's opening frame are answered; the request is not.
    h.host.inspect([&](VirtualController& vc) {
        // Worked example: with 40 frames received and a 35-frame scan, silentAfter becomes 76;
        // frames 41 to 75 are the scan, 76 the Get's opening frame, and 77, the request itself,
        // gets no reply.
        vc.scenario().faults.silentAfter = int(vc.framesReceived() + scan + 1);
    });
    const CtlRun r = h.ctl(QStringLiteral("get kx0 hfiLevel"));
    QVERIFY2(r.exitCode == 3, r.describe());
    // A single message, unlike the silent-from-start case: a silence that follows an answered scan
    // ends the Get without a second message.
    QCOMPARE(r.err, QStringLiteral("korvelctl: Geen antwoord van Korvel\n"));
    QVERIFY(r.out.isEmpty());
}

void tst_ctl_line::monitorEndsWhenTheControllerFallsSilent()
{
    Scenario fading = Scenario::defaultScenario();
    fading.faults.silentAfter = 5;
    Host h(fading);
    const CtlRun r = h.ctl(QStringLiteral("monitor --json"));
    QVERIFY2(r.exitCode == 3, r.describe());
    QCOMPARE(r.err, QStringLiteral("korvelctl: Geen antwoord van Korvel\n"));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five answered exchanges and the sixth, unanswered one each print a JSON line; lines[4] is
    // the last answered one, lines[5] the lost one, after which monitor ends with exit 3.
    QCOMPARE(lines.size(), 6);
    QVERIFY(QJsonDocument::fromJson(lines[4].toUtf8()).object()[QStringLiteral("answered")].toBool());
    QVERIFY(!QJsonDocument::fromJson(lines[5].toUtf8()).object()[QStringLiteral("answered")].toBool());
}

void tst_ctl_line::silentModule()
{
    Scenario scenario = Scenario::defaultScenario();
    // Only one track and one GX20 are silent while the controller itself answers, so the failure
    // is named per module instead of as "Geen antwoord van Korvel".
    scenario.track[0].silent = true;
    scenario.gx[2].silent = true;
    Host h(scenario);
    for (const char* command : {"get kx0 hfiLevel", "get gx2 defaultTiming"}) {
        const CtlRun r = h.ctl(QString::fromLatin1(command));
        QVERIFY2(r.exitCode == 3, r.describe());
        // section picks the second word of the command, the module name the message must echo.
        const QString module = QString::fromLatin1(command).section(QLatin1Char(' '), 1, 1);
        QCOMPARE(r.err, QStringLiteral("korvelctl: No answer from module ") + module + QLatin1Char('\n'));
        QVERIFY(r.out.isEmpty());
    }
    // The controller takes the Set, but a module that answers no read cannot confirm it.
    const CtlRun set = h.ctl(QStringLiteral("set kx0 hfiLevel 4"));
    QVERIFY2(set.exitCode == 3, set.describe());
    QCOMPARE(set.err, QStringLiteral("korvelctl: No answer from module kx0\n"));
    // The model holds 4 at track 0, code 1 in the non-permanent set, even though the command
    // exited 3.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, false)); }), 4);
}

void tst_ctl_line::placeNotKnownIsAGap_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("fault"); // a request fault of the virtual controller
    QTest::addColumn<QString>("place");
    // Each fault string goes to SimOptions::applyRequestFault as it stands; the place column is
    // how the status message names the affected spot in that view.
    QTest::newRow("extended: GX20 poll") << ""
                                         << "1,11,66=foreign-reply"
                                         << "GX20 2";
    QTest::newRow("classic: peripheral bitmap") << "--classic"
                                                << "1,3,6=foreign-reply"
                                                << "GX20 7";
}

void tst_ctl_line::placeNotKnownIsAGap()
{
    QFETCH(QString, view);
    QFETCH(QString, fault);
    QFETCH(QString, place);
    Host h;
    // A clean scan first shows the place answers normally, so the gap in the second run comes from
    // the fault alone.
    QCOMPARE(h.ctl(QStringLiteral("status ") + view).exitCode, 0);
    h.host.inspect([&](VirtualController& vc) {
        QString error;
        // qFatal rather than QVERIFY: inside the inspect lambda a failing QVERIFY would only
        // return from the lambda, not end the test.
        if (!SimOptions::applyRequestFault(vc.scenario(), fault, &error))
            qFatal("%s", qPrintable(error));
    });
    // Replies came, so no "Geen antwoord van Korvel"; the place is named as a gap, and the status
    // says no more than it read.
    const CtlRun r = h.ctl(QStringLiteral("status --json ") + view);
    QVERIFY2(r.exitCode == 3, r.describe());
    QVERIFY2(r.err.startsWith(QLatin1String("korvelctl: The status was read with gaps: ")), r.describe());
    QVERIFY2(r.err.contains(place
                            + QStringLiteral(": the status scan got no answer, so whether a module is "
                                             "there is not known")),
             r.describe());
    QVERIFY(!r.err.contains(QLatin1String("Geen antwoord")));
    // Index 2 of the gx20 array in both views: the extended view must show "-" there and the
    // classic view "Unknown", so no status is made up for the gap.
    const QJsonArray gx = r.json()[QStringLiteral("gx20")].toArray();
    QCOMPARE(gx[2][QStringLiteral("status")].toString(),
             view.isEmpty() ? QStringLiteral("-") : QStringLiteral("Unknown"));
}

QTEST_GUILESS_MAIN(tst_ctl_line)
#include "tst_ctl_line.moc"
