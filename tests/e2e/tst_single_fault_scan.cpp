// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/ValueRequests.h"
#include "backup/widgets/BackupCommands.h"
#include "status/widgets/ExtendedStatusDialog.h"
#include "watch/core/SystemWatch.h"

#include "../watch/WatchRig.h"
#include "FakeFileDialogs.h"
#include "FaultRig.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Registers the list type so that a whole list of faults can be one column.
Q_DECLARE_METATYPE(QList<RequestFault>)

// One reply lost or spoilt at one request of a status scan or of a reading job, through every
// flow that has that job: korvelctl, the window's Status and Back Up, and the system watch. The
// tool must believe afterwards exactly what it believes without the fault: the extended view,
// every unit, every value, and no event of the system.
class tst_single_fault_scan : public QObject {
    Q_OBJECT
private slots:
    // All four tests share the same rows through faults().
    void korvelctl_data() { faults(); }
    void korvelctl();
    void windowStatus_data() { faults(); }
    void windowStatus();
    void windowBackup_data() { faults(); }
    void windowBackup();
    void watch_data() { faults(); }
    void watch();

private:
    static void faults();
};

namespace {

using namespace std::chrono_literals;

// Builds a fault keyed by the exact request bytes; occurrence defaults to 0 and is stored as
// given.
RequestFault fault(std::initializer_list<int> request, Fault kind, int occurrence = 0)
{
    RequestFault f;
    for (int v : request)
        f.request.append(char(v));
    f.fault = kind;
    f.occurrence = occurrence;
    return f;
}

// The request bytes come from ValueRequests::read, so the fault matches exactly the read that a
// job sends for that value.
RequestFault readFault(const ValueRef& ref, Fault kind)
{
    RequestFault f;
    for (quint8 v : ValueRequests::read(ref))
        f.request.append(char(v));
    f.fault = kind;
    f.occurrence = 0;
    return f;
}

// The fields of the extended dialog, by control name.
QMap<QString, QString> dialogTexts(QWidget* dialog)
{
    // Keyed by objectName; a repeated name keeps the text of the last field found.
    QMap<QString, QString> out;
    for (auto* edit : dialog->findChildren<QLineEdit*>())
        out.insert(edit->objectName(), edit->text());
    return out;
}

// A backup file's belief about the system: its view, its modules with their types and versions,
// and every value; not when it was made.
QJsonObject belief(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty object, which windowBackup treats as no backup.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    // Removing these two keys lets two backups of the same system compare equal.
    o.remove(QStringLiteral("created"));
    o.remove(QStringLiteral("tool"));
    return o;
}

struct CtlResult {
    // Stays -1 when the process did not exit normally, so the exit-code check fails on a crash.
    int exitCode = -1;
    QString err;
};

CtlResult runCtl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
    // Waits up to 120 seconds; qFatal aborts the whole run if korvelctl hangs.
    if (!process.waitForFinished(120000))
        qFatal("korvelctl did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Called with an empty list, it gives the clean scenario with the same version delay, so a clean
// run and a faulty run differ only in their faults.
Scenario withFaults(const QList<RequestFault>& faults, int versionDelay)
{
    Scenario s = Scenario::defaultScenario();
    s.controller.versionDelay = versionDelay;
    s.faults.byRequest = faults;
    return s;
}

} // namespace

void tst_single_fault_scan::faults()
{
    QTest::addColumn<QList<RequestFault>>("faults");
    QTest::addColumn<int>("versionDelay"); // frames before the controller hands back its version
    QTest::addColumn<bool>("inScan");      // the fault hits a request of the status scan

    // The KX-R at track address 0 and GX20 unit 2, the targets of the two read faults.
    const ModuleKey kxr = ModuleKey::track(0);
    const ModuleKey gx2 = ModuleKey::gx20(2);
    // clang-format off: one row per line
    QTest::newRow("version reply behind a delay, spoilt")
        << QList<RequestFault>{fault({}, Fault::BadChecksum)} << 1 << true;
    QTest::newRow("version request unanswered")
        << QList<RequestFault>{fault({1, 2}, Fault::NoReply)} << 0 << true;
    QTest::newRow("version reply spoilt")
        << QList<RequestFault>{fault({1, 2}, Fault::BadChecksum)} << 0 << true;
    QTest::newRow("controller reply lost")
        << QList<RequestFault>{fault({1, 10}, Fault::NoReply)} << 0 << true;
    QTest::newRow("KX60 poll spoilt")
        << QList<RequestFault>{fault({1, 11, 33}, Fault::BadChecksum)} << 0 << true;
    QTest::newRow("KX60 second unit poll lost")
        << QList<RequestFault>{fault({1, 11, 1}, Fault::NoReply)} << 0 << true;
    QTest::newRow("GX20 poll lost") << QList<RequestFault>{fault({1, 11, 66}, Fault::NoReply)} << 0 << true;
    QTest::newRow("YQ poll spoilt") << QList<RequestFault>{fault({1, 11, 96}, Fault::BadChecksum)} << 0
                                    << true;
    QTest::newRow("last poll lost") << QList<RequestFault>{fault({1, 11, 111}, Fault::NoReply)} << 0 << true;
    // With no delay, the empty request matched here is the scan's closing frame.
    QTest::newRow("closing frame lost") << QList<RequestFault>{fault({}, Fault::NoReply)} << 0 << true;
    // Not in the scan: the reads belong to the backup job, so the status and watch flows must see
    // no loss at all.
    QTest::newRow("first read lost") << QList<RequestFault>{readFault(
        ValueRef::track(kxr, SettingsSet::Active, 1), Fault::NoReply)}
                                     << 0 << false;
    QTest::newRow("a GX20 read spoilt") << QList<RequestFault>{readFault(
        ValueRef::gx20(gx2, SettingsSet::Permanent, GxField::Power, 63), Fault::BadChecksum)}
                                        << 0 << false;
    // clang-format on
}

void tst_single_fault_scan::korvelctl()
{
    QFETCH(QList<RequestFault>, faults);
    QFETCH(int, versionDelay);
    QTemporaryDir dir;
    // Writes a scenario file, and both files carry the row's version delay.
    const auto scenarioFile = [&](const QString& name, const QList<RequestFault>& f) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(withFaults(f, versionDelay).toJson()) < 0)
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const QString clean = scenarioFile(QStringLiteral("clean.json"), {});
    const QString faulty = scenarioFile(QStringLiteral("faulty.json"), faults);
    const QString expected = dir.filePath(QStringLiteral("expected.json"));
    const QString actual = dir.filePath(QStringLiteral("actual.json"));

