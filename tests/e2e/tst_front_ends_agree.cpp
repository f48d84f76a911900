// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"

#include "FakeFileDialogs.h"
#include "FaultRig.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// The File menu and korvelctl run one flow: against two virtual controllers that hold the same
// system, they write the same backup file, list the same differences, plan the same writes and
// report the same outcome.
class tst_front_ends_agree : public QObject {
    Q_OBJECT
private slots:
    // Runs the steps in a fixed order (back up, change both systems, compare, plan, write), so
    // each step has the state the previous one left; reordering them changes what the later steps
    // see.
    void sameFilesComparisonsPlansAndReports();
};

namespace {

// The changes both systems get after the backup: values in both sets, a GX20 device, and a KX60
// MS mode, which a KX60 reports but never takes.
void change(VirtualController& vc)
{
    // Both hosts get the same five assignments through inspect, so the window's controller and the
    // second one stay equal after the backup. Five changes are why the compare step expects five
    // rows and the plan expects four writes plus one refused value.
    Scenario& s = vc.scenario();
    s.track[0].permanent[1] = 3;
    s.track[0].active[12] = 1;
    s.track[17].permanent[8] = 6;
    s.track[1].permanent[11] = 1;
    s.gx[2].active.power[5] = 3;
}

// Runs korvelctl with the given arguments, waits up to 60 s, stores the exit code and parses
// standard output as JSON. Output that is not a JSON object gives an empty QJsonObject, so the
// field lookups that follow find nothing.
QJsonObject ctl(const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
    // With standard input closed, a prompt from korvelctl reads end of input instead of waiting
    // until the 60 s timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("korvelctl did not finish");
    *exitCode = process.exitCode();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// A backup's text without the moment it was made.
QByteArray withoutTime(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = f.readAll();
    // Cuts from the "created" key up to, but not including, the next newline. Indentation before
    // the key and the line break stay, so a line such as `  "created": "…",` becomes a blank
    // indented line in both files alike.
    const qsizetype at = text.indexOf("\"created\"");
    return text.left(at) + text.mid(text.indexOf('\n', at));
}

} // namespace

void tst_front_ends_agree::sameFilesComparisonsPlansAndReports()
{
    FaultRig rig;
    FakeFileDialogs files;
    rig.window->backup().setFileDialogs(files);
    SimulatorHost other(Scenario::defaultScenario());
    QString error;
    QVERIFY2(other.start(&error), qPrintable(error));
    QTemporaryDir dir;
    const QString windowFile = dir.filePath(QStringLiteral("window.json"));
    const QString ctlFile = dir.filePath(QStringLiteral("ctl.json"));
    const QStringList port{QStringLiteral("--port"), other.devicePath()};
    const auto trigger = [&](const char* action) {
        rig.window->findChild<QAction*>(QLatin1String(action))->trigger();
    };

    // The same file.
    files.saves = {windowFile};
    trigger("mnuBackUp");
    int exit = -1;
    ctl(QStringList{QStringLiteral("backup"), ctlFile} + port, &exit);
    QCOMPARE(exit, 0);
    // An unreadable file yields an empty array, so without this check two missing files would
    // compare equal.
    QVERIFY(!withoutTime(windowFile).isEmpty());
    QCOMPARE(withoutTime(windowFile), withoutTime(ctlFile));

    // The window's host and the second host must differ from the backups in exactly the same way,
    // or the comparisons below would not line up.
    rig.host.inspect(change);
    other.inspect(change);

    // The same differences.
    files.opens = {windowFile};
    // The fake dialog hands the window the window's own backup, while korvelctl compares its own
    // file; the two files were shown equal apart from the time.
    trigger("mnuCompare");
    CompareDialog* dialog = rig.window->backup().compareDialog();
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
    QStringList windowRows;
    // Each table row becomes its cells joined by '|', in the same column order that the JSON
    // fields are joined below.
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        windowRows << cells.join(u'|');
    }
    const QJsonObject comparison =
        ctl(QStringList{QStringLiteral("compare"), ctlFile, QStringLiteral("--json")} + port, &exit);
    // The test requires exit code 1 here, with five differences present.
    QCOMPARE(exit, 1);
    QStringList ctlRows;
    for (const QJsonValue& v : comparison[QStringLiteral("differences")].toArray()) {
        // The JSON gives the set name with a lower-case first letter, while the table capitalises
        // it, so "permanent" becomes "Permanent". An empty set stays empty, not a lone upper-cased
        // character.
        const QString set = v[QStringLiteral("set")].toString();
        ctlRows << QStringList{v[QStringLiteral("module")].toString(),
                               set.isEmpty() ? QString() : set.left(1).toUpper() + set.mid(1),
                               v[QStringLiteral("parameter")].toString(),
                               v[QStringLiteral("firstText")].toString(),
                               v[QStringLiteral("secondText")].toString()}
                       .join(u'|');
    }
    QCOMPARE(windowRows, ctlRows);
    QCOMPARE(windowRows.size(), 5);

    // The same plan: both sets, only what differs.
    files.opens = {windowFile};
    trigger("mnuRestore");
    RestorePlanDialog* plan = rig.window->backup().restorePlanDialog();
    QVERIFY(plan);
    // Ticking the active set makes the window's plan cover both sets, matching --sets
    // permanent,active on the command line.
    plan->findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(true);
    QStringList windowWrites;
    for (const RestorePlan::Write& w : plan->result().writes)
        windowWrites << w.cells().join(u'|');
    QStringList windowRefused;
    for (const RestorePlan::NotWritten& n : plan->result().notWritten)
        windowRefused << n.cells().join(u'|');
    const QJsonObject dry = ctl(QStringList{QStringLiteral("restore"), ctlFile, QStringLiteral("--dry-run"),
                                            QStringLiteral("--sets"), QStringLiteral("permanent,active"),
                                            QStringLiteral("--json")}
                                    + port,
                                &exit);
    QCOMPARE(exit, 1);
    const QJsonObject ctlPlan = dry[QStringLiteral("plan")].toObject();
    // Only the counts of the tool's writes and refusals are compared; the refused row's text is
    // checked on the window side alone.
    QCOMPARE(ctlPlan[QStringLiteral("writes")].toArray().size(), windowWrites.size());
    QCOMPARE(windowWrites.size(), 4);
    QCOMPARE(ctlPlan[QStringLiteral("notWritten")].toArray().size(), windowRefused.size());
    QCOMPARE(windowRefused.size(), 1);
    QVERIFY(windowRefused[0].startsWith(QStringLiteral("KX60 1.0|Permanent|MS mode|")));
    QVERIFY(windowRefused[0].endsWith(QStringLiteral("|a KX60's MS mode can be read but not written")));

    // The same report.
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("cmdWrite")), Qt::LeftButton);
    ReportDialog* report = rig.window->backup().reportDialog();
    QVERIFY(report);
    const QString windowSummary = report->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
    const QJsonObject written =
        ctl(QStringList{QStringLiteral("restore"), ctlFile, QStringLiteral("--yes"), QStringLiteral("--sets"),
                        QStringLiteral("permanent,active"), QStringLiteral("--json")}
                + port,
            &exit);
    QCOMPARE(exit, 3); // the MS mode was left out
    // The summary text must match word for word, not only the exit code.
    QCOMPARE(written[QStringLiteral("report")][QStringLiteral("summary")].toString(), windowSummary);
    QCOMPARE(windowSummary,
             QStringLiteral("4 written and confirmed, 1 value not written, as the module does not take it."));
}

QTEST_MAIN(tst_front_ends_agree)
#include "tst_front_ends_agree.moc"
