// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortsDialog.h"
#include "backup/core/BackupFile.h"
#include "backup/core/UndoFile.h"
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "log/widgets/MessageLogDialog.h"
#include "watch/widgets/SystemWatchDialog.h"

#include "FakeFileDialogs.h"
#include "FileFaultWalk.h"
#include "WindowRig.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Reads the whole file; a file that cannot be opened reads as "(missing)", so comparing against
// contents taken while the file existed fails if a run removed it.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Creates the parent folders, then writes; any failure ends the whole test with qFatal, because
// every later check would otherwise compare against the wrong file.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Hidden and system files are listed too, sorted by name, so a leftover temporary file whose name
// starts with a dot still shows, and two listings are equal only when they hold the same names.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every box of a run, with its detail.
QString said(const RecordingMessageBoxes& boxes)
{
    // Each box's text, with " / " and its detail when there is one, and " | " between boxes; the
    // checks search this one string, so a path or reason may sit in either the text or the detail.
    QStringList all;
    for (const auto& b : boxes.boxes)
        all << b.text + (b.detail.isEmpty() ? QString() : QStringLiteral(" / ") + b.detail);
    return all.join(QStringLiteral(" | "));
}

// The window on the virtual controller, its file dialogs answered from a queue, the files of
// the test in a folder of its own.
struct Rig : WindowRig {
    FakeFileDialogs files;
    QTemporaryDir dir;

    // The window and its backup commands share one FakeFileDialogs, so one queue of paths answers
    // whichever of them asks; the undo folder lies inside the test's own temporary folder.
    Rig()
    {
        window->setFileDialogs(files);
        window->backup().setFileDialogs(files);
        window->backup().setUndoFolder(path(QStringLiteral("before-restore")));
        pickPort();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void trigger(const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }
    // Finds a child by object name; the default type QAbstractButton lets callers click() a push
    // button without naming its type.
    template <class T = QAbstractButton> T* control(QWidget& parent, const char* name)
    {
        return findIn<T>(parent, QLatin1String(name));
    }
};

// What a run of a command that replaces a file must leave: the message names the file and the
// reason, and the earlier file is as it was with nothing beside it.
void checkReplaced(const FileFaultWalk::Fault& fault, const RecordingMessageBoxes& boxes, const QString& file,
                   const QByteArray& before, const QStringList& beforeEntries, const char* failedText)
{
    // Built for each failing run, so a failed check names the fault that ran and every box that
    // was shown.
    const QByteArray describe = (fault.name() + QStringLiteral(": ") + said(boxes)).toLocal8Bit();
    QVERIFY2(said(boxes).contains(QLatin1String(failedText)), describe.constData());
    QVERIFY2(said(boxes).contains(file + QStringLiteral(": ") + FileFaults::reason(fault.kind)),
             describe.constData());
    // The earlier file byte for byte; when there was none, both sides read "(missing)".
    QVERIFY2(contents(file) == before, describe.constData());
    // The folder must list exactly the names it had before, so any file left beside the target
    // fails the run.
    QVERIFY2(entries(QFileInfo(file).path()) == beforeEntries, describe.constData());
}

} // namespace

// Every command of the window that writes a file, with each of its writes, flushes, syncs and
// renames failing in turn: the earlier file stays as it was, nothing torn or temporary is left,
// and a box names the file and the reason.
class tst_window_write_faults : public QObject {
    Q_OBJECT
private slots:
    void backUpSystem_data();
    void backUpSystem();
    void restoresUndoFile();
    void watchSaveAndSavePicture_data();
    void watchSaveAndSavePicture();
    void messageLogSave();
    void messageLogRecording();
    void portsDialogSave();
};

// With earlier false the file is absent when each run starts; with true a first backup exists and
// a failing run must leave it intact.
void tst_window_write_faults::backUpSystem_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an earlier file") << true;
}

