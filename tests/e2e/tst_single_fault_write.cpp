// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/BackupParameters.h"
#include "backup/core/ValueRequests.h"
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "protocol/TrackProtocol.h"

#include "../backup/widgets/CommandsRig.h"
#include "../cli/e2e/CtlHost.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <csignal>
#include <limits>

// One fault at a time on the way of a write, a cancel or a comparison, through the virtual
// controller, with korvelctl and with the window's File menu: a value the live reading did not get
// is still confirmed by its read-back, Cancel at any point leaves no file, a unit seen through the
// classic view is sent only what a KX60 takes too, and values reported out of range compare by
// what was reported.
class tst_single_fault_write : public QObject {
    Q_OBJECT

private slots:
    void readBackConfirmsAValueUnknownBefore_data();
    void readBackConfirmsAValueUnknownBefore();
    void cancelAtEveryPointOfTheWindowsJobs_data();
    void cancelAtEveryPointOfTheWindowsJobs();
    void ctrlCInTheSecondReading_data();
    void ctrlCInTheSecondReading();
    void setThroughTheClassicView_data();
    void setThroughTheClassicView();
    void outOfRangeComparesByTheReport_data();
    void outOfRangeComparesByTheReport();
};

namespace {

enum class FrontEnd { Window, Ctl };

// The values of KX-R 0 that the cases play with.
const ValueRef kHfi = ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, TrackProtocol::HfiLevel);
const ValueRef kPwm =
    ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, TrackProtocol::PwmMultiplier);

QByteArray readRequest(const ValueRef& ref)
{
    QByteArray out;
    for (quint8 v : ValueRequests::read(ref))
        out.append(char(v));
    return out;
}

// How often the controller was asked to read the value.
int readsOf(const QList<QByteArray>& frames, const ValueRef& ref)
{
    const QByteArray wanted = readRequest(ref);
    return int(std::count_if(frames.begin(), frames.end(),
                             [&](const QByteArray& f) { return JobRig::values(f) == wanted; }));
}

void setValue(Scenario& s, const ValueRef& ref, int value)
{
    auto& unit = s.track[std::size_t(ref.module.registryIndex())];
    (ref.permanent() ? unit.permanent : unit.active)[std::size_t(ref.code)] = quint8(value);
}

int modelValue(const VirtualController& vc, const ValueRef& ref)
{
    return vc.trackValue(ref.module.registryIndex(), ref.code, ref.permanent());
}

QStringList rowTexts(const QTableWidget& table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text();
        rows << cells.join(u'|');
    }
    return rows;
}

QString summaryOf(const ReportDialog* report)
{
    return report ? report->findChild<QLabel*>(QStringLiteral("lblSummary"))->text() : QString();
}

// The three jobs of the File menu that read the whole system first.
enum class Job { BackUp, Compare, Restore };

} // namespace

Q_DECLARE_METATYPE(FrontEnd)
Q_DECLARE_METATYPE(Job)

void tst_single_fault_write::readBackConfirmsAValueUnknownBefore_data()
{
    // clang-format off: one row per line
    QTest::addColumn<FrontEnd>("frontEnd");
    QTest::addColumn<int>("reported"); // what the module reports for its PWM multiplier; -1 as backed up
    QTest::addColumn<bool>("hfiUnanswered"); // its HFI level is not answered in any round of the reading
    QTest::newRow("window: PWM reported out of range") << FrontEnd::Window << 0 << false;
    QTest::newRow("window: HFI never answered while reading") << FrontEnd::Window << -1 << true;
    QTest::newRow("window: both") << FrontEnd::Window << 6 << true;
    QTest::newRow("korvelctl: PWM reported out of range") << FrontEnd::Ctl << 0 << false;
    QTest::newRow("korvelctl: HFI never answered while reading") << FrontEnd::Ctl << -1 << true;
    QTest::newRow("korvelctl: both") << FrontEnd::Ctl << 6 << true;
    // clang-format on
}

