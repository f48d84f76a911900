// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include <QFile>
#include <QTemporaryDir>

// korvelctl get and set reach only units the status scan found, in both views, and a set says
// what it achieved: confirmed by reading back, or only sent where nothing can be read. A restore
// whose options or file are faulty sends nothing at all.
class tst_ctl_writes : public QObject {
    Q_OBJECT
private slots:
    void unitsNotFoundAreRefused_data();
    void unitsNotFoundAreRefused();
    void setOutcome_data();
    void setOutcome();
    void setThatDoesNotTake();
    void restoreWithAMalformedMapSendsNothing_data();
    void restoreWithAMalformedMapSendsNothing();
    void fileWithARepeatedKeyIsRefused();
};

namespace {

// A KX60 at 3 with both units, and a KX60 at 4 whose second unit is missing, beside the
// default modules; classic: behind a controller that offers only the classic view.
Scenario withKx60s(bool classic)
{
    // The default modules come first; protocolVersion 3100 is the only change a classic row makes,
    // and all three added KX60 entries carry the same version value.
    Scenario s = Scenario::defaultScenario();
    if (classic)
        s.controller.protocolVersion = 3100;
    s.addTrackUnit(3, Scenario::kTypeKx60, 1031);
    // 19 is kx3's second unit: the rows below turn kx19 into kx3.1 and kx20 into kx4.1, so a
    // second unit sits 16 above its module. 20 is never added, which leaves kx4.1 missing.
    s.addTrackUnit(19, Scenario::kTypeKx60, 1031);
    s.addTrackUnit(4, Scenario::kTypeKx60, 1031);
    return s;
}

// Request frames that address a module (their first data value is 0); the scan's are 1.
int moduleRequests(const QList<QByteArray>& frames)
{
    int n = 0;
    for (const QByteArray& f : frames) {
        // The second byte is read with its top bit masked off, so 0x80 counts as 0 too. The test
        // needs this count to be 0 after a refusal, and the scan's own frames, with data value 1,
        // stay outside it.
        if ((quint8(f[0]) & 7) > 0 && (quint8(f[1]) & 0x7f) == 0)
            ++n;
    }
    return n;
}

} // namespace

void tst_ctl_writes::unitsNotFoundAreRefused_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("classic");
    // The message column holds the bare refusal; the test adds the korvelctl: prefix and a newline
    // before comparing it with stderr.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");

    // This suffix goes only on rows about a second unit in the classic view. kx9, an address with
    // nothing at it, and the missing gx1 get the plain sentence ending in a full stop.
    const QString classicSecond = QStringLiteral(": the classic view cannot see second units.");
    QTest::newRow("classic: a second unit that is there")
        << true << "set kx3.1 hfiLevel 5"
        << "The status scan found no track module kx3.1" + classicSecond;
    // kx19 names the same unit as kx3.1, and the message reports it in the dotted form, so the
    // address is resolved before the refusal; --permanent does not change the outcome.
    QTest::newRow("classic: second unit by index, permanent")
        << true << "set kx19 msMode master --permanent"
        << "The status scan found no track module kx3.1" + classicSecond;
    // kx0 is the KX-R of the default modules: its .1 unit is refused in both views, with the
    // suffix in classic and without it in extended.
    QTest::newRow("classic: second unit of a KX-R")
        << true << "set kx0.1 hfiLevel 5"
        << "The status scan found no track module kx0.1" + classicSecond;
    QTest::newRow("classic: second unit, read")
        << true << "get kx3.1 hfiLevel"
        << "The status scan found no track module kx3.1" + classicSecond;
    QTest::newRow("classic: empty address") << true << "set kx9 hfiLevel 5"
                                            << "The status scan found no track module kx9.";
    QTest::newRow("classic: missing GX20") << true << "set gx1 defaultTiming 3"
                                           << "The status scan found no GX20 unit gx1.";
    QTest::newRow("extended: second unit of a KX-R") << false << "set kx0.1 hfiLevel 5"
                                                     << "The status scan found no track module kx0.1.";
    // kx4.1 is refused in the extended view because withKx60s adds module 4 but not its second
    // unit at 20.
    QTest::newRow("extended: second unit that did not answer")
        << false << "set kx4.1 dcShift 2 --permanent"
        << "The status scan found no track module kx4.1.";
    QTest::newRow("extended: second unit, read") << false << "get kx20 hfiLevel"
                                                 << "The status scan found no track module kx4.1.";
    QTest::newRow("extended: empty address") << false << "set kx9 alarmOnDelay 3"
                                             << "The status scan found no track module kx9.";
    QTest::newRow("extended: missing GX20") << false << "set gx1 device3.power 1"
                                            << "The status scan found no GX20 unit gx1.";
    // clang-format on
}

