// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/BackupFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The backup file: its exact text, the round trip, atomic saving, and every check of the reader.
class tst_BackupFile : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsEveryValue();
    void textIsStableAndOrdered();
    void smallFileText();
    void missingValuesAreNull();
    void outOfRangeValuesAreNotKept();
    void readsFormatVersion1();
    // Qt Test pairs this slot with brokenFiles by name: each row added here runs brokenFiles once,
    // which fetches the row's columns by the names given to addColumn.
    void brokenFiles_data();
    void brokenFiles();
    void acceptsWhatOtherEditorsWrite();
    void saveAndLoad();
    void failedSaveLeavesNothing();
    void loadErrorsNameTheFile();
    void defaultFileName();
};

namespace {

// Sets (or with no value, removes) the member at a path like "modules.track[0].active.hfiLevel".
QJsonValue edited(const QJsonValue& node, QStringList path, const std::optional<QJsonValue>& value)
{
    // The path is taken one step at a time from the front and each call recurses on the rest, so
    // "modules.track[0].active.hfiLevel" becomes the steps "modules", "track[0]", "active",
    // "hfiLevel", and the last step is where the value is set or removed.
    const QString step = path.takeFirst();
    const qsizetype bracket = step.indexOf(QLatin1Char('['));
    const QString key = bracket < 0 ? step : step.left(bracket);
    if (bracket >= 0) {
        // For "track[12]", mid after the bracket gives "12]", chopped(1) drops the closing bracket
        // and toInt gives 12.
        const int index = step.mid(bracket + 1).chopped(1).toInt();
        QJsonObject o = node.toObject();
        QJsonArray a = o.value(key).toArray();
        // An index equal to the list's length appends the value, so a row can add an element to a
        // list that the sample leaves empty or short, such as "modules.gx20[0].outOfRange[0]" or
        // "modules.yq[1]".
        if (path.isEmpty() && !value)
            a.removeAt(index);
        else if (index == a.size())
            a.append(*value);
        else
            a[index] = path.isEmpty() ? *value : edited(a[index], path, value);
        // toObject and toArray hand back separate values, so the changed list must be stored back
        // into its object, and the object returned, for the edit to reach the root the caller
        // keeps.
        o[key] = a;
        return o;
    }
    // A plain step names a member of an object; a missing member reads as undefined, and toObject
    // turns that into an empty object before the path goes on.
    QJsonObject o = node.toObject();
    if (path.isEmpty() && !value)
        o.remove(key);
    else
        o[key] = path.isEmpty() ? *value : edited(o.value(key), path, value);
    return o;
}

QByteArray fullText()
{
    // The sample file in the exact text BackupFile writes; most tests and every edit row start
    // from it.
    return BackupFile::toJson(SnapshotSamples::full());
}

} // namespace

