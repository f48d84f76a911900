// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlHost.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

using namespace std::chrono_literals;

namespace {

// The default system with a story: a fault bit, a module that drops out and comes back, and a
// controller that falls silent while the fault clears, long enough for a lost heartbeat and a scan
// whose first request is lost twice (2 s each).
Scenario story()
{
    Scenario s = Scenario::defaultScenario();
    // Offsets from the start of the script: kx0's fault from 1 s to 5 s, kx2 gone from 1 s to 3 s,
    // and the controller silent from 4.5 s to 11 s, so the fault clears while nothing answers.
    s.script = {{1s, "kx0", "fault", 1},   {1s, "kx2", "present", 0},
                {3s, "kx2", "present", 1}, {4500ms, "controller", "silent", 1},
                {5s, "kx0", "fault", 0},   {11s, "controller", "silent", 0}};
    return s;
}

QList<QJsonObject> jsonLines(const QString& text)
{
    QList<QJsonObject> out;
    // Blank lines are skipped; a line that is not JSON becomes an empty object rather than an
    // error, which then fails the later checks.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << QJsonDocument::fromJson(line.toUtf8()).object();
    return out;
}

QString brief(const QJsonObject& e)
{
    // For example "kx2 disappeared Active -> Not Found"; missing fields become empty strings.
    return QStringLiteral("%1 %2 %3 -> %4")
        .arg(e.value(QStringLiteral("module")).toString(), e.value(QStringLiteral("event")).toString(),
             e.value(QStringLiteral("was")).toString(), e.value(QStringLiteral("now")).toString());
}

} // namespace

// korvelctl watch end to end, against a virtual controller whose script plays out in real time.
class tst_ctl_watch : public QObject {
    Q_OBJECT
private slots:
    void jsonEventsAsTheyHappenThenASummary();
    void killEndsItWithTheSummary();
    void portThatWillNotOpen();
    void intervalBelowTwoSeconds();
    void logThatCannotBeWritten();
};

void tst_ctl_watch::jsonEventsAsTheyHappenThenASummary()
{
    CtlHost h(story());
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("watch.log"));
    // 2 s scans over 15 s, with the same stream also written to a log so the two can be compared
    // at the end.
    const CtlRun r = h.ctl(QStringLiteral("watch --json --interval 2 --seconds 15 --log ") + log);
    QVERIFY2(r.exitCode == 0, r.describe());
    // The controller's silence must not surface as that message on standard error.
    QVERIFY2(!r.err.contains(QStringLiteral("Geen antwoord")), r.describe());

    const QList<QJsonObject> lines = jsonLines(r.out);
    QVERIFY2(lines.size() > 2, r.describe());
    // The last line must carry the summary; every line before it is an event.
    const QJsonObject summary = lines.back().value(QStringLiteral("summary")).toObject();
    QVERIFY2(!summary.isEmpty(), r.describe());
    QStringList events;
    // Every event line needs an ISO time with milliseconds.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY(QDateTime::fromString(lines[i].value(QStringLiteral("time")).toString(), Qt::ISODateWithMs)
                    .isValid());
        events << brief(lines[i]);
    }
    // What the script did, each told once and in its order; the found ones first.
    const QStringList story{"kx0 status Active -> Fault",       "kx2 disappeared Active -> Not Found",
                            "kx2 appeared Not Found -> Active", "controller silent OK -> -",
                            "controller answering - -> OK",     "kx0 status Fault -> Active"};
    // The found events of the first scan are set aside; the rest must be exactly the script's
    // story, in order.
    QStringList told;
    for (const QString& e : events) {
        if (!e.contains(QStringLiteral(" found ")))
            told << e;
    }
    QVERIFY2(told == story, qPrintable(events.join(u'\n')));
    // Nine found events, as many as the lanes of the default system, matching the 9 events after 1
    // scan in killEndsItWithTheSummary.
    QCOMPARE(events.size() - told.size(), 9);

    QCOMPARE(summary.value(QStringLiteral("events")).toInt(), events.size());
    // Only about 7 scans fit in 15 s at 2 s each; at least 5 are required.
    QVERIFY(summary.value(QStringLiteral("scans")).toInt() >= 5);
    QVERIFY(summary.value(QStringLiteral("controllerAnswering")).toBool());
    const QJsonObject line = summary.value(QStringLiteral("line")).toObject();
    // The silence loses at least one request, and other exchanges must have been made beyond those
    // lost.
    QVERIFY2(line.value(QStringLiteral("lost")).toInt() >= 1, r.describe());
    QVERIFY(line.value(QStringLiteral("exchanges")).toInt() > line.value(QStringLiteral("lost")).toInt());
    QCOMPARE(summary.value(QStringLiteral("eventsByKind")).toObject().value(QStringLiteral("silent")).toInt(),
             1);

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The log holds exactly what went to standard output, byte for byte.
    QCOMPARE(QString::fromUtf8(file.readAll()), r.out);
}