    // A run on the clean scenario produces the belief that the faulty run must reproduce.
    CtlResult r = runCtl({QStringLiteral("backup"), expected, QStringLiteral("--simulate"),
                          QStringLiteral("--scenario"), clean});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = runCtl({QStringLiteral("backup"), actual, QStringLiteral("--simulate"), QStringLiteral("--scenario"),
                faulty});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject file = belief(actual);
    // The faulty run must still reach the extended view, not only the same values.
    QCOMPARE(file.value(QStringLiteral("scan")).toObject().value(QStringLiteral("view")).toString(),
             QStringLiteral("extended"));
    QCOMPARE(file, belief(expected));
}

void tst_single_fault_scan::windowStatus()
{
    QFETCH(QList<RequestFault>, faults);
    QFETCH(int, versionDelay);
    QFETCH(bool, inScan);
    // The rig starts without faults so the first scan gives the expected dialog texts.
    FaultRig rig(withFaults({}, versionDelay));
    rig.scan();
    QVERIFY(rig.window->status().extendedDialog());
    const QMap<QString, QString> expected = dialogTexts(rig.window->status().extendedDialog());
    rig.window->status().extendedDialog()->close();
    rig.boxes.clear();

    // Stopping the heartbeat leaves only the scan's own requests on the line while the faults are
    // installed.
    rig.window->link().heartbeat().stop();
    // The faults go into the running controller without a restart.
    rig.host.inspect([&](VirtualController& vc) { vc.scenario().faults.byRequest = faults; });
    rig.scan();

    // The lost reply warns once, as every lost reply in the window does, and costs nothing more.
    QVERIFY(!rig.window->status().classicDialog());
    QVERIFY(rig.window->status().extendedDialog());
    QCOMPARE(dialogTexts(rig.window->status().extendedDialog()), expected);
    // A fault in the scan costs exactly one box; read faults are never met by a status scan, so
    // they cost none.
    QCOMPARE(rig.boxes.texts(), inScan ? QStringList{Msg::NoAnswer} : QStringList());
}