void tst_ctl_writes::unitsNotFoundAreRefused()
{
    QFETCH(bool, classic);
    QFETCH(QString, command);
    QFETCH(QString, message);
    // Each row builds its own host, so no module state carries from one row to the next.
    CtlHost h(withKx60s(classic));
    // The whole scenario is copied before the run, so a change the command makes to any module
    // fails the equality check at the end.
    const Scenario before = h.model([](VirtualController& vc) { return vc.scenario(); });
    const CtlRun r = h.ctl(command);
    // Exit code 3 marks a refused unit, apart from the usage errors (2) and file errors (4) tested
    // below.
    QVERIFY2(r.exitCode == 3, r.describe());
    QCOMPARE(r.err, QStringLiteral("korvelctl: ") + message + QLatin1Char('\n'));
    QVERIFY(r.out.isEmpty());
    // The scan ran, and nothing went to any module.
    const QList<QByteArray> frames = h.model([](VirtualController& vc) { return vc.receivedFrames(); });
    // More than five frames show that the status scan did run, so the refusal came from its result
    // and not from a silent controller.
    QVERIFY(frames.size() > 5);
    // No frame addressed a module, so neither a write nor a read of the value was attempted.
    QCOMPARE(moduleRequests(frames), 0);
    QVERIFY(h.model([](VirtualController& vc) { return vc.scenario(); }) == before);
}

void tst_ctl_writes::setOutcome_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("silent"); // kx0 and gx0 answer no read
    // A silent module turns the exit code to 3 and fills err, while the outcome still says sent:
    // the value went out, but its read-back got no answer.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("err");

    // Confirmed rows exit 0 with an empty err. The WZLA-m and unknown-type rows also exit 0, but
    // they report only that the value was sent, since those modules offer nothing to read back.
    QTest::newRow("KX-R") << "set kx0 hfiLevel 5" << false << 0 << "confirmed" << true << "";
    QTest::newRow("KX60 second unit, permanent")
        << "set kx1.1 dcShift 6 --permanent" << false << 0 << "confirmed" << true << "";
    QTest::newRow("GX20") << "set gx0 device17.power high" << false << 0 << "confirmed" << true << "";
    QTest::newRow("WZLA-m cannot be read")
        << "set kx2 address 9" << false << 0 << "sent, cannot be read back" << false << "";
    QTest::newRow("unknown type cannot be read")
        << "set kx6 hfiLevel 3" << false << 0 << "sent, cannot be read back" << false << "";
    QTest::newRow("silent KX-R") << "set kx0 hfiLevel 4" << true << 3 << "sent, no answer to the read-back"
                                 << false << "korvelctl: No answer from module kx0\n";
    QTest::newRow("silent GX20") << "set gx0 defaultTiming 20" << true << 3
                                 << "sent, no answer to the read-back" << false
                                 << "korvelctl: No answer from module gx0\n";
    // clang-format on
}

void tst_ctl_writes::setOutcome()
{
    QFETCH(QString, command);
    QFETCH(bool, silent);
    QFETCH(int, exitCode);
    QFETCH(QString, outcome);
    QFETCH(bool, confirmed);
    QFETCH(QString, err);
    // kx0 and gx0 are silenced together, so one column serves both the KX-R and the GX20 rows;
    // rows naming other modules do not touch either one.
    Scenario scenario = Scenario::defaultScenario();
    scenario.track[0].silent = silent;
    scenario.gx[0].silent = silent;
    CtlHost h(scenario);

    // The command runs twice, as text and then with --json, so the value is set twice, and both
    // runs must end with the same exit code.
    const CtlRun text = h.ctl(command);
    QVERIFY2(text.exitCode == exitCode, text.describe());
    QCOMPARE(text.err, err);
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The text is a header line and one result row. Matching the header's last column name, and
    // the row's last cell after two spaces of padding, checks the Outcome column without fixing
    // the other columns' widths.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].endsWith(QLatin1String("Outcome")), qPrintable(text.out));
    QVERIFY2(lines[1].endsWith(QLatin1String("  ") + outcome), qPrintable(text.out));

    const CtlRun json = h.ctl(command + QStringLiteral(" --json"));
    QVERIFY2(json.exitCode == exitCode, json.describe());
    const QJsonObject o = json.json();
    // The default given to toBool is the opposite of the expected value, so a missing confirmed
    // key fails instead of passing by default.
    QCOMPARE(o[QStringLiteral("confirmed")].toBool(!confirmed), confirmed);
    // A missing key yields an undefined QJsonValue, which is not null, so unconfirmed rows need
    // readBack present and null. Confirmed rows then need it equal to the value that was set.
    QCOMPARE(o[QStringLiteral("readBack")].isNull(), !confirmed);
    if (confirmed)
        QCOMPARE(o[QStringLiteral("readBack")], o[QStringLiteral("value")]);
}

