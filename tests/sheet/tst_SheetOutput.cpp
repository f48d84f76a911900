// SPDX-License-Identifier: GPL-3.0-or-later
#include "../backup/SnapshotSamples.h"
#include "PdfText.h"
#include "sheet/core/SystemSheet.h"
#include "sheet/output/PaperSize.h"
#include "sheet/output/SheetCsv.h"
#include "sheet/output/SheetExport.h"
#include "sheet/output/SheetFile.h"
#include "sheet/output/SheetHtml.h"
#include "sheet/output/SheetPdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <sys/stat.h>

// A sheet into its three files: HTML that a program can read back and that shows what it says and
// nothing else, CSV fields that survive any text, PDF pages on the locale's paper that hold the
// sheet's text, and files written whole or not at all.
class tst_SheetOutput : public QObject {
    Q_OBJECT

private slots:
    void htmlIsWellFormedAndSaysOnlyItsText();
    void htmlMarksWhatIsNotKnownAndWhatDiffers();
    void csvFields_data();
    void csvFields();
    void csvHasHeaderAndOneLinePerRecord();
    void pdfHoldsTheSheet_data();
    void pdfHoldsTheSheet();
    void paper_data();
    void paper();
    void formats_data();
    void formats();
    void fileIsWrittenWholeOrNotAtAll();
    void somethingThatIsNoFileIsNeverReplaced();
};

namespace {

// A sheet whose texts carry everything HTML and CSV must escape.
SheetDocument hostile()
{
    // Each text would change the page's structure if it went in unescaped: tags, ampersands,
    // quotes, and a closing title tag in the running head.
    SheetDocument doc;
    doc.title = QStringLiteral("Sheet <b>bold</b> & \"quoted\"");
    doc.runningHead = QStringLiteral("</title><script>alert(1)</script>");
    doc.facts = {{QStringLiteral("Source"), QStringLiteral("/tmp/a&b<c>.json")}};
    SheetTable t;
    t.headers = {QStringLiteral("A<"), QStringLiteral("B>")};
    t.rows = {
        {SheetCell::plain(QStringLiteral("x, \"y\"\nz")), SheetCell::unknown(QStringLiteral("not known"))}};
    // The heading holds an ampersand, and the one paragraph reads like a tag.
    doc.sections.push_back({QStringLiteral("S & T"), {QStringLiteral("<p>")}, {t}, true});
    doc.recordHeader = {QStringLiteral("a"), QStringLiteral("b")};
    // The record repeats the hard cell text, so the CSV output can be compared byte for byte
    // later.
    doc.records = {{QStringLiteral("x, \"y\"\nz"), QStringLiteral("plain")}};
    return doc;
}

// Every text of an element's content in document order, and the element names met.
struct Parsed {
    // Character runs that are not whitespace only, as the reader hands them out.
    QStringList texts;
    QStringList elements;
    QString error;
};

// Reads the HTML as XML, so the page must also be well-formed XML. A text written out as markup
// would either break parsing or appear as an element.
Parsed parse(const QString& html)
{
    Parsed out;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        // On an error atEnd() turns true, so the loop stops on broken input too.
        xml.readNext();
        if (xml.isStartElement())
            out.elements << xml.name().toString();
        else if (xml.isCharacters() && !xml.isWhitespace())
            out.texts << xml.text().toString();
    }
    // errorString gives the error that stopped the reader.
    if (xml.hasError())
        out.error = xml.errorString();
    return out;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    // Empty when the file cannot be opened, so a missing file never equals the expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tst_SheetOutput::htmlIsWellFormedAndSaysOnlyItsText()
{
    const SheetDocument doc = hostile();
    const Parsed p = parse(SheetHtml::write(doc));
    // The parser's error becomes the failure message.
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    // The texts come back as they were given; none of them became markup.
    for (const QString& text :
         {doc.title, doc.runningHead, QStringLiteral("/tmp/a&b<c>.json"), QStringLiteral("S & T"),
          QStringLiteral("<p>"), QStringLiteral("x, \"y\"\nz")})
        QVERIFY2(p.texts.contains(text), qPrintable(text));
    // A script or b element could only come from a text written out as markup.
    QVERIFY(!p.elements.contains("script"));
    QVERIFY(!p.elements.contains("b"));
    // Exactly one h1, for the title.
    QCOMPARE(p.elements.count("h1"), 1);
    // Self-contained: nothing is fetched from elsewhere.
    QVERIFY(!p.elements.contains("link"));
    // No link or img, so the page shows fully from this one file.
    QVERIFY(!p.elements.contains("img"));
}

void tst_SheetOutput::htmlMarksWhatIsNotKnownAndWhatDiffers()
{
    SystemSnapshot s = SnapshotSamples::full();
    // Makes the permanent HFI level of module 3 a value not known.
    s.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, TrackProtocol::HfiLevel),
               std::nullopt);
    const QString html = SheetHtml::write(SystemSheet::make(s, QStringLiteral("monday.json")));
    // The cell's class carries its state, so the stylesheet can set not-known and marked values
    // apart.
    QVERIFY(html.contains(QStringLiteral("<td class=\"value unknown\">not known</td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"value marked\">1 (Moderate)</td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"mark\">\u2260</td>")));
    // A header row the print repeats on every page a table runs over, and each GX20 on a page of its own.
    QVERIFY(html.contains(QStringLiteral("<thead>")));
    QCOMPARE(html.count(QStringLiteral("<h2 class=\"page\">")), 3); // two GX20 and what is not known
}

