// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchReport.h"
#include "watch/picture/TimelinePainter.h"
#include "watch/picture/WatchColours.h"

#include "../../watch/WatchRig.h"
#include "CtlRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace std::chrono_literals;

namespace {

// An hour of the default system, a scan every 10 s; KX#2 is gone for the one scan at 30:10.
constexpr auto kGapFrom = 30min + 10s;
// Scans fall every 10 s and kx2 is absent from 30:05 to 30:15, so only the scan at 30:10 sees it
// gone; the window from 30:10 to 30:20 holds that one scan's absence and the scan that finds it
// again.
constexpr auto kGapTo = 30min + 20s;
// Lane names in the order the tests expect them drawn: the pixel checks in png() take kx2 as the
// fourth lane (index 3) and kx1 as the third.
const QStringList kLanes{"controller", "kx0", "kx1", "kx2", "kx6", "kx1.1", "gx0", "gx2", "yq0"};

// Writes the log as korvelctl watch --json --log does: a line per event, then the summary.
void recordHour(const QString& path)
{
    Scenario s = Scenario::defaultScenario();
    // Each entry sets kx2's present value at a time offset; the pair makes a single absence that
    // only one scan can see.
    s.script = {{30min + 5s, "kx2", "present", 0}, {30min + 15s, "kx2", "present", 1}};
    WatchRig rig(s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every event the watch adds is written as one JSON line as it is emitted, so the log keeps
    // the events' order.
    QObject::connect(&rig.watch, &SystemWatch::eventAdded, &rig.watch, [&file](const WatchEvent& e) {
        file.write(WatchReport::eventJsonLine(e).toUtf8() + '\n');
    });
    rig.watch.start();
    // 360 scans, at 10 s, 20 s and so on up to 3600 s.
    for (auto at = 10s; at <= 60min; at += 10s)
        rig.scanAt(at);
    // The summary is written only after stop, as the last line, after every event line.
    rig.watch.stop();
    const QJsonObject summary{{QStringLiteral("summary"), WatchReport::summaryJson(rig.watch)}};
    file.write(QJsonDocument(summary).toJson(QJsonDocument::Compact) + '\n');
}

// The wall clock at `at` after the watch began, as WatchLine starts it.
qint64 wall(std::chrono::milliseconds at)
{
    // A fixed local start plus the offset, so pixel columns can be worked out from the same
    // offsets the script and the scans used.
    return QDateTime(QDate(2025, 3, 14), QTime(20, 0)).toMSecsSinceEpoch() + at.count();
}

// The texts an SVG draws, once it parsed without error.
QSet<QString> svgTexts(const QString& path, QString* error)
{
    QFile file(path);
    // A file that cannot be opened leaves the reason in error and yields no texts.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    // Collects the trimmed character data directly inside each text element; a nested start
    // element clears the flag, so text inside child elements is not collected.
    QXmlStreamReader xml(&file);
    QSet<QString> texts;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            inText = xml.name() == QLatin1String("text");
        else if (xml.isEndElement())
            inText = false;
        else if (inText && xml.isCharacters())
            texts << xml.text().toString().trimmed();
    }
    // On a parse error the texts read so far are still returned, so callers must check that error
    // stayed empty before trusting the set.
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

} // namespace

// korvelctl timeline: a recorded watch log drawn as PNG and SVG, offscreen, and every log refused
// that is not one.
class tst_ctl_timeline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void png();
    void svgNamesEveryLane();
    void svgOfALogNamedWithMarkup();
    void onlyChangedAndASpan();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir m_dir;
    QString m_log;
};

void tst_ctl_timeline::initTestCase()
{
    // Every test writes into this one folder, which lives as long as the test object.
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath(QStringLiteral("night.jsonl"));
    // The recorded hour is shared by every test that reads m_log; refusals() also uses it for rows
    // without a log of their own.
    recordHour(m_log);
}

