// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"

#include "CommandsRig.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// The File menu's commands over the virtual controller's model: what they ask, what they send,
// the files they leave, the dialogs and boxes they show, and how they end when cut short.
class tst_BackupCommands : public QObject {
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the rows that Qt Test then runs, one at a time, through the
    // slot of the same name without the suffix.
    void everyCommandOnTheLineNeedsAnOpenPort_data();
    void everyCommandOnTheLineNeedsAnOpenPort();
    void backUpSavesTheWholeSystem();
    void cancelledFileDialogSendsNothing();
    void missingValuesAreOfferedAgain_data();
    void missingValuesAreOfferedAgain();
    void stoppedBackUpLeavesNoFile_data();
    void stoppedBackUpLeavesNoFile();
    void compareShowsEachDifference();
    void compareWithAMatchingSystem();
    void unusableFileIsRefused_data();
    void unusableFileIsRefused();
    void compareTwoBackupsNeedsNoPort();
    void restoreWritesWhatTheUserConfirms();
    void restoreNotConfirmedSendsNothing();
    void restoreStoppedReportsWhatWasWritten();
};

namespace {

using Command = void (BackupCommands::*)();

// Changes a value straight in the virtual controller's model, as if someone had set it on the
// hardware; nothing is sent on the port. The value is cast to quint8, so only its low byte is
// kept. The permanent flag picks the stored set, otherwise the active set.
void setTrack(CommandsRig& rig, int unit, int code, bool permanent, int value)
{
    auto& u = rig.vc.scenario().track[std::size_t(unit)];
    (permanent ? u.permanent : u.active)[std::size_t(code)] = quint8(value);
}

// Flattens the table into one string per row, cells joined by '|', so a whole row can be compared
// at once, for example "KX-R 0|Active|HFI level|3|9".
QStringList rowTexts(const QTableWidget& table)
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Needed so a pointer to a BackupCommands member can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Command)

void tst_BackupCommands::everyCommandOnTheLineNeedsAnOpenPort_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Command>("command");
    // Each row is a command that has to reach the controller; compareTwoBackups is left out
    // because it works on files alone.
    QTest::newRow("back up") << &BackupCommands::backUp;
    QTest::newRow("compare") << &BackupCommands::compareWithBackup;
    QTest::newRow("restore") << &BackupCommands::restoreFromBackup;
    // clang-format on
}

// The port check must come before any file dialog: no dialog title may be recorded and no frame
// written, only the one warning box.
void tst_BackupCommands::everyCommandOnTheLineNeedsAnOpenPort()
{
    QFETCH(Command, command);
    CommandsRig rig;
    rig.port.close();
    (rig.commands->*command)();
    QCOMPARE(rig.boxes.texts(), QStringList{"Selecteer communicatie poort"});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY2(rig.files.titles.isEmpty(), "no file is asked for");
    QVERIFY(rig.port.writes.empty());
}

void tst_BackupCommands::backUpSavesTheWholeSystem()
{
    CommandsRig rig;
    QSignalSpy busy(rig.commands, &BackupCommands::busyChanged);
    const QString path = rig.path(QStringLiteral("backup.json"));
    // The fake save dialog answers from this queue, so the backup goes to the temporary folder.
    rig.files.saves.push_back(path);
    rig.commands->backUp();

    QCOMPARE(rig.files.titles, QStringList{"Back Up System"});
    // The suggested name is the prefix, eight digits, a dash, four digits and .json.
    QVERIFY(QRegularExpression(QStringLiteral("^korvel-backup-\\d{8}-\\d{4}\\.json$"))
                .match(rig.files.suggestedNames.value(0))
                .hasMatch());
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The backup is saved in %1.").arg(path)});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Information);
    QCOMPARE(rig.boxes.boxes[0].detail, QString());
    const auto saved = rig.load(QStringLiteral("backup.json"));
    QVERIFY(saved);
    QCOMPARE(saved->missingCount(), 0);
    // The saved snapshot must hold exactly 24 + 36 + 516 = 576 value references for the default
    // scenario, all of them filled since none is missing.
    QCOMPARE(saved->valueRefs().size(), std::size_t(24 + 2 * 18 + 2 * 258));
    // Module key (1, 1) is the model's unit 17, so the file's permanent code 11 for that module
    // must equal what the controller holds for unit 17.
    QCOMPARE(saved->value(ValueRef::track(ModuleKey::track(1, 1), SettingsSet::Permanent, 11)),
             std::optional<int>(rig.vc.trackValue(17, 11, true)));
    QCOMPARE(rig.progress.titles, QStringList{"Back Up System"});
    QVERIFY(!rig.progress.shown);
    // busyChanged fires twice over one backup, and afterwards the commands are no longer busy.
    QCOMPARE(busy.size(), 2);
    QVERIFY(!rig.commands->isBusy());
}

