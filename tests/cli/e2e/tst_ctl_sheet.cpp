// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include "../../sheet/PdfText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// korvelctl sheet as a user runs it: the sheet of the largest system in each form, read back by
// other programs (pdftotext, an XML reader, a CSV reader) against the backup file itself; a
// backup with gaps; a comparison that lists what compare --json lists; the sheet in Dutch; and
// what it refuses.
class tst_ctl_sheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void csvHoldsEveryValueOfTheFile();
    void htmlParsesAndNamesEveryModule();
    void pdfHoldsEveryModuleAndTheirValues();
    void gapsAreNotKnown();
    void comparisonListsWhatCompareReports();
    void liveComparisonListsWhatCompareReports();
    void liveSheetOfTheVirtualController();
    void languageChangesOnlyTheTexts();
    void refusals_data();
    void refusals();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Runs korvelctl with the sheet command before the given arguments, outside any CtlHost.
    CtlRun sheet(const QStringList& arguments)
    {
        return CtlRun::run(QStringList{QStringLiteral("sheet")} + arguments);
    }

    QTemporaryDir m_dir;
    // Made once in initTestCase and only read afterwards; comparisonListsWhatCompareReports edits
    // a copy of it.
    QString m_largest; // a backup of the largest system
};

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// RFC 4180 as a spreadsheet reads it: fields split at commas, quoted fields with doubled quotes.
std::vector<QStringList> parseCsv(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // One pass over the characters; while quoted is set, commas and newlines belong to the field.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted part are one literal quote, so "a""b" gives a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // A lone quote ends the quoted part, and any characters after it still join the
                // same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens a quoted part anywhere in a field, not only at its start.
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            // A row is kept only when its newline is reached, so the last row counts only if the
            // text ends in a newline; a carriage return stays part of the last field.
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// The records of a CSV by their header's names.
std::vector<QMap<QString, QString>> records(const QString& path)
{
    // Row 0 is the header; each later row maps the header's names to its cells, and an empty text
    // gives no records.
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(read(path)));
    std::vector<QMap<QString, QString>> out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        QMap<QString, QString> r;
        // A row shorter than the header gets empty strings for its missing cells, and cells past
        // the header's length are dropped.
        for (qsizetype c = 0; c < rows[0].size(); ++c)
            r.insert(rows[0][c], rows[i].value(c));
        out.push_back(r);
    }
    return out;
}

QString number(const QJsonValue& v)
{
    // Null becomes an empty string, matching the empty cell a missing value has in the CSV; any
    // other value is read as an integer.
    return v.isNull() ? QString() : QString::number(v.toInt());
}

