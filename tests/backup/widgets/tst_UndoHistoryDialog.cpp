// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/UndoFile.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "backup/widgets/UndoHistoryDialog.h"

#include "CommandsRig.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// File › Undo an Earlier Restore...: the restores kept, newest first, with their time, system and
// values; the one chosen goes through the usual plan, question and report, and puts back what
// that restore replaced.
class tst_UndoHistoryDialog : public QObject {
    Q_OBJECT
private slots:
    void nothingKeptSaysSo();
    void undoesTheRestoreChosen();
};

namespace {

// A restore of the backup that writes the KX-R's HFI level back, as the window does it.
void restore(CommandsRig& rig, const QString& backup)
{
    rig.files.opens = {backup};
    rig.commands->restoreFromBackup();
    RestorePlanDialog* plan = rig.commands->restorePlanDialog();
    QVERIFY(plan);
    plan->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();
    QVERIFY(rig.commands->reportDialog());
    rig.commands->reportDialog()->close();
    rig.boxes.clear();
}

int hfi(CommandsRig& rig)
{
    return rig.vc.trackValue(0, 1, true);
}

void setHfi(CommandsRig& rig, int value)
{
    rig.vc.scenario().track[0].permanent[1] = quint8(value);
}

QStringList row(const QTableWidget& table, int r)
{
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << table.item(r, c)->text();
    return cells;
}

} // namespace

void tst_UndoHistoryDialog::nothingKeptSaysSo()
{
    CommandsRig rig;
    const QString folder = rig.path(QStringLiteral("before-restore"));
    rig.commands->setUndoFolder(folder);
    rig.commands->undoEarlierRestore();
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("No restore has been kept to undo.")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Information);
    QVERIFY(rig.boxes.boxes[0].detail.contains(folder));
    QVERIFY(!rig.commands->undoHistoryDialog());
    QVERIFY(rig.port.writes.empty());

    // Without a port nothing is listed either, as for every command on the line.
    rig.boxes.clear();
    rig.port.close();
    rig.commands->undoEarlierRestore();
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
}

void tst_UndoHistoryDialog::undoesTheRestoreChosen()
{
    CommandsRig rig;
    const QString folder = rig.path(QStringLiteral("before-restore"));
    rig.commands->setUndoFolder(folder);
    const int original = hfi(rig);
    const QString backup = rig.backUp(QStringLiteral("backup.json"));
    // Two restores of the same backup, each over another value: two undo files.
    setHfi(rig, (original + 1) % 16);
    restore(rig, backup);
    setHfi(rig, (original + 2) % 16);
    restore(rig, backup);
    QCOMPARE(hfi(rig), original);
    const QStringList kept = UndoFile(folder).files();
    QCOMPARE(kept.size(), 2);
    // A file an earlier version kept that cannot be read any more: listed, not offered.
    {
        QFile broken(QDir(folder).filePath(QStringLiteral("2020-01-01T08-00-00.json")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{ not a backup");
    }

    rig.commands->undoEarlierRestore();
    UndoHistoryDialog* dialog = rig.commands->undoHistoryDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Undo an Earlier Restore"));
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblUndoFiles"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    const auto undo = BackupFile::load(kept[1], nullptr);
    QVERIFY(undo);
    int values = 0;
    for (const ValueRef& ref : undo->valueRefs())
        values += undo->value(ref).has_value();
    // Newest first: when the restore read the system, the controller, the values kept, the file.
    QCOMPARE(row(*table, 0),
             (QStringList{SnapshotComparison::dateText(undo->created), QStringLiteral("ZB-E"),
                          QString::number(values), QFileInfo(kept[1]).fileName()}));
    QCOMPARE(row(*table, 1).back(), QFileInfo(kept[0]).fileName());
    QVERIFY(row(*table, 2)[1].startsWith(QStringLiteral("cannot be read: ")));
    QCOMPARE(table->item(2, 0)->flags(), Qt::NoItemFlags);
    // The newest is chosen to begin with.
    QCOMPARE(dialog->chosenPath(), kept[1]);
    auto* cmdUndo = dialog->findChild<QPushButton*>(QStringLiteral("cmdUndo"));
    QVERIFY(cmdUndo->isEnabled());

    // The earlier restore is undone: its plan writes back what it replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!rig.commands->restorePlanDialog());
    table->selectRow(1);
    QCOMPARE(dialog->chosenPath(), kept[0]);
    cmdUndo->click();
    QTRY_VERIFY(rig.commands->restorePlanDialog());
    RestorePlanDialog* plan = rig.commands->restorePlanDialog();
    QVERIFY(plan->findChild<QLabel*>(QStringLiteral("lblSource"))
                ->text()
                .contains(QFileInfo(kept[0]).fileName()));
    plan->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();
    QCOMPARE(rig.boxes.texts().value(0), QStringLiteral("Write 1 value to the system?"));
    QCOMPARE(hfi(rig), (original + 1) % 16);
    // And it kept an undo file of its own, like any restore.
    QCOMPARE(UndoFile(folder).files().size(), 4);
}

QTEST_MAIN(tst_UndoHistoryDialog)
#include "tst_UndoHistoryDialog.moc"
