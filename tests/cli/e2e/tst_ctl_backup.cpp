// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include "backup/core/BackupFile.h"
#include "protocol/ModuleTypes.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

// korvelctl backup, compare and restore end to end over a pty: the file and its values, the
// differences a changed layout shows, a restore that puts them back, --map onto a moved module,
// the refusal without a terminal, and the failures: a line that dies, a silent module, bad files.
class tst_ctl_backup : public QObject {
    Q_OBJECT
private slots:
    void backupHoldsTheLayout();
    void backupJson();
    void failedBackupLeavesNoFile();
    void silentModuleIsMissingInTheFile();
    void backupIntoAFolderThatIsNot();
    void compareWithTheLayout();
    void compareTwoFilesNeedsNoPort();
    void badFiles_data();
    void badFiles();
    void restoreWritesTheDifferences();
    void restoreBothSetsAsJson();
    void restoreRefusesWithoutTerminal();
    void restoreOntoAMovedModule();
    void restoreAll();
    void restoreStoppedByTheLine_data();
    void restoreStoppedByTheLine();
    void restoreSimulated();

private:
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

namespace {

// The KX-R at 0 gets other active and permanent HFI levels, the KX60's second unit another
// permanent dc shift, GX20 2 another active power for device 5.
void changeLayout(CtlHost& h)
{
    h.host.inspect([](VirtualController& vc) {
        Scenario& s = vc.scenario();
        s.track[0].active[1] = 3;
        s.track[0].permanent[1] = 4;
        s.track[17].permanent[8] = 7;
        s.gx[2].active.power[5] = 3;
    });
}

} // namespace

void tst_ctl_backup::backupHoldsTheLayout()
{
    CtlHost h;
    const CtlRun r = h.ctl(QStringLiteral("backup ") + path("layout.json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY(r.err.isEmpty());
    QVERIFY(r.out.startsWith(QLatin1String("Module  Type     Version  Values  Missing\n")));
    QVERIFY(r.out.endsWith(path("layout.json") + QStringLiteral(": 8 modules, 576 values.\n")));

    QString error;
    const std::optional<SystemSnapshot> file = BackupFile::load(path("layout.json"), &error);
    QVERIFY2(file, qPrintable(error));
    QCOMPARE(file->missingCount(), 0);
    QCOMPARE(file->controller.type, std::optional<int>(2));
    QCOMPARE(file->track.size(), std::size_t(5));
    // The second unit of the KX60 holds what a KX60 reports, and nothing else.
    for (int code = 1; code <= 12; ++code) {
        const bool reported = ModuleTypes::track(KxCode::KX60).canRead(code);
        for (bool permanent : {false, true}) {
            const SettingsSet set = permanent ? SettingsSet::Permanent : SettingsSet::Active;
            const int live =
                h.model([&](VirtualController& vc) { return int(vc.trackValue(17, code, permanent)); });
            QCOMPARE(file->value(ValueRef::track(ModuleKey::track(1, 1), set, code)),
                     reported ? std::optional<int>(live) : std::nullopt);
        }
    }
    const int power = h.model([](VirtualController& vc) { return int(vc.gxSettings(2, true).power[63]); });
    QCOMPARE(file->value(ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Permanent, GxField::Power, 63)),
             std::optional<int>(power));
}

void tst_ctl_backup::backupJson()
{
    CtlHost h;
    const CtlRun r = h.ctl(QStringLiteral("backup --json ") + path("json.json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QJsonObject o = r.json();
    QCOMPARE(o[QStringLiteral("file")].toString(), path("json.json"));
    QCOMPARE(o[QStringLiteral("values")].toInt(), 576);
    QCOMPARE(o[QStringLiteral("view")].toString(), QStringLiteral("extended"));
    QCOMPARE(o[QStringLiteral("notKnown")].toArray().size(), 0);
    QCOMPARE(o[QStringLiteral("missing")].toInt(), 0);
    const QJsonArray modules = o[QStringLiteral("modules")].toArray();
    QCOMPARE(modules.size(), 8);
    QCOMPARE(modules[2].toObject()[QStringLiteral("id")].toString(), QStringLiteral("kx1.1"));
    QCOMPARE(BackupFile::load(path("json.json"), nullptr)->created.toUTC().toString(Qt::ISODate),
             o[QStringLiteral("created")].toString());
}

void tst_ctl_backup::failedBackupLeavesNoFile()
{
    CtlHost h;
    // Scan answered, then the controller falls silent among the reads.
    h.host.inspect(
        [](VirtualController& vc) { vc.scenario().faults.silentAfter = int(vc.framesReceived()) + 200; });
    const CtlRun r = h.ctl(QStringLiteral("backup ") + path("failed.json"));
    QVERIFY2(r.exitCode == 3, r.describe());
    // Two lost replies in a row stop it; one message says so.
    QCOMPARE(r.err,
             QStringLiteral(
                 "korvelctl: The backup stopped: no reply from the controller. No file was written.\n"));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(path("failed.json")));
}

void tst_ctl_backup::silentModuleIsMissingInTheFile()
{
    Scenario scenario = Scenario::defaultScenario();
    scenario.track[1].silent = true;
    CtlHost h(scenario);
    const CtlRun r = h.ctl(QStringLiteral("backup ") + path("gaps.json"));
    QVERIFY2(r.exitCode == 3, r.describe());
    // Asked once more by itself; no one at a terminal for a further round; then every value named.
    QVERIFY2(r.err.startsWith(
                 QStringLiteral("korvelctl: 18 values did not arrive: KX60 1.0 (18). Read them again?\n")),
             r.describe());
    QVERIFY2(r.err.contains(QStringLiteral("\nkorvelctl: 18 values did not arrive.\n"
                                           "  KX60 1.0, active set, hfiLevel: did not arrive\n")),
             r.describe());
    QCOMPARE(r.err.count(QStringLiteral(": did not arrive\n")), 18);
    QVERIFY(r.out.contains(QRegularExpression(QStringLiteral("\nkx1 +KX60 +1.03 A +18 +18\n"))));
    const std::optional<SystemSnapshot> file = BackupFile::load(path("gaps.json"), nullptr);
    QVERIFY(file);
    QCOMPARE(file->missingCount(), 18);
    QVERIFY(!file->value(ValueRef::track(ModuleKey::track(1), SettingsSet::Active, 1)));
}

void tst_ctl_backup::backupIntoAFolderThatIsNot()
{
    CtlHost h;
    const CtlRun r = h.ctl(QStringLiteral("backup ") + path("no-such-folder/layout.json"));
    QVERIFY2(r.exitCode == 4, r.describe());
    QVERIFY(r.err.startsWith(QStringLiteral("korvelctl: ") + path("no-such-folder/layout.json")));
    // Found out before a single frame went to the controller.
    QCOMPARE(h.frames(), 0);
}

void tst_ctl_backup::compareWithTheLayout()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("before.json")).exitCode, 0);
    const CtlRun same = h.ctl(QStringLiteral("compare ") + path("before.json"));
    QVERIFY2(same.exitCode == 0, same.describe());
    QVERIFY(same.out.startsWith(QLatin1String("The system matches the backup of ")));