// What a backup file holds, read from its JSON alone: "family,address,unit,set,key" to the value as
// the file has it ("" for null), the number reported out of range after a "|".
QMap<QString, QString> fileValues(const QString& path)
{
    const QJsonObject root = QJsonDocument::fromJson(read(path)).object();
    QMap<QString, QString> out;
    const auto id = [](const QString& family, const QJsonValue& address, int unit, const QString& set,
                       const QString& key) {
        // Without an address, both the address and the unit are blank, as in the controller's ids,
        // such as "controller,,,,type".
        const bool none = address.isUndefined() || address.isNull();
        return QStringList{family, none ? QString() : QString::number(address.toInt()),
                           none ? QString() : QString::number(unit), set, key}
            .join(u',');
    };
    const QJsonObject controller = root[QStringLiteral("controller")].toObject();
    const QJsonValue type = controller[QStringLiteral("type")];
    // The controller type may be either a string or a number in the file.
    out.insert(id("controller", {}, 0, {}, "type"), type.isString() ? type.toString() : number(type));
    for (const char* key : {"protocolVersion", "systemVersion"})
        out.insert(id("controller", {}, 0, {}, key), number(controller[QLatin1String(key)]));
    const QJsonObject modules = root[QStringLiteral("modules")].toObject();
    // Only these three families are read; a module of any other family in the file adds nothing.
    for (const char* family : {"track", "gx20", "yq"}) {
        for (const QJsonValue& m : modules[QLatin1String(family)].toArray()) {
            const QJsonObject o = m.toObject();
            const QJsonValue address = o[QStringLiteral("address")];
            const int unit = o[QStringLiteral("unit")].toInt();
            // Each module contributes its version, null or not, which gives the 40 version rows of
            // the largest system.
            out.insert(id(family, address, unit, {}, "version"), number(o[QStringLiteral("version")]));
            for (const char* set : {"active", "permanent"}) {
                const QJsonObject values = o[QLatin1String(set)].toObject();
                for (auto it = values.begin(); it != values.end(); ++it) {
                    // Each key other than devices is a single value; devices is expanded below.
                    if (it.key() != QLatin1String("devices")) {
                        out.insert(id(family, address, unit, set, it.key()), number(it.value()));
                        continue;
                    }
                    // The device number comes from each entry's device field, not from its place
                    // in the array, so devices[9].power names device 9.
                    for (const QJsonValue& d : it.value().toArray()) {
                        const QJsonObject device = d.toObject();
                        const int n = device[QStringLiteral("device")].toInt();
                        for (const char* field : {"timing", "power"})
                            out.insert(id(family, address, unit, set,
                                          QStringLiteral("devices[%1].%2").arg(n).arg(QLatin1String(field))),
                                       number(device[QLatin1String(field)]));
                    }
                }
            }
            for (const QJsonValue& r : o[QStringLiteral("outOfRange")].toArray()) {
                const QJsonObject entry = r.toObject();
                const QString key = id(family, address, unit, entry[QStringLiteral("set")].toString(),
                                       entry[QStringLiteral("key")].toString());
                // operator[] appends to the value already stored, so a null value reported as 6
                // becomes "|6"; if the key is absent, it is created holding just "|6".
                out[key] += QLatin1Char('|') + number(entry[QStringLiteral("reported")]);
            }
        }
    }
    // A place where it is not known whether a module is there gets a present key with "?", as
    // csvValues gives for notKnown rows.
    for (const QJsonValue& p :
         root[QStringLiteral("scan")].toObject()[QStringLiteral("notKnown")].toArray()) {
        const QJsonObject place = p.toObject();
        out.insert(id(place[QStringLiteral("family")].toString(), place[QStringLiteral("address")],
                      place[QStringLiteral("unit")].toInt(), {}, "present"),
                   QStringLiteral("?"));
    }
    return out;
}

// The same from the sheet's CSV.
QMap<QString, QString> csvValues(const QString& path)
{
    QMap<QString, QString> out;
    for (const auto& r : records(path)) {
        // The same five-part id as fileValues builds, taken from the CSV's columns.
        const QString id = QStringList{r["family"], r["address"], r["unit"], r["set"], r["key"]}.join(u',');
        QString value = r["value"];
        // Out-of-range rows get the same "|reported" suffix, and a notKnown state replaces the
        // value with "?".
        if (r["state"] == QLatin1String("outOfRange"))
            value += QLatin1Char('|') + r["reported"];
        if (r["state"] == QLatin1String("notKnown"))
            value = QStringLiteral("?");
        // A repeated id only warns, and the later row wins in the map, which is why the tests also
        // compare record counts.
        if (out.contains(id))
            qWarning("%s twice", qPrintable(id));
        out.insert(id, value);
    }
    return out;
}

// Every text of the HTML, once it parsed as XML without an error.
QString htmlText(const QString& path, QString* error)
{
    // The HTML is parsed as XML, so any markup that is not well-formed XML counts as an error.
    QXmlStreamReader xml(read(path));
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        // A newline after each text node means a name followed by a newline matches only text that
        // ends with that name, not text such as "GX20 3, version" that goes on after it.
        if (xml.isCharacters())
            text += xml.text().toString() + u'\n';
    }
    // error is set only on a parse error, and the text read up to that point is still returned.
    if (xml.hasError())
        *error = xml.errorString();
    return text;
}