void tst_BackupCommands::cancelledFileDialogSendsNothing()
{
    CommandsRig rig;
    // Nothing is queued in the fake dialogs, so all three commands meet a cancelled file dialog:
    // each asks once, sends nothing and shows no box.
    rig.commands->backUp();
    rig.commands->compareWithBackup();
    rig.commands->restoreFromBackup();
    QCOMPARE(rig.files.titles.size(), 3);
    QVERIFY(rig.port.writes.empty());
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_BackupCommands::missingValuesAreOfferedAgain_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("again");
    // The number of missing values left in the saved file: 0 if the user reads again after the
    // unit answers, 18 if the backup goes on without them.
    QTest::addColumn<int>("missing"); // in the file
    QTest::newRow("read them again") << true << 0;
    QTest::newRow("go on without them") << false << 18;
    // clang-format on
}

void tst_BackupCommands::missingValuesAreOfferedAgain()
{
    QFETCH(bool, again);
    Scenario scenario = Scenario::defaultScenario();
    // Unit 17, the KX60 1.1, stops answering, so its 18 values never arrive.
    scenario.track[17].silent = true;
    CommandsRig rig(scenario);
    rig.boxes.answers = {again ? BoxAnswer::Ok : BoxAnswer::Cancel};
    // The user wiggles the module's plug while the question is up.
    rig.boxes.onShow = [&](const RecordingMessageBoxes::Box&) { rig.vc.scenario().track[17].silent = false; };
    const QString path = rig.path(QStringLiteral("backup.json"));
    rig.files.saves.push_back(path);
    rig.commands->backUp();

    // Read once more without asking; still silent, so the user is asked.
    QCOMPARE(rig.boxes.texts().value(0),
             QStringLiteral("18 values did not arrive: KX60 1.1 (18). Read them again?"));
    QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::OkCancel);
    QCOMPARE(rig.boxes.texts().value(1), QStringLiteral("The backup is saved in %1.").arg(path));
    const auto saved = rig.load(QStringLiteral("backup.json"));
    QVERIFY(saved);
    QTEST(saved->missingCount(), "missing");
    // Reading again is a second run with its own progress window, hence two titles.
    QCOMPARE(rig.progress.titles.size(), again ? 2 : 1);
    QVERIFY(!rig.progress.shown);
}

void tst_BackupCommands::stoppedBackUpLeavesNoFile_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("frame");   // the frame that fails
    QTest::addColumn<Fault>("fault"); // None: Cancel at that frame instead
    QTest::addColumn<QStringList>("texts");
    // Two lost replies in a row stop it (one costs only a value), with one message at the end.
    QTest::newRow("no reply twice")
        << 200 << Fault::NoReply
        << QStringList{"The backup stopped: no reply from the controller. No file was written."};
    QTest::newRow("port lost") << 300 << Fault::Vanish
                               << QStringList{
                                      "The backup stopped: the serial port was lost. No file was written."};
    QTest::newRow("cancel") << 300 << Fault::None
                            << QStringList{"Operation Cancelled"};
    // clang-format on
}