    changeLayout(h);
    const CtlRun differ = h.ctl(QStringLiteral("compare ") + path("before.json"));
    QVERIFY2(differ.exitCode == 1, differ.describe());
    QVERIFY(differ.err.isEmpty());
    QVERIFY(differ.out.contains(QRegularExpression(QStringLiteral("\nKX-R 0 +Active +HFI level +8 +3\n"))));
    QVERIFY(
        differ.out.contains(QRegularExpression(QStringLiteral("\nKX60 1.1 +Permanent +DC shift +\\d +7\n"))));
    QVERIFY(differ.out.endsWith(QLatin1String("\n\n4 differences.\n")));

    const CtlRun json = h.ctl(QStringLiteral("compare --json ") + path("before.json"));
    QCOMPARE(json.exitCode, 1);
    const QJsonArray rows = json.json()[QStringLiteral("differences")].toArray();
    QCOMPARE(rows.size(), 4);
    QStringList keys;
    for (const QJsonValue& row : rows)
        keys.append(row[QStringLiteral("id")].toString() + QLatin1Char(' ')
                    + row[QStringLiteral("key")].toString());
    QCOMPARE(keys, (QStringList{"kx0 hfiLevel", "kx0 hfiLevel", "kx1.1 dcShift", "gx2 devices[5].power"}));
}

