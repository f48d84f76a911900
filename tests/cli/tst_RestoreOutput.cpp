// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreOutput.h"

#include "tests/backup/SnapshotSamples.h"

#include <QJsonArray>
#include <QTest>

// A restore's plan and report for a terminal and a program: writes, modules left out, values the
// file lacks, values that already match, and each write's outcome.
class tst_RestoreOutput : public QObject {
    Q_OBJECT
private slots:
    void planText();
    void planJson();
    void nothingToWrite();
    void reportJson();
    void outcomeNames();
};

namespace {

// The file is the sample; on the layout the KX-R's permanent HFI level and alarm off-delay
// differ, the GX20 at 2 is gone, and the file lacks one permanent value of the KX60's first unit.
RestorePlan::Result plan(SystemSnapshot* fileOut = nullptr)
{
    SystemSnapshot file = SnapshotSamples::full();
    // The file loses permanent parameter 8 of KX60 unit 5.0. By the name table in tst_Setting this
    // is dcShift. The plan must report it as missing in the file instead of writing it.
    file.setValue(ValueRef::track(ModuleKey::track(5, 0), SettingsSet::Permanent, 8), std::nullopt);
    SystemSnapshot live = SnapshotSamples::full();
    // The live HFI level (parameter 1) is set to 15 so that it differs from the file and becomes a
    // write whose "Now" column reads 15.
    live.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, 1), 15);
    // Removing the live alarm off-delay (parameter 2) still yields a write, and its current value
    // is shown as "missing" in text and as null in JSON.
    live.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, 2), std::nullopt);
    // The sample's last GX20 is dropped from the layout. The expected text shows this is GX20 2,
    // which the plan must skip as not found.
    live.gx20.pop_back();
    // The caller gets the same file snapshot the plan was built from, since the renderers need it
    // as well as the plan result.
    if (fileOut)
        *fileOut = file;
    return RestorePlan(file, live).build();
}

} // namespace

void tst_RestoreOutput::planText()
{
    SystemSnapshot file;
    const RestorePlan::Result p = plan(&file);
    // Exactly two writes are expected: the two KX-R values that differ. The value missing from the
    // file produces no write.
    QCOMPARE(p.writes.size(), std::size_t(2));
    const QString text = RestoreOutput::planText(p, file);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Columns are separated by runs of spaces. The anchors make each line match the whole pattern,
    // not just contain it.
    QVERIFY2(lines[0].contains(QRegularExpression(QStringLiteral("^Module +Set +Parameter +Write +Now$"))),
             qPrintable(text));
    QVERIFY2(
        lines[1].contains(QRegularExpression(QStringLiteral("^KX-R 3 +Permanent +HFI level +\\d+ +15$"))),
        qPrintable(lines[1]));
    QVERIFY2(lines[2].contains(
                 QRegularExpression(QStringLiteral("^KX-R 3 +Permanent +Alarm off-delay +\\d+ +missing$"))),
             qPrintable(lines[2]));
    QVERIFY(text.contains(QLatin1String("\nNot restored: GX20 2: not found on the layout\n")));
    QVERIFY(text.contains(QLatin1String("\nMissing in the file, so not written: 1 value(s) of KX60 5.0\n")));
    // The unchanged count is taken from the plan, not fixed here, so changes to the sample do not
    // break the check.
    QVERIFY(text.contains(QStringLiteral("\nAlready as in the file: %1 value(s)\n").arg(p.unchanged)));
    // Modules without settings are no news.
    QVERIFY(!text.contains(QLatin1String("WZLA-m")));
}