void tst_single_fault_write::readBackConfirmsAValueUnknownBefore()
{
    QFETCH(FrontEnd, frontEnd);
    QFETCH(int, reported);
    QFETCH(bool, hfiUnanswered);
    // What the restore has to put back: the HFI level changed since the backup, and the PWM
    // multiplier now reads as a value the tool cannot take.
    const auto change = [&](VirtualController& vc, int hfiBackedUp) {
        Scenario& s = vc.scenario();
        setValue(s, kHfi, (hfiBackedUp + 1) % 16);
        if (reported >= 0)
            setValue(s, kPwm, reported);
    };
    // The reading asks for a value that did not arrive once more at once, then again at the user's
    // word: all three reads go unanswered.
    const int readingRounds = 3;
    const auto deafen = [&](VirtualController& vc) {
        if (hfiUnanswered)
            vc.scenario().track[0].unansweredReads[std::size_t(kHfi.code)] = quint8(readingRounds);
    };
    const int writes = 1 + (reported >= 0);

    int hfiBackedUp = 0, pwmBackedUp = 0;
    QString summary;
    QString report;
    int readsWhileReading = -1; // the window's reading, before Write is clicked
    int readsInAll = 0;
    if (frontEnd == FrontEnd::Window) {
        CommandsRig rig;
        rig.vc.setRecordLimit(1'000'000);
        rig.backUp(QStringLiteral("backup.json"));
        hfiBackedUp = modelValue(rig.vc, kHfi);
        pwmBackedUp = modelValue(rig.vc, kPwm);
        change(rig.vc, hfiBackedUp);
        deafen(rig.vc);
        rig.files.opens = {rig.path(QStringLiteral("backup.json"))};
        const qsizetype before = rig.vc.receivedFrames().size();
        rig.commands->restoreFromBackup();
        RestorePlanDialog* plan = rig.commands->restorePlanDialog();
        QVERIFY(plan);
        QCOMPARE(int(plan->result().writes.size()), writes);
        readsWhileReading = readsOf(rig.vc.receivedFrames().mid(before), kHfi);
        plan->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();
        QVERIFY(rig.commands->reportDialog());
        summary = summaryOf(rig.commands->reportDialog());
        report = rig.commands->reportDialog()->text();
        readsInAll = readsOf(rig.vc.receivedFrames().mid(before), kHfi);
        QCOMPARE(modelValue(rig.vc, kHfi), hfiBackedUp);
        QCOMPARE(modelValue(rig.vc, kPwm), pwmBackedUp);
    } else {
        CtlHost h;
        // Every frame of the restore is kept, its waits for late answers included.
        h.host.inspect([](VirtualController& vc) { vc.setRecordLimit(1'000'000); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("backup.json"));
        const CtlRun backup = h.ctl(QStringLiteral("backup ") + path);
        QVERIFY2(backup.exitCode == 0, backup.describe());
        h.host.inspect([&](VirtualController& vc) {
            hfiBackedUp = modelValue(vc, kHfi);
            pwmBackedUp = modelValue(vc, kPwm);
            change(vc, hfiBackedUp);
            deafen(vc);
        });
        const qint64 before = h.model([](VirtualController& vc) { return vc.receivedFrames().size(); });
        const CtlRun restore = h.ctl(QStringLiteral("restore --yes ") + path);
        QVERIFY2(restore.exitCode == 0, restore.describe());
        // The summary is a line of its own after the report.
        const QString expected = QStringLiteral("\n%1 written and confirmed.\n").arg(writes);
        summary = restore.out.contains(expected) ? expected.trimmed() : restore.out;
        report = restore.out;
        h.host.inspect([&](VirtualController& vc) {
            const QList<QByteArray> frames = vc.receivedFrames().mid(before);
            readsInAll = readsOf(frames, kHfi);
            QCOMPARE(modelValue(vc, kHfi), hfiBackedUp);
            QCOMPARE(modelValue(vc, kPwm), pwmBackedUp);
        });
    }
    // The reading asked as often as the module would not answer; the one read after the write is
    // the read-back, and its answer confirms the value.
    if (readsWhileReading >= 0)
        QCOMPARE(readsInAll, readsWhileReading + 1);
    if (hfiUnanswered)
        QCOMPARE(readsInAll, readingRounds + 1);
    QVERIFY2(summary == QStringLiteral("%1 written and confirmed.").arg(writes), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("no answer when read back")), qPrintable(report));
}