void tst_BackupCommands::stoppedBackUpLeavesNoFile()
{
    QFETCH(int, frame);
    QFETCH(Fault, fault);
    CommandsRig rig;
    if (fault == Fault::None) {
        // A cancel from the progress window at that frame takes the place of a line fault.
        rig.progress.cancelAfter = frame;
    } else {
        // The same fault on two frames in a row, since a single lost reply would only cost one
        // value and the backup would go on.
        rig.faultAt(frame, fault);
        rig.faultAt(frame + 1, fault);
    }
    // An earlier backup at the same path stays as it was, and no other file appears.
    const QString path = rig.path(QStringLiteral("earlier.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    // The fake save dialog hands back the path of the existing file, so a failed backup would
    // overwrite it if it wrote anything.
    rig.files.saves = {path};
    rig.commands->backUp();

    QTEST(rig.boxes.texts(), "texts");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    // Hidden files are listed too, so a temporary file left next to the backup would also fail the
    // test.
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.json"});
    QVERIFY(!rig.progress.shown);
    QVERIFY(!rig.commands->isBusy());
}

void tst_BackupCommands::compareShowsEachDifference()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("backup.json"));
    setTrack(rig, 0, 1, false, 9); // KX-R 0, active HFI level
    // A second difference, in a GX20 unit's stored set, so the table has to show both kinds of
    // module.
    rig.vc.scenario().gx[2].permanent.timing[5] = 30;
    rig.files.opens.push_back(rig.path(QStringLiteral("backup.json")));
    rig.commands->compareWithBackup();

    // Differences are shown in a dialog that is not modal, not in a message box.
    QVERIFY(rig.boxes.boxes.empty());
    CompareDialog* dialog = rig.commands->compareDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
    const auto saved = rig.load(QStringLiteral("backup.json"));
    const auto hfi = saved->value(ValueRef::track(ModuleKey::track(0), SettingsSet::Active, 1));
    const auto timing =
        saved->value(ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Permanent, GxField::Timing, 5));
    // The "In file" column (3) holds the reloaded backup's values and the "Now" column (4) the
    // changed ones; the GX20 text is built with valueText so both sides use the same format.
    QCOMPARE(
        rowTexts(*table),
        (QStringList{QStringLiteral("KX-R 0|Active|HFI level|%1|9").arg(*hfi),
                     QStringLiteral("GX20 2|Permanent|Device 5 timing|%1|30 (500ms)")
                         .arg(BackupParameters::valueText(
                             ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Permanent, GxField::Timing, 5),
                             *timing))}));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("In file"));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Now"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("lblSummary"))
                ->text()
                .startsWith(QStringLiteral("2 differences between the backup in backup.json")));
    QCOMPARE(rig.progress.titles, QStringList{"Compare With Backup"});
}

void tst_BackupCommands::compareWithAMatchingSystem()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("backup.json"));
    const auto saved = rig.load(QStringLiteral("backup.json"));
    rig.files.opens.push_back(rig.path(QStringLiteral("backup.json")));
    rig.commands->compareWithBackup();
    // With no differences there is one box, with no icon, built from the backup's creation time,
    // and no compare dialog.
    QCOMPARE(rig.boxes.texts(), QStringList{SnapshotComparison::systemMatches(saved->created)});
    QVERIFY(rig.boxes.texts()[0].startsWith(QStringLiteral("The system matches the backup of ")));
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::None);
    QVERIFY(!rig.commands->compareDialog());
}

void tst_BackupCommands::unusableFileIsRefused_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("content");
    // This text must appear after the path; the empty one for a missing file is found in any
    // message.
    QTest::addColumn<QString>("message"); // after "<path>: "
    QTest::newRow("not JSON") << QByteArray("{ nothing") << "not valid JSON";
    QTest::newRow("another format") << QByteArray(R"({"format": "other", "version": 1})") << "format";
    QTest::newRow("a key twice") << QByteArray(R"({"format": "korvel-backup", "version": 1, "version": 1})")
                                 << "\"version\" appears twice";
    // Empty content means no file is written at all, so the path does not exist.
    QTest::newRow("no such file") << QByteArray() << "";
    // clang-format on
}