void tst_SheetOutput::csvFields_data()
{
    // Each row gives a text and the CSV field it must become.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "hfiLevel"
                           << "hfiLevel";
    QTest::newRow("empty") << ""
                           << "";
    // A comma, quote, line feed or carriage return puts the whole field in quotes, and quotes
    // inside are doubled.
    QTest::newRow("comma") << "1,5"
                           << "\"1,5\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    // Text beyond ASCII passes through unquoted. The file is UTF-8, as the next test decodes it.
    QTest::newRow("not ASCII") << "Gerät ≠"
                               << "Gerät ≠";
}

void tst_SheetOutput::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(SheetCsv::field(text), field);
}

void tst_SheetOutput::csvHasHeaderAndOneLinePerRecord()
{
    const SheetDocument doc = SystemSheet::make(SnapshotSamples::full(), QStringLiteral("monday.json"));
    const QString csv = QString::fromUtf8(SheetCsv::write(doc));
    // Splitting on line feeds gives the header, one line per record, and an empty last entry after
    // the final line end, hence size minus two.
    const QStringList lines = csv.split(u'\n');
    QCOMPARE(lines.last(), QString()); // ends with a line end
    QCOMPARE(lines.size() - 2, qsizetype(doc.records.size()));
    QCOMPARE(lines.first(), "family,address,unit,module,type,set,key,setting,value,reported,state,text");
    // The reported column is empty on this line.
    QVERIFY(lines.contains("track,3,0,KX-R 3,KX-R,active,ocdMode,OCD mode,1,,known,1 (Moderate)"));
    QVERIFY(lines.contains("gx20,0,0,GX20 0,GX20,permanent,devices[0].power,Device 0 power,0,,known,Normal"));
    // The record's hard text comes out quoted with its quotes doubled, and its line break stays
    // inside the quotes. Each line ends in a bare line feed.
    QCOMPARE(SheetCsv::write(hostile()), QByteArray("a,b\n\"x, \"\"y\"\"\nz\",plain\n"));
}

void tst_SheetOutput::pdfHoldsTheSheet_data()
{
    // Each paper comes with the ending pdfinfo prints on its Page size line.
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QString>("size");
    QTest::newRow("A4") << QPageSize::A4 << "(A4)";
    QTest::newRow("Letter") << QPageSize::Letter << "(letter)";
}