void tst_single_fault_scan::windowBackup()
{
    QFETCH(QList<RequestFault>, faults);
    QFETCH(int, versionDelay);
    FaultRig rig(withFaults({}, versionDelay));
    FakeFileDialogs files;
    QTemporaryDir dir;
    // Save paths are taken from files.saves instead of a real dialog.
    rig.window->backup().setFileDialogs(files);
    const auto backUp = [&](const QString& name) {
        files.saves = {dir.filePath(name)};
        // belief reads the file right after this, so the backup has to be written by the time
        // trigger returns.
        rig.window->findChild<QAction*>(QStringLiteral("mnuBackUp"))->trigger();
        return dir.filePath(name);
    };
    const QString expected = backUp(QStringLiteral("expected.json"));
    rig.boxes.clear();

    rig.window->link().heartbeat().stop();
    rig.host.inspect([&](VirtualController& vc) { vc.scenario().faults.byRequest = faults; });
    const QString actual = backUp(QStringLiteral("actual.json"));

    const QJsonObject file = belief(actual);
    // On failure, the texts of the recorded boxes are printed.
    QVERIFY2(!file.isEmpty(), qPrintable(rig.boxes.texts().join(QLatin1Char('\n'))));
    QCOMPARE(file.value(QStringLiteral("scan")).toObject().value(QStringLiteral("view")).toString(),
             QStringLiteral("extended"));
    QCOMPARE(file, belief(expected));
}

void tst_single_fault_scan::watch()
{
    QFETCH(QList<RequestFault>, faults);
    QFETCH(int, versionDelay);
    QFETCH(bool, inScan);
    WatchRig rig(withFaults({}, versionDelay));
    // start runs the first scan, which has to find at least one event.
    rig.watch.start();
    const qsizetype found = rig.watch.events().size();
    QVERIFY(found > 0);
    QVERIFY(rig.watch.controllerAnswering());
    // The baseline for the loss count after the faulted scans.
    const quint64 lostBefore = rig.watch.health().total().lost;

    rig.vc.scenario().faults.byRequest = faults;
    // Two scans at 10 s and 20 s of the rig's time run with the faults in place.
    rig.scanAt(10s);
    rig.scanAt(20s);

    // Nothing happened to the system: no event, and the controller never went silent.
    QStringList events;
    // Only events from index found onward are new.
    for (qsizetype i = found; i < rig.watch.events().size(); ++i) {
        const WatchEvent& e = rig.watch.events().at(i);
        events
            << QStringLiteral("%1 %2 %3>%4").arg(e.module.id(), WatchEvent::kindName(e.kind), e.was, e.now);
    }
    QCOMPARE(events, QStringList());
    QVERIFY(rig.watch.controllerAnswering());
    // The lost reply counts in the line's health; the reads of a backup are not the watch's.
    QCOMPARE(rig.watch.health().total().lost - lostBefore, quint64(inScan ? 1 : 0));
}

// QTEST_MAIN creates the QApplication that the window flows need.
QTEST_MAIN(tst_single_fault_scan)
#include "tst_single_fault_scan.moc"
