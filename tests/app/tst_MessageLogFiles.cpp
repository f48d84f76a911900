// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogWindowRig.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <csignal>
#include <sys/resource.h>

namespace {

// Lets a file grow to `bytes` only, as a full disk does; restored when it goes.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard limit stays as it was. The cap applies to every
    // file this process writes while the object lives.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // With SIGXFSZ ignored, a write past the limit fails with an error the recording code can
        // report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Both the old limit and the old signal handler are put back, so later tests write files
    // without a cap.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // The limits found at construction, restored by the destructor.
    rlimit m_old{};
    // The SIGXFSZ handler that was in place before, restored by the destructor.
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// Saving the message log and recording it to a file, errors included, from the log window.
class tst_MessageLogFiles : public QObject {
    Q_OBJECT
private slots:
    void save();
    void saveCancelledOrFailed();
    void record();
    void recordToAFullDisk();
    void recordingStopsWhenTheDiskFills();
    void closingTheLogEndsTheRecording();
};

void tst_MessageLogFiles::save()
{
    LogWindowRig rig;
    rig.exchange();
    rig.click("chkMeaning");
    // rig.path gives a path inside the rig's temporary directory.
    const QString path = rig.path("saved.txt");
    rig.files.answers = {path};
    rig.click("cmdSave");
    QCOMPARE(rig.files.captions, QStringList{QStringLiteral("Save Message Log")});
    // The suggested file name is built from the fake clock's date and time.
    QVERIFY(rig.files.suggested[0].endsWith(QStringLiteral("/korvel-log-2024-05-01-140323.txt")));
    const QString shown = rig.log->textView()->toPlainText();
    // The saved file is a three-line header and a blank line, followed by exactly the text shown,
    // meanings included.
    QCOMPARE(QString::fromUtf8(contents(path)),
             "KorvelConfig 1.31 message log\nDate: 2024-05-01 14:03:23\nPort: 5 (/dev/test5)\n\n" + shown);
    QVERIFY(shown.contains(QStringLiteral("reset fault")));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_MessageLogFiles::saveCancelledOrFailed()
{
    LogWindowRig rig;
    rig.exchange();
    // With no answer queued, the file dialog counts as cancelled: no file and no box.
    rig.click("cmdSave"); // no answer: cancelled
    QCOMPARE(rig.files.captions.size(), 1);
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList());

    // The folder "missing" does not exist, so the save fails. The box's detail starts with the
    // path.
    const QString path = rig.path("missing/saved.txt");
    rig.files.answers = {path};
    rig.click("cmdSave");
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The message log could not be saved.")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(path + QStringLiteral(": ")));
    rig.exchange(); // the program goes on
    // The failed save does not stop logging; both exchanges are logged.
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 2);
}

void tst_MessageLogFiles::record()
{
    LogWindowRig rig;
    rig.exchange();
    auto* record = rig.find<QCheckBox>("chkRecord");
    rig.click("chkRecord"); // cancelled in the dialog
    // Cancelling the file dialog leaves the box unchecked.
    QVERIFY(!record->isChecked());

    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    QCOMPARE(rig.files.captions.last(), QStringLiteral("Record Message Log"));
    QVERIFY(record->isChecked());
    QVERIFY(record->toolTip().contains(path));
    const QString header = QStringLiteral(
        "KorvelConfig 1.31 message log recording\nDate: 2024-05-01 14:03:23\nPort: 5 (/dev/test5)\n\n");
    // When recording starts, the lines already logged are written after the header, and in the
    // file each line ends with a bare newline.
    QCOMPARE(QString::fromUtf8(contents(path)), header + kAnswered + "\n");

    rig.exchange();
    rig.click("chkPause");
    rig.exchange(); // skipped in the window, not in the file
    rig.click("cmdClear");
    rig.exchange(); // a cleared window still records
    // The file holds all four exchanges: the paused exchange and the one after Clear Log are both
    // recorded.
    const QString lines = kAnswered + "\n>> 6A 01 00 15                 << 08 78\n" + kAnswered + "\n"
        + ">> 6A 01 00 15                 << 08 78\n";
    QCOMPARE(QString::fromUtf8(contents(path)), header + lines);

    rig.click("chkRecord");
    QVERIFY(!record->isChecked());
    rig.exchange();
    // Unchecking stops the recording, so the file does not change with the next exchange.
    QCOMPARE(QString::fromUtf8(contents(path)), header + lines);
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_MessageLogFiles::recordToAFullDisk()
{
    // /dev/full can be opened, but every write to it fails, which makes it stand in for a full
    // disk.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    LogWindowRig rig;
    rig.exchange();
    rig.files.answers = {QStringLiteral("/dev/full")};
    rig.click("chkRecord");
    // Recording fails at its first write, and the box turns back off.
    QVERIFY(!rig.find<QCheckBox>("chkRecord")->isChecked());
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The message log could not be recorded.")});
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(QStringLiteral("/dev/full: ")));
    rig.exchange();
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 2);
}

void tst_MessageLogFiles::recordingStopsWhenTheDiskFills()
{
    LogWindowRig rig;
    rig.exchange();
    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    // start is the size after the header and the first line. The cap allows 100 bytes more.
    const qint64 start = contents(path).size();
    {
        FileSizeLimit limit(rlim_t(start + 100)); // room for two more lines, not three
        for (int i = 0; i < 3; ++i)
            rig.exchange();
    }
    // The box comes once the command is over, and says where and why.
    QTRY_COMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Recording of the message log has stopped.")});
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(path + QStringLiteral(": ")));
    QVERIFY(!rig.find<QCheckBox>("chkRecord")->isChecked());
    QCOMPARE(contents(path).count('\n'), 4 + 1 + 2); // header, the first line, two more
    rig.exchange();
    // After recording stops, the window still logs all five lines, and no second box appears.
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 5);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
}

void tst_MessageLogFiles::closingTheLogEndsTheRecording()
{
    LogWindowRig rig;
    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    rig.exchange();
    const QByteArray before = contents(path);
    QPointer<MessageLogDialog> log = rig.log;
    log->close();
    // Closing the log deletes it, and with it the recording.
    QTRY_VERIFY(log.isNull());
    rig.exchange(); // a new, hidden log takes it, without a recording
    QCOMPARE(contents(path), before);
    // The file ends with the last line recorded before the close.
    QVERIFY(before.endsWith(kAnswered.toLatin1() + '\n'));
}

QTEST_MAIN(tst_MessageLogFiles)
#include "tst_MessageLogFiles.moc"