void tst_BackupFile::roundTripKeepsEveryValue()
{
    const SystemSnapshot original = SnapshotSamples::full();
    QString error;
    // fromJson gives an empty result on failure and puts the reason in the string, which QVERIFY2
    // shows if the check fails.
    const auto back = BackupFile::fromJson(BackupFile::toJson(original), &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(*back == original);
    // missingCount is 0 although fillTrack cleared the values a track type cannot read, so those
    // gaps are not counted as missing; in the total below each GX20 gives 258 = 2 sets ×
    // (defaultTiming + 64 devices × timing and power), and the WZLA-m, the unknown module and the
    // YQ give none.
    QCOMPARE(back->missingCount(), 0);
    // Twelve values a set for the KX-R, nine for each unit of the KX60.
    QCOMPARE(int(back->valueRefs().size()), 24 + 2 * 18 + 2 * 258);
}

void tst_BackupFile::textIsStableAndOrdered()
{
    const QByteArray text = fullText();
    // Reading and writing again gives the same bytes: nothing is reordered or reformatted.
    QCOMPARE(BackupFile::toJson(*BackupFile::fromJson(text, nullptr)), text);
    // A set lists its parameters in code order, one per line.
    const QList<QByteArray> lines = text.split('\n');
    // The first set at this indent belongs to the first track module in the file, the KX-R at 3,
    // so the twelve lines after it are its active parameters.
    const qsizetype set = lines.indexOf(QByteArray("        \"active\": {"));
    QVERIFY(set > 0);
    const char* order[] = {"hfiLevel",
                           "alarmOffDelay",
                           "alarmOnDelay",
                           "switchOffDelayBank0",
                           "switchOffDelayBank1",
                           "switchOnDelayBank0",
                           "switchOnDelayBank1",
                           "dcShift",
                           "pwmMultiplier",
                           "ocdMode",
                           "msMode",
                           "powerControl"};
    // Each line must start with the quoted key of the parameter whose code is i + 1, which shows
    // both the order and one key per line.
    for (int i = 0; i < 12; ++i)
        QVERIFY2(lines[set + 1 + i].trimmed().startsWith(QByteArray("\"") + order[i] + "\": "),
                 lines[set + 1 + i].constData());
    // The twelfth parameter is the last member of the set, so it has no trailing comma; the KX-R's
    // active set has seed 1, and powerControl = 1 % 2 = 1.
    QVERIFY(lines[set + 12].trimmed() == "\"powerControl\": 1");
    // A GX20 device sits on one line; the first module of the file is the KX-R at 3.
    QVERIFY(text.contains("\n            { \"device\": 5, \"timing\": 32, \"power\": 0 },\n"));
    // The GX20 addresses are 0 and 2 and the YQ's is 1, so "address": 3 first occurs at the KX-R,
    // which must come before the KX60 at 5.
    QVERIFY(text.indexOf("\"address\": 3") < text.indexOf("\"address\": 5"));
    QVERIFY(text.endsWith("}\n"));
}

void tst_BackupFile::smallFileText()
{
    // A hand-made snapshot whose whole text is spelled out: quotes in the tool name must come out
    // escaped, an absent version becomes null, the YQs added at 4 then 0 are written in address
    // order, the controller type 7 is written as a number, and the WZLA-m gets neither sets nor an
    // outOfRange list.
    SystemSnapshot s;
    s.created = SnapshotSamples::created();
    s.tool = QStringLiteral("KorvelConfig \"1.31\"");
    s.controller = {7, std::nullopt, 1011};
    s.addYq(4, 1002);
    s.addTrack(2, 0, KxCode::WZLAm, std::nullopt);
    s.addYq(0, 0);
    s.classicView = true;
    s.notKnown = {ModuleKey::track(9), ModuleKey::gx20(3)};
    const QByteArray expected = R"({
  "format": "korvel-backup",
  "version": 2,
  "created": "2025-03-14T09:30:00Z",
  "tool": "KorvelConfig \"1.31\"",
  "controller": {
    "type": 7,
    "protocolVersion": null,
    "systemVersion": 1011
  },
  "scan": {
    "view": "classic",
    "notKnown": [
      { "family": "track", "address": 9, "unit": 0 },
      { "family": "gx20", "address": 3, "unit": 0 }
    ]
  },
  "modules": {
    "track": [
      {
        "address": 2,
        "unit": 0,
        "type": "WZLA-m",
        "version": null
      }
    ],
    "gx20": [],
    "yq": [
      { "address": 0, "version": 0 },
      { "address": 4, "version": 1002 }
    ]
  }
}
)";
    QCOMPARE(BackupFile::toJson(s), expected);
    // Reading the expected text back must give a snapshot equal to the one that was written.
    QVERIFY(*BackupFile::fromJson(expected, nullptr) == s);
}

void tst_BackupFile::missingValuesAreNull()
{
    SystemSnapshot s = SnapshotSamples::full();
    const ModuleKey kx = ModuleKey::track(5, 1);
    const ModuleKey gx = ModuleKey::gx20(2);
    // Code 10 is ocdMode, since fillTrack stores code n at index n - 1; clearing a value is
    // accepted and so returns true.
    QVERIFY(s.setValue(ValueRef::track(kx, SettingsSet::Permanent, 10), std::nullopt));
    QVERIFY(s.setValue(ValueRef::gx20(gx, SettingsSet::Active, GxField::Power, 63), std::nullopt));
    QVERIFY(s.setValue(ValueRef::gx20(gx, SettingsSet::Active, GxField::DefaultTiming), std::nullopt));
    const QByteArray text = BackupFile::toJson(s);
    QVERIFY(text.contains("\"ocdMode\": null"));
    // Device 63 of the GX20 at 2, active set, seed 9: timing (9 + 63 × 5) % 128 = 324 % 128 = 68,
    // while the cleared power is written as null.
    QVERIFY(text.contains("{ \"device\": 63, \"timing\": 68, \"power\": null }"));
    QVERIFY(text.contains("\"defaultTiming\": null"));
    const auto back = BackupFile::fromJson(text, nullptr);
    QVERIFY(back && *back == s);
    // The three cleared values are counted as missing once they have been read back, and the first
    // one listed is the track value.
    QCOMPARE(back->missingCount(), 3);
    QCOMPARE(back->missingValues().front(), ValueRef::track(kx, SettingsSet::Permanent, 10));
}