QStringList largestModules()
{
    QStringList out;
    // 16 addresses with two units each, then 8 GX20 units: 40 names, the same 40 modules whose
    // versions the CSV counts.
    for (int address = 0; address < 16; ++address)
        out << QStringLiteral("KX60 %1.0").arg(address) << QStringLiteral("KX60 %1.1").arg(address);
    for (int gx = 0; gx < 8; ++gx)
        out << QStringLiteral("GX20 %1").arg(gx);
    return out;
}

// Rewrites a backup file through its JSON.
void edit(const QString& path, const std::function<void(QJsonObject&)>& change)
{
    // The file is parsed, edited in place by change and written back whole as indented JSON, so
    // its former formatting is not kept.
    QJsonObject root = QJsonDocument::fromJson(read(path)).object();
    change(root);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
}

} // namespace

void tst_ctl_sheet::initTestCase()
{
    // Every test reads this one backup of the largest system, made once here.
    m_largest = path(QStringLiteral("largest.json"));
    CtlHost h(Scenario::largestScenario());
    const CtlRun backup = h.ctl(QStringLiteral("backup ") + m_largest);
    QVERIFY2(backup.exitCode == 0, backup.describe());
}

void tst_ctl_sheet::csvHoldsEveryValueOfTheFile()
{
    const QString csv = path(QStringLiteral("largest.csv"));
    const CtlRun run = sheet({m_largest, QStringLiteral("--output"), csv});
    QVERIFY2(run.exitCode == 0, run.describe());
    // 2683 is the 3 + 40 + 2640 checked below.
    QCOMPARE(run.out, csv + QStringLiteral(": the system sheet, 2683 records\n"));
    const QMap<QString, QString> file = fileValues(m_largest);
    const QMap<QString, QString> sheet = csvValues(csv);
    // 3 of the controller, a version each of 40 modules, 2640 settings.
    QCOMPARE(file.size(), 3 + 40 + 2640);
    // Equal counts show that csvValues lost no duplicate id before the maps were compared.
    QCOMPARE(records(csv).size(), std::size_t(file.size()));
    // Every value, null, out-of-range report and unknown place must agree between the sheet and
    // the file.
    QCOMPARE(sheet, file);
    // The text a person reads beside the raw value.
    for (const auto& r : records(csv)) {
        if (r["key"] == QLatin1String("ocdMode")) {
            // The ocdMode text is the raw value with its name: 1 gives "1 (Moderate)".
            QCOMPARE(r["text"],
                     r["value"]
                         + QStringLiteral(" (%1)").arg(
                             QStringList{"Fast", "Moderate", "Slow"}[r["value"].toInt()]));
        }
        // The device power text is the name alone: 2 gives "High".
        if (r["key"] == QLatin1String("devices[9].power"))
            QCOMPARE(r["text"], QStringList({"Normal", "Low", "High", "Unlimited"})[r["value"].toInt()]);
    }
}

void tst_ctl_sheet::htmlParsesAndNamesEveryModule()
{
    const QString html = path(QStringLiteral("largest.html"));
    const CtlRun run = sheet({m_largest, QStringLiteral("--output"), html});
    QVERIFY2(run.exitCode == 0, run.describe());
    QString error;
    const QString text = htmlText(html, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& module : largestModules())
        QVERIFY2(text.contains(module + u'\n'), qPrintable(module));
    QVERIFY(text.contains(m_largest));
    // Self-contained: a browser fetches nothing for it.
    const QString source = QString::fromUtf8(read(html));
    // Without src= or <link, no image, script or style sheet is loaded from elsewhere.
    QVERIFY(!source.contains(QStringLiteral("src=")));
    QVERIFY(!source.contains(QStringLiteral("<link")));
}

