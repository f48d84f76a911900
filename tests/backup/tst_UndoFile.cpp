// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/UndoFile.h"

#include "SnapshotSamples.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

// The file a restore keeps of what it replaces: its name, its contents, that it never replaces
// another file, and that the folder keeps only the newest ones.
class tst_UndoFile : public QObject {
    Q_OBJECT
private slots:
    void namesCountOnWithTheLocalTime_data();
    void namesCountOnWithTheLocalTime();
    void aNewNameCountsOnFromTheHighest();
    void savingNeverReplacesAFile();
    void savingMakesTheFolder();
    void theFiftyFirstFileRemovesTheOldest();
    void aClockSetBackKeepsTheHistory_data();
    void aClockSetBackKeepsTheHistory();
    void earlierNamesComeFirst();
    void pruningNeverRemovesANewerFile();
    void leftOverTemporaryFilesGo();
    void anotherSaveUnderWayKeepsItsTemporaryFile();
    void otherFilesInTheFolderStay();
    void holdsOnlyTheModulesWrittenTo();
    void commandNamesTheSetsThatWentOut_data();
    void commandNamesTheSetsThatWentOut();
};

namespace {

const QDateTime kAt(QDate(2026, 12, 13), QTime(20, 14, 5));

bool touch(const QString& path, const QByteArray& text = "x")
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

// How earlier versions named an undo file: by its local time alone.
QString timeOnlyName(const QDateTime& time, int copy = 1)
{
    const QString stamp = time.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    return copy <= 1 ? stamp + QStringLiteral(".json") : QStringLiteral("%1-%2.json").arg(stamp).arg(copy);
}

} // namespace

void tst_UndoFile::namesCountOnWithTheLocalTime_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << qint64(1) << "000001-2026-12-13T20-14-05.json";
    QTest::newRow("forty-second") << qint64(42) << "000042-2026-12-13T20-14-05.json";
    QTest::newRow("beyond six digits") << qint64(1234567) << "1234567-2026-12-13T20-14-05.json";
}

void tst_UndoFile::namesCountOnWithTheLocalTime()
{
    QFETCH(qint64, number);
    QFETCH(QString, name);
    QCOMPARE(UndoFile::fileName(number, kAt), name);
}

void tst_UndoFile::aNewNameCountsOnFromTheHighest()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("000001-2026-12-13T20-14-05.json")));
    QVERIFY(touch(undo.freePath(kAt)));
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("000002-2026-12-13T20-14-05.json")));
    // Files named by the time alone count for nothing; a later clock changes no number.
    QVERIFY(touch(dir.filePath(timeOnlyName(kAt.addYears(3)))));
    QCOMPARE(undo.freePath(kAt.addYears(-1)),
             dir.filePath(QStringLiteral("000002-2025-12-13T20-14-05.json")));
    // The highest number counts, whatever its date.
    QVERIFY(touch(dir.filePath(UndoFile::fileName(40, kAt.addYears(-5)))));
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("000041-2026-12-13T20-14-05.json")));
}