void tst_ctl_watch::killEndsItWithTheSummary()
{
    CtlHost h;
    QProcess process;
    // Started directly rather than through CtlRun so the process can be signalled while it
    // watches.
    process.start(QStringLiteral(KORVELCTL_PROGRAM),
                  {QStringLiteral("watch"), QStringLiteral("--port"), h.host.devicePath()});
    QVERIFY(process.waitForStarted());
    // The first scan has been made once the modules it found are printed.
    QByteArray out;
    // Output is accumulated across polls, since each read takes only what arrived since the last;
    // yq0 appears once the first scan's modules are printed.
    QTRY_VERIFY_WITH_TIMEOUT((out += process.readAllStandardOutput()).contains("yq0"), 10000);
    // terminate() sends SIGTERM on Unix; the watch must still exit normally with status 0 and
    // print its summary.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Output read before the signal is kept and joined with what came after.
    const QString rest = QString::fromUtf8(out + process.readAllStandardOutput());
    QVERIFY2(rest.contains(QStringLiteral("Watched from")), qPrintable(rest));
    // The summary counts only the first scan and its 9 events.
    QVERIFY2(rest.contains(QStringLiteral("1 scans, 9 events")), qPrintable(rest));
    QVERIFY2(rest.contains(QStringLiteral("Line: exchanges ")), qPrintable(rest));
}

void tst_ctl_watch::portThatWillNotOpen()
{
    const CtlRun r = CtlRun::run({QStringLiteral("watch"), QStringLiteral("--json"), QStringLiteral("--port"),
                                  QStringLiteral("/dev/korvel-no-such-device")});
    // Exit 3 when the port will not open, with nothing on standard output even under --json.
    QCOMPARE(r.exitCode, 3);
    QVERIFY2(r.out.isEmpty(), r.describe());
    QVERIFY2(r.err.contains(QStringLiteral("Fout bij openen COM poort")), r.describe());
}

void tst_ctl_watch::intervalBelowTwoSeconds()
{
    const CtlRun r = CtlRun::run({QStringLiteral("watch"), QStringLiteral("--interval"), QStringLiteral("1"),
                                  QStringLiteral("--port"), QStringLiteral("/dev/null")});
    // A 1 s interval is refused with exit 2.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("--interval needs a whole number of seconds, 2 or more")),
             r.describe());
}

void tst_ctl_watch::logThatCannotBeWritten()
{
    // A full disk: every write fails, the opening does not.
    const QString full = QStringLiteral("/dev/full");
    // /dev/full accepts the open but fails every write with ENOSPC, so only the log writes fail.
    if (!QFileInfo(full).isWritable())
        QSKIP("no /dev/full to stand for a full disk");
    CtlHost h;
    const CtlRun r = h.ctl(QStringLiteral("watch --interval 2 --seconds 3 --log ") + full);
    QVERIFY2(r.exitCode == 4, r.describe());
    const QString said = QStringLiteral("Cannot write the log /dev/full: ");
    // The failure is reported once, though every later log write fails too.
    QVERIFY2(r.err.count(said) == 1, r.describe());
    QVERIFY2(r.err.contains(said + QString::fromLocal8Bit(std::strerror(ENOSPC))), r.describe());
    // The watch went on on standard output: its events and its summary.
    QVERIFY2(r.out.contains(QStringLiteral("yq0")), r.describe());
    // The summary still reaches standard output after the log failed; the exit status 4 comes from
    // the log alone.
    QVERIFY2(r.out.contains(QStringLiteral("Line: exchanges ")), r.describe());
}

// No GUI application here, unlike the timeline test: nothing is drawn.
QTEST_GUILESS_MAIN(tst_ctl_watch)
#include "tst_ctl_watch.moc"