void tst_BackupFile::outOfRangeValuesAreNotKept()
{
    // A module that reports a value no panel can write leaves a gap, never a file that cannot be read.
    SystemSnapshot s = SnapshotSamples::full();
    // Code 9 is pwmMultiplier, and 6 is none of 2, 4, 8, 16 or 32, so setting it fails and leaves
    // the value empty.
    const ValueRef pwm = ValueRef::track(ModuleKey::track(3), SettingsSet::Active, 9);
    QVERIFY(!s.setValue(pwm, 6));
    QCOMPARE(s.value(pwm), std::nullopt);
    // GX20 power runs 0..3, so 4 is refused.
    QVERIFY(!s.setValue(ValueRef::gx20(ModuleKey::gx20(0), SettingsSet::Active, GxField::Power, 1), 4));
    QVERIFY(
        !s.setValue(ValueRef::track(ModuleKey::track(7), SettingsSet::Active, 1), 3)); // a WZLA-m keeps none
    // Code 13 lies past the twelve track parameters that are backed up.
    QVERIFY(!s.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Active, 13), 40)); // not backed up
    // What the module reported stays on record beside the gap, and comes back from the file.
    QCOMPARE(s.reportedOutOfRange(pwm), std::optional<int>(6));
    const QByteArray text = BackupFile::toJson(s);
    // A refused report is written as an outOfRange entry naming its set, its key and the number
    // the module gave; the GX20 key carries the device index.
    QVERIFY(text.contains("{ \"set\": \"active\", \"key\": \"pwmMultiplier\", \"reported\": 6 }"));
    QVERIFY(text.contains("{ \"set\": \"active\", \"key\": \"devices[1].power\", \"reported\": 4 }"));
    const auto back = BackupFile::fromJson(text, nullptr);
    // The gaps do not count as missing, because their reported numbers are on record.
    QVERIFY(back && *back == s);
    QCOMPARE(back->missingCount(), 0);
    // A valid value clears the reported record, so the file does not hold an outOfRange entry
    // beside a present value, which the reader turns down ("has a value already" in the rows
    // below).
    QVERIFY(s.setValue(pwm, 32));
    QCOMPARE(s.reportedOutOfRange(pwm), std::nullopt);
    QVERIFY(BackupFile::fromJson(BackupFile::toJson(s), nullptr).has_value());
}

void tst_BackupFile::readsFormatVersion1()
{
    // A file of the first format: every reportable key for a KX60 too, no scan, no outOfRange.
    QByteArray v1 = R"({
  "format": "korvel-backup", "version": 1, "created": "2025-03-14T09:30:00Z", "tool": "KorvelConfig 1.31",
  "controller": { "type": "ZB-E", "protocolVersion": 3101, "systemVersion": 1011 },
  "modules": {
    "track": [ { "address": 1, "unit": 0, "type": "KX60", "version": 1031,
      "active": { "hfiLevel": 8, "alarmOffDelay": 10, "alarmOnDelay": 10, "switchOffDelayBank0": 2,
                  "switchOffDelayBank1": 3, "switchOnDelayBank0": 2, "switchOnDelayBank1": 2, "dcShift": 0,
                  "pwmMultiplier": 8, "ocdMode": 1, "msMode": 1, "powerControl": 1 },
      "permanent": { "hfiLevel": 8, "alarmOffDelay": 10, "alarmOnDelay": 10, "switchOffDelayBank0": 2,
                  "switchOffDelayBank1": 2, "switchOnDelayBank0": 2, "switchOnDelayBank1": 2, "dcShift": 0,
                  "pwmMultiplier": 8, "ocdMode": 1, "msMode": 1, "powerControl": 0 } } ],
    "gx20": [], "yq": [] } }
)";
    // A version 1 file gives the controller type as the model name and has no "scan" and no
    // "outOfRange" members.
    QString error;
    const auto s = BackupFile::fromJson(v1, &error);
    QVERIFY2(s, qPrintable(error));
    // With no scan section, the view is the extended one and no places are listed as not known.
    QVERIFY(!s->classicView);
    QVERIFY(s->notKnown.empty());
    // The values a KX60 never reports are kept, so that a restore can say it leaves them out.
    const ModuleKey kx60 = ModuleKey::track(1);
    // Code 12 is powerControl and code 5 is switchOffDelayBank1, which is 3 in the active set
    // only.
    QCOMPARE(s->value(ValueRef::track(kx60, SettingsSet::Active, 12)), std::optional<int>(1));
    QCOMPARE(s->value(ValueRef::track(kx60, SettingsSet::Active, 5)), std::optional<int>(3));
    // The three keys a KX60 does not report are held, yet only 9 values per set are listed: 2 × 9
    // = 18.
    QCOMPARE(int(s->valueRefs().size()), 18);
    // Version 1 asked for all twelve keys, and still does.
    v1.replace(", \"powerControl\": 0 }", " }");
    // The error names the set by its path in the file, then the missing key.
    QVERIFY(!BackupFile::fromJson(v1, &error));
    QCOMPARE(error, QStringLiteral("modules.track[0].permanent: \"powerControl\" is missing"));
}

