// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/BackupFile.h"
#include "backup/core/BoundedJson.h"

#include <QJsonDocument>

#include <QTest>

// One parse of untrusted JSON: repeated keys and nesting too deep are found wherever they sit and
// named by place as every other fault of a backup file, a backup file that holds one is refused,
// and what it takes reads exactly as Qt's own parser reads it.
class tst_BoundedJson : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void backupFileWithRepeatedKey_data();
    void backupFileWithRepeatedKey();
    void soundFileReadsAsBefore();
    void syntaxErrorsKeepTheirMessage();
};

namespace {

// The sample backup's text with `insert` put after the n-th (from 1) occurrence of `after`.
QByteArray sampleWith(const QByteArray& after, int n, const QByteArray& insert)
{
    // The sample is serialised again on each call, so every row starts from the same text.
    QByteArray text = BackupFile::toJson(SnapshotSamples::full());
    // Starting at -1 makes the first search begin at 0. Each later search begins one past the last
    // match, so n = 3 finds the third occurrence. With fewer than n occurrences, the test run is
    // aborted through qFatal.
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(after, at + 1);
        if (at < 0)
            qFatal("the sample has no occurrence %d of %s", n, after.constData());
    }
    // The insert goes right after the match, for example inside "active": { as its first member.
    return text.insert(at + after.size(), insert);
}

// `depth` levels of `open`, a 1, and as many `close`.
QByteArray nested(const QByteArray& open, const QByteArray& close, int depth)
{
    // For example, nested("[", "]", 2) gives "[[1]]".
    return open.repeated(depth) + "1" + close.repeated(depth);
}

} // namespace

// An empty error means the text must parse and equal Qt's own reading of it. Otherwise, the error
// must match exactly. A path puts a dot before an object key and [i] for an array index; a repeat
// at the top level has no path. Only the first fault in the text is named.
void tst_BoundedJson::parse_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // empty: read as Qt's own parser reads it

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
    // Keys differing only in case are different keys.
    QTest::newRow("case differs") << QByteArray(R"({"hfiLevel": 1, "HfiLevel": 2})") << "";
    QTest::newRow("quote in the key") << QByteArray(R"({"a\"b": 1, "a\"b": 2})") << R"("a\"b" appears twice)";
    QTest::newRow("empty key") << QByteArray(R"({"": 1, "": 2})") << R"("" appears twice)";
    QTest::newRow("the first of two")
        << QByteArray(R"({"b": {"y": 1, "y": 1}, "a": 1, "a": 2})") << R"(b: "y" appears twice)";
    // A syntax error that comes before a repeat is named by line and column. A repeat that comes
    // first is named even though the text breaks later.
    QTest::newRow("syntax error before the repeat")
        << QByteArray(R"({"a": 1 "a": 2})")
        << "line 1, column 11: unexpected string literal; expected '}' (not valid JSON)";
    QTest::newRow("repeat before a syntax error")
        << QByteArray(R"({"a": 1, "a": 2,)") << R"("a" appears twice)";
    QTest::newRow("raw tab before a repeat") << QByteArray("{\"tool\": \"a\tb\", \"tool\": \"c\"}")
                                             << "line 1, column 12: invalid string: control character U+0009 "
                                                "(HT) must be escaped to \\u0009 or \\t; "
                                                "last read: '\"a<U+0009>' (not valid JSON)";
    QTest::newRow("not JSON") << QByteArray("nothing")
                              << "line 1, column 2: invalid literal; last read: 'no' (not valid JSON)";
    QTest::newRow("garbage after the document")
        << QByteArray("{} {}") << "line 1, column 4: unexpected '{'; expected end of input (not valid JSON)";
    // Ten levels are allowed and eleven are refused. The path names the ten levels that hold the
    // value that goes too deep.
    QTest::newRow("ten levels of lists") << nested("[", "]", 10) << "";
    QTest::newRow("eleven levels of lists")
        << nested("[", "]", 11) << "[0][0][0][0][0][0][0][0][0][0]: nested deeper than 10 levels";
    QTest::newRow("ten levels of objects") << nested(R"({"k": )", "}", 10) << "";
    QTest::newRow("eleven levels of objects")
        << nested(R"({"k": )", "}", 11) << "k.k.k.k.k.k.k.k.k.k: nested deeper than 10 levels";
    QTest::newRow("20000 levels of lists")
        << nested("[", "]", 20000) << "[0][0][0][0][0][0][0][0][0][0]: nested deeper than 10 levels";
    // Each {"a": [ opens two levels, so five repeats of a[0] already reach ten.
    QTest::newRow("20000 levels, objects and lists")
        << nested(R"({"a": [)", "]}", 10000) << "a[0].a[0].a[0].a[0].a[0]: nested deeper than 10 levels";
    // Unclosed brackets are reported as too deep, not as a syntax error, so depth is checked while
    // the text is read, before its end.
    QTest::newRow("20000 open brackets, never closed")
        << QByteArray(20000, '[') << "[0][0][0][0][0][0][0][0][0][0]: nested deeper than 10 levels";
    QTest::newRow("keys out of order")
        << QByteArray(R"({"z": 1, "b": [true, null], "a": {"y": 2.5, "x": "é"}, "m": -3})") << "";
    // Integers beyond 2^53 and beyond 64 bits must read the same as in Qt's parser; the check at
    // the end of parse compares them.
    QTest::newRow("numbers") << QByteArray(R"([0, -1, 9007199254740993, 18446744073709551615, 1e3, -0.5])")
                             << "";
    // clang-format on
}

