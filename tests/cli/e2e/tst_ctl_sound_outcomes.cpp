// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/UndoFile.h"
#include "watch/core/WatchReport.h"
#include "watch/picture/TimelinePainter.h"
#include "watch/picture/WatchColours.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// One run of the korvelctl program, with its own data folder, standard output sent where the
// row says, and at most `fileLimit` bytes in any file it writes (as a full disk allows).
struct Child {
    // Stays -1 when the program did not start, timed out or ended by a signal, so an exit
    // comparison fails.
    int exit = -1;
    QString out;
    QString err;
    QByteArray describe() const
    {
        return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3").arg(exit).arg(out, err).toLocal8Bit();
    }
};

// Each run gets its own XDG_DATA_HOME, so undo files land under the test folder; an empty
// outputFile leaves stdout captured, and a fileLimit of 0 sets no limit.
Child korvelctl(const QStringList& arguments, const QString& dataHome, const QString& outputFile = {},
                rlim_t fileLimit = 0)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    if (fileLimit > 0) {
        // The modifier runs in the child before the program starts, so only the program gets the
        // lower soft limit; the hard limit is left as it was.
        process.setChildProcessModifier([fileLimit] {
            // A write past the limit fails with "File too large" instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
    Child c;
    // Two minutes at most; a program that hangs is killed and reported as not run.
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        process.kill();
        c.err = QStringLiteral("did not run");
        return c;
    }
    c.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    c.out = QString::fromUtf8(process.readAllStandardOutput());
    c.err = QString::fromLocal8Bit(process.readAllStandardError());
    return c;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A missing file reads as "(missing)", which no expected content matches, so the comparison
    // fails with a readable value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Makes the parent folders first; any failure ends the whole test run, since a row without its
// input would prove nothing.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A fixed local start for the made-up watches; the title compared below is written from it.
const qint64 kNight = QDateTime(QDate(2026, 12, 13), QTime(20, 0)).toMSecsSinceEpoch();
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// Built by WatchReport's own serializer, so the test log has exactly the format the program reads;
// the module and kind names must be known ones, as both lookups are dereferenced.
QByteArray eventLine(qint64 time, const char* module, const char* kind, const char* was, const char* now)
{
    return WatchReport::eventJsonLine({time, *WatchModule::fromId(QLatin1String(module)),
                                       *WatchEvent::kindOf(QLatin1String(kind)), QLatin1String(was),
                                       QLatin1String(now)})
               .toUtf8()
        + '\n';
}

QByteArray summary(qint64 from, qint64 to, int scans)
{
    return QStringLiteral(R"({"summary":{"started":"%1","ended":"%2","scans":%3}})")
               .arg(WatchReport::isoTime(from), WatchReport::isoTime(to))
               .arg(scans)
               .toUtf8()
        + '\n';
}

// A watch of two hours from `start`: the controller and kx2 found, kx2 in Fault at the end when
// `faultAtEnd`, its summary after when `ended`.
QByteArray twoHours(qint64 start, bool faultAtEnd, bool ended = true)
{
    // The controller, kx0 and kx2 are found one second in; then 38 times, every three minutes, kx0
    // goes Idle and back 30 s later: 3 + 76 = 79 events, 80 with the fault, and 80 lines with the
    // summary when there is no fault.
    QByteArray log = eventLine(start + 1000, "controller", "found", "", "OK")
        + eventLine(start + 1000, "kx0", "found", "", "Active")
        + eventLine(start + 1000, "kx2", "found", "", "Active");
    for (int i = 1; i <= 38; ++i) {
        log += eventLine(start + i * 3 * kMinute, "kx0", "status", "Active", "Idle");
        log += eventLine(start + i * 3 * kMinute + 30'000, "kx0", "status", "Idle", "Active");
    }
    if (faultAtEnd)
        log += eventLine(start + 2 * kHour - 5 * kMinute, "kx2", "status", "Active", "Fault");
    if (ended)
        log += summary(start, start + 2 * kHour, 720);
    return log;
}

} // namespace

// The outcomes that were not sound, each made again: the undo file a clock set back removed, a
// torn log line that lost every night before it, a day nobody watched drawn as watched, output
// that never arrived reported as done, and a log of one scan refused.
class tst_ctl_sound_outcomes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outcomes_data();
    void outcomes();

private:
    QTemporaryDir m_dir;
    QString m_changed; // a backup that differs from the virtual controller's system
};

void tst_ctl_sound_outcomes::initTestCase()
{
    // Backs up the virtual controller, then raises one permanent value of track module 0 by one
    // modulo 16 (8 becomes 9, 15 becomes 0), so any restore of m_changed has a change to send and
    // the value stays within 0..15.
    QVERIFY(m_dir.isValid());
    const QString layout = m_dir.filePath(QStringLiteral("layout.json"));
    const Child backup = korvelctl({"backup", layout, "--simulate"}, m_dir.filePath(QStringLiteral("data")));
    QVERIFY2(backup.exit == 0, backup.describe());
    QString error;
    auto changed = BackupFile::load(layout, &error);
    QVERIFY2(changed, qPrintable(error));
    const ValueRef hfi = ValueRef::track(ModuleKey::track(0), SettingsSet::Permanent, 1);
    QVERIFY(changed->setValue(hfi, (*changed->value(hfi) + 1) % 16));
    m_changed = m_dir.filePath(QStringLiteral("changed.json"));
    QVERIFY(BackupFile::save(m_changed, *changed, &error));
}

// Each row's string picks a branch of outcomes(); one that matches none fails at its end.
void tst_ctl_sound_outcomes::outcomes_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::newRow("1: a clock set back, files of earlier versions") << "clock back, time only";
    QTest::newRow("1: a clock set back, numbered files") << "clock back, numbered";
    QTest::newRow("4: a watch log torn by a full disk") << "torn log";
    QTest::newRow("5: two watches a day apart") << "two watches";
    QTest::newRow("6: status --json to a full disk") << "status to full";
    QTest::newRow("6: restore --json to a full disk") << "restore to full";
    QTest::newRow("6: timeline --output on a full disk") << "picture on full";
    QTest::newRow("9: a log of one scan") << "one scan";
}