void tst_SheetOutput::pdfHoldsTheSheet()
{
    // The PDF can only be read back with these tools, so without them the test is skipped rather
    // than failed.
    if (!PdfText::available())
        QSKIP("pdftotext and pdfinfo (Debian's poppler-utils) are not installed");
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QString, size);
    SystemSnapshot s = SnapshotSamples::full();
    // Makes the active power of device 5 on GX20 unit 2 not known, so the text must carry the
    // not-known wording.
    s.setValue(ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Active, GxField::Power, 5), std::nullopt);
    const SheetDocument doc = SystemSheet::make(s, QStringLiteral("monday.json"));
    const QByteArray pdf = SheetPdf::write(doc, paper);
    QVERIFY(pdf.startsWith("%PDF-"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // Goes through SheetFile, so pdfinfo reads the same bytes a save would write.
    QVERIFY(SheetFile::write(path, pdf, nullptr));
    QVERIFY2(PdfText::info(path, QStringLiteral("Page size")).endsWith(size),
             qPrintable(PdfText::info(path, QStringLiteral("Page size"))));
    // toInt gives 0 when the line is missing, and the check below then fails.
    const int pages = PdfText::info(path, QStringLiteral("Pages")).toInt();
    // The overview, the track modules, a page per GX20 unit, what is not known.
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
    // The PDF's title metadata is the running head.
    QCOMPARE(PdfText::info(path, QStringLiteral("Title")), doc.runningHead);
    const QString text = PdfText::text(path);
    // "Page 1 of N" and "Page N of N" show that every footer counts against the final total.
    for (const QString& expected :
         {QStringLiteral("System sheet"), QStringLiteral("monday.json"), QStringLiteral("KX-R 3"),
          QStringLiteral("KX60 5.1"), QStringLiteral("WZLA-m 7"), QStringLiteral("YQ 1"),
          QStringLiteral("GX20 2, version 1.00 G"), QStringLiteral("1 (Moderate)"),
          QStringLiteral("2 (Slow)"), QStringLiteral("650ms"), QStringLiteral("Unlimited"),
          QStringLiteral("Device 5 power"), QStringLiteral("the value did not arrive"),
          QStringLiteral("Page 1 of %1").arg(pages), QStringLiteral("Page %1 of %1").arg(pages)})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

void tst_SheetOutput::paper_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    // Each row is a set of locale variables and the paper they call for. Among the LANG-only rows,
    // the US and Canadian locales give Letter and the others A4.
    QTest::newRow("Dutch") << QStringList{"LANG=nl_NL.UTF-8"} << QPageSize::A4;
    QTest::newRow("American") << QStringList{"LANG=en_US.UTF-8"} << QPageSize::Letter;
    QTest::newRow("Canadian French") << QStringList{"LANG=fr_CA.UTF-8"} << QPageSize::Letter;
    QTest::newRow("British") << QStringList{"LANG=en_GB.UTF-8"} << QPageSize::A4;
    // LC_PAPER decides over LANG.
    QTest::newRow("paper set apart") << QStringList{"LANG=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"}
                                     << QPageSize::A4;
    // LC_ALL decides over LC_PAPER, and es_MX gives Letter.
    QTest::newRow("LC_ALL over all") << QStringList{"LC_PAPER=de_DE.UTF-8", "LC_ALL=es_MX.UTF-8"}
                                     << QPageSize::Letter;
    // The C locale gives A4.
    QTest::newRow("C locale") << QStringList{"LANG=C"} << QPageSize::A4;
}

void tst_SheetOutput::paper()
{
    QFETCH(QStringList, environment);
    QFETCH(QPageSize::PageSizeId, paper);
    // Starts from an empty environment, so the test machine's own locale variables cannot leak in.
    QProcessEnvironment env;
    // Each entry is split at its first '=': the name before it and the value after.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    // The environment is passed in rather than read from the process.
    QCOMPARE(PaperSize::forEnvironment(env), paper);
}

void tst_SheetOutput::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    // The ending picks the format in any case, and .htm also means HTML.
    QTest::newRow("pdf") << "sheet.pdf"
                         << "pdf";
    QTest::newRow("upper case") << "SHEET.PDF"
                                << "pdf";
    QTest::newRow("html") << "club/sheet.html"
                          << "html";
    QTest::newRow("htm") << "sheet.htm"
                         << "html";
    QTest::newRow("csv") << "sheet.csv"
                         << "csv";
    // A backup's ending and no ending at all give no format.
    QTest::newRow("backup") << "sheet.json"
                            << "";
    QTest::newRow("no ending") << "sheet"
                               << "";
    // Only the file's own name counts, so a folder named like a PDF makes nothing in it a PDF.
    QTest::newRow("ending in the folder") << "sheet.pdf/x"
                                          << "";
}