void tst_window_write_faults::backUpSystem()
{
    QFETCH(bool, earlier);
    Rig rig;
    const QString file = rig.path(QStringLiteral("layout.json"));
    if (earlier) {
        rig.files.saves = {file};
        rig.trigger("mnuBackUp");
        // The earlier backup must load, or comparing later runs against it would prove nothing.
        QVERIFY(BackupFile::load(file, nullptr));
    }
    // With earlier false this reads "(missing)", so a failing run must leave no file at all.
    const QByteArray before = contents(file);
    const QStringList beforeEntries = entries(rig.dir.path());
    // Each call of the lambda is one run of the command; fault is dereferenced only after
    // FileFaults::struck() reports that a fault hit this run, and the count returned is checked
    // below.
    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        // Each run finds the file as the user left it.
        if (earlier)
            put(file, before);
        else
            QFile::remove(file);
        // Cleared each run so said() sees only this run's boxes.
        rig.boxes.clear();
        // Only one path is queued, so the dialog offered after a failure finds the queue empty and
        // gets an empty answer, which FakeFileDialogs gives as Cancel.
        rig.files.saves = {file};
        // A failed save offers another file; the user cancels its dialog.
        rig.trigger("mnuBackUp");
        // No fault struck: exactly one box, the success message with the path, and a backup that
        // loads.
        if (!FileFaults::struck()) {
            QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The backup is saved in %1.").arg(file)});
            QVERIFY(BackupFile::load(file, nullptr));
            return;
        }
        checkReplaced(*fault, rig.boxes, file, before, beforeEntries, "The backup could not be saved");
    });
    // Fewer than four runs struck would mean the walk hardly reached the command's file
    // operations.
    QVERIFY(struck >= 4);
}

// The values replaced by a restore are saved first; a fault there must leave the system value
// unchanged, the earlier undo file in place and no new file.
void tst_window_write_faults::restoresUndoFile()
{
    Rig rig;
    const QString folder = rig.path(QStringLiteral("before-restore"));
    const QString backup = rig.path(QStringLiteral("layout.json"));
    rig.files.saves = {backup};
    rig.trigger("mnuBackUp");
    // The system changes after the backup: a restore has a value to write back.
    const int hfi = rig.model([](VirtualController& vc) { return vc.trackValue(0, 1, true); });
    rig.host.inspect(
        [&](VirtualController& vc) { vc.scenario().track[0].permanent[1] = quint8((hfi + 1) % 16); });
    // An undo file of an earlier restore, which stays whatever happens.
    put(QDir(folder).filePath(UndoFile::fileName(1, QDateTime::currentDateTime())), contents(backup));
    // The folder as it is before any restore: only the earlier undo file written just above.
    const QStringList beforeEntries = entries(folder);

    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        // Each run finds the system changed and the folder as it was.
        rig.host.inspect(
            [&](VirtualController& vc) { vc.scenario().track[0].permanent[1] = quint8((hfi + 1) % 16); });
        // Files a succeeding run added are deleted, so each run starts from beforeEntries and the
        // "one more file" check holds run after run.
        for (const QString& name : entries(folder)) {
            if (!beforeEntries.contains(name))
                QFile::remove(QDir(folder).filePath(name));
        }
        rig.boxes.clear();
        rig.files.opens = {backup};
        rig.trigger("mnuRestore");
        RestorePlanDialog* plan = rig.window->backup().restorePlanDialog();
        QVERIFY(plan);
        rig.control(*plan, "cmdWrite")->click();
        // Runs pending deleteLater() calls now, so objects scheduled for deletion during this run
        // are gone before the value is read and the next run looks up restorePlanDialog().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int now = rig.model([](VirtualController& vc) { return vc.trackValue(0, 1, true); });
        // No fault struck: the value is back to the one in the backup, and exactly one new undo
        // file was written.
        if (!FileFaults::struck()) {
            QCOMPARE(now, hfi);
            QCOMPARE(entries(folder).size(), beforeEntries.size() + 1);
            return;
        }
        const QByteArray describe = (fault->name() + QStringLiteral(": ") + said(rig.boxes)).toLocal8Bit();
        // Nothing written without its undo file, and nothing of it left behind.
        QVERIFY2(said(rig.boxes).contains(QStringLiteral("The restore wrote nothing")), describe.constData());
        QVERIFY2(said(rig.boxes).contains(FileFaults::reason(fault->kind)), describe.constData());
        QVERIFY2(said(rig.boxes).contains(folder), describe.constData());
        // A fault in the undo file means no value was written: the system still holds the changed
        // value.
        QCOMPARE(now, (hfi + 1) % 16);
        QCOMPARE(entries(folder), beforeEntries);
    });
    QVERIFY(struck >= 4);
}

