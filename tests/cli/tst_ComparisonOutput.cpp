// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ComparisonOutput.h"

#include "tests/backup/SnapshotSamples.h"

#include <QJsonArray>
#include <QTest>

// A comparison as a table with a count, as the line that says all matches, and as JSON.
class tst_ComparisonOutput : public QObject {
    Q_OBJECT
private slots:
    // Each private slot is one QTest case: matches compares the sample with itself, the next two
    // render the changes made in changed(), notKnownApart covers a module that gave no answer, and
    // kindNames pins the JSON names of each Kind.
    void matches();
    void differencesText();
    void differencesJson();
    void notKnownApart();
    void kindNames();
};

namespace {

// The sample, then: the KX-R's permanent HFI level changed, the GX20 at 2 gone, one value missing.
SystemSnapshot changed()
{
    // Starts from the full sample so every row of the comparison comes from the changes made on
    // the lines below.
    SystemSnapshot s = SnapshotSamples::full();
    // Value index 1 of the permanent set of track module 3 becomes 15; differencesText expects it
    // as the "KX-R 3 / Permanent / HFI level" row, and differencesJson as id "kx3" with key
    // "hfiLevel".
    s.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, 1), 15);
    // Dropping the last GX20 entry leaves this side without the module that appears as "GX20 2" in
    // the text, and as id "gx2" of kind moduleOnlyFirst in the JSON.
    s.gx20.pop_back();
    // Setting std::nullopt clears value index 11 of the active set of module track(5, 1), which
    // the JSON reports as kind missingSecond with id "kx5.1" and key "msMode".
    s.setValue(ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Active, 11), std::nullopt);
    // The sample's protocol version is 3101, as differencesJson reads back in "first", so 3100
    // here gives the controller row.
    s.controller.protocolVersion = 3100;
    return s;
}

} // namespace

void tst_ComparisonOutput::matches()
{
    // Two separately built samples, so the comparison finds them alike by content and not because
    // they are one object.
    const SnapshotComparison same(SnapshotSamples::full(), SnapshotSamples::full());
    // With nothing to report the text is only the caller's last argument and a newline: no header,
    // no table, no count.
    QCOMPARE(ComparisonOutput::text(same, QStringLiteral("In file"), QStringLiteral("Now"),
                                    QStringLiteral("All alike")),
             QStringLiteral("All alike\n"));
    // JSON is written even when everything matches: "matches" is true, both arrays are present and
    // empty, and the two side labels come back as "first" and "second".
    const QJsonObject o = ComparisonOutput::json(same, QStringLiteral("a.json"), QStringLiteral("live"));
    QVERIFY(o[QStringLiteral("matches")].toBool());
    QCOMPARE(o[QStringLiteral("differences")].toArray().size(), 0);
    QCOMPARE(o[QStringLiteral("notKnown")].toArray().size(), 0);
    QCOMPARE(o[QStringLiteral("first")].toString(), QStringLiteral("a.json"));
    QCOMPARE(o[QStringLiteral("second")].toString(), QStringLiteral("live"));
}

void tst_ComparisonOutput::differencesText()
{
    // The second side carries all four changes from changed(), so the table has several rows.
    const SnapshotComparison c(SnapshotSamples::full(), changed());
    const QString text =
        ComparisonOutput::text(c, QStringLiteral("In file"), QStringLiteral("Now"), QString());
    // Splitting on '\n' leaves an empty last entry after the final newline, which the line count
    // below includes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The header starts with the "Module" column and ends with the two side labels, with at least
    // two spaces before "In file" and one or more before "Now".
    QVERIFY2(lines[0].startsWith(QLatin1String("Module"))
                 && lines[0].contains(QRegularExpression(QStringLiteral("  In file +Now$"))),
             qPrintable(lines[0]));
    // Columns are padded with spaces, hence " +". The first value is whatever the sample holds
    // (\d+), and the second is the 15 set in changed().
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nKX-R 3 +Permanent +HFI level +\\d+ +15\n"))));
    // A module present on only one side shows "absent" in the value column of the side that lacks
    // it.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nGX20 2 .* absent\n"))));
    // A blank line separates the table from the count. With more than one row the plural
    // "differences" is used, while notKnownApart checks the singular "1 difference.".
    QVERIFY(text.endsWith(QStringLiteral("\n\n%1 differences.\n").arg(c.rows().size())));
    // The header, one line per row, the blank line, the count line and the empty entry after the
    // last newline give rows + 4. For example, three rows would give seven entries.
    QCOMPARE(lines.size(), int(c.rows().size()) + 4);
}