void tst_ctl_backup::compareTwoFilesNeedsNoPort()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("one.json")).exitCode, 0);
    changeLayout(h);
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("two.json")).exitCode, 0);
    const qint64 frames = h.frames();

    const CtlRun same = CtlRun::run({QStringLiteral("compare"), path("one.json"), path("one.json")});
    QVERIFY2(same.exitCode == 0, same.describe());
    QVERIFY(same.out.contains(QLatin1String(" matches the backup of ")));
    const CtlRun differ = CtlRun::run({QStringLiteral("compare"), path("one.json"), path("two.json")});
    QVERIFY2(differ.exitCode == 1, differ.describe());
    QVERIFY(differ.out.contains(
        QRegularExpression(QStringLiteral("^Module +Set +Parameter +one.json +two.json\n"))));
    QCOMPARE(h.frames(), frames);
}

void tst_ctl_backup::badFiles_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");

    QTest::newRow("no file") << QByteArray() << "No such file";
    QTest::newRow("not JSON") << QByteArray("{ \"format\": ") << "";
    QTest::newRow("not a backup") << QByteArray("{ \"controller\": {} }") << "";
    QTest::newRow("value out of range") << QByteArray("OUT OF RANGE") << "ocdMode: 9 is out of range 0..2";
    // clang-format on
}

void tst_ctl_backup::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString name = path("bad.json");
    QFile::remove(name);
    if (!content.isEmpty()) {
        QByteArray text = content;
        if (text == "OUT OF RANGE") {
            CtlHost h;
            QCOMPARE(h.ctl(QStringLiteral("backup ") + name).exitCode, 0);
            QFile in(name);
            QVERIFY(in.open(QIODevice::ReadOnly));
            text = in.readAll();
            text.replace("\"ocdMode\": 0", "\"ocdMode\": 9");
            text.replace("\"ocdMode\": 1", "\"ocdMode\": 9");
            text.replace("\"ocdMode\": 2", "\"ocdMode\": 9");
        }
        QFile out(name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    CtlHost h;
    for (const QString& command : {QStringLiteral("compare "), QStringLiteral("restore --yes ")}) {
        const CtlRun r = h.ctl(command + name);
        QVERIFY2(r.exitCode == 4, r.describe());
        // The window's words: the box's text, then the place and what is wrong with it.
        QVERIFY2(r.err.startsWith(QStringLiteral("korvelctl: This file cannot be used as a backup:\n  ")
                                  + name + QStringLiteral(": ")),
                 r.describe());
        QVERIFY2(r.err.contains(message), r.describe());
        QVERIFY(r.out.isEmpty());
    }
    const CtlRun two = CtlRun::run({QStringLiteral("compare"), name, name});
    QCOMPARE(two.exitCode, 4);
    // A bad file is found before anything is sent.
    QCOMPARE(h.frames(), 0);
}

void tst_ctl_backup::restoreWritesTheDifferences()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("restore.json")).exitCode, 0);
    changeLayout(h);
    // Without --sets only the stored set is written: two values differ there.
    const CtlRun r = h.ctl(QStringLiteral("restore --yes ") + path("restore.json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    QVERIFY(r.err.isEmpty());
    QVERIFY(r.out.startsWith(QLatin1String("Module    Set        Parameter  Write  Now\n")));
    QVERIFY(r.out.contains(QLatin1String("\n2 written and confirmed.\n")));
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, true)); }), 8);
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(17, 8, true)); }),
             int(BackupFile::load(path("restore.json"), nullptr)
                     ->value(ValueRef::track(ModuleKey::track(1, 1), SettingsSet::Permanent, 8))
                     .value()));
    // The active set was left alone.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, false)); }), 3);
    QCOMPARE(h.ctl(QStringLiteral("restore --yes ") + path("restore.json")).out.left(18),
             QStringLiteral("Nothing to write.\n"));
}

void tst_ctl_backup::restoreBothSetsAsJson()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("both.json")).exitCode, 0);
    changeLayout(h);
    const CtlRun r =
        h.ctl(QStringLiteral("restore --yes --json --sets active,permanent ") + path("both.json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    const QJsonObject o = r.json();
    QCOMPARE(o[QStringLiteral("plan")][QStringLiteral("writes")].toArray().size(), 4);
    const QJsonArray entries = o[QStringLiteral("report")][QStringLiteral("entries")].toArray();
    QCOMPARE(entries.size(), 4);
    for (const QJsonValue& e : entries)
        QCOMPARE(e[QStringLiteral("outcome")].toString(), QStringLiteral("confirmed"));
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.gxSettings(2, false).power[5]); }), 0);
    QCOMPARE(h.ctl(QStringLiteral("compare ") + path("both.json")).exitCode, 0);
}