// The button picks which command saves; the success check below reads a .png name as an image and
// every other name as text ending in a newline.
void tst_window_write_faults::watchSaveAndSavePicture_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failed");
    QTest::newRow("events as CSV") << "cmdWatchSave"
                                   << "events.csv"
                                   << "The watch events could not be saved.";
    QTest::newRow("events as JSON lines") << "cmdWatchSave"
                                          << "events.jsonl"
                                          << "The watch events could not be saved.";
    QTest::newRow("PNG picture") << "cmdWatchSavePicture"
                                 << "night.png"
                                 << "The timeline picture could not be saved.";
    QTest::newRow("SVG picture") << "cmdWatchSavePicture"
                                 << "night.svg"
                                 << "The timeline picture could not be saved.";
}

void tst_window_write_faults::watchSaveAndSavePicture()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, failed);
    Rig rig;
    rig.window->showSystemWatch();
    SystemWatchDialog* watch = rig.window->systemWatch();
    QVERIFY(watch);
    // The watch gathers at least one event and is stopped before the walk begins.
    rig.control(*watch, "cmdWatchStart")->click();
    QTRY_VERIFY(rig.control<QTableView>(*watch, "tblWatchEvents")->model()->rowCount() > 0);
    rig.control(*watch, "cmdWatchStop")->click();
    const QString file = rig.path(name);
    // Every row saves over an existing file, so a failing run must leave exactly this text.
    put(file, "the earlier file\n");
    const QByteArray before = contents(file);
    const QStringList beforeEntries = entries(rig.dir.path());
    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        // Written again each run, since a succeeding run replaced it.
        put(file, before);
        rig.boxes.clear();
        rig.files.saves = {file};
        rig.control(*watch, qPrintable(button))->click();
        if (!FileFaults::struck()) {
            // A save that succeeds shows no box at all.
            QVERIFY2(rig.boxes.boxes.empty(), qPrintable(said(rig.boxes)));
            if (name.endsWith(QLatin1String(".png")))
                QVERIFY(!QImage(file).isNull());
            else
                QVERIFY(contents(file).endsWith('\n'));
            return;
        }
        checkReplaced(*fault, rig.boxes, file, before, beforeEntries, qPrintable(failed));
    });
    QVERIFY(struck >= 4);
}

void tst_window_write_faults::messageLogSave()
{
    Rig rig;
    rig.window->showDiagnostics();
    rig.window->resetFault();
    MessageLogDialog* log = rig.window->messageLog();
    QVERIFY(log);
    const QString file = rig.path(QStringLiteral("log.txt"));
    put(file, "the earlier log\n");
    const QByteArray before = contents(file);
    const QStringList beforeEntries = entries(rig.dir.path());
    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        put(file, before);
        rig.boxes.clear();
        rig.files.saves = {file};
        rig.control(*log, "cmdSave")->click();
        if (!FileFaults::struck()) {
            QVERIFY2(rig.boxes.boxes.empty(), qPrintable(said(rig.boxes)));
            // The saved log begins with its "KorvelConfig " header line.
            QVERIFY(contents(file).startsWith("KorvelConfig "));
            return;
        }
        checkReplaced(*fault, rig.boxes, file, before, beforeEntries, "The message log could not be saved.");
    });
    QVERIFY(struck >= 4);
}