void tst_single_fault_write::cancelAtEveryPointOfTheWindowsJobs_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Job>("job");
    QTest::addColumn<QString>("point"); // the first progress step of it that Cancel answers
    QTest::addColumn<QString>("message");
    const QString backUp = QStringLiteral("The backup was cancelled. No file was written.");
    const QString compare = QStringLiteral("The comparison was cancelled.");
    const QString restore = QStringLiteral("The restore was cancelled. Nothing was written.");
    for (const auto& [job, name, message] :
         {std::tuple{Job::BackUp, "backup", backUp}, std::tuple{Job::Compare, "compare", compare},
          std::tuple{Job::Restore, "restore", restore}}) {
        for (const char* point : {"scan", "first reading", "late answers", "second reading",
                                  "late answers of the second reading", "end"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(point))))
                << job << QString::fromLatin1(point) << message;
    }
    // clang-format on
}

void tst_single_fault_write::cancelAtEveryPointOfTheWindowsJobs()
{
    QFETCH(Job, job);
    QFETCH(QString, point);
    QFETCH(QString, message);
    // The first read of the KX-R's HFI level goes unanswered, so a second reading follows at once.
    Scenario scenario = Scenario::defaultScenario();
    const auto start = [&](CommandsRig& rig, const QString& earlier) {
        rig.vc.scenario().track[0].unansweredReads[std::size_t(kHfi.code)] = 1;
        switch (job) {
        case Job::BackUp:
            rig.files.saves = {earlier};
            rig.commands->backUp();
            break;
        case Job::Compare:
            rig.files.opens = {earlier};
            rig.commands->compareWithBackup();
            break;
        case Job::Restore:
            rig.files.opens = {earlier};
            rig.commands->restoreFromBackup();
            break;
        }
    };

    // Where each point comes, from a run without Cancel.
    int cancelAt = -1;
    {
        CommandsRig dry(scenario);
        const QString earlier = dry.backUp(QStringLiteral("earlier.json"));
        setValue(dry.vc.scenario(), kPwm, 16);
        start(dry, earlier);
        const auto& reports = dry.progress.reports;
        QVERIFY(!reports.empty());
        const auto index = [&](int from, const auto& test) {
            for (int i = from; i < int(reports.size()); ++i) {
                if (test(reports[std::size_t(i)].step))
                    return i;
            }
            return -1;
        };
        const auto reading = [](const QString& step) { return step.startsWith(QStringLiteral("Reading ")); };
        const auto late = [](const QString& step) {
            return step == QStringLiteral("Waiting for the last answers");
        };
        const int firstLate = index(0, late);
        const int second = index(firstLate + 1, reading);
        QVERIFY(firstLate > 0 && second > firstLate);
        if (point == QLatin1String("scan"))
            cancelAt = 0;
        else if (point == QLatin1String("first reading"))
            cancelAt = index(0, reading) + 3;
        else if (point == QLatin1String("late answers"))
            cancelAt = firstLate;
        else if (point == QLatin1String("second reading"))
            cancelAt = second;
        else if (point == QLatin1String("late answers of the second reading"))
            cancelAt = index(second, late);
        else
            cancelAt = int(reports.size()) - 1;
        QVERIFY(cancelAt >= 0);
    }

    CommandsRig rig(scenario);
    const QString earlier = rig.backUp(QStringLiteral("earlier.json"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    setValue(rig.vc.scenario(), kPwm, 16);
    const Scenario held = rig.vc.scenario();
    rig.progress.cancelAfter = cancelAt + 1;
    start(rig, earlier);

    QCOMPARE(rig.boxes.texts(), QStringList{"Operation Cancelled"});
    QCOMPARE(rig.boxes.boxes[0].detail, message);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.json"});
    QVERIFY(!rig.commands->compareDialog());
    QVERIFY(!rig.commands->restorePlanDialog());
    QVERIFY(!rig.commands->reportDialog());
    QVERIFY(!rig.progress.shown);
    QVERIFY(!rig.commands->isBusy());
    // Nothing was written to the system either.
    for (int unit = 0; unit < Scenario::kTrackUnits; ++unit) {
        QCOMPARE(rig.vc.scenario().track[std::size_t(unit)].active, held.track[std::size_t(unit)].active);
        QCOMPARE(rig.vc.scenario().track[std::size_t(unit)].permanent,
                 held.track[std::size_t(unit)].permanent);
    }
}

void tst_single_fault_write::ctrlCInTheSecondReading_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("backup") << "backup"
                            << "The backup was cancelled. No file was written.";
    QTest::newRow("compare") << "compare"
                             << "The comparison was cancelled.";
    QTest::newRow("restore") << "restore --yes"
                             << "The restore was cancelled. Nothing was written.";
    // clang-format on
}

void tst_single_fault_write::ctrlCInTheSecondReading()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    CtlHost h;
    h.host.inspect([](VirtualController& vc) { vc.setRecordLimit(1'000'000); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.json"));
    QVERIFY(h.ctl(QStringLiteral("backup ") + path).exitCode == 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The HFI level answers neither its first read nor the one asked at once after it: the second
    // reading then waits for its late answer, and Ctrl+C comes during that wait.
    h.host.inspect([&](VirtualController& vc) {
        vc.scenario().track[0].unansweredReads[std::size_t(kHfi.code)] = 2;
        setValue(vc.scenario(), kPwm, 16);
    });
    const Scenario held = h.model([](VirtualController& vc) { return vc.scenario(); });
    const qsizetype framesBefore = h.model([](VirtualController& vc) { return vc.receivedFrames().size(); });

    QProcess ctl;
    QStringList args = command.split(QLatin1Char(' '));
    args.insert(1, path);
    args << QStringLiteral("--force") << QStringLiteral("--port") << h.host.devicePath();
    if (!command.startsWith(QStringLiteral("backup")))
        args.removeAll(QStringLiteral("--force"));
    ctl.start(QStringLiteral(KORVELCTL_PROGRAM), args);
    QVERIFY(ctl.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (h.model([&](VirtualController& vc) {
        return readsOf(vc.receivedFrames().mid(framesBefore), kHfi);
    }) < 2) {
        QVERIFY2(waited.elapsed() < 30000, "the second reading never asked for the HFI level");
        QVERIFY2(ctl.state() == QProcess::Running, ctl.readAllStandardError().constData());
        QTest::qWait(5);
    }
    ::kill(pid_t(ctl.processId()), SIGINT);
    QVERIFY(ctl.waitForFinished(20000));
    const QString err = QString::fromLocal8Bit(ctl.readAllStandardError());
    QCOMPARE(ctl.exitStatus(), QProcess::NormalExit);
    QVERIFY2(ctl.exitCode() == 3, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("korvelctl: Operation Cancelled\n  ") + message), qPrintable(err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.json"});
    const Scenario after = h.model([](VirtualController& vc) { return vc.scenario(); });
    for (int unit = 0; unit < Scenario::kTrackUnits; ++unit)
        QCOMPARE(after.track[std::size_t(unit)].permanent, held.track[std::size_t(unit)].permanent);
}

void tst_single_fault_write::setThroughTheClassicView_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("code"); // the parameter code it names
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("says"); // a part of what stderr says; empty: nothing
    const QString doubt =
        QStringLiteral("kx1 (KX-R) is not sent %1: the classic view cannot tell a KX-R "
                       "from a KX60, and a KX60 does not take it. --force sends it all the same.");
    QTest::newRow("power control") << "kx1 powerControl double" << 3 << 12 << 1 << false
                                   << doubt.arg("powerControl");
    QTest::newRow("MS mode") << "kx1 msMode slave" << 3 << 11 << 2 << false << doubt.arg("msMode");
    QTest::newRow("switch bank 1") << "kx1 switchOnDelayBank1 5" << 3 << 7 << 5 << false
                                   << doubt.arg("switchOnDelayBank1");
    QTest::newRow("permanent bank 1") << "kx1 switchOffDelayBank1 4 --permanent" << 3 << 5 << 4 << false
                                      << doubt.arg("switchOffDelayBank1");
    QTest::newRow("what both types take") << "kx1 hfiLevel 5" << 0 << 1 << 5 << true << QString();
    QTest::newRow("bank 0") << "kx1 switchOnDelayBank0 3" << 0 << 6 << 3 << true << QString();
    // Forced, it goes out; a KX60 does not answer for it, so it is not confirmed.
    QTest::newRow("forced") << "kx1 powerControl double --force" << 3 << 12 << 1 << true
                            << "No answer from module kx1";
    // clang-format on
}

void tst_single_fault_write::setThroughTheClassicView()
{
    QFETCH(QString, arguments);
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(bool, sent);
    QFETCH(QString, says);
    // An old controller, and at address 1 a KX60 that it calls a KX-R.
    Scenario classic = Scenario::classicScenario();
    classic.track[1].typeField = Scenario::kTypeKx60;
    CtlHost h(classic);
    const bool permanent = arguments.contains(QStringLiteral("--permanent"));
    const QByteArray setRequest = [&] {
        QByteArray out;
        for (quint8 v : ValueRequests::write(
                 ValueRef::track(ModuleKey::track(1),
                                 permanent ? SettingsSet::Permanent : SettingsSet::Active, code),
                 value))
            out.append(char(v));
        return out;
    }();

    // An unanswered read-back is polled for with empty frames, tens of thousands on an idle pty:
    // the record must still hold the Set behind them.
    h.model([](VirtualController& vc) {
        vc.setRecordLimit(std::numeric_limits<int>::max());
        return 0;
    });
    const CtlRun r = h.ctl(QStringLiteral("set ") + arguments);
    QTEST(r.exitCode, "exitCode");
    if (says.isEmpty())
        QVERIFY2(r.err.isEmpty(), r.describe());
    else
        QVERIFY2(r.err.contains(says), r.describe());
    const bool went = h.model([&](VirtualController& vc) {
        const auto& frames = vc.receivedFrames();
        return std::any_of(frames.begin(), frames.end(),
                           [&](const QByteArray& f) { return JobRig::values(f) == setRequest; });
    });
    QCOMPARE(went, sent);
    if (sent && r.exitCode == 0)
        QVERIFY2(r.out.contains(QStringLiteral("confirmed")), r.describe());
}

void tst_single_fault_write::outOfRangeComparesByTheReport_data()
{
    // clang-format off: one row per line
    QTest::addColumn<FrontEnd>("frontEnd");
    QTest::addColumn<int>("first"); // the PWM multiplier reported for the first side
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("firstText"); // empty: the two sides match
    QTest::addColumn<QString>("secondText");
    for (FrontEnd f : {FrontEnd::Window, FrontEnd::Ctl}) {
        const QString name =
            f == FrontEnd::Window ? QStringLiteral("window: ") : QStringLiteral("korvelctl: ");
        QTest::newRow(qPrintable(name + "6 and 0")) << f << 6 << 0 << "reported 6"
                                                    << "reported 0";
        QTest::newRow(qPrintable(name + "6 and 6")) << f << 6 << 6 << ""
                                                    << "";
        QTest::newRow(qPrintable(name + "0 and 6")) << f << 0 << 6 << "reported 0"
                                                    << "reported 6";
        QTest::newRow(qPrintable(name + "6 and a value"))
            << f << 6 << 8 << "reported 6" << BackupParameters::valueText(kPwm, 8);
        QTest::newRow(qPrintable(name + "a value and 127"))
            << f << 16 << 127 << BackupParameters::valueText(kPwm, 16) << "reported 127";
    }
    // clang-format on
}

void tst_single_fault_write::outOfRangeComparesByTheReport()
{
    QFETCH(FrontEnd, frontEnd);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, firstText);
    QFETCH(QString, secondText);
    const bool differ = !firstText.isEmpty();
    const QString parameter = BackupParameters::label(kPwm);

    if (frontEnd == FrontEnd::Window) {
        // The window compares a backup with the system as it is now.
        CommandsRig rig;
        setValue(rig.vc.scenario(), kPwm, first);
        rig.backUp(QStringLiteral("first.json"));
        setValue(rig.vc.scenario(), kPwm, second);
        rig.files.opens = {rig.path(QStringLiteral("first.json"))};
        rig.commands->compareWithBackup();
        CompareDialog* dialog = rig.commands->compareDialog();
        if (!differ) {
            // After the note that a value was reported out of range.
            QVERIFY(!dialog);
            QVERIFY2(rig.boxes.texts().last().startsWith(QStringLiteral("The system matches the backup of ")),
                     qPrintable(rig.boxes.texts().join(u'\n')));
            return;
        }
        QVERIFY(dialog);
        const QStringList rows =
            rowTexts(*dialog->findChild<QTableWidget*>(QStringLiteral("tblDifferences")));
        QCOMPARE(
            rows,
            QStringList{QStringLiteral("KX-R 0|Permanent|%1|%2|%3").arg(parameter, firstText, secondText)});
        return;
    }

    // korvelctl compares two backups, and says so in JSON too.
    CtlHost h;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.json"));
    const QString b = dir.filePath(QStringLiteral("b.json"));
    h.host.inspect([&](VirtualController& vc) { setValue(vc.scenario(), kPwm, first); });
    const CtlRun backupA = h.ctl(QStringLiteral("backup ") + a);
    QVERIFY2(QFile::exists(a), backupA.describe());
    h.host.inspect([&](VirtualController& vc) { setValue(vc.scenario(), kPwm, second); });
    const CtlRun backupB = h.ctl(QStringLiteral("backup ") + b);
    QVERIFY2(QFile::exists(b), backupB.describe());

    const CtlRun text = h.ctl(QStringLiteral("compare %1 %2").arg(a, b));
    QVERIFY2(text.exitCode == (differ ? 1 : 0), text.describe());
    const CtlRun json = h.ctl(QStringLiteral("compare %1 %2 --json").arg(a, b));
    QVERIFY2(json.exitCode == (differ ? 1 : 0), json.describe());
    const QJsonObject o = json.json();
    QCOMPARE(o.value(QStringLiteral("matches")).toBool(), !differ);
    const QJsonArray rows = o.value(QStringLiteral("differences")).toArray();
    if (!differ) {
        QVERIFY2(rows.isEmpty(), json.describe());
        return;
    }
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows[0].toObject();
    QCOMPARE(row.value(QStringLiteral("kind")).toString(), QStringLiteral("value"));
    QCOMPARE(row.value(QStringLiteral("key")).toString(), BackupParameters::key(kPwm));
    QCOMPARE(row.value(QStringLiteral("firstText")).toString(), firstText);
    QCOMPARE(row.value(QStringLiteral("secondText")).toString(), secondText);
    QVERIFY2(text.out.contains(firstText) && text.out.contains(secondText), text.describe());
}

QTEST_MAIN(tst_single_fault_write)
#include "tst_single_fault_write.moc"