void tst_ctl_backup::restoreRefusesWithoutTerminal()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("refuse.json")).exitCode, 0);
    changeLayout(h);
    // Standard input is a pipe with a "y" in it: still no one at a terminal to ask.
    const CtlRun r = h.ctl(QStringLiteral("restore ") + path("refuse.json"), "y\n");
    QVERIFY2(r.exitCode == 2, r.describe());
    QCOMPARE(
        r.err,
        QStringLiteral(
            "korvelctl: Write 2 values to the system?\n  The values listed replace the modules' settings.\n"
            "korvelctl: Operation Cancelled\n"
            "korvelctl: Nothing written: without a terminal to ask, restore writes only with --yes.\n"));
    // The plan is shown all the same.
    QVERIFY(r.out.contains(QRegularExpression(QStringLiteral("\nKX-R 0 +Permanent +HFI level +8 +4\n"))));
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, true)); }), 4);
}

void tst_ctl_backup::restoreOntoAMovedModule()
{
    CtlHost before;
    QCOMPARE(before.ctl(QStringLiteral("backup ") + path("moved.json")).exitCode, 0);

    // The KX60 of address 1 now sits at 5, with settings of its own.
    Scenario moved = Scenario::defaultScenario();
    moved.track[5] = moved.track[1];
    moved.track[21] = moved.track[17];
    moved.track[1].present = moved.track[17].present = false;
    for (int unit : {5, 21}) {
        for (int code = 1; code <= 12; ++code)
            moved.track[unit].permanent[code] = quint8(code == 9 ? 32 : code == 11 ? 0 : code % 3);
    }
    CtlHost after(moved);

    // Modules left out of a restore are no success.
    const CtlRun plain = after.ctl(QStringLiteral("restore --yes ") + path("moved.json"));
    QVERIFY2(plain.exitCode == 3, plain.describe());
    QVERIFY(plain.out.contains(QLatin1String("Not restored: KX60 1.0: not found on the layout")));
    QVERIFY(plain.out.contains(QLatin1String("Not restored: KX60 1.1: not found on the layout")));

    // The MS mode a KX60 reports but does not take differs on the new module: not written, and said.
    const CtlRun mapped = after.ctl(QStringLiteral("restore --yes --map kx1=kx5 ") + path("moved.json"));
    QVERIFY2(mapped.exitCode == 3, mapped.describe());
    QVERIFY(mapped.out.contains(QLatin1String("KX60 5.1 (from KX60 1.1)")));
    QVERIFY(mapped.out.contains(QLatin1String("a KX60's MS mode can be read but not written")));
    const std::optional<SystemSnapshot> file = BackupFile::load(path("moved.json"), nullptr);
    for (const auto& [fileUnitOf, liveUnitOf] : {std::pair{0, 5}, std::pair{1, 21}}) {
        // A lambda takes a copy: a structured binding is no variable it may capture.
        const int fileUnit = fileUnitOf;
        const int liveUnit = liveUnitOf;
        for (int code = 1; code <= 12; ++code) {
            if (!ModuleTypes::track(KxCode::KX60).canWrite(code))
                continue;
            const auto want =
                file->value(ValueRef::track(ModuleKey::track(1, fileUnit), SettingsSet::Permanent, code));
            const int live =
                after.model([&](VirtualController& vc) { return int(vc.trackValue(liveUnit, code, true)); });
            QCOMPARE(std::optional<int>(live), want);
        }
    }

    // A target the scan did not find is refused as get and set refuse it, before anything is written.
    after.host.inspect([](VirtualController& vc) { vc.scenario().track[5].permanent[1] = 9; });
    const CtlRun absent = after.ctl(QStringLiteral("restore --yes --map kx1=kx9 ") + path("moved.json"));
    QVERIFY2(absent.exitCode == 3, absent.describe());
    QCOMPARE(absent.err, QStringLiteral("korvelctl: The status scan found no track module kx9.\n"));
    QVERIFY(absent.out.isEmpty());
    QCOMPARE(after.model([](VirtualController& vc) { return int(vc.trackValue(5, 1, true)); }), 9);

    const CtlRun wrong = after.ctl(QStringLiteral("restore --yes --map kx1=kx2 ") + path("moved.json"));
    QVERIFY2(wrong.exitCode == 2, wrong.describe());
    QCOMPARE(
        wrong.err,
        QStringLiteral("korvelctl: --map kx1=kx2: WZLA-m 2 cannot take the settings of KX60 1.0: another "
                       "type of module.\n"));
}

