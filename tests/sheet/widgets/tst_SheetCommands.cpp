// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/CompareDialog.h"
#include "sheet/core/SystemSheet.h"
#include "sheet/output/SheetCsv.h"
#include "sheet/widgets/SheetCommands.h"
#include "sheet/widgets/SheetDialogs.h"

#include "../../backup/widgets/CommandsRig.h"
#include "../PdfText.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTableWidget>
#include <QTest>
#include <deque>

// Print System Sheet... and Export System Sheet... over the virtual controller's model: the
// question offers what there is, each choice makes its sheet, the files are whole, and every way
// it cannot go on is said and leaves nothing behind.
class tst_SheetCommands : public QObject {
    Q_OBJECT

private slots:
    void theQuestionOffersWhatThereIs();
    void cancelledQuestionDoesNothing();
    void exportTheLastBackup();
    void printAFreshReading();
    void theLastComparisonListsItsDifferences();
    void anUnusableBackupFileIsRefused();
    void aFreshReadingNeedsAnOpenPort();
    void whatCannotBeWrittenIsSaid_data();
    void whatCannotBeWrittenIsSaid();
    void printerOutcomes();
};

namespace {

// Answers the question from a queue (Cancel when it runs dry) and prints into a PDF file.
class FakeSheetDialogs final : public SheetDialogs {
public:
    // Every list of choices offered, in call order; the tests read back() to see the latest
    // question.
    std::vector<QStringList> questions;
    // The indices to answer with, used in turn; once the queue is empty the question is answered
    // -1, as a Cancel.
    std::deque<int> answers;
    QStringList printed; // the title of every print dialog
    QString pdfPath;     // where the printer writes; empty: the user cancels the print dialog
    // When set, print makes the PDF writer but returns Failed before anything is painted.
    bool printerFails = false;

    int chooseSource(const QString& title, const QStringList& choices, int preselected) override
    {
        Q_UNUSED(title);
        Q_UNUSED(preselected);
        questions.push_back(choices);
        if (answers.empty())
            return -1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    Printed print(const QString& title, QPageSize::PageSizeId paper,
                  const std::function<bool(QPagedPaintDevice&)>& paint) override
    {
        printed << title;
        if (pdfPath.isEmpty())
            return Printed::Cancelled;
        QPdfWriter writer(pdfPath);
        writer.setPageSize(QPageSize(paper));
        if (printerFails)
            return Printed::Failed;
        // The outcome follows paint's own result, so a paint that fails becomes Failed.
        return paint(writer) ? Printed::Yes : Printed::Failed;
    }
};

// Members are built in declaration order after the CommandsRig base, so dialogs exists before
// sheet takes a reference to it, and sheet is handed the rig's commands, boxes, files and window.
struct SheetRig : CommandsRig {
    FakeSheetDialogs dialogs;
    SheetCommands* sheet = new SheetCommands(*commands, boxes, files, dialogs, &window);

