// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileFaults.h"
#include "common/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using Operation = FileFaults::Operation;
using Kind = FileFaults::Kind;

// Lets the two fault enums serve as QTest column types.
Q_DECLARE_METATYPE(FileFaults::Operation)
Q_DECLARE_METATYPE(FileFaults::Kind)

// The writer every file goes through: a file replaced whole or not at all, a new file that never
// replaces one, and standard output checked; a fault at any step leaves the earlier file as it
// was, nothing of its own behind, and says which file and why.
class tst_FileWriter : public QObject {
    Q_OBJECT
private slots:
    // QTest calls cleanup after every test function and every data row, so an armed fault, struck
    // or not, never carries into the next test.
    void cleanup() { FileFaults::disarm(); }

    void replaceWritesTheWholeFile();
    void faultLeavesTheEarlierFile_data();
    void faultLeavesTheEarlierFile();
    void folderThatCannotBeWrittenTo();
    void createNeverReplacesAFile();
    void createFaultLeavesNothing_data();
    void createFaultLeavesNothing();
    void temporaryNames_data();
    void temporaryNames();
    void streamFaults_data();
    void streamFaults();
    void fullStream();
};

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    // "(missing)" matches no expected content, so a missing file fails the comparison and shows
    // why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Hidden and System entries are listed too, so a leftover temporary file whose name starts with a
// dot is counted.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Shared by the replace and create tests; each row strikes one step of a write, the write itself,
// the flush, the sync or the rename.
void addFaultRows()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("write, no space") << Operation::Write << Kind::NoSpace;
    QTest::newRow("write, I/O error") << Operation::Write << Kind::IoError;
    QTest::newRow("write stops halfway") << Operation::Write << Kind::ShortWrite;
    QTest::newRow("flush, no space") << Operation::Flush << Kind::NoSpace;
    QTest::newRow("sync, I/O error") << Operation::Sync << Kind::IoError;
    QTest::newRow("rename, I/O error") << Operation::Rename << Kind::IoError;
}

} // namespace

void tst_FileWriter::replaceWritesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    // The earlier file is longer, so a write in place would leave its tail behind.
    put(path, "an earlier, longer file\n");
    FileWriter::Failure failure;
    QVERIFY(FileWriter::replace(path, "new\n", &failure));
    QCOMPARE(contents(path), QByteArray("new\n"));
    // Only the target is left, with no temporary file beside it.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.json")});
}

void tst_FileWriter::faultLeavesTheEarlierFile_data()
{
    addFaultRows();
}

void tst_FileWriter::faultLeavesTheEarlierFile()
{
    QFETCH(Operation, operation);
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.json"));
    put(path, "the earlier backup\n");
    FileFaults::arm(operation, 1, kind);
    FileWriter::Failure failure;
    QVERIFY(!FileWriter::replace(path, QByteArray(100000, 'x'), &failure));
    // struck confirms the armed fault actually fired, so the failure comes from it.
    QVERIFY(FileFaults::struck());
    QCOMPARE(contents(path), QByteArray("the earlier backup\n"));
    // The fault leaves no temporary file behind.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("layout.json")});
    QCOMPARE(failure.path, path);
    QCOMPARE(failure.reason, FileFaults::reason(kind));
    // text joins the path and the reason with ": ".
    QCOMPARE(failure.text(), path + QStringLiteral(": ") + FileFaults::reason(kind));

    // Without the fault the same write goes through: the fault, not the write, failed it.
    FileFaults::disarm();
    QVERIFY(FileWriter::replace(path, "after\n", &failure));
    QCOMPARE(contents(path), QByteArray("after\n"));
}

void tst_FileWriter::folderThatCannotBeWrittenTo()
{
    QTemporaryDir dir;
    // The folder gone does not exist, so replace fails without any armed fault. Its reason comes
    // from the system and is only required to be non-empty.
    const QString path = dir.filePath(QStringLiteral("gone/layout.json"));
    FileWriter::Failure failure;
    QVERIFY(!FileWriter::replace(path, "x", &failure));
    QCOMPARE(failure.path, path);
    QVERIFY(!failure.reason.isEmpty());
    QVERIFY(failure.text().startsWith(path + QStringLiteral(": ")));
}

