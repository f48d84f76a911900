// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/BackupFile.h"
#include "backup/core/JsonKeyCheck.h"

#include <QTest>

// Repeated keys: found wherever they sit, named by place as every other fault of a backup file,
// and a backup file that holds one is refused while a sound file reads exactly as before.
class tst_JsonKeyCheck : public QObject {
    Q_OBJECT
private slots:
    void firstRepeatedKey_data();
    void firstRepeatedKey();
    void backupFileWithRepeatedKey_data();
    void backupFileWithRepeatedKey();
    void soundFileReadsAsBefore();
    void syntaxErrorsKeepTheirMessage();
};

namespace {

// The sample backup's text with `insert` put after the n-th (from 1) occurrence of `after`.
QByteArray sampleWith(const QByteArray& after, int n, const QByteArray& insert)
{
    // Each row starts from the serialized full sample, so a repeat is the only difference from a
    // file that reads cleanly.
    QByteArray text = BackupFile::toJson(SnapshotSamples::full());
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        // Each search starts one past the previous match, so with n = 3 the loop stops on the
        // third occurrence; at starts at -1 so the first search begins at offset 0.
        at = text.indexOf(after, at + 1);
        if (at < 0)
            qFatal("the sample has no occurrence %d of %s", n, after.constData());
    }
    // The insert goes right after the matched text, so after "modules": {\n the new key becomes
    // that object's first member and repeats a key already present.
    return text.insert(at + after.size(), insert);
}

} // namespace

void tst_JsonKeyCheck::firstRepeatedKey_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("json");
    // An empty string means no repeat was found; otherwise a path (dotted object keys, [index] for
    // array elements, nothing at the top level) precedes the quoted key.
    QTest::addColumn<QString>("found");

    QTest::newRow("no repeat") << QByteArray(R"({"a": 1, "b": {"c": [1, 2]}})") << "";
    QTest::newRow("top level") << QByteArray(R"({"format": "x", "version": 1, "format": "y"})")
                               << R"("format" appears twice)";
    QTest::newRow("nested object") << QByteArray(R"({"modules": {"track": [1], "gx20": [], "track": []}})")
                                   << R"(modules: "track" appears twice)";
    QTest::newRow("inside an array element") << QByteArray(
        R"({"modules": {"track": [{"a": 1}, {"a": 1}, {"active": {"hfiLevel": 1, "hfiLevel": 2}}]}})")
                                             << R"(modules.track[2].active: "hfiLevel" appears twice)";
    QTest::newRow("same key in two objects")
        << QByteArray(R"({"a": {"x": 1}, "b": {"x": 2, "y": {"x": 3}}})") << "";
    QTest::newRow("same key in different array elements")
        << QByteArray(R"({"devices": [{"device": 0}, {"device": 1}, {"device": 2}]})") << "";
    // Keys are compared within one object only: the "x" inside "a" and the top-level "x" do not
    // clash, but the second top-level "a" does.
    QTest::newRow("inner keys do not count outside")
        << QByteArray(R"({"a": {"x": 1}, "x": 2, "a": 3})") << R"("a" appears twice)";
    QTest::newRow("nested lists count apart")
        << QByteArray(R"({"l": [[1, {"k": 1}], [3], {"k": 1, "k": 2}]})") << R"(l[2]: "k" appears twice)";
    QTest::newRow("list inside a list")
        << QByteArray(R"({"l": [0, [1, {"k": 1, "k": 2}]]})") << R"(l[1][1]: "k" appears twice)";
    QTest::newRow("a list at the top")
        << QByteArray(R"([{"k": 1}, {"k": 1, "k": 1}])") << R"([1]: "k" appears twice)";
    QTest::newRow("written with an escape")
        << QByteArray(R"({"ab": 1, "\u0061b": 2})") << R"("ab" appears twice)";
    // The comparison is case-sensitive, so these two keys are distinct.
    QTest::newRow("case differs") << QByteArray(R"({"hfiLevel": 1, "HfiLevel": 2})") << "";
    QTest::newRow("quote in the key") << QByteArray(R"({"a\"b": 1, "a\"b": 2})") << R"("a\"b" appears twice)";
    QTest::newRow("empty key") << QByteArray(R"({"": 1, "": 2})") << R"("" appears twice)";
    // The earliest repeat in the text is reported, here the one inside "b", not the later
    // top-level "a".
    QTest::newRow("the first of two")
        << QByteArray(R"({"b": {"y": 1, "y": 1}, "a": 1, "a": 2})") << R"(b: "y" appears twice)";
    // When a syntax error comes before any repeat, no repeat is reported.
    QTest::newRow("syntax error before the repeat") << QByteArray(R"({"a": 1 "a": 2})") << "";
    // A repeat seen before the syntax error is still reported.
    QTest::newRow("repeat before a syntax error")
        << QByteArray(R"({"a": 1, "a": 2,)") << R"("a" appears twice)";
    QTest::newRow("not JSON") << QByteArray("nothing") << "";
    QTest::newRow("empty") << QByteArray() << "";
    // clang-format on
}

void tst_JsonKeyCheck::firstRepeatedKey()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, found);
    QCOMPARE(JsonKeyCheck::firstRepeatedKey(json), found);
}

void tst_JsonKeyCheck::backupFileWithRepeatedKey_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    // A second, empty module list would leave every track module out of a restore.
    QTest::newRow("second track list")
        << sampleWith("\"modules\": {\n", 1, "    \"track\": [],\n") << R"(modules: "track" appears twice)";
    // The third "active": { in the sample belongs to modules.track[2], as the expected path shows.
    QTest::newRow("value given twice") << sampleWith("\"active\": {\n", 3, "        \"hfiLevel\": 1,\n")
                                       << R"(modules.track[2].active: "hfiLevel" appears twice)";
    QTest::newRow("GX20 device key twice") << sampleWith("{ \"device\": 5, ", 1, "\"timing\": 1, ")
                                           << R"(modules.gx20[0].active.devices[5]: "timing" appears twice)";
    // The first "{\n" is the document's opening brace, so the extra "format" lands at the top
    // level.
    QTest::newRow("format twice") << sampleWith("{\n", 1, "  \"format\": \"korvel-backup\",\n")
                                  << R"("format" appears twice)";
    // clang-format on
}

void tst_JsonKeyCheck::backupFileWithRepeatedKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QString error;
    // A refused file gives the same place-named message that firstRepeatedKey returns for that
    // text.
    QVERIFY(!BackupFile::fromJson(text, &error));
    QCOMPARE(error, message);
}

void tst_JsonKeyCheck::soundFileReadsAsBefore()
{
    const SystemSnapshot sample = SnapshotSamples::full();
    const QByteArray text = BackupFile::toJson(sample);
    // A file written by toJson has no repeat, and reading it back gives a snapshot equal to the
    // sample.
    QCOMPARE(JsonKeyCheck::firstRepeatedKey(text), QString());
    QString error;
    const auto back = BackupFile::fromJson(text, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(*back == sample);
}

void tst_JsonKeyCheck::syntaxErrorsKeepTheirMessage()
{
    QString error;
    QVERIFY(!BackupFile::fromJson("{\n  \"format\": \"korvel-backup\",\n  \"version\" 1\n}", &error));
    // Column 13 counts from 1: two spaces and the nine characters of "version" reach column 11, a
    // space is at 12, and the 1 sits at 13, where the separator was expected.
    QCOMPARE(error, QStringLiteral("line 3, column 13: missing name separator (not valid JSON)"));
}

QTEST_GUILESS_MAIN(tst_JsonKeyCheck)
#include "tst_JsonKeyCheck.moc"