void tst_BackupCommands::unusableFileIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    CommandsRig rig;
    const QString path = rig.path(QStringLiteral("broken.json"));
    // A file is created only when there is content, which is what gives the "no such file" row.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Both commands that open a backup must refuse it the same way; the boxes and the open queue
    // are reset before each one.
    for (Command command : {&BackupCommands::compareWithBackup, &BackupCommands::restoreFromBackup}) {
        rig.boxes.clear();
        rig.files.opens = {path};
        (rig.commands->*command)();
        QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
        const QString text = rig.boxes.texts()[0];
        QVERIFY2(text.startsWith(QStringLiteral("This file cannot be used as a backup:\n%1: ").arg(path)),
                 qPrintable(text));
        QVERIFY2(text.contains(message), qPrintable(text));
        QVERIFY2(rig.port.writes.empty(), "nothing is sent for a file that cannot be used");
    }
}

void tst_BackupCommands::compareTwoBackupsNeedsNoPort()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("first.json"));
    // Unit 17 is KX60 1.1, and code 11 is its MS mode; setting the stored value to 1 makes the two
    // backups differ in this one setting.
    setTrack(rig, 17, 11, true, 1); // KX60 1.1 becomes master in its stored settings
    rig.backUp(QStringLiteral("second.json"));
    // The port is closed only after both backups, so comparing them has to work from the files
    // alone.
    rig.port.close();

    rig.files.opens = {rig.path(QStringLiteral("first.json")), rig.path(QStringLiteral("second.json"))};
    rig.commands->compareTwoBackups();
    // The first two titles come from the two backUp calls above, so only the titles after them
    // belong to this comparison.
    QCOMPARE(rig.files.titles.mid(2),
             (QStringList{"Compare Two Backups: First Backup", "Compare Two Backups: Second Backup"}));
    QVERIFY(rig.boxes.boxes.empty());
    auto* table = rig.commands->compareDialog()->findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("first.json"));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("second.json"));
    QCOMPARE(rowTexts(*table).size(), 1);
    QVERIFY(rowTexts(*table)[0].startsWith(QStringLiteral("KX60 1.1|Permanent|MS mode|")));
    QVERIFY(rowTexts(*table)[0].endsWith(QStringLiteral("|1 (Master)")));

    // The same file given twice gives a message that the two backups match, not a dialog.
    rig.files.opens = {rig.path(QStringLiteral("first.json")), rig.path(QStringLiteral("first.json"))};
    rig.commands->compareTwoBackups();
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
    QVERIFY(rig.boxes.texts()[0].startsWith(QStringLiteral("The backup of ")));
    QVERIFY(rig.boxes.texts()[0].contains(QStringLiteral(" matches the backup of ")));
    QVERIFY(rig.port.writes.empty());
}