void tst_SheetOutput::formats()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    const auto f = SheetExport::formatOf(name);
    // The format is compared as its name, so an unknown ending and a known one share one column.
    QCOMPARE(f ? SheetExport::formatName(*f) : QString(), format);
    // For an unknown ending, save refuses with a message naming the known endings and creates
    // nothing in the folder.
    if (format.isEmpty()) {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!SheetExport::save(hostile(), dir.filePath(name), &error));
        QVERIFY(error.contains(".pdf, .html or .csv"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }
}

void tst_SheetOutput::fileIsWrittenWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    // Replacing an existing file leaves only the new content.
    QVERIFY(SheetFile::write(path, "earlier", nullptr));
    QVERIFY(SheetFile::write(path, "later, whole", nullptr));
    QCOMPARE(read(path), QByteArray("later, whole"));

    // A folder that is not there: the reason names the file, and nothing is left anywhere.
    const QString missing = dir.filePath(QStringLiteral("gone/sheet.csv"));
    QString error;
    // Saving into a folder that does not exist fails.
    QVERIFY(!SheetExport::save(hostile(), missing, &error));
    // The error starts with the full target path and a colon.
    QVERIFY2(error.startsWith(missing + QStringLiteral(": ")), qPrintable(error));
    // Only the earlier file remains, with no other entry left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"sheet.csv"}));
    QCOMPARE(read(path), QByteArray("later, whole"));
}

void tst_SheetOutput::somethingThatIsNoFileIsNeverReplaced()
{
    QTemporaryDir dir;
    // A directory that carries a sheet's file name.
    const QString folder = dir.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(QDir().mkdir(folder));
    QString error;
    // Refused as not a regular file, and the directory stays as it was.
    QVERIFY(!SheetFile::write(folder, "x", &error));
    QVERIFY2(error.contains("not a regular file"), qPrintable(error));
    QVERIFY(QFileInfo(folder).isDir());
    // Nor a pipe, nor a link to one.
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    // 0600 gives read and write to the owner only.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    // A symbolic link to the pipe must be refused too, and it stays a link afterwards rather than
    // becoming a file.
    QVERIFY(QFile::link(pipe, link));
    for (const QString& path : {pipe, link}) {
        QVERIFY(!SheetFile::write(path, "x", &error));
        QVERIFY2(error.contains("not a regular file"), qPrintable(error));
    }
    QVERIFY(QFileInfo(link).isSymLink());
    // The pipe is still there and still not a regular file.
    QVERIFY(!QFileInfo(pipe).isFile() && QFileInfo(pipe).exists());
}

// Laying out pages needs fonts, and fonts a GUI application.
int main(int argc, char* argv[])
{
    // Built by hand, since the usual GUI-less test main would create no QGuiApplication.
    QGuiApplication app(argc, argv);
    tst_SheetOutput test;
    // qExec runs the private slots in the order they are declared, each with its _data rows.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SheetOutput.moc"
