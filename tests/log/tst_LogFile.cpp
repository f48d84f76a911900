// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Saving the log as a whole: the text arrives whole, replaces what was there, or nothing changes.
class tst_LogFile : public QObject {
    Q_OBJECT
private slots:
    void savesTheText();
    void replacesAnOlderFile();
    void failureSaysWhyAndLeavesNothing_data();
    void failureSaysWhyAndLeavesNothing();
};

namespace {

// Reads the whole file back, or the marker "(missing)" when it cannot be opened, so a file that
// was never created fails the comparison instead of matching empty text.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

void tst_LogFile::savesTheText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QString error;
    QVERIFY(LogFile::save(path, QStringLiteral("HEAD\n>> 28 58\n"), &error));
    QCOMPARE(contents(path), QByteArray("HEAD\n>> 28 58\n"));
    // On success the error text is left as it was, here still empty.
    QCOMPARE(error, QString());
}

void tst_LogFile::replacesAnOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // Passing nullptr for the error text is accepted when the caller does not want the reason.
    QVERIFY(LogFile::save(path, QString(500, u'x'), nullptr));
    QVERIFY(LogFile::save(path, QStringLiteral("short\n"), nullptr));
    // The 500-character file is cut down to the six new bytes, so nothing of the older, longer
    // text may remain after the new one.
    QCOMPARE(contents(path), QByteArray("short\n"));
}

void tst_LogFile::failureSaysWhyAndLeavesNothing_data()
{
    QTest::addColumn<QString>("name"); // inside a fresh folder
    QTest::newRow("folder that does not exist") << QStringLiteral("missing/log.txt");
    // The test below makes "sub" as a directory first, so saving to that path must fail.
    QTest::newRow("a folder, not a file") << QStringLiteral("sub");
}

void tst_LogFile::failureSaysWhyAndLeavesNothing()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // Made for every row, so the "sub" row finds a directory at its path; the "missing" folder of
    // the other row is never created.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QString error;
    QVERIFY(!LogFile::save(dir.filePath(name), QStringLiteral("text\n"), &error));
    QVERIFY(!error.isEmpty());
    // Only files, hidden ones included, are listed, so a leftover temporary or partial file from
    // the failed save would show up here; the "sub" directory does not count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(tst_LogFile)
#include "tst_LogFile.moc"