void tst_FileWriter::createNeverReplacesAFile()
{
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral("1.json")), "first");
    put(dir.filePath(QStringLiteral("2.json")), "second");
    FileWriter::Failure failure;
    // create tries numbered names until one is free; with 1.json and 2.json taken, it writes
    // 3.json.
    const QString written = FileWriter::create(
        dir.path(), "third", [](int n) { return QStringLiteral("%1.json").arg(n); }, &failure);
    QCOMPARE(written, dir.filePath(QStringLiteral("3.json")));
    QCOMPARE(contents(dir.filePath(QStringLiteral("1.json"))), QByteArray("first"));
    QCOMPARE(contents(dir.filePath(QStringLiteral("2.json"))), QByteArray("second"));
    QCOMPARE(contents(written), QByteArray("third"));
    QCOMPARE(entries(dir.path()), (QStringList{"1.json", "2.json", "3.json"}));
}

void tst_FileWriter::createFaultLeavesNothing_data()
{
    addFaultRows();
}

void tst_FileWriter::createFaultLeavesNothing()
{
    QFETCH(Operation, operation);
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral("1.json")), "first");
    FileFaults::arm(operation, 1, kind);
    FileWriter::Failure failure;
    const QString written = FileWriter::create(
        dir.path(), "second", [](int n) { return QStringLiteral("%1.json").arg(n); }, &failure);
    QVERIFY(FileFaults::struck());
    // On failure create returns an empty path and leaves only the earlier file.
    QCOMPARE(written, QString());
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("1.json")});
    QCOMPARE(failure.reason, FileFaults::reason(kind));
    // failure.path names the intended .json file, not a temporary name.
    QVERIFY2(failure.path.endsWith(QStringLiteral(".json")), qPrintable(failure.path));
}

void tst_FileWriter::temporaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("temporary");
    // The writer's names are .korvel-, six characters and .tmp.
    QTest::newRow("the writer's") << ".korvel-a1B2c3.tmp" << true;
    QTest::newRow("an undo file") << "000001-2026-12-13T20-14-05.json" << false;
    QTest::newRow("another program's") << ".other-a1B2c3.tmp" << false;
    // Four characters in place of six do not match the writer's pattern.
    QTest::newRow("too short") << ".korvel-a1B2.tmp" << false;
}

void tst_FileWriter::temporaryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, temporary);
    QCOMPARE(FileWriter::isTemporaryName(name), temporary);
}

void tst_FileWriter::streamFaults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("arrived"); // bytes of "0123456789" that reach the stream
    // With no space on write, none of the ten bytes arrive.
    QTest::newRow("write, no space") << Operation::Write << Kind::NoSpace << 0;
    // A short write lets five of the ten bytes through.
    QTest::newRow("write stops halfway") << Operation::Write << Kind::ShortWrite << 5;
    // A flush fault strikes after all ten bytes were written.
    QTest::newRow("flush, I/O error") << Operation::Flush << Kind::IoError << 10;
}

void tst_FileWriter::streamFaults()
{
    QFETCH(Operation, operation);
    QFETCH(Kind, kind);
    QFETCH(int, arrived);
    std::FILE* stream = std::tmpfile();
    FileFaults::arm(operation, 1, kind);
    FileWriter::Failure failure;
    QVERIFY(!FileWriter::toStream(stream, "0123456789", &failure));
    // A stream failure is reported under the standard output name rather than a file path.
    QCOMPARE(failure.path, FileWriter::standardOutputName());
    QCOMPARE(failure.reason, FileFaults::reason(kind));
    std::fflush(stream);
    QCOMPARE(std::ftell(stream), long(arrived));
    std::fclose(stream);
}

void tst_FileWriter::fullStream()
{
    // /dev/full fails writes with ENOSPC, a real fault rather than an armed one.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        QSKIP("this system has no /dev/full");
    FileWriter::Failure failure;
    QVERIFY(!FileWriter::toStream(full, "a result\n", &failure));
    // The reason is the system's text for ENOSPC.
    QCOMPARE(failure.reason, qt_error_string(ENOSPC));
    std::fclose(full);
    std::FILE* stream = std::tmpfile();
    // The same failure object is reused, and a write to a working stream succeeds.
    QVERIFY(FileWriter::toStream(stream, "a result\n", &failure));
    std::fclose(stream);
}

QTEST_GUILESS_MAIN(tst_FileWriter)
#include "tst_FileWriter.moc"