void tst_window_write_faults::messageLogRecording()
{
    Rig rig;
    rig.window->showDiagnostics();
    MessageLogDialog* log = rig.window->messageLog();
    QVERIFY(log);
    // Each run ticks the box with one path queued, makes three resetFault calls, then clears the
    // box; a fault may stop it before it starts or part way through.
    auto* record = rig.control<QCheckBox>(*log, "chkRecord");
    const QString file = rig.path(QStringLiteral("recording.txt"));
    put(file, "the earlier recording\n");
    const QByteArray before = contents(file);
    const QStringList beforeEntries = entries(rig.dir.path());
    const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
        put(file, before);
        rig.boxes.clear();
        rig.files.saves = {file};
        QTest::mouseClick(record, Qt::LeftButton);
        // Three exchanges while it records, then the recording is ended.
        for (int i = 0; i < 3; ++i)
            rig.window->resetFault();
        QCoreApplication::processEvents();
        // A fault may already have cleared the box; clicking it again would tick it and start
        // another recording.
        if (record->isChecked())
            QTest::mouseClick(record, Qt::LeftButton);
        QVERIFY(!record->isChecked());
        const QByteArray now = contents(file);
        if (!FileFaults::struck()) {
            QVERIFY2(rig.boxes.boxes.empty(), qPrintable(said(rig.boxes)));
            QVERIFY(now.startsWith("KorvelConfig "));
            // At least three ">> " lines, not exactly three, so other lines may appear in the
            // recording as well.
            QVERIFY(now.count(">> ") >= 3);
            QVERIFY(now.endsWith('\n'));
            return;
        }
        const QByteArray describe = (fault->name() + QStringLiteral(": ") + said(rig.boxes)).toLocal8Bit();
        QVERIFY2(said(rig.boxes).contains(file + QStringLiteral(": ") + FileFaults::reason(fault->kind)),
                 describe.constData());
        // The box text tells which case the fault hit: before the recording began, or while it
        // ran.
        if (said(rig.boxes).contains(QStringLiteral("could not be recorded"))) {
            // It never started: the earlier file as it was.
            QVERIFY2(now == before, describe.constData());
        } else {
            // It stopped on the way: its header and whole lines, the torn one cut off.
            QVERIFY2(said(rig.boxes).contains(QStringLiteral("Recording of the message log has stopped.")),
                     describe.constData());
            QVERIFY2(now.startsWith("KorvelConfig ") && now.endsWith('\n'), now.constData());
            // Each line that begins with ">>" must also contain "<<".
            for (const QByteArray& line : now.split('\n')) {
                if (line.startsWith(">>"))
                    QVERIFY2(line.contains("<<"), now.constData());
            }
        }
        // In both cases nothing is left beside the recording.
        QVERIFY2(entries(rig.dir.path()) == beforeEntries, describe.constData());
    });
    // Six here, against four for the single saves.
    QVERIFY(struck >= 6);
}

void tst_window_write_faults::portsDialogSave()
{
    // XDG_CONFIG_HOME points at a temporary folder, so the ports file written is the test's own;
    // the earlier value is set back at the end.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString file = home.filePath(QStringLiteral("korvelconfig/ports.conf"));
    // A comment line and an assignment for 3; on success the comment must stay and the "3 = " line
    // must be gone.
    put(file, "# my adapters\n3 = /dev/korvel-test-adapter\n");
    const QByteArray before = contents(file);
    const QStringList beforeEntries = entries(QFileInfo(file).path());
    {
        Rig rig;
        const int struck = FileFaultWalk::walk([&](const FileFaultWalk::Fault* fault) {
            put(file, before);
            rig.boxes.clear();
            rig.window->showPorts();
            auto* dialog = rig.window->findChild<PortsDialog*>(QStringLiteral("dlgPorts"));
            QVERIFY(dialog);
            // Row 2 is selected and reset, then saved, which on success removes the "3 = " line.
            rig.control<QTableWidget>(*dialog, "tblPorts")->selectRow(2);
            rig.control(*dialog, "cmdReset")->click();
            rig.control(*dialog, "cmdSave")->click();
            if (!FileFaults::struck()) {
                QVERIFY2(rig.boxes.boxes.empty(), qPrintable(said(rig.boxes)));
                QVERIFY(!contents(file).contains("3 = "));
                QVERIFY(contents(file).startsWith("# my adapters\n"));
                return;
            }
            const QByteArray describe =
                (fault->name() + QStringLiteral(": ") + said(rig.boxes)).toLocal8Bit();
            QVERIFY2(said(rig.boxes).contains(QStringLiteral("The port assignments were not saved.")),
                     describe.constData());
            QVERIFY2(said(rig.boxes).contains(file)
                         && said(rig.boxes).contains(FileFaults::reason(fault->kind)),
                     describe.constData());
            QVERIFY2(contents(file) == before, describe.constData());
            QVERIFY2(entries(QFileInfo(file).path()) == beforeEntries, describe.constData());
            // A failing run leaves the dialog open; it is rejected and pending deletes are run
            // before the next run calls showPorts() again.
            dialog->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QVERIFY(struck >= 4);
    }
    qputenv("XDG_CONFIG_HOME", config);
}

QTEST_MAIN(tst_window_write_faults)
#include "tst_window_write_faults.moc"