void tst_BackupFile::brokenFiles_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("raw");   // the whole file, or empty to edit the sample
    // A row fills either raw or path and value; brokenFiles edits the sample only when raw is
    // empty.
    QTest::addColumn<QString>("path");     // what to edit in the sample file
    QTest::addColumn<QByteArray>("value"); // the JSON put there; empty removes it
    QTest::addColumn<QString>("message");

    // A row whose whole file is given, with no edit.
    const auto raw = [](const char* name, const QByteArray& text, const char* message) {
        QTest::newRow(name) << text << QString() << QByteArray() << QString::fromUtf8(message);
    };
    // A row that edits the sample; an empty value removes the member at the path.
    const auto edit = [](const char* name, const char* path, const QByteArray& value, const char* message) {
        QTest::newRow(name) << QByteArray() << QString::fromLatin1(path) << value
                            << QString::fromUtf8(message);
    };

    // Whitespace alone counts as an empty file.
    raw("empty file", "  \n", "the file is empty");
    raw("malformed JSON", "{\n  \"format\": \"korvel-backup\",\n  \"version\" 1\n}",
        "line 3, column 13: missing name separator (not valid JSON)");
    raw("a list", "[1, 2]", "not a KorvelConfig backup: the file holds no JSON object");
    raw("another program's JSON", "{\"name\": \"x\"}", "not a KorvelConfig backup: \"format\" is missing");
    edit("unknown format", "format", "\"korvel-scenario\"",
         "format: not a KorvelConfig backup (expected \"korvel-backup\")");
    edit("newer version", "version", "3",
         "version: the file has format version 3, newer than this KorvelConfig reads (2)");
    edit("no scan", "scan", {}, "\"scan\" is missing");
    edit("unknown view", "scan.view", "\"partial\"", "scan.view: expected \"extended\" or \"classic\"");
    // The sample lists no places as not known, so index 0 appends an entry, here at the place of
    // the KX-R.
    edit("place not known, yet a module is there", "scan.notKnown[0]",
         "{\"family\": \"track\", \"address\": 3, \"unit\": 0}",
         "scan.notKnown[0]: a module is listed at this place");
    edit("place of an unknown family", "scan.notKnown[0]",
         "{\"family\": \"yx\", \"address\": 3, \"unit\": 0}",
         "scan.notKnown[0].family: expected \"track\", \"gx20\" or \"yq\"");
    // The track list is in address order: [0] KX-R 3.0, [1] KX60 5.0, [2] KX60 5.1, [3] WZLA-m 7,
    // [4] the unknown type at 9; the sample leaves powerControl out of a KX60 set, so this adds
    // it.
    edit("a KX60 with a key it does not report", "modules.track[1].active.powerControl", "0",
         "modules.track[1].active.powerControl: a KX60 does not report it");
    edit("no list of values out of range", "modules.track[0].outOfRange", {},
         "modules.track[0]: \"outOfRange\" is missing");
    edit("out of range for no value", "modules.gx20[0].outOfRange[0]",
         "{\"set\": \"active\", \"key\": \"speed\", \"reported\": 3}",
         "modules.gx20[0].outOfRange[0]: no value \"speed\" in set \"active\"");
    edit("out of range beside a value", "modules.gx20[0].outOfRange[0]",
         "{\"set\": \"active\", \"key\": \"defaultTiming\", \"reported\": 3}",
         "modules.gx20[0].outOfRange[0]: active.defaultTiming has a value already");
    edit("version 0", "version", "0", "version: expected a format version, a whole number from 1");
    edit("version as text", "version", "\"1\"", "version: expected a format version, a whole number from 1");
    edit("unknown key", "comment", "\"hi\"", "unknown key \"comment\"");
    edit("no creation time", "created", {}, "\"created\" is missing");
    edit("bad creation time", "created", "\"yesterday\"",
         "created: expected a date and time such as \"2025-03-14T09:30:00Z\"");
    edit("tool as number", "tool", "131", "tool: expected a text");
    edit("unknown controller model", "controller.type", "\"ZB-X\"",
         "controller.type: unknown model \"ZB-X\" (expected ZB-K, ZB-E, ZB-N, WZLA or a number)");
    // The type must fit a data value of 0..127.
    edit("controller type beyond a data value", "controller.type", "128",
         "controller.type: 128 is out of range 0..127");
    edit("protocol version too large", "controller.protocolVersion", "20000",
         "controller.protocolVersion: 20000 is out of range 0..15857");
    edit("no system version", "controller.systemVersion", {}, "controller: \"systemVersion\" is missing");
    edit("modules missing", "modules", {}, "\"modules\" is missing");
    edit("track not a list", "modules.track", "{}", "modules.track: expected a list");
    edit("no YQ list", "modules.yq", {}, "modules: \"yq\" is missing");
    edit("module not an object", "modules.track[1]", "5", "modules.track[1]: expected an object");
    edit("OCD mode out of range", "modules.track[0].permanent.ocdMode", "9",
         "modules.track[0].permanent.ocdMode: 9 is out of range 0..2");
    edit("HFI level out of range", "modules.track[2].active.hfiLevel", "16",
         "modules.track[2].active.hfiLevel: 16 is out of range 0..15");
    edit("negative alarm delay", "modules.track[0].active.alarmOnDelay", "-1",
         "modules.track[0].active.alarmOnDelay: -1 is out of range 0..127");
    edit("PWM multiplier not offered", "modules.track[1].active.pwmMultiplier", "6",
         "modules.track[1].active.pwmMultiplier: 6 is not one of 2, 4, 8, 16, 32");
    edit("power control 2", "modules.track[0].permanent.powerControl", "2",
         "modules.track[0].permanent.powerControl: 2 is out of range 0..1");
    edit("fraction", "modules.track[0].active.dcShift", "2.5",
         "modules.track[0].active.dcShift: 2.5 is not a whole number");
    edit("number as text", "modules.track[0].active.dcShift", "\"2\"",
         "modules.track[0].active.dcShift: expected a whole number or null");
    edit("parameter missing", "modules.track[0].active.hfiLevel", {},
         "modules.track[0].active: \"hfiLevel\" is missing");
    edit("parameter not kept", "modules.track[0].active.loopCurrentA", "40",
         "modules.track[0].active: unknown key \"loopCurrentA\"");
    edit("set missing", "modules.track[0].permanent", {}, "modules.track[0]: \"permanent\" is missing");
    edit("set not an object", "modules.track[0].active", "[]", "modules.track[0].active: expected an object");
    edit("address out of range", "modules.track[0].address", "16",
         "modules.track[0].address: 16 is out of range 0..15");
    edit("address missing", "modules.track[0].address", {}, "modules.track[0]: \"address\" is missing");
    edit("unit out of range", "modules.track[1].unit", "2", "modules.track[1].unit: 2 is out of range 0..1");
    edit("second unit of a KX-R", "modules.track[0].unit", "1",
         "modules.track[0].unit: only a KX60 has a second unit");
    edit("unknown module type", "modules.track[0].type", "\"KX99\"",
         "modules.track[0].type: expected \"KX-R\", \"KX60\", \"WZLA-m\" or \"unknown\"");
    // Moving the WZLA-m to 3 collides with the KX-R; the error is reported at the later entry and
    // names the earlier one.
    edit("duplicate track module", "modules.track[3].address", "3",
         "modules.track[3]: address 3, unit 0 is listed twice (also at modules.track[0])");
    // With 5.0 moved to 6, the unit 5.1 at [2] has no first unit; the error is reported there
    // rather than at the edited entry.
    edit("second unit without the first", "modules.track[1].address", "6",
         "modules.track[2]: KX60 5.1 is listed without a KX60 5.0");
    // Adding an empty active set is enough to be refused, since a WZLA-m has no sets at all.
    edit("values of a WZLA-m", "modules.track[3].active", "{}",
         "modules.track[3].active: a WZLA-m keeps no values the tool can read");
    edit("module version out of range", "modules.track[0].version", "15858",
         "modules.track[0].version: 15858 is out of range 0..15857");
    edit("GX20 address out of range", "modules.gx20[0].address", "8",
         "modules.gx20[0].address: 8 is out of range 0..7");
    edit("duplicate GX20", "modules.gx20[1].address", "0",
         "modules.gx20[1]: address 0 is listed twice (also at modules.gx20[0])");
    edit("GX20 power out of range", "modules.gx20[0].permanent.devices[5].power", "4",
         "modules.gx20[0].permanent.devices[5].power: 4 is out of range 0..3");
    edit("GX20 timing out of range", "modules.gx20[1].active.devices[63].timing", "128",
         "modules.gx20[1].active.devices[63].timing: 128 is out of range 0..127");
    edit("GX20 default timing as text", "modules.gx20[0].active.defaultTiming", "\"12\"",
         "modules.gx20[0].active.defaultTiming: expected a whole number or null");
    // Devices are written in order, so index 17 is device 17; removing it leaves 63 devices.
    edit("GX20 device missing", "modules.gx20[0].active.devices[17]", {},
         "modules.gx20[0].active.devices: device 17 is missing");
    // Setting device 2 at index 3 repeats the device held at index 2.
    edit("GX20 device twice", "modules.gx20[0].active.devices[3].device", "2",
         "modules.gx20[0].active.devices[3].device: device 2 is listed twice");
    edit("GX20 device out of range", "modules.gx20[0].active.devices[3].device", "64",
         "modules.gx20[0].active.devices[3].device: 64 is out of range 0..63");
    edit("GX20 device key unknown", "modules.gx20[0].active.devices[3].speed", "1",
         "modules.gx20[0].active.devices[3]: unknown key \"speed\"");
    edit("GX20 set missing", "modules.gx20[1].permanent", {}, "modules.gx20[1]: \"permanent\" is missing");
    // The sample has one YQ, at 1, so index 1 appends a second one at the same address.
    edit("duplicate YQ", "modules.yq[1]", "{\"address\": 1, \"version\": 3}",
         "modules.yq[1]: address 1 is listed twice (also at modules.yq[0])");
    edit("YQ address out of range", "modules.yq[0].address", "16",
         "modules.yq[0].address: 16 is out of range 0..15");
    // clang-format on
}