void tst_ctl_timeline::png()
{
    const QString picture = m_dir.filePath(QStringLiteral("night.png"));
    const CtlRun r = CtlRun::run({QStringLiteral("timeline"), m_log, QStringLiteral("--output"), picture});
    QVERIFY2(r.exitCode == 0, r.describe());
    // Nine lanes, one per name in kLanes.
    QVERIFY2(r.out.contains(QStringLiteral("9 lanes")), r.describe());
    const QImage image(picture);
    QVERIFY(!image.isNull());

    // The same painter, the same font: the size the picture must have.
    TimelineScene scene;
    // The title text differs from the log's, so this size check holds only while the picture size
    // does not depend on the title's text; the lane count and span match the recorded hour.
    scene.title = QStringLiteral("title");
    scene.lanes.resize(std::size_t(kLanes.size()));
    scene.from = wall(0ms);
    scene.to = wall(60min);
    const TimelinePainter painter(TimelinePainter::pictureFont());
    // Built with the same font and scene shape, the expected size changes with any layout change
    // in the painter, which then shows up as a mismatch here.
    QCOMPARE(image.size(), painter.pictureSize(scene, 1200));

    // KX#2's one-scan gap: a pixel of the "Not Found" colour in its lane, between Active on either side.
    const QRect area = painter.laneArea(scene, image.rect());
    // The middle row of the fourth lane: with lanes in kLanes order that is kx2 (index 3).
    const int y = area.top() + 3 * painter.laneHeight() + painter.laneHeight() / 2;
    const auto colourAt = [&](std::chrono::milliseconds at) {
        // Maps a time offset through the painter's own x mapping, so the sampled column is where
        // the command drew that instant.
        return image.pixelColor(TimelinePainter::xOf(wall(at), area, scene.from, scene.to), y);
    };
    const QColor absent = WatchColours::of(WatchTimeline::State::Absent);
    int gap = 0;
    // Counts Absent pixels in every column from x(30:10) to x(30:20); one scan's absence in an
    // hour-wide picture may span only a few columns, so at least one is required rather than a
    // fixed width.
    for (int x = TimelinePainter::xOf(wall(kGapFrom), area, scene.from, scene.to);
         x <= TimelinePainter::xOf(wall(kGapTo), area, scene.from, scene.to); ++x)
        gap += image.pixelColor(x, y) == absent;
    QVERIFY2(gap >= 1, "no Not Found pixel where KX#2 was gone");
    // Two minutes before and after the gap kx2 must be Active, so the absence stays near the gap.
    QCOMPARE(colourAt(kGapFrom - 2min), WatchColours::of(WatchTimeline::State::Good));
    QCOMPARE(colourAt(kGapTo + 2min), WatchColours::of(WatchTimeline::State::Good));
    // KX#1 stayed: no gap in its lane.
    QCOMPARE(image.pixelColor(TimelinePainter::xOf(wall(kGapFrom + 5s), area, scene.from, scene.to),
                              y - painter.laneHeight()),
             WatchColours::of(WatchTimeline::State::Good));
}

void tst_ctl_timeline::svgNamesEveryLane()
{
    const QString picture = m_dir.filePath(QStringLiteral("night.svg"));
    const CtlRun r = CtlRun::run(
        {QStringLiteral("timeline"), m_log, QStringLiteral("--output"), picture, QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, r.describe());
    // With --json the command reports the lane count on standard output; it must equal the nine
    // names.
    QCOMPARE(r.json().value(QStringLiteral("lanes")).toInt(), kLanes.size());
    QString error;
    const QSet<QString> texts = svgTexts(picture, &error);
    // Parse errors fail here, before any text is looked up.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& lane : kLanes)
        QVERIFY2(texts.contains(lane), qPrintable(lane));
    // The title line: the log, the span, the scans and the events.
    const QString title =
        QStringLiteral("night.jsonl, from 2025-03-14 20:00:00 to 2025-03-14 21:00:00, 361 scans, 11 events");
    // The whole title must match; on failure every collected text is printed, joined with bars.
    QVERIFY2(texts.contains(title), qPrintable(QStringList(texts.values()).join(u'|')));
}

void tst_ctl_timeline::svgOfALogNamedWithMarkup()
{
    // A file's name is anybody's text; the picture must still be XML and say the name as it is.
    const QString log = m_dir.filePath(QStringLiteral("night & <day>.jsonl"));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(log);
    QVERIFY(QFile::copy(m_log, log));
    const QString picture = m_dir.filePath(QStringLiteral("markup.svg"));
    const CtlRun r = CtlRun::run({QStringLiteral("timeline"), log, QStringLiteral("--output"), picture});
    QVERIFY2(r.exitCode == 0, r.describe());
    QString error;
    const QSet<QString> texts = svgTexts(picture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Only the start is checked, as the rest of the title is covered by svgNamesEveryLane; a parse
    // without error plus this text read back unescaped shows the ampersand and angle brackets were
    // escaped in the SVG.
    const bool named = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("night & <day>.jsonl, from "));
    });
    QVERIFY2(named, qPrintable(QStringList(texts.values()).join(u'|')));
}

