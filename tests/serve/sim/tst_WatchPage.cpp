// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/WatchPage.h"
#include "status/core/StatusJson.h"
#include "watch/core/WatchReport.h"

#include "../../watch/WatchRig.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

// What the page serves, as the watch's observer builds it after each scan: the status object of
// `korvelctl status --json` with the watch's own view beside it, the events numbered, the health
// and the timeline pictures drawn while someone asks for them.
class tst_WatchPage : public QObject {
    Q_OBJECT
private slots:
    void beforeTheFirstScanNothingIsKnown();
    void eachScanIsServedWhole();
    void eventsAreNumberedOnFromWhatTheWatchHeld();
    void silentControllerIsSaid();
    void timelinesAreDrawnWhileAsked();
    void textsFromTheSystemAreEscaped();
};

namespace {

// kx2 drops out at 5 s and is back at 15 s.
Scenario story()
{
    Scenario s = Scenario::defaultScenario();
    s.script = {{5s, "kx2", "present", 0}, {15s, "kx2", "present", 1}};
    return s;
}

QJsonObject json(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QJsonObject moduleOf(const QJsonObject& status, const QString& id)
{
    for (const QJsonValue& m :
         status.value(QStringLiteral("watch")).toObject().value(QStringLiteral("modules")).toArray()) {
        if (m.toObject().value(QStringLiteral("module")).toString() == id)
            return m.toObject();
    }
    return {};
}

QList<QJsonObject> eventsOf(const PageAnswers& answers)
{
    QList<QJsonObject> out;
    for (const PageAnswers::Event& e : answers.events) {
        out << json(e.json);
        if (out.back().value(QStringLiteral("seq")).toInteger() != qint64(e.seq))
            return {};
    }
    return out;
}

} // namespace

void tst_WatchPage::beforeTheFirstScanNothingIsKnown()
{
    WatchRig rig(story());
    WatchPage page(rig.watch, QStringLiteral("Port 16"));
    const auto answers = page.answers();
    QCOMPARE(answers->scans, 0u);
    const QJsonObject status = json(answers->status);
    QVERIFY(status.value(QStringLiteral("scanned")).isNull());
    QVERIFY(!status.contains(QStringLiteral("trackModules")));
    const QJsonObject watch = status.value(QStringLiteral("watch")).toObject();
    QCOMPARE(watch.value(QStringLiteral("running")).toBool(), false);
    QVERIFY(watch.value(QStringLiteral("lastScan")).isNull());
    // Not scanned is no status, and no state to colour.
    const QJsonObject controller = moduleOf(status, QStringLiteral("controller"));
    QVERIFY(controller.value(QStringLiteral("status")).isNull());
    QVERIFY(controller.value(QStringLiteral("state")).isNull());
    QVERIFY(answers->events.empty());
}

void tst_WatchPage::eachScanIsServedWhole()
{
    WatchRig rig(story());
    WatchPage page(rig.watch, QStringLiteral("Port 16"));
    rig.watch.start();
    auto answers = page.answers();
    QCOMPARE(answers->scans, 1u);
    QJsonObject status = json(answers->status);
    // The very object `korvelctl status --json` prints, with the watch beside it.
    const auto& views = rig.watch.scanner().lastAnswered();
    QVERIFY(views);
    const QJsonObject scan = StatusJson::of(views->extended, views->controller);
    for (auto it = scan.begin(); it != scan.end(); ++it)
        QVERIFY2(status.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(status.value(QStringLiteral("scanned")).toString(), WatchReport::isoTime(rig.wallNow()));
    QCOMPARE(status.value(QStringLiteral("watch")).toObject().value(QStringLiteral("running")).toBool(),
             true);
    QCOMPARE(moduleOf(status, QStringLiteral("kx2")).value(QStringLiteral("state")).toString(),
             QStringLiteral("good"));

    rig.scanAt(10s);
    answers = page.answers();
    QCOMPARE(answers->scans, 2u);
    status = json(answers->status);
    const QJsonObject kx2 = moduleOf(status, QStringLiteral("kx2"));
    QCOMPARE(kx2.value(QStringLiteral("status")).toString(), QStringLiteral("Not Found"));
    QCOMPARE(kx2.value(QStringLiteral("state")).toString(), QStringLiteral("absent"));
    QCOMPARE(kx2.value(QStringLiteral("since")).toString(), WatchReport::isoTime(rig.wallNow()));
    QCOMPARE(kx2.value(QStringLiteral("label")).toString(), QStringLiteral("KX#2"));
    const QList<QJsonObject> events = eventsOf(*answers);
    QCOMPARE(events.size(), 10);
    QCOMPARE(events.back().value(QStringLiteral("event")).toString(), QStringLiteral("disappeared"));
    QCOMPARE(events.back().value(QStringLiteral("module")).toString(), QStringLiteral("kx2"));
    QCOMPARE(events.back().value(QStringLiteral("seq")).toInt(), 10);
    const QJsonObject health = json(answers->health);
    QVERIFY(health.value(QStringLiteral("line")).toObject().value(QStringLiteral("exchanges")).toInt() > 0);

    // What a client holds stays as it was while the next scan is served.
    rig.scanAt(20s);
    QCOMPARE(answers->scans, 2u);
    QCOMPARE(page.answers()->scans, 3u);
    rig.watch.stop();
    QCOMPARE(json(page.answers()->status)
                 .value(QStringLiteral("watch"))
                 .toObject()
                 .value(QStringLiteral("running"))
                 .toBool(),
             false);
}

void tst_WatchPage::eventsAreNumberedOnFromWhatTheWatchHeld()
{
    WatchRig rig(story());
    rig.watch.start();
    rig.scanAt(10s);
    const qsizetype held = rig.watch.events().size();
    // Shown later in the evening: the page starts with what the watch holds, numbered as it counts.
    WatchPage page(rig.watch, QStringLiteral("Port 16"));
    QList<QJsonObject> events = eventsOf(*page.answers());
    QCOMPARE(events.size(), held);
    QCOMPARE(events.front().value(QStringLiteral("seq")).toInt(), 1);
    rig.scanAt(20s);
    events = eventsOf(*page.answers());
    QCOMPARE(events.size(), held + 1);
    QCOMPARE(events.back().value(QStringLiteral("event")).toString(), QStringLiteral("appeared"));
    QCOMPARE(events.back().value(QStringLiteral("seq")).toInt(), held + 1);
    QCOMPARE(json(page.answers()->status)
                 .value(QStringLiteral("watch"))
                 .toObject()
                 .value(QStringLiteral("scans"))
                 .toInt(),
             3);
}

void tst_WatchPage::silentControllerIsSaid()
{
    Scenario s = Scenario::defaultScenario();
    s.script = {{5s, "controller", "silent", 1}};
    WatchRig rig(s);
    WatchPage page(rig.watch, QStringLiteral("Port 16"));
    rig.watch.start();
    const QString answered = WatchReport::isoTime(rig.wallNow());
    rig.scanAt(10s);
    const QJsonObject status = json(page.answers()->status);
    const QJsonObject watch = status.value(QStringLiteral("watch")).toObject();
    QCOMPARE(watch.value(QStringLiteral("controllerAnswering")).toBool(), false);
    QVERIFY(watch.value(QStringLiteral("lastScan")).toString() != answered);
    // The status is the last scan that was answered, and says when that was.
    QCOMPARE(status.value(QStringLiteral("scanned")).toString(), answered);
    QCOMPARE(status.value(QStringLiteral("systemStatus")).toString(), QStringLiteral("OK"));
    const QJsonObject controller = moduleOf(status, QStringLiteral("controller"));
    QCOMPARE(controller.value(QStringLiteral("status")).toString(), QStringLiteral("-"));
    QCOMPARE(controller.value(QStringLiteral("state")).toString(), QStringLiteral("noAnswer"));
}

void tst_WatchPage::timelinesAreDrawnWhileAsked()
{
    WatchRig rig(story());
    WatchPage page(rig.watch, QStringLiteral("Port 16"));
    rig.watch.start();
    // Every span is drawn once at the start, so that the first request has a picture.
    for (const PageAnswers::Timeline& t : page.answers()->timelines)
        QVERIFY(t.svg.startsWith("<?xml") && t.svg.contains("<svg"));
    const quint64 drawnAt = page.answers()->timelines[0].scans;

    // Nobody asks: a scan draws nothing.
    rig.scanAt(10s);
    QCOMPARE(page.answers()->timelines[0].scans, drawnAt);
    // A client that keeps asking gets it drawn after each scan.
    page.timelineAsked(0, false);
    rig.scanAt(20s);
    QCOMPARE(page.answers()->timelines[0].scans, 3u);
    QCOMPARE(page.answers()->timelines[1].scans, drawnAt);
    // An old picture asked for is drawn at once, on the watch's thread.
    page.timelineAsked(1, true);
    page.timelineAsked(1, true);
    QCOMPARE(page.answers()->timelines[1].scans, drawnAt);
    QTRY_COMPARE(page.answers()->timelines[1].scans, 3u);
    QVERIFY(page.answers()->timelines[1].svg.contains("KX#2"));
}

void tst_WatchPage::textsFromTheSystemAreEscaped()
{
    WatchRig rig(story());
    WatchPage page(rig.watch, QStringLiteral("<script>alert(1)</script> & co"));
    rig.watch.start();
    const QByteArray svg = page.answers()->timelines[0].svg;
    QVERIFY(!svg.contains("<script>"));
    QVERIFY(svg.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; co"));
    const QJsonObject watch = json(page.answers()->status).value(QStringLiteral("watch")).toObject();
    QCOMPARE(watch.value(QStringLiteral("where")).toString(),
             QStringLiteral("<script>alert(1)</script> & co"));
}

// The timeline is drawn with fonts, which need a GUI application (offscreen).
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    tst_WatchPage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_WatchPage.moc"
