// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include "backup/core/BackupFile.h"
#include "tests/backup/SnapshotSamples.h"

#include <QFile>
#include <QTemporaryDir>

// Files made to take the machine or to slip past the checks: each is refused by compare, by
// restore and by sheet with exit status 4 and the place named; a restore sends nothing and a
// sheet writes nothing.
class tst_ctl_hostile_files : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();

private:
    QTemporaryDir m_dir;
};

namespace {

QByteArray sample()
{
    return BackupFile::toJson(SnapshotSamples::full());
}

// The sample with `insert` put right after the first `anchor` that follows the first `from`.
QByteArray sampleWith(const QByteArray& from, const QByteArray& anchor, const QByteArray& insert)
{
    QByteArray text = sample();
    const qsizetype start = text.indexOf(from);
    const qsizetype at = start < 0 ? -1 : text.indexOf(anchor, start);
    if (at < 0)
        qFatal("the sample has no %s after %s", anchor.constData(), from.constData());
    return text.insert(at + anchor.size(), insert);
}

// "line L, column C" of the first `what` in `text`.
QString placeOf(const QByteArray& text, char what)
{
    const qsizetype at = text.indexOf(what);
    const QByteArray before = text.left(at);
    return QStringLiteral("line %1, column %2")
        .arg(before.count('\n') + 1)
        .arg(at - (before.lastIndexOf('\n') + 1) + 1);
}

} // namespace

void tst_ctl_hostile_files::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("sparseSize"); // above 0: a file of that size with nothing written
    QTest::addColumn<QString>("place");     // the refusal after the file's name

    const QString deeper = QStringLiteral(": nested deeper than 10 levels");
    QTest::newRow("lists 20000 deep") << QByteArray(20000, '[') + QByteArray(20000, ']') << qint64(0)
                                      << QStringLiteral("[0]").repeated(10) + deeper;
    QTest::newRow("objects 20000 deep")
        << QByteArray(R"({"modules": )").repeated(20000) + "{}" + QByteArray(20000, '}') << qint64(0)
        << QStringLiteral("modules.").repeated(9) + QStringLiteral("modules") + deeper;
    QTest::newRow("lists and objects 20000 deep")
        << QByteArray(R"({"track": [)").repeated(10000) + QByteArray("]}").repeated(10000) << qint64(0)
        << QStringLiteral("track[0].").repeated(4) + QStringLiteral("track[0]") + deeper;
    QTest::newRow("120 MB") << QByteArray() << qint64(120) * 1024 * 1024
                            << QStringLiteral("at 125829120 bytes too large for a backup");

    // Read as the last of two wins, a second empty track list would leave every track module out;
    // a raw TAB before it must not hide it.
    QByteArray tab = sampleWith("\"modules\": {\n", "\n", "    \"track\": [],\n");
    tab.replace("\"tool\": \"KorvelConfig 1.31\"", "\"tool\": \"KorvelConfig\t1.31\"");
    QTest::newRow("repeated key behind a raw TAB") << tab << qint64(0)
                                                   << placeOf(tab, '\t')
            + QStringLiteral(": invalid string: control character U+0009 (HT) must be escaped to \\u0009 or "
                             "\\t; last read: '\"KorvelConfig<U+0009>' (not valid JSON)");

    // A key given twice at every level of the format.
    struct Level {
        const char* name;
        QByteArray from;
        QByteArray anchor;
        QByteArray insert;
        QString place;
    };
    const QList<Level> levels = {
        {"top", "{", "\n", R"("version": 2,)", R"("version" appears twice)"},
        {"controller", R"("controller": {)", "\n", R"("type": 0,)", R"(controller: "type" appears twice)"},
        {"scan", R"("scan": {)", "\n", R"("view": "classic",)", R"(scan: "view" appears twice)"},
        {"modules", R"("modules": {)", "\n", R"("gx20": [],)", R"(modules: "gx20" appears twice)"},
        {"track module", R"("track": [)", "{", R"("unit": 1,)", R"(modules.track[0]: "unit" appears twice)"},
        {"track active", R"("track": [)", R"("active": {)", R"("hfiLevel": 1,)",
         R"(modules.track[0].active: "hfiLevel" appears twice)"},
        {"track permanent", R"("track": [)", R"("permanent": {)", R"("hfiLevel": 1,)",
         R"(modules.track[0].permanent: "hfiLevel" appears twice)"},
        {"gx20 module", R"("gx20": [)", "{", R"("address": 1,)",
         R"(modules.gx20[0]: "address" appears twice)"},
        {"gx20 settings", R"("gx20": [)", R"("active": {)", R"("defaultTiming": 1,)",
         R"(modules.gx20[0].active: "defaultTiming" appears twice)"},
        {"gx20 device", R"("gx20": [)", R"({ "device": 0,)", R"( "power": 1,)",
         R"(modules.gx20[0].active.devices[0]: "power" appears twice)"},
        {"yq module", R"("yq": [)", "{", R"("address": 1,)", R"(modules.yq[0]: "address" appears twice)"},
    };
    for (const Level& l : levels)
        QTest::newRow(qPrintable(QStringLiteral("repeated key: ") + QLatin1String(l.name)))
            << sampleWith(l.from, l.anchor, l.insert) << qint64(0) << l.place;
}

void tst_ctl_hostile_files::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, place);
    const QString path = m_dir.filePath(QStringLiteral("hostile.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(text) == text.size());
        if (sparseSize > 0)
            QVERIFY(file.resize(sparseSize));
    }
    const QString refusal =
        QStringLiteral("korvelctl: This file cannot be used as a backup:\n  %1: %2\n").arg(path, place);

    const CtlRun compare = CtlRun::run({QStringLiteral("compare"), path, path});
    QVERIFY2(compare.exitCode == 4, compare.describe());
    QCOMPARE(compare.err, refusal);
    QVERIFY(compare.out.isEmpty());

    // As the backup to make a sheet of, and as the one to compare with: no sheet is written.
    const QString sheet = m_dir.filePath(QStringLiteral("sheet.pdf"));
    const QString good = m_dir.filePath(QStringLiteral("good.json"));
    {
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(sample()) == sample().size());
    }
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("sheet"), path, QStringLiteral("--output"), sheet},
          QStringList{QStringLiteral("sheet"), good, QStringLiteral("--compare"), path,
                      QStringLiteral("--output"), sheet}}) {
        const CtlRun made = CtlRun::run(arguments);
        QVERIFY2(made.exitCode == 4, made.describe());
        QCOMPARE(made.err, refusal);
        QVERIFY(made.out.isEmpty());
        QVERIFY(!QFile::exists(sheet));
    }

    CtlHost h;
    const qint64 frames = h.frames();
    const CtlRun restore = h.ctl(QStringLiteral("restore %1 --all --yes").arg(path));
    QVERIFY2(restore.exitCode == 4, restore.describe());
    QCOMPARE(restore.err, refusal);
    QCOMPARE(h.frames(), frames);
    QFile::remove(path);
}

QTEST_GUILESS_MAIN(tst_ctl_hostile_files)
#include "tst_ctl_hostile_files.moc"