// The error text must match exactly, and a value is returned exactly when there is no error. Any
// value returned must equal the object or array Qt's parser builds from the same bytes.
void tst_BoundedJson::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString why;
    const std::optional<QJsonValue> value = BoundedJson::parse(json, &why);
    QCOMPARE(why, error);
    QCOMPARE(value.has_value(), error.isEmpty());
    if (value) {
        QJsonParseError qtError;
        const QJsonDocument qt = QJsonDocument::fromJson(json, &qtError);
        QCOMPARE(qtError.error, QJsonParseError::NoError);
        QCOMPARE(*value, qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()));
    }
}

// Each row makes the sample file repeat a key at a given place. The expected message shows that
// the backup file reports a repeat by the same path BoundedJson gives.
void tst_BoundedJson::backupFileWithRepeatedKey_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    // A second, empty module list would leave every track module out of a restore.
    QTest::newRow("second track list")
        << sampleWith("\"modules\": {\n", 1, "    \"track\": [],\n") << R"(modules: "track" appears twice)";
    // The third "active": { in the sample is the active set of modules.track[2], as the message
    // shows.
    QTest::newRow("value given twice") << sampleWith("\"active\": {\n", 3, "        \"hfiLevel\": 1,\n")
                                       << R"(modules.track[2].active: "hfiLevel" appears twice)";
    QTest::newRow("GX20 device key twice") << sampleWith("{ \"device\": 5, ", 1, "\"timing\": 1, ")
                                           << R"(modules.gx20[0].active.devices[5]: "timing" appears twice)";
    QTest::newRow("format twice") << sampleWith("{\n", 1, "  \"format\": \"korvel-backup\",\n")
                                  << R"("format" appears twice)";
    // clang-format on
}

// A repeated key must make fromJson refuse the whole file, not read one of the two values.
void tst_BoundedJson::backupFileWithRepeatedKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!BackupFile::fromJson(text, &error));
    QCOMPARE(error, message);
}

// A file written by toJson must pass the bounded parse and read back equal to the snapshot it came
// from.
void tst_BoundedJson::soundFileReadsAsBefore()
{
    const SystemSnapshot sample = SnapshotSamples::full();
    const QByteArray text = BackupFile::toJson(sample);
    QVERIFY(BoundedJson::parse(text, nullptr));
    QString error;
    const auto back = BackupFile::fromJson(text, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(*back == sample);
}

void tst_BoundedJson::syntaxErrorsKeepTheirMessage()
{
    QString error;
    QVERIFY(!BackupFile::fromJson("{\n  \"format\": \"korvel-backup\",\n  \"version\" 1\n}", &error));
    QCOMPARE(error, QStringLiteral("line 3, column 13: missing name separator (not valid JSON)"));
}

QTEST_GUILESS_MAIN(tst_BoundedJson)
#include "tst_BoundedJson.moc"
