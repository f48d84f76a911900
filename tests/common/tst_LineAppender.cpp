// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileFaults.h"
#include "common/LineAppender.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Operation = FileFaults::Operation;
using Kind = FileFaults::Kind;

Q_DECLARE_METATYPE(FileFaults::Operation)
Q_DECLARE_METATYPE(FileFaults::Kind)

// A file that grows by whole lines: a line that cannot be written is cut off again, so the file
// always ends with its last whole line, whatever fails and wherever.
class tst_LineAppender : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FileFaults::disarm(); }

    void appendsToWhatIsThere();
    void aFailedLineIsCutOff_data();
    void aFailedLineIsCutOff();
    void aFileEndingInsideALineGetsANewLine();
    void closeReportsASyncThatFailed();
    void aFileThatCannotBeOpened();
    void aDeviceThatFills();
};

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

void tst_LineAppender::appendsToWhatIsThere()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.jsonl"));
    put(path, "an earlier night\n");
    LineAppender log;
    QVERIFY(log.open(path));
    QVERIFY(log.append("one\n"));
    // On disk at once, while the file is still open.
    QCOMPARE(contents(path), QByteArray("an earlier night\none\n"));
    QVERIFY(log.append("two\nthree\n"));
    QVERIFY(log.close());
    QCOMPARE(contents(path), QByteArray("an earlier night\none\ntwo\nthree\n"));
    QVERIFY(!log.isOpen());
}

void tst_LineAppender::aFailedLineIsCutOff_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("write, no space") << Operation::Write << Kind::NoSpace;
    QTest::newRow("write, I/O error") << Operation::Write << Kind::IoError;
    QTest::newRow("write stops halfway") << Operation::Write << Kind::ShortWrite;
    QTest::newRow("flush, no space") << Operation::Flush << Kind::NoSpace;
}

void tst_LineAppender::aFailedLineIsCutOff()
{
    QFETCH(Operation, operation);
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.jsonl"));
    put(path, "an earlier night\n");
    LineAppender log;
    QVERIFY(log.open(path));
    QVERIFY(log.append("one\n"));
    FileFaults::arm(operation, 1, kind);
    QVERIFY(!log.append(R"({"time":"2026-12-13T02:02:21.000+01:00","module":"kx2","event":"status"})"
                        "\n"));
    QVERIFY(FileFaults::struck());
    QCOMPARE(contents(path), QByteArray("an earlier night\none\n"));
    QCOMPARE(log.failure().path, path);
    QCOMPARE(log.failure().reason, FileFaults::reason(kind));
    QVERIFY(!log.isTorn());
    // The disk has room again: the log goes on with whole lines.
    QVERIFY(log.append("two\n"));
    QVERIFY(log.close());
    QCOMPARE(contents(path), QByteArray("an earlier night\none\ntwo\n"));
}

void tst_LineAppender::aFileEndingInsideALineGetsANewLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.jsonl"));
    // Left by a crash in the middle of a line: kept as it is, and our lines start afresh.
    put(path, "whole\ntor");
    LineAppender log;
    QVERIFY(log.open(path));
    FileFaults::arm(Operation::Write, 1, Kind::ShortWrite);
    QVERIFY(!log.append("lost\n"));
    QCOMPARE(contents(path), QByteArray("whole\ntor"));
    QVERIFY(log.append("next\n"));
    QVERIFY(log.append("after\n"));
    QCOMPARE(contents(path), QByteArray("whole\ntor\nnext\nafter\n"));
}

void tst_LineAppender::closeReportsASyncThatFailed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.jsonl"));
    LineAppender log;
    QVERIFY(log.open(path));
    QVERIFY(log.append("one\n"));
    FileFaults::arm(Operation::Sync, 1, Kind::IoError);
    QVERIFY(!log.close());
    QCOMPARE(log.failure().path, path);
    QCOMPARE(log.failure().reason, FileFaults::reason(Kind::IoError));
    QVERIFY(!log.isOpen());
    // Nothing open is nothing to fail.
    QVERIFY(log.close());
}

void tst_LineAppender::aFileThatCannotBeOpened()
{
    QTemporaryDir dir;
    LineAppender log;
    QVERIFY(!log.open(dir.filePath(QStringLiteral("missing/night.jsonl"))));
    QVERIFY(!log.isOpen());
    QVERIFY(!log.failure().reason.isEmpty());
    QVERIFY(!log.append("one\n"));
    QVERIFY(!log.open(dir.path())); // a folder
}

void tst_LineAppender::aDeviceThatFills()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    LineAppender log;
    QVERIFY(log.open(QStringLiteral("/dev/full")));
    QVERIFY(!log.append("one\n"));
    QCOMPARE(log.failure().reason, qt_error_string(ENOSPC));
    // A device is not cut back, and a later line is tried again.
    QVERIFY(!log.isTorn());
    QVERIFY(!log.append("two\n"));
}

QTEST_GUILESS_MAIN(tst_LineAppender)
#include "tst_LineAppender.moc"