void tst_RestoreOutput::planJson()
{
    SystemSnapshot file;
    const RestorePlan::Result p = plan(&file);
    const QJsonObject o = RestoreOutput::planJson(p, file);
    const QJsonArray writes = o[QStringLiteral("writes")].toArray();
    QCOMPARE(writes.size(), 2);
    const QJsonObject w = writes[0].toObject();
    // With no --map in the plan, the target id and the source id are the same module.
    QCOMPARE(w[QStringLiteral("id")].toString(), QStringLiteral("kx3"));
    QCOMPARE(w[QStringLiteral("from")].toString(), QStringLiteral("kx3"));
    QCOMPARE(w[QStringLiteral("set")].toString(), QStringLiteral("permanent"));
    QCOMPARE(w[QStringLiteral("key")].toString(), QStringLiteral("hfiLevel"));
    // The written value must equal the file's own value for KX-R 3's HFI level.
    QCOMPARE(w[QStringLiteral("value")].toInt(),
             *file.value(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, 1)));
    QCOMPARE(w[QStringLiteral("now")].toInt(), 15);
    // The alarm off-delay write carries a JSON null for "now" because the layout has no current
    // value for it.
    QVERIFY(writes[1].toObject()[QStringLiteral("now")].isNull());
    const QJsonArray skipped = o[QStringLiteral("skipped")].toArray();
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipped[0].toObject()[QStringLiteral("id")].toString(), QStringLiteral("gx2"));
    const QJsonArray missing = o[QStringLiteral("missingInFile")].toArray();
    QCOMPARE(missing.size(), 1);
    QCOMPARE(missing[0].toObject()[QStringLiteral("key")].toString(), QStringLiteral("dcShift"));
    QCOMPARE(o[QStringLiteral("unchanged")].toInt(), p.unchanged);
}

void tst_RestoreOutput::nothingToWrite()
{
    const SystemSnapshot s = SnapshotSamples::full();
    // Using one snapshot as both file and layout leaves nothing to write. The text then opens with
    // "Nothing to write." followed by a blank line.
    const RestorePlan::Result p = RestorePlan(s, s).build();
    QVERIFY(RestoreOutput::planText(p, s).startsWith(
        QLatin1String("Nothing to write.\n\nAlready as in the file: ")));
    QCOMPARE(RestoreOutput::planJson(p, s)[QStringLiteral("writes")].toArray().size(), 0);
}

void tst_RestoreOutput::reportJson()
{
    SystemSnapshot file;
    const RestorePlan::Result p = plan(&file);
    // The calls below follow a write run. Write 0 is written, then read back with the same value.
    // Write 1 is written. The run then stops before write 1 is read back.
    RestoreReport report(p.writes, p.skipped);
    report.written(0);
    report.readBack(0, p.writes[0].value);
    report.written(1);
    report.stop(QStringLiteral("cancelled"));
    const QJsonObject o = RestoreOutput::reportJson(report);
    QCOMPARE(o[QStringLiteral("summary")].toString(), report.summary());
    QVERIFY(!o[QStringLiteral("masterSlaveChanged")].toBool());
    const QJsonArray entries = o[QStringLiteral("entries")].toArray();
    // Only writes become entries: two writes give two entries, and the skipped GX20 is not among
    // them.
    QCOMPARE(entries.size(), 2);
    // Reading back exactly the written value makes that entry "confirmed".
    QCOMPARE(entries[0].toObject()[QStringLiteral("outcome")].toString(), QStringLiteral("confirmed"));
    QCOMPARE(entries[0].toObject()[QStringLiteral("readBack")].toInt(), p.writes[0].value);
    // A confirmed entry has no "why" key at all, not an empty one.
    QVERIFY(!entries[0].toObject().contains(QStringLiteral("why")));
    QCOMPARE(entries[1].toObject()[QStringLiteral("outcome")].toString(), QStringLiteral("written"));
    // An entry that was written but never read back keeps the outcome "written" and a null
    // readBack. Its "why" is "not read back: " followed by the reason given to stop().
    QVERIFY(entries[1].toObject()[QStringLiteral("readBack")].isNull());
    QCOMPARE(entries[1].toObject()[QStringLiteral("why")].toString(),
             QStringLiteral("not read back: cancelled"));
}

void tst_RestoreOutput::outcomeNames()
{
    using O = RestoreReport::Outcome;
    QStringList names;
    // The list covers the outcomes in enum order. Their JSON names are camelCase strings that must
    // stay stable for programs reading the output.
    for (O o : {O::NotWritten, O::Written, O::Confirmed, O::ReadsBackDifferent, O::Uncertain})
        names.append(RestoreOutput::outcomeName(o));
    QCOMPARE(names, (QStringList{"notWritten", "written", "confirmed", "readsBackDifferent", "uncertain"}));
}

QTEST_GUILESS_MAIN(tst_RestoreOutput)
#include "tst_RestoreOutput.moc"
