// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/UndoFile.h"

#include "SnapshotSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The file a restore keeps of what it replaces: its name, its contents, that it never replaces
// another file, and that the folder keeps only the newest ones.
class tst_UndoFile : public QObject {
    Q_OBJECT
private slots:
    void namesFollowTheLocalTime_data();
    void namesFollowTheLocalTime();
    void aTakenNameGetsASuffix();
    void savingNeverReplacesAFile();
    void savingMakesTheFolder();
    void theFiftyFirstFileRemovesTheOldest();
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

} // namespace

void tst_UndoFile::namesFollowTheLocalTime_data()
{
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 1 << "2026-12-13T20-14-05.json";
    QTest::newRow("second of the same second") << 2 << "2026-12-13T20-14-05-2.json";
    QTest::newRow("tenth") << 10 << "2026-12-13T20-14-05-10.json";
}

void tst_UndoFile::namesFollowTheLocalTime()
{
    QFETCH(int, copy);
    QFETCH(QString, name);
    QCOMPARE(UndoFile::fileName(kAt, copy), name);
}

void tst_UndoFile::aTakenNameGetsASuffix()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("2026-12-13T20-14-05.json")));
    QVERIFY(touch(dir.filePath(QStringLiteral("2026-12-13T20-14-05.json"))));
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("2026-12-13T20-14-05-2.json")));
    QVERIFY(touch(dir.filePath(QStringLiteral("2026-12-13T20-14-05-2.json"))));
    QCOMPARE(undo.freePath(kAt), dir.filePath(QStringLiteral("2026-12-13T20-14-05-3.json")));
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
    QCOMPARE(saved, dir.filePath(QStringLiteral("2026-12-13T20-14-05-2.json")));
    QCOMPARE(fileText(planned), QByteArray("another restore's file"));
    const auto back = BackupFile::load(saved, &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(*back, SnapshotSamples::full());
    // Nothing else is left in the folder: no temporary file.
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
    // Fifty files of earlier restores, one a minute; two in the same second sort by their number.
    QStringList earlier;
    for (int i = 0; i < UndoFile::kKept - 1; ++i)
        earlier << UndoFile::fileName(kAt.addSecs(-3600 + 60 * i));
    earlier.insert(1, UndoFile::fileName(kAt.addSecs(-3600), 2));
    for (const QString& name : earlier)
        QVERIFY(touch(dir.filePath(name)));
    QCOMPARE(names(undo.files()), earlier);

    QString error;
    const QString saved = undo.save(undo.freePath(kAt), SnapshotSamples::full(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QCOMPARE(undo.files().size(), UndoFile::kKept + 1);
    undo.prune();
    const QStringList kept = names(undo.files());
    QCOMPARE(kept.size(), UndoFile::kKept);
    QVERIFY(!kept.contains(earlier.front()));
    QCOMPARE(kept.front(), earlier.at(1));
    QCOMPARE(kept.back(), QFileInfo(saved).fileName());
}

void tst_UndoFile::otherFilesInTheFolderStay()
{
    QTemporaryDir dir;
    const UndoFile undo(dir.path());
    for (int i = 0; i < UndoFile::kKept + 3; ++i)
        QVERIFY(touch(dir.filePath(UndoFile::fileName(kAt.addSecs(i)))));
    for (const char* other : {"notes.txt", "korvel-backup-20250314-0930.json", "2026-12-13.json"})
        QVERIFY(touch(dir.filePath(QLatin1String(other))));
    undo.prune();
    QCOMPARE(undo.files().size(), UndoFile::kKept);
    QCOMPARE(names(undo.files()).front(), UndoFile::fileName(kAt.addSecs(3)));
    for (const char* other : {"notes.txt", "korvel-backup-20250314-0930.json", "2026-12-13.json"})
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