void tst_ctl_sound_outcomes::outcomes()
{
    QFETCH(QString, outcome);
    // A fresh folder for each row, so undo files, logs and pictures never carry over from one row
    // to the next.
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    // Where the program keeps undo files when XDG_DATA_HOME is the data folder given to every run.
    const QString undoFolder = dir.filePath(QStringLiteral("data/korvelconfig/before-restore"));
    const QString log = dir.filePath(QStringLiteral("night.jsonl"));
    const QString picture = dir.filePath(QStringLiteral("night.svg"));

    if (outcome.startsWith(QLatin1String("clock back"))) {
        // Fifty restores made while the clock ran a year ahead.
        const QDateTime ahead = QDateTime::currentDateTime().addYears(1);
        QStringList earlier;
        // kKept files, one minute apart, each a whole copy of the changed backup, named either by
        // time alone or by UndoFile::fileName with numbers counting from 1.
        for (int i = 0; i < UndoFile::kKept; ++i) {
            const QDateTime time = ahead.addSecs(60 * i);
            earlier << (outcome.endsWith(QLatin1String("numbered"))
                            ? UndoFile::fileName(i + 1, time)
                            : time.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + QStringLiteral(".json"));
            put(QDir(undoFolder).filePath(earlier.back()), contents(m_changed));
        }
        const Child r = korvelctl({"restore", m_changed, "--yes", "--json", "--simulate"}, data);
        QVERIFY2(r.exit == 0, r.describe());
        const QJsonObject report =
            QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("report")].toObject();
        const QString kept = report[QStringLiteral("undoFile")].toString();
        // The file the report names is there, whole; the history lost only its oldest file.
        QVERIFY2(BackupFile::load(kept, nullptr), r.describe());
        QStringList now = QDir(undoFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(now.size(), UndoFile::kKept);
        QVERIFY(now.contains(QFileInfo(kept).fileName()));
        // Skipping earlier[0] checks that the oldest file, and only it, made room: the count stays
        // kKept with the new file among them.
        for (const QString& name : earlier.mid(1))
            QVERIFY2(now.contains(name), qPrintable(name));
        return;
    }
    if (outcome == QLatin1String("torn log")) {
        // Earlier nights, then a write that a full disk stopped halfway.
        QByteArray bytes = twoHours(kNight, false) + twoHours(kNight + 24 * kHour, false);
        // The first 40 bytes of a third line and no newline, as a write stopped halfway leaves it.
        bytes += eventLine(kNight + 50 * kHour, "controller", "found", "", "OK").left(40);
        put(log, bytes);
        const Child r = korvelctl({"timeline", log, "--output", picture}, data);
        QVERIFY2(r.exit == 0, r.describe());
        const int lines = int(bytes.count('\n')) + 1;
        QVERIFY2(r.err.contains(QStringLiteral("night.jsonl: line %1 was cut short by a write that did not "
                                               "finish; it is left out.")
                                    .arg(lines)),
                 r.describe());
        // Both nights are drawn.
        QVERIFY2(contents(picture).contains("1440 scans"), contents(picture).left(2000).constData());
        return;
    }
    if (outcome == QLatin1String("two watches")) {
        // The first watch ends with kx2 in Fault; the second starts a day later with everything
        // found again.
        put(log, twoHours(kNight, true) + twoHours(kNight + 24 * kHour, false));
        const QString png = dir.filePath(QStringLiteral("night.png"));
        Child r = korvelctl({"timeline", log, "--output", png}, data);
        QVERIFY2(r.exit == 0, r.describe());
        r = korvelctl({"timeline", log, "--output", picture}, data);
        QVERIFY2(r.exit == 0, r.describe());
        // The title counts the scans made, and says how long nobody watched.
        const QString title = QStringLiteral("night.jsonl, from 2026-12-13 20:00:00 to 2026-12-14 22:00:00 "
                                             "(not watched for 22 h 0 min), 1440 scans, 159 events");
        QVERIFY2(QString::fromUtf8(contents(picture)).contains(title),
                 contents(picture).left(3000).constData());
        // kx2 was in Fault when the first watch ended: the day after is not drawn in Fault.
        TimelineScene scene;
        scene.title = title;
        scene.lanes.resize(3);
        scene.unwatched = {{kNight + 2 * kHour, kNight + 24 * kHour}};
        scene.from = kNight;
        scene.to = kNight + 26 * kHour;
        const TimelinePainter painter(TimelinePainter::pictureFont());
        const QImage image(png);
        QCOMPARE(image.size(), painter.pictureSize(scene, 1200));
        const QRect area = painter.laneArea(scene, image.rect());
        // The middle of the third lane, which the test takes as kx2's.
        const int y = area.top() + 2 * painter.laneHeight() + painter.laneHeight() / 2;
        const QColor fault = WatchColours::of(WatchTimeline::State::Fault);
        const auto x = [&](qint64 t) { return TimelinePainter::xOf(t, area, scene.from, scene.to); };
        // Two minutes before the first watch ended kx2 was still in Fault, which began at 1 h 55
        // min.
        QCOMPARE(image.pixelColor(x(kNight + 2 * kHour - 2 * kMinute), y), fault);
        // Across the unwatched gap, two pixels in from each edge, no pixel may carry the fault
        // colour.
        for (int px = x(kNight + 2 * kHour) + 2; px < x(kNight + 24 * kHour) - 2; ++px)
            QVERIFY2(image.pixelColor(px, y) != fault, qPrintable(QString::number(px)));
        // An hour into the second watch kx2 is drawn Good.
        QCOMPARE(image.pixelColor(x(kNight + 25 * kHour), y), WatchColours::of(WatchTimeline::State::Good));
        return;
    }
    // /dev/full refuses every write with ENOSPC; stdout goes there, so the result cannot be
    // written and the run must end with exit 4 naming that error.
    if (outcome.endsWith(QLatin1String("to full"))) {
        if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
            QSKIP("no /dev/full to stand for a full disk");
        const bool restore = outcome.startsWith(QLatin1String("restore"));
        const QStringList words = restore ? QStringList{"restore", m_changed, "--yes", "--json", "--simulate"}
                                          : QStringList{"status", "--json", "--simulate"};
        const Child r = korvelctl(words, data, QStringLiteral("/dev/full"));
        QVERIFY2(r.exit == 4, r.describe());
        QVERIFY2(r.err.contains(QStringLiteral("Cannot write the result to standard output: ")
                                + QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 r.describe());
        if (restore) {
            // The values went out, and their undo file is there: only the report was lost.
            QCOMPARE(QDir(undoFolder).entryList(QDir::Files).size(), 1);
        }
        return;
    }
    // Five watches, with kx2 ending in Fault on every other one, drawn under a 16384-byte file
    // limit over an earlier picture.
    if (outcome == QLatin1String("picture on full")) {
        QByteArray bytes;
        for (int day = 0; day < 5; ++day)
            bytes += twoHours(kNight + day * 24 * kHour, day % 2 == 0);
        put(log, bytes);
        put(picture, "the earlier picture");
        const Child r = korvelctl({"timeline", log, "--output", picture}, data, {}, 16384);
        QVERIFY2(r.exit == 4, r.describe());
        QVERIFY2(r.err.contains(QStringLiteral("Cannot draw the timeline: %1: ").arg(picture)), r.describe());
        // The earlier picture must be untouched and no other file, hidden ones included, left
        // beside the log.
        QCOMPARE(contents(picture), QByteArray("the earlier picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"night.jsonl", "night.svg"}));
        // With room on the disk the picture is larger than the room there was.
        QVERIFY2(korvelctl({"timeline", log, "--output", picture}, data).exit == 0, "no picture with room");
        QVERIFY(QFileInfo(picture).size() > 16384);
        return;
    }
    if (outcome == QLatin1String("one scan")) {
        // Only two found events and no summary: the picture must still be drawn, showing kx0 and
        // saying the scans were not recorded.
        put(log,
            eventLine(kNight, "controller", "found", "", "OK")
                + eventLine(kNight, "kx0", "found", "", "Active"));
        const Child r = korvelctl({"timeline", log, "--output", picture}, data);
        QVERIFY2(r.exit == 0, r.describe());
        QVERIFY2(contents(picture).contains("kx0"), r.describe());
        QVERIFY2(contents(picture).contains("scans not recorded"), r.describe());
        return;
    }
    QFAIL(qPrintable(outcome));
}

// The pictures' geometry needs fonts, and fonts a GUI application.
int main(int argc, char* argv[])
{
    // Created before the test object, as the painter's fonts need it.
    QGuiApplication app(argc, argv);
    tst_ctl_sound_outcomes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ctl_sound_outcomes.moc"