void tst_UndoFile::savingNeverReplacesAFile()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    const QString planned = undo.freePath(kAt);
    // Another restore took the name between the plan and the write.
    QVERIFY(touch(planned, "another restore's file"));
    QString error;
    const QString saved = undo.save(planned, SnapshotSamples::full(), &error);
    QCOMPARE(saved, dir.filePath(QStringLiteral("000002-2026-12-13T20-14-05.json")));
    QCOMPARE(fileText(planned), QByteArray("another restore's file"));
    const auto back = BackupFile::load(saved, &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(*back, SnapshotSamples::full());
    // Nothing else is left in the folder: no temporary file, no lock.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void tst_UndoFile::savingMakesTheFolder()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.filePath(QStringLiteral("data/korvelconfig/before-restore")));
    QString error;
    const QString saved = undo.save(undo.freePath(kAt), SnapshotSamples::full(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QCOMPARE(undo.files(), QStringList{saved});
}

void tst_UndoFile::theFiftyFirstFileRemovesTheOldest()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    // Fifty files of earlier restores, one a minute.
    QStringList earlier;
    for (int i = 0; i < UndoFile::kKept; ++i)
        earlier << UndoFile::fileName(i + 1, kAt.addSecs(-3600 + 60 * i));
    for (const QString& name : earlier)
        QVERIFY(touch(dir.filePath(name)));
    QCOMPARE(names(undo.files()), earlier);

    QString error;
    const QString saved = undo.save(undo.freePath(kAt), SnapshotSamples::full(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QCOMPARE(undo.files().size(), UndoFile::kKept + 1);
    undo.prune(saved);
    const QStringList kept = names(undo.files());
    QCOMPARE(kept.size(), UndoFile::kKept);
    QVERIFY(!kept.contains(earlier.front()));
    QCOMPARE(kept.front(), earlier.at(1));
    QCOMPARE(kept.back(), QFileInfo(saved).fileName());
}

void tst_UndoFile::aClockSetBackKeepsTheHistory_data()
{
    QTest::addColumn<bool>("numbered"); // the earlier files as this version names them
    QTest::newRow("numbered files of a later date") << true;
    QTest::newRow("earlier versions' files of a later time") << false;
}

void tst_UndoFile::aClockSetBackKeepsTheHistory()
{
    QFETCH(bool, numbered);
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    // Fifty restores made while the clock ran a year ahead, then the clock is set right.
    const QDateTime ahead = kAt.addYears(1);
    QStringList earlier;
    for (int i = 0; i < UndoFile::kKept; ++i)
        earlier << (numbered ? UndoFile::fileName(i + 1, ahead.addSecs(60 * i))
                             : timeOnlyName(ahead.addSecs(60 * i)));
    for (const QString& name : earlier)
        QVERIFY(touch(dir.filePath(name)));

    QString error;
    const QString planned = undo.freePath(kAt);
    const QString saved = undo.save(planned, SnapshotSamples::full(), &error);
    QCOMPARE(saved, planned);
    undo.prune(saved);
    QVERIFY(BackupFile::load(saved, &error));
    const QStringList kept = names(undo.files());
    QCOMPARE(kept.size(), UndoFile::kKept);
    QCOMPARE(kept.back(), QFileInfo(saved).fileName());
    // Only the oldest went: the other 49 of the history stay.
    QCOMPARE(kept.mid(0, UndoFile::kKept - 1), earlier.mid(1));
}

void tst_UndoFile::earlierNamesComeFirst()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    // By their time, two of one second by their number; every one before the numbered files.
    const QStringList expected{timeOnlyName(kAt.addSecs(-60)),
                               timeOnlyName(kAt),
                               timeOnlyName(kAt, 2),
                               timeOnlyName(kAt.addYears(2)),
                               UndoFile::fileName(1, kAt.addYears(-3)),
                               UndoFile::fileName(2, kAt.addYears(-4)),
                               UndoFile::fileName(10, kAt)};
    for (const QString& name : expected)
        QVERIFY(touch(dir.filePath(name)));
    QCOMPARE(names(undo.files()), expected);
}

void tst_UndoFile::pruningNeverRemovesANewerFile()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    for (int i = 1; i <= UndoFile::kKept + 5; ++i)
        QVERIFY(touch(dir.filePath(UndoFile::fileName(i, kAt.addSecs(i)))));
    // This restore wrote the third file; the ones after it are other restores' of the same time.
    const QString third = dir.filePath(UndoFile::fileName(3, kAt.addSecs(3)));
    undo.prune(third);
    const QStringList kept = names(undo.files());
    QCOMPARE(kept.size(), UndoFile::kKept + 3);
    QCOMPARE(kept.front(), UndoFile::fileName(3, kAt.addSecs(3)));
    // A file that is not in the history is no reason to remove anything.
    undo.prune(dir.filePath(QStringLiteral("elsewhere.json")));
    QCOMPARE(undo.files().size(), UndoFile::kKept + 3);
}

void tst_UndoFile::leftOverTemporaryFilesGo()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    const QStringList leftOvers{QStringLiteral(".korvel-a1B2c3.tmp"), QStringLiteral(".undo-Xy12ab.tmp")};
    const QStringList others{QStringLiteral("notes.tmp"), QStringLiteral(".korvel-notes.txt")};
    for (const QString& name : leftOvers + others)
        QVERIFY(touch(dir.filePath(name)));
    QString error;
    const QString saved = undo.save(undo.freePath(kAt), SnapshotSamples::full(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QStringList expected = others + QStringList{QFileInfo(saved).fileName()};
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void tst_UndoFile::anotherSaveUnderWayKeepsItsTemporaryFile()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    // Another program is saving in the folder: its temporary file is no crash's.
    QLockFile other(dir.filePath(QStringLiteral(".lock")));
    QVERIFY(other.lock());
    QVERIFY(touch(dir.filePath(QStringLiteral(".korvel-a1B2c3.tmp"))));
    QString error;
    const QString saved = undo.save(undo.freePath(kAt), SnapshotSamples::full(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral(".korvel-a1B2c3.tmp"))));
    QCOMPARE(undo.files(), QStringList{saved});
}

void tst_UndoFile::otherFilesInTheFolderStay()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    for (int i = 0; i < UndoFile::kKept + 3; ++i)
        QVERIFY(touch(dir.filePath(UndoFile::fileName(i + 1, kAt.addSecs(i)))));
    for (const char* other :
         {"notes.txt", "korvel-backup-20250314-0930.json", "2026-12-13.json", "12-x.json"})
        QVERIFY(touch(dir.filePath(QLatin1String(other))));
    undo.prune(undo.files().back());
    QCOMPARE(undo.files().size(), UndoFile::kKept);
    QCOMPARE(names(undo.files()).front(), UndoFile::fileName(4, kAt.addSecs(3)));
    for (const char* other :
         {"notes.txt", "korvel-backup-20250314-0930.json", "2026-12-13.json", "12-x.json"})
        QVERIFY2(QFile::exists(dir.filePath(QLatin1String(other))), other);
}