    SheetRig()
    {
        // A fixed port description lets titles and choices that name the port be compared as plain
        // strings.
        sheet->setPortSource([] { return QStringLiteral("5 (/dev/fake)"); });
    }
    // Only the files in the rig's directory; the tests use this to show that a failure leaves
    // nothing behind.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// A file that cannot be opened reads as an empty array, so it compares unequal to any written
// sheet.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tst_SheetCommands::theQuestionOffersWhatThereIs()
{
    SheetRig rig;
    // With no backup and no comparison, only two choices are offered.
    rig.sheet->exportSheet();
    QCOMPARE(rig.dialogs.questions.back(),
             QStringList({"A backup file...", "A fresh reading of the system"}));

    rig.backUp(QStringLiteral("monday.json"));
    rig.sheet->exportSheet();
    // After a backup there are three choices, and "The last backup" comes first.
    QCOMPARE(rig.dialogs.questions.back().size(), 3);
    QVERIFY(rig.dialogs.questions.back().front().startsWith("The last backup: monday.json, made "));

    // The opens queue hands compareWithBackup its file; afterwards print offers four choices, and
    // mid(1) skips the last-backup entry to check that the comparison comes second.
    rig.files.opens.push_back(rig.path(QStringLiteral("monday.json")));
    rig.commands->compareWithBackup();
    rig.sheet->printSheet();
    QCOMPARE(rig.dialogs.questions.back().mid(1),
             QStringList({"The last comparison: monday.json and the system on port 5 (/dev/fake)",
                          "A backup file...", "A fresh reading of the system"}));
}

void tst_SheetCommands::cancelledQuestionDoesNothing()
{
    SheetRig rig;
    rig.sheet->printSheet();
    rig.sheet->exportSheet();
    // Both commands asked their question once and stopped at Cancel: no print dialog, no file
    // dialog, no box and no write to the port.
    QCOMPARE(rig.dialogs.questions.size(), 2u);
    QVERIFY(rig.dialogs.printed.isEmpty());
    QVERIFY(rig.files.titles.isEmpty());
    QVERIFY(rig.boxes.boxes.empty());
    QVERIFY(rig.port.writes.empty());
}

void tst_SheetCommands::exportTheLastBackup()
{
    SheetRig rig;
    const QString backup = rig.backUp(QStringLiteral("monday.json"));
    // Answer 0 picks the last backup, which needs no open dialog.
    rig.dialogs.answers = {0};
    const QString csv = rig.path(QStringLiteral("monday.csv"));
    rig.files.saves.push_back(csv);
    rig.sheet->exportSheet();

    // "Back Up System" is the save dialog from backUp above; the export adds only its own save
    // dialog.
    QCOMPARE(rig.files.titles, QStringList({"Back Up System", "Export System Sheet"}));
    QVERIFY(rig.files.suggestedNames.back().startsWith("korvel-sheet-"));
    QCOMPARE(rig.boxes.texts(), QStringList({QStringLiteral("The sheet is saved in %1.").arg(csv)}));
    // The backup as it was saved, without a word on the line.
    QVERIFY(rig.port.writes.empty());
    const auto saved = rig.load(QStringLiteral("monday.json"));
    // The file must be byte for byte what SheetCsv writes for the sheet of the reloaded backup,
    // made with the backup's path as its source.
    QCOMPARE(read(csv), SheetCsv::write(SystemSheet::make(*saved, backup)));
}

void tst_SheetCommands::printAFreshReading()
{
    // PdfText depends on external tools; without them the test is skipped rather than failed.
    if (!PdfText::available())
        QSKIP("pdftotext and pdfinfo (Debian's poppler-utils) are not installed");
    SheetRig rig;
    // With no backup, index 1 is the fresh reading of the system.
    rig.dialogs.answers = {1};
    rig.dialogs.pdfPath = rig.path(QStringLiteral("printed.pdf"));
    rig.sheet->printSheet();

    // A fresh reading shows one progress titled "System Sheet" and writes to the port, unlike the
    // backup choices.
    QCOMPARE(rig.progress.titles, QStringList({"System Sheet"}));
    QVERIFY(!rig.port.writes.empty());
    QCOMPARE(rig.dialogs.printed, QStringList({"System sheet: the system on port 5 (/dev/fake)"}));
    QVERIFY(rig.boxes.boxes.empty());
    const QString text = PdfText::text(rig.dialogs.pdfPath);
    // These names come from the virtual controller's default scenario, whose modules sit at
    // different addresses from those in the snapshot sample.
    for (const char* expected : {"the system on port 5 (/dev/fake)", "KX-R 0", "KX60 1.0", "KX60 1.1",
                                 "WZLA-m 2", "GX20 0", "GX20 2", "YQ 0", "Page 1 of"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // Once the print is done the commands are no longer busy.
    QVERIFY(!rig.commands->isBusy());
}

void tst_SheetCommands::theLastComparisonListsItsDifferences()
{
    SheetRig rig;
    rig.backUp(QStringLiteral("monday.json"));
    auto& unit = rig.vc.scenario().track[1];
    // Each change wraps within its modulus (0..2 and 0..15), so the new value always differs from
    // the old one.
    unit.active[10] = quint8((unit.active[10] + 1) % 3);
    unit.permanent[1] = quint8((unit.permanent[1] + 1) % 16);
    rig.files.opens.push_back(rig.path(QStringLiteral("monday.json")));
    rig.commands->compareWithBackup();
    QVERIFY(rig.commands->compareDialog());
    const auto* table = rig.commands->compareDialog()->findChild<QTableWidget*>();
    // The two changes give two rows of differences in the compare dialog.
    QCOMPARE(table->rowCount(), 2);

    // With both a backup and a comparison on hand, index 1 is the last comparison.
    rig.dialogs.answers = {1};
    const QString csv = rig.path(QStringLiteral("friday.csv"));
    rig.files.saves.push_back(csv);
    rig.sheet->exportSheet();
    const QStringList lines = QString::fromUtf8(read(csv)).split(u'\n', Qt::SkipEmptyParts);
    // The exported file holds a header line plus one line per difference, each line starting with
    // "value" and the identity of its record.
    QCOMPARE(lines.size(), 1 + table->rowCount());
    QVERIFY(lines[1].startsWith("value,track,1,0,KX60 1.0,active,ocdMode,OCD mode,"));
    QVERIFY(lines[2].startsWith("value,track,1,0,KX60 1.0,permanent,hfiLevel,HFI level,"));
}

void tst_SheetCommands::anUnusableBackupFileIsRefused()
{
    SheetRig rig;
    const QString hostile = rig.path(QStringLiteral("hostile.json"));
    QFile f(hostile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A JSON object that has the key "format" twice; the refusal message names the duplicate.
    f.write(R"({"format": "korvel-backup", "format": "korvel-backup"})");
    f.close();
    rig.dialogs.answers = {0};
    rig.files.opens.push_back(hostile);
    rig.files.saves.push_back(rig.path(QStringLiteral("sheet.pdf")));
    rig.sheet->exportSheet();
    QCOMPARE(rig.boxes.boxes.size(), 1u);
    QVERIFY(rig.boxes.boxes[0].text.startsWith("This file cannot be used as a backup:\n" + hostile));
    QVERIFY(rig.boxes.boxes[0].text.contains("appears twice"));
    // Refused before anything is asked of the user or written.
    QCOMPARE(rig.files.titles, QStringList({"Export System Sheet"}));
    // No sheet.pdf was created, and the hostile file is the only one in the folder.
    QCOMPARE(rig.entries(), QStringList({"hostile.json"}));
    QVERIFY(rig.port.writes.empty());
}

void tst_SheetCommands::aFreshReadingNeedsAnOpenPort()
{
    SheetRig rig;
    rig.port.close();
    rig.dialogs.answers = {1};
    rig.dialogs.pdfPath = rig.path(QStringLiteral("printed.pdf"));
    rig.sheet->printSheet();
    // With the port closed, the only thing shown is the port message box, and no print dialog or
    // file follows.
    QCOMPARE(rig.boxes.texts(), QStringList({"Selecteer communicatie poort"}));
    QVERIFY(rig.dialogs.printed.isEmpty());
    QVERIFY(rig.entries().isEmpty());
}

void tst_SheetCommands::whatCannotBeWrittenIsSaid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::addColumn<BoxIcon>("icon");
    // startsWith lets the message for the missing folder end in whatever reason follows the colon;
    // that reason is not compared.
    QTest::newRow("a folder that is not there") << "gone/sheet.pdf"
                                                << "The sheet could not be saved:\n%1: " << BoxIcon::Critical;
    QTest::newRow("a kind of file it does not write")
        << "sheet.txt"
        << "The sheet was not saved: %1 ends in neither .pdf, .html nor .csv." << BoxIcon::Warning;
}

void tst_SheetCommands::whatCannotBeWrittenIsSaid()
{
    QFETCH(QString, name);
    QFETCH(QString, box);
    QFETCH(BoxIcon, icon);
    SheetRig rig;
    rig.backUp(QStringLiteral("monday.json"));
    rig.dialogs.answers = {0};
    const QString path = rig.path(name);
    rig.files.saves.push_back(path);
    rig.sheet->exportSheet();
    QCOMPARE(rig.boxes.boxes.size(), 1u);
    QVERIFY2(rig.boxes.boxes[0].text.startsWith(box.arg(path)), qPrintable(rig.boxes.boxes[0].text));
    QCOMPARE(rig.boxes.boxes[0].icon, icon);
    // Whatever went wrong, the backup is the only file in the folder.
    QCOMPARE(rig.entries(), QStringList({"monday.json"}));
}

void tst_SheetCommands::printerOutcomes()
{
    SheetRig rig;
    rig.backUp(QStringLiteral("monday.json"));
    // The user closes the print dialog: nothing more is said.
    rig.dialogs.answers = {0, 0};
    rig.sheet->printSheet();
    QCOMPARE(rig.dialogs.printed.size(), 1);
    QVERIFY(rig.boxes.boxes.empty());
    // A printer that does not take the pages is said to have failed.
    rig.dialogs.pdfPath = rig.path(QStringLiteral("printed.pdf"));
    rig.dialogs.printerFails = true;
    // Now the print dialog goes through, but printerFails makes print return Failed, which brings
    // up a critical box.
    rig.sheet->printSheet();
    QCOMPARE(rig.boxes.texts(),
             QStringList({"The sheet could not be printed: the printer did not take the pages."}));
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Critical);
}

QTEST_MAIN(tst_SheetCommands)
#include "tst_SheetCommands.moc"