void tst_BackupFile::brokenFiles()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, message);

    QByteArray text = raw;
    if (text.isEmpty()) {
        // Each edit starts from a freshly parsed sample, so rows do not affect one another.
        const QJsonObject root = QJsonDocument::fromJson(fullText()).object();
        std::optional<QJsonValue> v;
        // Wrapping the value in a one-element list and taking element 0 turns any JSON text,
        // whether scalar, object or list, into a QJsonValue; with no value the member is removed
        // instead.
        if (!value.isEmpty())
            v = QJsonDocument::fromJson("[" + value + "]").array().at(0);
        // The edited sample is written with Qt's own formatting, so the reader meets text that
        // BackupFile did not write.
        text = QJsonDocument(edited(root, path.split(QLatin1Char('.')), v).toObject()).toJson();
    }
    QString error;
    const auto s = BackupFile::fromJson(text, &error);
    // Every row must be refused, and with exactly the expected message.
    QVERIFY(!s);
    QCOMPARE(error, message);
}

void tst_BackupFile::acceptsWhatOtherEditorsWrite()
{
    // Another tool may reorder keys and lists, compact the text and use another time zone.
    const QJsonObject root = QJsonDocument::fromJson(fullText()).object();
    // Prepending each module reverses the track list.
    QJsonObject modules = root.value(QLatin1String("modules")).toObject();
    const QJsonArray ordered = modules.value(QLatin1String("track")).toArray();
    QJsonArray track;
    for (const QJsonValue& m : ordered)
        track.prepend(m);
    modules[QLatin1String("track")] = track;
    QJsonObject edited = root;
    edited[QLatin1String("modules")] = modules;
    // 10:30 at +01:00 is 09:30 UTC, the instant the sample holds, and QDateTime equality compares
    // instants.
    edited[QLatin1String("created")] = QStringLiteral("2025-03-14T10:30:00+01:00");
    QString error;
    // The compact text puts everything on one line; Qt also writes object members in its own key
    // order, not the one BackupFile uses.
    const auto s = BackupFile::fromJson(QJsonDocument(edited).toJson(QJsonDocument::Compact), &error);
    QVERIFY2(s, qPrintable(error));
    QVERIFY(*s == SnapshotSamples::full());
}