void tst_UndoFile::holdsOnlyTheModulesWrittenTo()
{
    SystemSnapshot live = SnapshotSamples::full();
    live.notKnown = {ModuleKey::track(11)};
    // A PWM multiplier of 0 is kept as reported out of range, on a module written to and on another.
    QVERIFY(!live.setValue(ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Active, 9), 0));
    QVERIFY(!live.setValue(ValueRef::track(ModuleKey::track(3), SettingsSet::Active, 9), 0));
    QCOMPARE(live.outOfRangeCount(), 2);
    SystemSnapshot file = live;
    // One value of the KX60's second unit and one GX20 device differ.
    const ValueRef hfi = ValueRef::track(ModuleKey::track(5, 1), SettingsSet::Permanent, 1);
    const ValueRef power = ValueRef::gx20(ModuleKey::gx20(2), SettingsSet::Active, GxField::Power, 7);
    QVERIFY(file.setValue(hfi, (*live.value(hfi) + 1) % 16));
    QVERIFY(file.setValue(power, (*live.value(power) + 1) % 4));
    RestorePlan planner(file, live);
    planner.options = {true, true, true};
    const RestorePlan::Result plan = planner.build();
    QCOMPARE(plan.writes.size(), std::size_t(2));

    const SystemSnapshot undo = UndoFile::contents(planner, plan);
    // The second unit's first unit too: a file holds no second unit without it.
    QCOMPARE(undo.modules(),
             (std::vector<ModuleKey>{ModuleKey::track(5, 0), ModuleKey::track(5, 1), ModuleKey::gx20(2)}));
    // Both sets as read, type, version, and the scan's account of the system.
    QCOMPARE(*undo.findTrack(ModuleKey::track(5, 1)), *live.findTrack(ModuleKey::track(5, 1)));
    QCOMPARE(*undo.findTrack(ModuleKey::track(5, 0)), *live.findTrack(ModuleKey::track(5, 0)));
    QCOMPARE(*undo.findGx20(ModuleKey::gx20(2)), *live.findGx20(ModuleKey::gx20(2)));
    QCOMPARE(undo.controller, live.controller);
    QCOMPARE(undo.created, live.created);
    QCOMPARE(undo.notKnown, live.notKnown);
    QCOMPARE(undo.outOfRange.size(), std::size_t(1));
    QCOMPARE(undo.outOfRange.front().ref.module, ModuleKey::track(5, 1));
    // It is a backup file like any other.
    QString error;
    const auto back = BackupFile::fromJson(BackupFile::toJson(undo), &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(*back, undo);
}

void tst_UndoFile::commandNamesTheSetsThatWentOut_data()
{
    QTest::addColumn<bool>("planPermanent");
    QTest::addColumn<bool>("planActive");
    QTest::addColumn<int>("sent"); // how many writes went out, in plan order (permanent first)
    QTest::addColumn<QString>("sets");
    QTest::newRow("both, all sent") << true << true << 2 << "permanent,active";
    QTest::newRow("both, stopped after the permanent") << true << true << 1 << "permanent";
    QTest::newRow("both, nothing sent") << true << true << 0 << "permanent,active";
    QTest::newRow("active only") << false << true << 1 << "active";
}

void tst_UndoFile::commandNamesTheSetsThatWentOut()
{
    QFETCH(bool, planPermanent);
    QFETCH(bool, planActive);
    QFETCH(int, sent);
    QFETCH(QString, sets);
    SystemSnapshot live = SnapshotSamples::full();
    SystemSnapshot file = live;
    for (SettingsSet set : {SettingsSet::Permanent, SettingsSet::Active}) {
        const ValueRef hfi = ValueRef::track(ModuleKey::track(3), set, 1);
        QVERIFY(file.setValue(hfi, (*live.value(hfi) + 1) % 16));
    }
    RestorePlan planner(file, live);
    planner.options = {planPermanent, planActive, true};
    const RestorePlan::Result plan = planner.build();
    RestoreReport report(plan.writes);
    std::vector<std::size_t> order(plan.writes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Permanent writes first, whatever order the plan lists them in.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return plan.writes[a].target.set == SettingsSet::Permanent
            && plan.writes[b].target.set != SettingsSet::Permanent;
    });
    for (int i = 0; i < sent; ++i)
        report.written(order[std::size_t(i)]);
    report.stop(QStringLiteral("cancelled"));
    const QString path = QStringLiteral("/home/x/.local/share/korvelconfig/before-restore/a b.json");
    QCOMPARE(UndoFile::undoCommand(path, UndoFile::setsWritten(report)),
             QStringLiteral("korvelctl restore '%1' --sets %2").arg(path, sets));
}

QTEST_MAIN(tst_UndoFile)
#include "tst_UndoFile.moc"