void tst_ComparisonOutput::differencesJson()
{
    const SnapshotComparison c(SnapshotSamples::full(), changed());
    const QJsonObject o = ComparisonOutput::json(c, QStringLiteral("a.json"), QStringLiteral("live"));
    // Any row at all makes "matches" false.
    QVERIFY(!o[QStringLiteral("matches")].toBool());
    const QJsonArray rows = o[QStringLiteral("differences")].toArray();
    // Each comparison row becomes exactly one JSON object in "differences".
    QCOMPARE(rows.size(), int(c.rows().size()));
    // Each flag records that one of the four changes from changed() showed up with its own kind.
    // Rows of any other kind are passed over.
    bool sawValue = false;
    bool sawMissing = false;
    bool sawModule = false;
    bool sawController = false;
    for (const QJsonValue& v : rows) {
        const QJsonObject r = v.toObject();
        const QString kind = r[QStringLiteral("kind")].toString();
        if (kind == QLatin1String("value")) {
            sawValue = true;
            // The id is the lower-case module name of the command line, as tst_ModuleId parses it.
            QCOMPARE(r[QStringLiteral("id")].toString(), QStringLiteral("kx3"));
            QCOMPARE(r[QStringLiteral("key")].toString(), QStringLiteral("hfiLevel"));
            // Numbers as numbers, sets spelt as everywhere else, the text beside them.
            QCOMPARE(r[QStringLiteral("set")].toString(), QStringLiteral("permanent"));
            // Values stay JSON numbers rather than strings. The first side is only checked to be a
            // number, since its value comes from the sample.
            QCOMPARE(r[QStringLiteral("second")], QJsonValue(15));
            QVERIFY(r[QStringLiteral("first")].isDouble());
            // The display text stands next to the number in its own "secondText" field.
            QCOMPARE(r[QStringLiteral("secondText")].toString(), QStringLiteral("15"));
        } else if (kind == QLatin1String("missingSecond")) {
            sawMissing = true;
            // The cleared value of changed() is reported under the dotted name of the module's
            // second unit.
            QCOMPARE(r[QStringLiteral("id")].toString(), QStringLiteral("kx5.1"));
            QCOMPARE(r[QStringLiteral("key")].toString(), QStringLiteral("msMode"));
            // A missing side is JSON null in the number field and SnapshotComparison::kMissing in
            // the text field.
            QVERIFY(r[QStringLiteral("second")].isNull());
            QCOMPARE(r[QStringLiteral("secondText")].toString(), SnapshotComparison::kMissing);
        } else if (kind == QLatin1String("moduleOnlyFirst")) {
            sawModule = true;
            QCOMPARE(r[QStringLiteral("id")].toString(), QStringLiteral("gx2"));
            // A module-only row has no "key" field at all. "set" and "first" are present but null,
            // since a missing field would read as undefined and fail isNull().
            QVERIFY(!r.contains(QStringLiteral("key")));
            QVERIFY(r[QStringLiteral("set")].isNull());
            QVERIFY(r[QStringLiteral("first")].isNull());
        } else if (kind == QLatin1String("controller")) {
            sawController = true;
            // The protocol version is compared as a plain number, and its display form "3.10 A"
            // goes in "firstText".
            QCOMPARE(r[QStringLiteral("first")], QJsonValue(3101));
            QCOMPARE(r[QStringLiteral("second")], QJsonValue(3100));
            QCOMPARE(r[QStringLiteral("firstText")].toString(), QStringLiteral("3.10 A"));
        }
    }
    // Every one of the four kinds must have turned up at least once.
    QVERIFY(sawValue && sawMissing && sawModule && sawController);
}