void tst_BackupFile::saveAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("korvel-backup-20250314-0930.json"));
    QString error;
    QVERIFY2(BackupFile::save(path, SnapshotSamples::full(), &error), qPrintable(error));
    // Saving again over the file replaces it whole; no temporary file stays behind.
    SystemSnapshot changed = SnapshotSamples::full();
    // One changed value shows that the second save replaced the file's content.
    changed.controller.systemVersion = 1012;
    QVERIFY(BackupFile::save(path, changed, &error));
    // Hidden files are listed too, so a temporary file that starts with a dot would still make
    // this check fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    const auto back = BackupFile::load(path, &error);
    QVERIFY2(back, qPrintable(error));
    QVERIFY(*back == changed);
}

void tst_BackupFile::failedSaveLeavesNothing()
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the save cannot open its file.
    const QString path = dir.filePath(QStringLiteral("missing/backup.json"));
    QString error;
    QVERIFY(!BackupFile::save(path, SnapshotSamples::full(), &error));
    // The error starts with the path of the file that could not be written.
    QVERIFY(error.startsWith(path + QStringLiteral(": ")));
    QVERIFY(!QFile::exists(path));

    // A snapshot that no reader would take back is not written either.
    SystemSnapshot undated = SnapshotSamples::full();
    // An invalid creation time cannot be written as the date text the reader asks for.
    undated.created = QDateTime();
    const QString other = dir.filePath(QStringLiteral("undated.json"));
    QVERIFY(!BackupFile::save(other, undated, &error));
    QVERIFY(!QFile::exists(other));
    // The folder stays empty, so no temporary file is left behind by either failed save.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_BackupFile::loadErrorsNameTheFile()
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("none.json"));
    QVERIFY(!BackupFile::load(missing, &error));
    QVERIFY(error.startsWith(missing + QStringLiteral(": ")));

    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // replace changes every "ocdMode": 0, which occurs at seeds 3 and 6 (3 % 3 and 6 % 3); the
    // error names the first of them in the file, the active set of the KX60 at [1].
    f.write(fullText().replace("\"ocdMode\": 0", "\"ocdMode\": 3"));
    f.close();
    QVERIFY(!BackupFile::load(broken, &error));
    QCOMPARE(error, broken + QStringLiteral(": modules.track[1].active.ocdMode: 3 is out of range 0..2"));

    // Opening write-only again truncates the file before the new bytes go in.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A file of spaces alone is otherwise "the file is empty", so this message shows the size
    // limit is checked before that.
    f.write(QByteArray(BackupFile::kMaxFileSize + 1, ' '));
    f.close();
    QVERIFY(!BackupFile::load(broken, &error));
    QVERIFY(error.contains(QStringLiteral("too large")));
}

void tst_BackupFile::defaultFileName()
{
    // Month, day, hour and minute are padded to two digits: 2025-03-04 09:05 gives 20250304-0905.
    QCOMPARE(BackupFile::defaultFileName(QDateTime(QDate(2025, 3, 4), QTime(9, 5))),
             QStringLiteral("korvel-backup-20250304-0905.json"));
    // Seconds are left out: 23:59:59 gives 2359.
    QCOMPARE(BackupFile::defaultFileName(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
             QStringLiteral("korvel-backup-20241231-2359.json"));
}

// The test runs with a QCoreApplication and no GUI; the moc output included below supplies the
// Q_OBJECT code for the class declared in this file.
QTEST_GUILESS_MAIN(tst_BackupFile)
#include "tst_BackupFile.moc"