void tst_BackupCommands::restoreWritesWhatTheUserConfirms()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("backup.json"));
    const int hfi = rig.vc.trackValue(0, 1, true);
    const int ms = rig.vc.trackValue(0, 11, true);
    // Taking (hfi + 1) modulo 16 keeps the value in 0 to 15 and always different from the backup:
    // 15 becomes 0.
    setTrack(rig, 0, 1, true, (hfi + 1) % 16);
    // Either 1 or 2, always different from the saved mode.
    setTrack(rig, 0, 11, true, ms == 1 ? 2 : 1);
    setTrack(rig, 0, 2, false, 77); // active: not written unless asked for
    rig.files.opens = {rig.path(QStringLiteral("backup.json"))};
    rig.commands->restoreFromBackup();

    RestorePlanDialog* plan = rig.commands->restorePlanDialog();
    QVERIFY(plan);
    QVERIFY(plan->isVisible());
    QVERIFY(plan->isModal());
    // Only the two stored-set changes are planned; the active change is not among the writes.
    QCOMPARE(int(plan->result().writes.size()), 2);
    const std::size_t framesBefore = rig.port.writes.size();
    auto* write = plan->findChild<QPushButton*>(QStringLiteral("cmdWrite"));
    QCOMPARE(write->text(), QStringLiteral("&Write 2 Values"));
    // The write starts only after this click and the confirmation that follows.
    write->click();

    QCOMPARE(rig.boxes.texts().value(0), QStringLiteral("Write 2 values to the system?"));
    // The last question before writing: Cancel is its default.
    QCOMPARE(rig.boxes.boxes[0].buttons, BoxButtons::OkCancelDefaultCancel);
    // Frames went out and each written value is back at the backup's value, while the active value
    // stays as it was changed.
    QVERIFY(rig.port.writes.size() > framesBefore);
    QCOMPARE(rig.vc.trackValue(0, 1, true), hfi);
    QCOMPARE(rig.vc.trackValue(0, 11, true), ms);
    QCOMPARE(rig.vc.trackValue(0, 2, false), 77);
    ReportDialog* report = rig.commands->reportDialog();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QCOMPARE(report->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
             QStringLiteral("2 written and confirmed."));
    QVERIFY(report->text().contains(QStringLiteral("KX-R 0, Permanent, MS mode: ")));
    // The copy button puts the report's full text on the clipboard.
    report->findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), report->text());
    // A master/slave mode was written: the summary of "Check MS mode" follows.
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(2));
    QVERIFY(rig.boxes.texts()[1].contains(QStringLiteral("KX-R 0 is ")));
    QCOMPARE(rig.progress.titles, (QStringList{"Restore From Backup", "Restore From Backup"}));
}

void tst_BackupCommands::restoreNotConfirmedSendsNothing()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("backup.json"));
    setTrack(rig, 0, 1, true, (rig.vc.trackValue(0, 1, true) + 1) % 16);
    rig.files.opens = {rig.path(QStringLiteral("backup.json"))};
    rig.commands->restoreFromBackup();
    const std::size_t framesBefore = rig.port.writes.size();
    // Cancel is queued before the click, so the confirmation question is answered with Cancel.
    rig.boxes.answers = {BoxAnswer::Cancel};
    rig.commands->restorePlanDialog()->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();
    QCOMPARE(rig.boxes.texts(), (QStringList{"Write 1 value to the system?", "Operation Cancelled"}));
    // No frame is sent after the answer and no report is shown.
    QCOMPARE(rig.port.writes.size(), framesBefore);
    QVERIFY(!rig.commands->reportDialog());
}

void tst_BackupCommands::restoreStoppedReportsWhatWasWritten()
{
    CommandsRig rig;
    rig.backUp(QStringLiteral("backup.json"));
    // Three stored values of unit 0 change, so the plan has three writes.
    for (int code : {1, 2, 3})
        setTrack(rig, 0, code, true, 5);
    rig.files.opens = {rig.path(QStringLiteral("backup.json"))};
    rig.commands->restoreFromBackup();
    // The opening frame and the first write get through; the second write's reply is lost.
    rig.faultAt(2, Fault::NoReply);
    rig.commands->restorePlanDialog()->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();

    QCOMPARE(rig.boxes.texts(), (QStringList{"Write 3 values to the system?", "Geen antwoord van Korvel"}));
    ReportDialog* report = rig.commands->reportDialog();
    QVERIFY(report);
    // The three outcomes in the summary add up to the three planned values.
    QCOMPARE(report->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
             QStringLiteral("The restore stopped: no reply from the controller. 1 written but not confirmed, "
                            "1 perhaps written (the line failed), 1 not written."));
    // The value that was never sent is listed under its own heading with module, set and parameter
    // name.
    QVERIFY(report->text().contains(QStringLiteral("Not written:\n  KX-R 0, Permanent, Alarm on-delay")));
}

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_BackupCommands)
#include "tst_BackupCommands.moc"