void tst_ctl_writes::setThatDoesNotTake()
{
    // The module keeps its own value whatever the Set says: the read-back shows it.
    SimulatorHost host(Scenario::defaultScenario());
    // The observer sees each request with its reply. When one matches the Set of kx0's HFI level,
    // it overwrites active[1] of track module 0, so the following read returns 2. The lambda holds
    // host by reference, and host lives until the test returns.
    host.setFrameObserver([&host](const QByteArray& request, const QByteArray&) {
        // 0, 32, 8, 1, value: the Set of kx0's active HFI level.
        if (request.size() == 7 && (quint8(request[0]) & 7) == 5 && (quint8(request[2]) & 0x7f) == 32
            && (quint8(request[4]) & 0x7f) == 1)
            host.inspect([](VirtualController& vc) { vc.scenario().track[0].active[1] = 2; });
    });
    QString error;
    QVERIFY2(host.start(&error), qPrintable(error));
    // CtlRun::run is called directly with the simulator's device path as --port, because the host
    // here is a SimulatorHost with the observer attached, not a CtlHost.
    const CtlRun r = CtlRun::run({QStringLiteral("set"), QStringLiteral("kx0"), QStringLiteral("hfiLevel"),
                                  QStringLiteral("7"), QStringLiteral("--json"), QStringLiteral("--port"),
                                  host.devicePath()});
    // A read-back of another value exits 3 like a silent module, and the JSON still carries both
    // numbers, the 7 sent and the 2 kept.
    QVERIFY2(r.exitCode == 3, r.describe());
    QCOMPARE(r.err,
             QStringLiteral("korvelctl: kx0 reads back 2 for hfiLevel, not 7: the value was not "
                            "confirmed.\n"));
    // true as the default again makes a missing confirmed key fail the check.
    QCOMPARE(r.json()[QStringLiteral("confirmed")].toBool(true), false);
    QCOMPARE(r.json()[QStringLiteral("readBack")].toInt(), 2);
    QCOMPARE(r.json()[QStringLiteral("value")].toInt(), 7);
}

void tst_ctl_writes::restoreWithAMalformedMapSendsNothing_data()
{
    QTest::addColumn<QString>("map");
    // Each map is refused before any frame: kx3 has no TO, kx99 is no module, kx0 and gx0 belong
    // to different families, and kx1.1 is a unit mapped onto the whole module kx3.
    QTest::newRow("no target") << "kx3";
    QTest::newRow("empty target") << "kx3=";
    QTest::newRow("no module") << "kx3=kx99";
    QTest::newRow("across families") << "kx0=gx0";
    QTest::newRow("unit onto module") << "kx1.1=kx3";
}

void tst_ctl_writes::restoreWithAMalformedMapSendsNothing()
{
    QFETCH(QString, map);
    CtlHost h;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layout.json"));
    // A real backup from the default host gives restore a valid file, so only --map can be at
    // fault.
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + file);
    QVERIFY2(backup.exitCode == 0, backup.describe());
    // The count is taken after the backup, so only frames sent by the restore could change it; it
    // must stay equal, which means not even a scan ran.
    const qint64 frames = h.frames();
    // --all and --yes keep restore from asking anything, and the map error must still come out
    // with exit code 2.
    const CtlRun r = h.ctl(QStringLiteral("restore %1 --all --yes --map %2").arg(file, map));
    QVERIFY2(r.exitCode == 2, r.describe());
    QVERIFY2(r.err.startsWith(QStringLiteral("korvelctl: --map %1: ").arg(map)), r.describe());
    QCOMPARE(h.frames(), frames);
}

void tst_ctl_writes::fileWithARepeatedKeyIsRefused()
{
    CtlHost h;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.json"));
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + path);
    QVERIFY2(backup.exitCode == 0, backup.describe());
    // A second, empty track list: read as the last one wins, it would leave every track module out.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    // Checking that the patched text is there makes a change in the backup's layout fail here, not
    // later at the restore.
    QVERIFY(text.contains("\"modules\": {\n"));
    // The inserted empty list becomes a second "track" key inside modules, beside the one the
    // backup wrote.
    text.replace("\"modules\": {\n", "\"modules\": {\n    \"track\": [],\n");
    // The file was read to its end; truncating it to 0 keeps any of the old text from remaining
    // after the new.
    QVERIFY(file.resize(0));
    file.write(text);
    file.close();

    // The refusal names the file, the enclosing object modules and the repeated key, on an
    // indented second line.
    const QString refusal =
        QStringLiteral(
            "korvelctl: This file cannot be used as a backup:\n  %1: modules: \"track\" appears twice\n")
            .arg(path);
    // Exit code 4 and an unchanged frame count show the file was refused before anything was sent.
    const qint64 frames = h.frames();
    const CtlRun restore = h.ctl(QStringLiteral("restore %1 --all --yes").arg(path));
    QVERIFY2(restore.exitCode == 4, restore.describe());
    QCOMPARE(restore.err, refusal);
    QCOMPARE(h.frames(), frames);
    // compare reads the same file on both sides without any port and refuses it with the same
    // message and exit code, so the duplicate-key check covers compare as well as restore.
    const CtlRun compare = CtlRun::run({QStringLiteral("compare"), path, path});
    QVERIFY2(compare.exitCode == 4, compare.describe());
    QCOMPARE(compare.err, refusal);
}

QTEST_GUILESS_MAIN(tst_ctl_writes)
#include "tst_ctl_writes.moc"
