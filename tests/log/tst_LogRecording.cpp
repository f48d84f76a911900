// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRecording.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A recording file: emptied at the start, every append on disk at once, and a write error that
// ends the recording and says why.
class tst_LogRecording : public QObject {
    Q_OBJECT
private slots:
    void startEmptiesTheFileAndAppendsReachItAtOnce();
    void stopEndsTheRecording();
    void fileThatCannotBeOpened();
    void fullDisk();
};

namespace {

// Same helper as in the LogFile test: "(missing)" tells a file that cannot be opened from an empty
// one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

void tst_LogRecording::startEmptiesTheFileAndAppendsReachItAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 300 bytes of older text that start must discard, so the test can tell truncation from an
        // append after the old text.
        old.write(QByteArray(300, 'x'));
    }
    LogRecording rec;
    // The header is written as the first text of the recording.
    QVERIFY(rec.start(path, QStringLiteral("HEAD\n")));
    QVERIFY(rec.isActive());
    QCOMPARE(rec.path(), path);
    QCOMPARE(contents(path), QByteArray("HEAD\n"));
    QVERIFY(rec.append(QStringLiteral(">> 28 58\n")));
    // Read while the recording is still open: nothing waits in a buffer.
    QCOMPARE(contents(path), QByteArray("HEAD\n>> 28 58\n"));
}

void tst_LogRecording::stopEndsTheRecording()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.txt"));
    LogRecording rec;
    // Started with an empty header, so the file exists but holds nothing.
    QVERIFY(rec.start(path, QString()));
    rec.stop();
    QVERIFY(!rec.isActive());
    // After stop, append returns false and writes nothing, so the file stays empty.
    QVERIFY(!rec.append(QStringLiteral("late\n")));
    QCOMPARE(contents(path), QByteArray());
    // A normal stop leaves no error text behind.
    QCOMPARE(rec.errorString(), QString());
}

void tst_LogRecording::fileThatCannotBeOpened()
{
    QTemporaryDir dir;
    LogRecording rec;
    QVERIFY(!rec.start(dir.filePath(QStringLiteral("missing/rec.txt")), QStringLiteral("HEAD\n")));
    QVERIFY(!rec.isActive());
    QVERIFY(!rec.errorString().isEmpty());
    // A directory path also fails to start, and the recording stays inactive after each failed
    // start.
    QVERIFY(!rec.start(dir.path(), QStringLiteral("HEAD\n"))); // a folder
    QVERIFY(!rec.isActive());
}

void tst_LogRecording::fullDisk()
{
    // /dev/full is the Linux device whose writes fail with "No space left on device"; where it is
    // missing the test is skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    LogRecording rec;
    // Opening the device works, but writing the header fails, so start must still report false.
    QVERIFY(!rec.start(QStringLiteral("/dev/full"), QStringLiteral("HEAD\n")));
    QVERIFY(!rec.isActive());
    QVERIFY2(rec.errorString().contains(QStringLiteral("space"), Qt::CaseInsensitive),
             qPrintable(rec.errorString()));
    // The path is kept after the failed start, so a message can name the file.
    QCOMPARE(rec.path(), QStringLiteral("/dev/full"));
}

QTEST_GUILESS_MAIN(tst_LogRecording)
#include "tst_LogRecording.moc"