void tst_ctl_backup::restoreAll()
{
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("all.json")).exitCode, 0);
    const qint64 frames = h.frames();
    const CtlRun r = h.ctl(QStringLiteral("restore --yes --all --json ") + path("all.json"));
    QVERIFY2(r.exitCode == 0, r.describe());
    // Every permanent value of the KX-R, of the two KX60 units (their MS mode, which they do not
    // take, already matches) and of the two GX20 units.
    const int writes = 12 + 2 * 8 + 2 * 129;
    QCOMPARE(r.json()[QStringLiteral("plan")][QStringLiteral("writes")].toArray().size(), writes);
    QCOMPARE(r.json()[QStringLiteral("report")][QStringLiteral("summary")].toString(),
             QStringLiteral("%1 written and confirmed.").arg(writes));
    QVERIFY(h.frames() - frames > 2 * writes);
}

void tst_ctl_backup::restoreStoppedByTheLine_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("summary"); // the line the text or the JSON report gives
    const QString english = QStringLiteral("The restore stopped: no reply from the controller. 1 written but not "
                                           "confirmed, 1 perhaps written (the line failed).");
    QTest::newRow("English") << "" << english;
    QTest::newRow("Dutch") << "--language nl"
                           << QStringLiteral("Het terugzetten is gestopt: no reply from the controller. 1 written "
                                             "but not confirmed, 1 perhaps written (the line failed).");
    // Scripts read the JSON: it stays English in every language.
    QTest::newRow("Dutch JSON") << "--language nl --json" << english;
}

void tst_ctl_backup::restoreStoppedByTheLine()
{
    QFETCH(QString, options);
    QFETCH(QString, summary);
    CtlHost h;
    const QString file =
        path("stopped-") + QString::fromLatin1(QTest::currentDataTag()).remove(u' ') + QStringLiteral(".json");
    QCOMPARE(h.ctl(QStringLiteral("backup ") + file).exitCode, 0);
    changeLayout(h);
    // A comparison reads the system just as a restore does before it writes.
    const qint64 start = h.frames();
    QCOMPARE(h.ctl(QStringLiteral("compare ") + file).exitCode, 1);
    const qint64 reading = h.frames() - start;
    // The restore's reading, its opening frame and its first write are answered; then silence.
    h.host.inspect([&](VirtualController& vc) {
        vc.scenario().faults.silentAfter = int(vc.framesReceived() + reading + 2);
    });
    const CtlRun r = h.ctl(QStringLiteral("restore --yes %1 ").arg(options) + file);
    QVERIFY2(r.exitCode == 3, r.describe());
    QCOMPARE(r.err, QStringLiteral("korvelctl: Geen antwoord van Korvel\n"));
    if (options.contains(QLatin1String("--json")))
        QCOMPARE(r.json()[QStringLiteral("report")][QStringLiteral("summary")].toString(), summary);
    else
        QVERIFY2(r.out.contains(QLatin1Char('\n') + summary + QLatin1Char('\n')), r.describe());
    // The first write did arrive.
    QCOMPARE(h.model([](VirtualController& vc) { return int(vc.trackValue(0, 1, true)); }), 8);
}

void tst_ctl_backup::restoreSimulated()
{
    // The virtual controller of --simulate holds what the backup of another one holds.
    CtlHost h;
    QCOMPARE(h.ctl(QStringLiteral("backup ") + path("sim.json")).exitCode, 0);
    const CtlRun compare =
        CtlRun::run({QStringLiteral("compare"), path("sim.json"), QStringLiteral("--simulate")});
    QVERIFY2(compare.exitCode == 0, compare.describe());
    const CtlRun restore =
        CtlRun::run({QStringLiteral("restore"), path("sim.json"), QStringLiteral("--simulate")});
    QVERIFY2(restore.exitCode == 0, restore.describe());
    QCOMPARE(restore.out.left(18), QStringLiteral("Nothing to write.\n"));
}

QTEST_GUILESS_MAIN(tst_ctl_backup)
#include "tst_ctl_backup.moc"