void tst_ctl_timeline::onlyChangedAndASpan()
{
    const QString picture = m_dir.filePath(QStringLiteral("part.svg"));
    // --from with a space and --to with a T: both date-time forms must be accepted.
    const CtlRun r = CtlRun::run({QStringLiteral("timeline"), m_log, QStringLiteral("--output"), picture,
                                  QStringLiteral("--only-changed"), QStringLiteral("--from"),
                                  QStringLiteral("2025-03-14 20:20"), QStringLiteral("--to"),
                                  QStringLiteral("2025-03-14T20:40:00")});
    QVERIFY2(r.exitCode == 0, r.describe());
    QString error;
    const QSet<QString> texts = svgTexts(picture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(texts.contains(QStringLiteral("controller")));
    // kx2's loss and return, seen by the scans at 30:10 and 30:20 after the start, fall inside the
    // window, matching the title's 2 events.
    QVERIFY(texts.contains(QStringLiteral("kx2")));
    // kx0 never changes inside the window, so --only-changed drops its lane.
    QVERIFY(!texts.contains(QStringLiteral("kx0")));
    // A part of the log has no count of scans of its own.
    QVERIFY2(texts.contains(QStringLiteral("night.jsonl, from 2025-03-14 20:20:00 to 2025-03-14 20:40:00, "
                                           "scans not recorded, 2 events")),
             qPrintable(QStringList(texts.values()).join(u'|')));
}

void tst_ctl_timeline::refusals_data()
{
    QTest::addColumn<QByteArray>("log"); // empty: the recorded hour
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("said");
    const QByteArray event =
        R"({"time":"2025-03-14T20:00:00.000+01:00","module":"kx2","event":"found","was":"","now":"Active"})";
    const QStringList png{QStringLiteral("--output"), QStringLiteral("out.png")};
    QTest::newRow("broken line") << event + "\n" + event + "\n{\"time\": \n"
                                 << png << 4 << "line 3: not a watch event";
    QTest::newRow("a backup") << QByteArray("{\"format\": \"korvel-backup\", \"track\": []}\n") << png << 4
                              << "line 1: \"time\"";
    QTest::newRow("a text log") << QByteArray("2025-03-14 20:00:00  kx2  found  Active\n") << png << 4
                                << "line 1: not a watch event";
    // "-" is never written: refusals() points the command at a file that does not exist.
    QTest::newRow("no file") << QByteArray("-") << png << 4 << "Cannot draw";
    // Rows with an empty log draw the recorded hour, so only the options are at fault; these exit
    // with 2, while the rows with a log of their own exit with 4.
    QTest::newRow("another picture kind")
        << QByteArray() << QStringList{"--output", "out.gif"} << 2 << ".png or .svg";
    QTest::newRow("no picture") << QByteArray() << QStringList() << 2 << ".png or .svg";
    // --port is refused, since timeline only reads a log.
    QTest::newRow("a port") << QByteArray() << png + QStringList{"--port", "3"} << 2 << "no port";
    QTest::newRow("from after to") << QByteArray()
                                   << png
            + QStringList{"--from", "2025-03-14 21:00", "--to", "2025-03-14 20:00"}
                                   << 2 << "--from must come before --to";
    QTest::newRow("no such time") << QByteArray() << png + QStringList{"--from", "tonight"} << 2
                                  << "--from needs a date";
    // A --from after the log's end leaves an empty span.
    QTest::newRow("after the log") << QByteArray() << png + QStringList{"--from", "2025-03-15 20:00"} << 2
                                   << "leaves nothing to draw";
}

void tst_ctl_timeline::refusals()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, options);
    QFETCH(int, exit);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QString path = m_log;
    // Three cases: "-" names a missing file, a non-empty log is written to a fresh file, and an
    // empty one keeps the recorded hour.
    if (log == "-") {
        path = dir.filePath(QStringLiteral("missing.jsonl"));
    } else if (!log.isEmpty()) {
        path = dir.filePath(QStringLiteral("given.jsonl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile is closed at the end of this block, before the command reads the file.
        file.write(log);
    }
    // Output names starting with out. are moved into this row's folder so nothing lands in the
    // working directory.
    for (QString& option : options) {
        if (option.startsWith(QLatin1String("out.")))
            option = dir.filePath(option);
    }
    const CtlRun r = CtlRun::run(QStringList{QStringLiteral("timeline"), path} + options);
    QVERIFY2(r.exitCode == exit, r.describe());
    QVERIFY2(r.err.contains(said), r.describe());
    // No refused run may leave a PNG behind, not even a partial one.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.png"))));
}

// The painter's geometry needs fonts, and fonts a GUI application.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    tst_ctl_timeline test;
    // argc and argv go to qExec so test names and options on the command line still select and
    // steer the tests.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ctl_timeline.moc"