void tst_ctl_sheet::pdfHoldsEveryModuleAndTheirValues()
{
    // pdftotext and pdfinfo are outside programs, so without them the test is skipped, not failed.
    if (!PdfText::available())
        QSKIP("pdftotext and pdfinfo (Debian's poppler-utils) are not installed");
    const QString pdf = path(QStringLiteral("largest.pdf"));
    const CtlRun run = sheet({m_largest, QStringLiteral("--output"), pdf, QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, run.describe());
    // With --json, standard output describes the sheet that was written.
    QCOMPARE(run.json()["format"].toString(), "pdf");
    QCOMPARE(run.json()["kind"].toString(), "system");
    const QString text = PdfText::text(pdf);
    for (const QString& module : largestModules())
        QVERIFY2(text.contains(module), qPrintable(module));
    // A sample of values with their meaning, each in its own module's row, both sets side by side.
    const QStringList pages = PdfText::layout(pdf).split(u'\f');
    const QJsonObject modules = QJsonDocument::fromJson(read(m_largest)).object()["modules"].toObject();
    const auto timingText = [](int t) {
        // A timing t is shown as t × 100 / 6 in integer arithmetic, so 3 gives "50ms" and 1 gives
        // "16ms"; 0 gives "Default".
        return t == 0 ? QStringLiteral("Default") : QStringLiteral("%1ms").arg(t * 100 / 6);
    };
    const QStringList powers{"Normal", "Low", "High", "Unlimited"};
    const QJsonArray gx = modules["gx20"].toArray();
    for (const int unit : {0, 3, 7}) {
        // A GX20 unit's page is the one with its heading "GX20 N, version"; gx[unit] and
        // devices[device] take the file's arrays to be in address and device order.
        const auto page = std::find_if(pages.begin(), pages.end(), [unit](const QString& p) {
            return p.contains(QStringLiteral("GX20 %1, version").arg(unit));
        });
        QVERIFY(page != pages.end());
        for (const int device : {5, 44}) {
            QStringList cells{QString::number(device)};
            for (const char* set : {"active", "permanent"}) {
                const QJsonObject d =
                    gx[unit].toObject()[set].toObject()["devices"].toArray()[device].toObject();
                cells << timingText(d["timing"].toInt()) << powers[d["power"].toInt()];
            }
            // A row is the device number, then the active and the permanent timing and power, with
            // any whitespace between them; the leading (^|\s) keeps device 5 from matching the end
            // of 15 or 45.
            const QRegularExpression row(QStringLiteral("(^|\\s)") + cells.join(QStringLiteral("\\s+"))
                                             + QStringLiteral("\\s"),
                                         QRegularExpression::MultilineOption);
            QVERIFY2(page->contains(row),
                     qPrintable(QStringLiteral("GX20 %1: %2").arg(unit).arg(cells.join(u' '))));
        }
    }
    const QJsonArray track = modules["track"].toArray();
    const QStringList ocd{"Fast", "Moderate", "Slow"};
    const QString layout = pages.join(u'\f');
    for (const int address : {2, 11}) {
        QStringList cells{QStringLiteral("OCD mode")};
        for (const int unit : {0, 1}) {
            for (const char* set : {"active", "permanent"}) {
                // Each address has two track entries, so unit u of address a is entry 2a + u;
                // address 11, unit 1 is entry 23.
                const int v = track[2 * address + unit].toObject()[set].toObject()["ocdMode"].toInt();
                // The parentheses are escaped because the cells become a regular expression.
                cells << QStringLiteral("%1 \\(%2\\)").arg(v).arg(ocd[v]);
            }
        }
        const qsizetype at = layout.indexOf(QRegularExpression(
            QStringLiteral("^\\s*KX60 %1\\s*$").arg(address), QRegularExpression::MultilineOption));
        QVERIFY(at >= 0);
        // The row is the label and unit 0's two sets, then an optional ≠ between the units, then
        // unit 1's two sets.
        const QRegularExpression row(cells.mid(0, 3).join(QStringLiteral("\\s+"))
                                     + QStringLiteral("\\s+(\u2260\\s+)?")
                                     + cells.mid(3).join(QStringLiteral("\\s+")));
        const QRegularExpressionMatch match = row.match(layout, at);
        // The row must start fewer than 16 lines after the "KX60 N" heading, so that it belongs to
        // that module and not to a later one.
        QVERIFY2(match.hasMatch() && layout.mid(at, match.capturedStart() - at).count(u'\n') < 16,
                 qPrintable(QStringLiteral("KX60 %1: %2").arg(address).arg(cells.join(u' '))));
    }
    // The page footer is in English here; languageChangesOnlyTheTexts checks the Dutch one.
    QVERIFY(text.contains(QStringLiteral("Page 1 of ")));
}

void tst_ctl_sheet::gapsAreNotKnown()
{
    const QString backup = path(QStringLiteral("gaps.json"));
    // The simulated system, outside any CtlHost, gives a backup to edit.
    const CtlRun made = CtlRun::run({QStringLiteral("backup"), backup, QStringLiteral("--simulate")});
    QVERIFY2(made.exitCode == 0, made.describe());
    edit(backup, [](QJsonObject& root) {
        QJsonObject scan = root["scan"].toObject();
        // Track address 9 becomes a place where it is not known whether a module is there.
        scan["notKnown"] = QJsonArray{QJsonObject{{"family", "track"}, {"address", 9}, {"unit", 0}}};
        root["scan"] = scan;
        QJsonObject modules = root["modules"].toObject();
        QJsonArray track = modules["track"].toArray();
        QJsonObject kxr = track[0].toObject(); // the KX-R at 0
        QJsonObject permanent = kxr["permanent"].toObject();
        // ocdMode becomes a plain missing value; pwmMultiplier is null too, but its out-of-range
        // report of 6 makes it outOfRange instead of missing.
        permanent["ocdMode"] = QJsonValue::Null;
        permanent["pwmMultiplier"] = QJsonValue::Null;
        kxr["permanent"] = permanent;
        kxr["outOfRange"] =
            QJsonArray{QJsonObject{{"set", "permanent"}, {"key", "pwmMultiplier"}, {"reported", 6}}};
        track[0] = kxr;
        modules["track"] = track;
        root["modules"] = modules;
    });
    const QString csv = path(QStringLiteral("gaps.csv"));
    const QString html = path(QStringLiteral("gaps.html"));
    for (const QString& out : {csv, html}) {
        const CtlRun run = sheet({backup, QStringLiteral("--output"), out});
        QVERIFY2(run.exitCode == 0, run.describe());
    }
    // fileValues gives "|6", "" and "?" for the three edits, and the CSV must agree.
    QCOMPARE(csvValues(csv), fileValues(backup));
    QStringList states;
    for (const auto& r : records(csv)) {
        // Only rows whose state is not "known" are collected, in sheet order, as
        // module|key|value|state|text.
        if (r["state"] != QLatin1String("known"))
            states << QStringList{r["module"], r["key"], r["value"], r["state"], r["text"]}.join(u'|');
    }
    QCOMPARE(states,
             QStringList({"KX-R 0|pwmMultiplier||outOfRange|reported 6, out of range",
                          "KX-R 0|ocdMode||missing|not known",
                          "Track module 9|present||notKnown|not known whether a module is there"}));
    const QString source = QString::fromUtf8(read(html));
    // The OCD mode that did not arrive, and the version of the place not known.
    QCOMPARE(source.count(QStringLiteral("<td class=\"value unknown\">not known</td>")), 2);
    // What was reported differs from the active set's 8: marked as well.
    QCOMPARE(source.count(QStringLiteral("<td class=\"value unknown marked\">reported 6, out of range</td>")),
             1);
    QVERIFY(source.contains(QStringLiteral("<td class=\"unknown\">the value did not arrive</td>")));
    QVERIFY(source.contains(QStringLiteral("<td>Track module 9</td>")));
}

void tst_ctl_sheet::comparisonListsWhatCompareReports()
{
    const QString changed = path(QStringLiteral("changed.json"));
    // A copy, so m_largest stays as the other tests expect it.
    QFile::copy(m_largest, changed);
    edit(changed, [](QJsonObject& root) {
        QJsonObject modules = root["modules"].toObject();
        QJsonArray track = modules["track"].toArray();
        // Entry 7 is address 3, unit 1.
        QJsonObject unit = track[7].toObject();
        QJsonObject active = unit["active"].toObject();
        // Adding 1 modulo 3 always changes the OCD mode, wrapping 2 to 0.
        active["ocdMode"] = (active["ocdMode"].toInt() + 1) % 3;
        active["hfiLevel"] = QJsonValue::Null;
        unit["active"] = active;
        // Five differences in all: ocdMode, hfiLevel made null, this version, the entry removed
        // below and one GX20 device's power.
        unit["version"] = 1099;
        track[7] = unit;
        // Entry 31 is the last track entry, address 15 unit 1, which is then present in only one
        // of the files.
        track.removeAt(31);
        modules["track"] = track;
        QJsonArray gx = modules["gx20"].toArray();
        QJsonObject g = gx[2].toObject();
        QJsonObject permanent = g["permanent"].toObject();
        QJsonArray devices = permanent["devices"].toArray();
        QJsonObject d = devices[63].toObject();
        // Adding 1 modulo 4 always changes the power.
        d["power"] = (d["power"].toInt() + 1) % 4;
        devices[63] = d;
        permanent["devices"] = devices;
        g["permanent"] = permanent;
        gx[2] = g;
        modules["gx20"] = gx;
        root["modules"] = modules;
    });
    const CtlRun compare =
        CtlRun::run({QStringLiteral("compare"), m_largest, changed, QStringLiteral("--json")});
    // Exit code 1: the two files differ.
    QVERIFY2(compare.exitCode == 1, compare.describe());
    const QJsonArray differences = compare.json()["differences"].toArray();
    QCOMPARE(differences.size(), 5);

    const QString csv = path(QStringLiteral("comparison.csv"));
    const QString html = path(QStringLiteral("comparison.html"));
    for (const QString& out : {csv, html}) {
        const CtlRun run =
            sheet({m_largest, QStringLiteral("--compare"), changed, QStringLiteral("--output"), out});
        QVERIFY2(run.exitCode == 0, run.describe());
    }
    const auto rows = records(csv);
    // The CSV holds one record per difference, in the order compare --json lists them.
    QCOMPARE(rows.size(), std::size_t(differences.size()));
    for (qsizetype i = 0; i < differences.size(); ++i) {
        const QJsonObject d = differences[i].toObject();
        auto r = rows[std::size_t(i)];
        // compare's id is rebuilt from the CSV's columns: track address 7 unit 1 gives "kx7.1",
        // unit 0 gives "kx7", gx20 address 2 gives "gx2", and any other family gives "yq" with its
        // address.
        const QString id = r["family"] == QLatin1String("track")
            ? (r["unit"] == QLatin1String("1") ? QStringLiteral("kx%1.1").arg(r["address"])
                                               : QStringLiteral("kx%1").arg(r["address"]))
            : QStringLiteral("%1%2").arg(r["family"] == QLatin1String("gx20") ? "gx" : "yq", r["address"]);
        QCOMPARE(r["kind"], d["kind"].toString());
        QCOMPARE(id, d["id"].toString());
        QCOMPARE(r["module"], d["module"].toString());
        QCOMPARE(r["set"], d["set"].toString());
        QCOMPARE(r["key"], d["key"].toString());
        QCOMPARE(r["parameter"], d["parameter"].toString());
        // number() turns a null first or second into the empty cell the CSV has for it.
        QCOMPARE(r["first"], number(d["first"]));
        QCOMPARE(r["second"], number(d["second"]));
        QCOMPARE(r["firstText"], d["firstText"].toString());
        QCOMPARE(r["secondText"], d["secondText"].toString());
    }
    // The printed sheet lists the same rows: one table row each below its three header rows.
    QString error;
    const QString text = htmlText(html, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString source = QString::fromUtf8(read(html));
    // The last tbody is taken as the comparison table, and only its rows are counted.
    const qsizetype table = source.lastIndexOf(QStringLiteral("<tbody>"));
    QCOMPARE(source.mid(table).count(QStringLiteral("<tr>")), differences.size());
    // Each difference's second text appears somewhere in the page.
    for (const QJsonValue& d : differences)
        QVERIFY(text.contains(d.toObject()["secondText"].toString()));
}

void tst_ctl_sheet::liveComparisonListsWhatCompareReports()
{
    Scenario s = Scenario::defaultScenario();
    CtlHost h(s);
    const QString backup = path(QStringLiteral("live.json"));
    QVERIFY(h.ctl(QStringLiteral("backup ") + backup).exitCode == 0);
    h.model([](VirtualController& vc) {
        auto& unit = vc.scenario().track[0];
        // Adding 3 modulo 16 always changes the value; 14, for example, becomes 1.
        unit.permanent[1] = quint8((unit.permanent[1] + 3) % 16);
        return 0;
    });
    const CtlRun compare = h.ctl(QStringLiteral("compare --json ") + backup);
    QVERIFY2(compare.exitCode == 1, compare.describe());
    const QString csv = path(QStringLiteral("live.csv"));
    const CtlRun run = h.ctl(QStringLiteral("sheet --compare %1 --output %2").arg(backup, csv));
    QVERIFY2(run.exitCode == 0, run.describe());
    const auto rows = records(csv);
    const QJsonArray differences = compare.json()["differences"].toArray();
    QCOMPARE(rows.size(), std::size_t(differences.size()));
    // The one change gives exactly one row, keyed hfiLevel, with the two values compare reports.
    QCOMPARE(rows.size(), 1u);
    QCOMPARE(rows[0]["key"], "hfiLevel");
    QCOMPARE(rows[0]["first"], number(differences[0].toObject()["first"]));
    QCOMPARE(rows[0]["second"], number(differences[0].toObject()["second"]));
}

void tst_ctl_sheet::liveSheetOfTheVirtualController()
{
    const QString csv = path(QStringLiteral("simulated.csv"));
    // With --simulate and no backup, the sheet is of the live simulated controller.
    const CtlRun run =
        sheet({QStringLiteral("--simulate"), QStringLiteral("--output"), csv, QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(run.json()["sheet"].toString(), csv);
    // The record count reported in the JSON must match the file written.
    QCOMPARE(run.json()["records"].toInt(), int(records(csv).size()));
    QSet<QString> modules;
    for (const auto& r : records(csv))
        modules << r["module"];
    // Every module of the simulated system appears, including the controller itself and a module
    // of unknown type.
    QCOMPARE(modules,
             QSet<QString>({"Controller", "KX-R 0", "KX60 1.0", "KX60 1.1", "WZLA-m 2",
                            "Module 6 (unknown type)", "GX20 0", "GX20 2", "YQ 0"}));
}

void tst_ctl_sheet::languageChangesOnlyTheTexts()
{
    const QString english = path(QStringLiteral("en.csv"));
    const QString dutch = path(QStringLiteral("nl.csv"));
    QCOMPARE(sheet({m_largest, QStringLiteral("--output"), english}).exitCode, 0);
    const CtlRun run =
        sheet({m_largest, QStringLiteral("--output"), dutch, QStringLiteral("--language"), "nl"});
    QVERIFY2(run.exitCode == 0, run.describe());
    const auto en = records(english);
    const auto nl = records(dutch);
    QCOMPARE(nl.size(), en.size());
    // The header row is the same in both languages.
    QCOMPARE(parseCsv(QString::fromUtf8(read(dutch))).front(),
             parseCsv(QString::fromUtf8(read(english))).front());
    int translated = 0;
    for (std::size_t i = 0; i < en.size(); ++i) {
        // The module's and the setting's names are for people, like the text.
        for (const char* raw :
             {"family", "address", "unit", "type", "set", "key", "value", "reported", "state"})
            QCOMPARE(nl[i][raw], en[i][raw]);
        // Counts the rows whose text changed; at least one must change, or --language had no
        // effect.
        translated += nl[i]["text"] != en[i]["text"];
        // ocdMode 1 has a named text, so its Dutch text must differ from the English one.
        if (en[i]["key"] == QLatin1String("ocdMode") && en[i]["value"] == QLatin1String("1"))
            QVERIFY(nl[i]["text"] != en[i]["text"]);
    }
    QVERIFY(translated > 0);
    // The page itself is Dutch too.
    if (PdfText::available()) {
        const QString pdf = path(QStringLiteral("nl.pdf"));
        QCOMPARE(
            sheet({m_largest, QStringLiteral("--output"), pdf, QStringLiteral("--language"), "nl"}).exitCode,
            0);
        const QString text = PdfText::text(pdf);
        QVERIFY(!text.contains(QStringLiteral("System sheet")));
        QVERIFY(text.contains(QStringLiteral("Pagina 1 van")));
    }
}

void tst_ctl_sheet::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    // refusals replaces %largest with the shared backup and %dir with a fresh directory.
    QTest::newRow("no output") << QStringList{"sheet", "%largest"} << 2 << "needs --output";
    QTest::newRow("an ending it does not write")
        << QStringList{"sheet", "%largest", "--output", "%dir/x.docx"} << 2
        << "needs --output with a name ending in .pdf, .html or .csv";
    QTest::newRow("a file and a port")
        << QStringList{"sheet", "%largest", "--simulate", "--output", "%dir/x.csv"} << 2 << "not both";
    QTest::newRow("two files") << QStringList{"sheet", "%largest", "%largest", "--output", "%dir/x.csv"} << 2
                               << "sheet takes [FILE]";
    QTest::newRow("a file that is not there")
        << QStringList{"sheet", "%dir/none.json", "--output", "%dir/x.csv"} << 4
        << "cannot be used as a backup";
    QTest::newRow("a folder that is not there")
        << QStringList{"sheet", "%largest", "--output", "%dir/gone/x.pdf"} << 4
        << "Cannot write the sheet: %dir/gone/x.pdf: ";
    // The input and the output are the same file; because its name ends in .csv, a backup could be
    // taken for a sheet, and it must be left untouched.
    QTest::newRow("over the backup it is made from")
        << QStringList{"sheet", "%dir/backup.csv", "--output", "%dir/backup.csv"} << 2
        << "would replace the backup";
    // Any output contains an empty text, so this row checks only the exit status.
    QTest::newRow("no port") << QStringList{"sheet", "--output", "%dir/x.csv"} << 3 << "";
}

void tst_ctl_sheet::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    // A new directory for each row, so no row sees another row's leftovers.
    QTemporaryDir dir;
    // A backup under a name a sheet could have.
    QFile::copy(m_largest, dir.filePath(QStringLiteral("backup.csv")));
    const QByteArray before = read(dir.filePath(QStringLiteral("backup.csv")));
    // The placeholders are replaced in the fetched copy, within each argument.
    for (QString& a : arguments)
        a.replace(QStringLiteral("%largest"), m_largest).replace(QStringLiteral("%dir"), dir.path());
    says.replace(QStringLiteral("%dir"), dir.path());
    const CtlRun run = CtlRun::run(arguments);
    QVERIFY2(run.exitCode == status, run.describe());
    QVERIFY2(run.err.contains(says), run.describe());
    // A refusal writes nothing to standard output.
    QVERIFY(run.out.isEmpty());
    // Only backup.csv remains: whatever the refusal, no sheet and no partial file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"backup.csv"}));
    // The backup itself must be unchanged byte for byte.
    QCOMPARE(read(dir.filePath(QStringLiteral("backup.csv"))), before);
}

QTEST_GUILESS_MAIN(tst_ctl_sheet)
#include "tst_ctl_sheet.moc"