void tst_ComparisonOutput::notKnownApart()
{
    // The GX20 at 2 gave no answer now; alone, and beside a real change.
    SystemSnapshot lost = SnapshotSamples::full();
    // The module is taken out and, unlike in changed(), also listed as not known. That makes it a
    // module that gave no answer rather than one that is absent.
    lost.gx20.pop_back();
    lost.notKnown.push_back(ModuleKey::gx20(2));
    // The copy has the same unknown module plus one real value change, so both cases share one
    // setup.
    SystemSnapshot changedToo = lost;
    changedToo.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Permanent, 1), 15);

    // Only the not-known module separates the two sides here.
    const SnapshotComparison alone(SnapshotSamples::full(), lost);
    const QString text = ComparisonOutput::text(alone, QStringLiteral("In file"), QStringLiteral("Now"),
                                                QStringLiteral("All alike"));
    // When nothing differs where both sides are known, a fixed sentence replaces the caller's "All
    // alike". The not-known section follows with its own header and rows, padded to the widest
    // entry in each column, and the second side reads "not known".
    QCOMPARE(text,
             QStringLiteral("No difference where both sides are known.\n\n"
                            "Not known: the status scan got no answer from these places, even when "
                            "asked again.\n"
                            "Module  Set  Parameter  In file               Now\n"
                            "GX20 2       Module     GX20, version 1.00 G  not known\n"));
    const SnapshotComparison both(SnapshotSamples::full(), changedToo);
    const QString bothText =
        ComparisonOutput::text(both, QStringLiteral("In file"), QStringLiteral("Now"), QString());
    // With one real change, the singular count line comes first and the not-known section follows
    // after a blank line.
    QVERIFY2(bothText.contains(QLatin1String("\n\n1 difference.\n\nNot known: ")), qPrintable(bothText));
    // A module that gave no answer is never reported as absent, even though this side lacks it.
    QVERIFY(!bothText.contains(QLatin1String("absent")));

    // Both comparisons must give the same notKnown entry in JSON, whatever the differences array
    // holds.
    for (const SnapshotComparison* c : {&alone, &both}) {
        const QJsonObject o = ComparisonOutput::json(*c, QStringLiteral("a.json"), QStringLiteral("live"));
        // An unanswered module is enough to make "matches" false, even with no difference rows.
        QVERIFY(!o[QStringLiteral("matches")].toBool());
        const QJsonArray differences = o[QStringLiteral("differences")].toArray();
        // The differences array holds only the comparison's rows, all of kind value. The unknown
        // module goes only into "notKnown".
        QCOMPARE(differences.size(), int(c->rows().size()));
        for (const QJsonValue& d : differences)
            QCOMPARE(d[QStringLiteral("kind")].toString(), QStringLiteral("value"));
        const QJsonArray notKnown = o[QStringLiteral("notKnown")].toArray();
        QCOMPARE(notKnown.size(), 1);
        const QJsonObject r = notKnown[0].toObject();
        QCOMPARE(r[QStringLiteral("kind")].toString(), QStringLiteral("moduleNotKnown"));
        QCOMPARE(r[QStringLiteral("id")].toString(), QStringLiteral("gx2"));
        // Besides the id, the entry carries the display name used in the text table.
        QCOMPARE(r[QStringLiteral("module")].toString(), QStringLiteral("GX20 2"));
        QCOMPARE(r[QStringLiteral("firstText")].toString(), QStringLiteral("GX20, version 1.00 G"));
        QCOMPARE(r[QStringLiteral("secondText")].toString(), SnapshotComparison::kNotKnown);
        // A not-known module has no numeric value on either side, so both number fields are null.
        QVERIFY(r[QStringLiteral("first")].isNull() && r[QStringLiteral("second")].isNull());
    }
}

void tst_ComparisonOutput::kindNames()
{
    using K = SnapshotComparison::Kind;
    QStringList names;
    // One entry for each enumerator; the list below gives the expected name for each in the same
    // order.
    for (K k : {K::Controller, K::ModuleOnlyFirst, K::ModuleOnlySecond, K::Type, K::Version, K::Value,
                K::MissingFirst, K::MissingSecond, K::ModuleNotKnown})
        names.append(ComparisonOutput::kindName(k));
    // A QStringList comparison checks order as well as content, so each Kind is matched with its
    // own lower-camel-case name.
    QCOMPARE(names,
             (QStringList{"controller", "moduleOnlyFirst", "moduleOnlySecond", "type", "version", "value",
                          "missingFirst", "missingSecond", "moduleNotKnown"}));
}

// Supplies main() with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_ComparisonOutput)
#include "tst_ComparisonOutput.moc"
