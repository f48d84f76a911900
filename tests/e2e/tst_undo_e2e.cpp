// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"

#include "FakeFileDialogs.h"
#include "FaultRig.h"
#include "SettingDifferences.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

// The window's restore keeps what it replaces, names it in the plan and the report, and the
// report's "Undo This Restore..." puts the largest system back value by value, through the same
// plan, question and report.
class tst_undo_e2e : public QObject {
    Q_OBJECT
private slots:
    void undoThisRestorePutsTheLargestSystemBack();
};

void tst_undo_e2e::undoThisRestorePutsTheLargestSystemBack()
{
    FaultRig rig(Scenario::largestScenario());
    FakeFileDialogs files;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("before-restore"));
    BackupCommands& commands = rig.window->backup();
    commands.setFileDialogs(files);
    commands.setUndoFolder(folder);
    const auto trigger = [&](const char* action) {
        rig.window->findChild<QAction*>(QLatin1String(action))->trigger();
    };

    // A backup of the system with every setting changed, then the system as it was again.
    const Scenario before = rig.model([](VirtualController& vc) { return vc.scenario(); });
    rig.host.inspect([](VirtualController& vc) { changeEverySetting(vc.scenario()); });
    files.saves = {dir.filePath(QStringLiteral("other.json"))};
    trigger("mnuBackUp");
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("other.json"))));
    rig.host.inspect([&](VirtualController& vc) { vc.scenario() = before; });

    files.opens = {dir.filePath(QStringLiteral("other.json"))};
    trigger("mnuRestore");
    RestorePlanDialog* plan = commands.restorePlanDialog();
    QVERIFY(plan);
    plan->findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(true);
    // The plan names the undo file before anything is asked.
    auto* lblUndo = plan->findChild<QLabel*>(QStringLiteral("lblUndoFile"));
    QVERIFY(lblUndo && !lblUndo->isHidden());
    const QString prefix = QStringLiteral("Before the first write, the values replaced are saved in ");
    QVERIFY2(lblUndo->text().startsWith(prefix + folder + QLatin1Char('/')), qPrintable(lblUndo->text()));
    const QString undoPath = lblUndo->text().mid(prefix.size());
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("cmdWrite")), Qt::LeftButton);

    ReportDialog* report = commands.reportDialog();
    QVERIFY(report);
    QCOMPARE(
        settingDifferences(before, rig.model([](VirtualController& vc) { return vc.scenario(); })).size(),
        16 * 2 * 2 * 8 + 8 * 2 * 129);
    QVERIFY(QFile::exists(undoPath));
    QVERIFY2(report->text().contains(
                 QStringLiteral("To undo this restore: korvelctl restore %1 --sets permanent,active\n")
                     .arg(undoPath)),
             qPrintable(report->text()));

    // Undo: the same flow, on the undo file, with the sets that were written ticked.
    rig.boxes.clear();
    auto* undo = report->findChild<QPushButton*>(QStringLiteral("cmdUndo"));
    QVERIFY(undo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo This Restore..."));
    QTest::mouseClick(undo, Qt::LeftButton);
    QTRY_VERIFY(commands.restorePlanDialog() && commands.restorePlanDialog() != plan);
    RestorePlanDialog* undoPlan = commands.restorePlanDialog();
    QVERIFY(undoPlan->findChild<QLabel*>(QStringLiteral("lblSource"))
                ->text()
                .startsWith(QStringLiteral("Backup: ") + QFileInfo(undoPath).fileName()));
    QVERIFY(undoPlan->findChild<QCheckBox*>(QStringLiteral("chkPermanent"))->isChecked());
    QVERIFY(undoPlan->findChild<QCheckBox*>(QStringLiteral("chkActive"))->isChecked());
    QCOMPARE(int(undoPlan->result().writes.size()), 16 * 2 * 2 * 8 + 8 * 2 * 129);
    QTest::mouseClick(undoPlan->findChild<QPushButton*>(QStringLiteral("cmdWrite")), Qt::LeftButton);
    // The question was asked, as for any restore.
    QCOMPARE(rig.boxes.texts().value(0),
             QStringLiteral("Write %1 values to the system?").arg(16 * 2 * 2 * 8 + 8 * 2 * 129));
    QVERIFY(commands.reportDialog());

    QCOMPARE(settingDifferences(before, rig.model([](VirtualController& vc) { return vc.scenario(); })),
             QStringList());
    // The undo kept a file of its own: the restore it undid can be had again.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

QTEST_MAIN(tst_undo_e2e)
#include "tst_undo_e2e.moc"
