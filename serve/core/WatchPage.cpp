// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/WatchPage.h"

#include "status/core/StatusJson.h"
#include "watch/core/SystemWatch.h"
#include "watch/core/WatchReport.h"
#include "watch/core/WatchTimeline.h"
#include "watch/picture/TimelinePainter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// As wide as korvelctl timeline draws: the page scales it to the screen.
constexpr int kPictureWidth = 1200;
// The shortest span a picture covers, so that the first minutes still show a time axis.
constexpr qint64 kShortestSpan = 60'000;

// A NoAnswer state, like any value outside the switch, falls through to "noAnswer".
const char* stateName(WatchTimeline::State state)
{
    using State = WatchTimeline::State;
    switch (state) {
    case State::Good:
        return "good";
    case State::Idle:
        return "idle";
    case State::Hold:
        return "hold";
    case State::Fault:
        return "fault";
    case State::Absent:
        return "absent";
    case State::NoAnswer:
        break;
    }
    return "noAnswer";
}

// A time of 0 means "not yet" in the watch's times and becomes a JSON null.
QJsonValue timeOrNull(qint64 time)
{
    return time ? QJsonValue(WatchReport::isoTime(time)) : QJsonValue();
}

} // namespace

WatchPage::WatchPage(const SystemWatch& watch, QString where, QObject* parent)
    : QObject(parent), m_watch(watch), m_where(std::move(where))
{
    // The events the watch already holds, numbered as the watch counts them.
    const EventStore& store = watch.events();
    // Only the newest kEvents events in the store are replayed.
    const qsizetype kept = std::min<qsizetype>(store.size(), qsizetype(PageAnswers::kEvents));
    // The count starts just before the first replayed event, so that onEvent's pre-increment gives
    // it the watch's own number. With 10 events dropped, 300 held and kEvents of 200, m_lastSeq
    // starts at 110 and the first replayed event is 111.
    m_lastSeq = store.dropped() + quint64(store.size() - kept);
    for (qsizetype i = store.size() - kept; i < store.size(); ++i)
        onEvent(store.at(i));
    // If the watch has already scanned, the last scan is taken as now. It counts as answered only
    // if the controller answers at this moment.
    if (watch.scans() > 0) {
        m_lastScanAt = watch.now();
        m_answeredAt = watch.controllerAnswering() ? m_lastScanAt : 0;
    }
    connect(&watch, &SystemWatch::eventAdded, this, &WatchPage::onEvent);
    // After every scan, each timeline asked for since the last scan is redrawn, whether stale or
    // not, before the new answers go out.
    connect(&watch, &SystemWatch::scanFinished, this, [this] {
        m_lastScanAt = m_watch.now();
        if (m_watch.controllerAnswering())
            m_answeredAt = m_lastScanAt;
        drawAsked(false);
        publish();
    });
    // Publishing here updates the status's "running" field without waiting for the next scan.
    connect(&watch, &SystemWatch::runningChanged, this, &WatchPage::publish);
    // Something to show from the first request on.
    for (std::size_t i = 0; i < m_timelines.size(); ++i)
        m_asked[i] = true;
    drawAsked(false);
    publish();
}

// The lock covers only the pointer copy. The caller's shared_ptr keeps its snapshot alive even if
// publish replaces it straight after.
std::shared_ptr<const PageAnswers> WatchPage::answers() const
{
    std::lock_guard lock(m_mutex);
    return m_answers;
}

void WatchPage::timelineAsked(int index, bool stale)
{
    // This is called from the server's thread with an index taken from a request, so an index out
    // of range is ignored.
    if (index < 0 || index >= int(m_asked.size()))
        return;
    // A request that is not stale only sets this mark, and the picture is drawn at the next scan.
    m_asked[std::size_t(index)] = true;
    // Queued to the watch's thread, once however many ask meanwhile.
    if (stale && !m_drawPosted.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag is cleared before drawing, so a stale request that arrives during the
                // draw posts another round rather than being lost.
                m_drawPosted = false;
                // Only asked timelines that are stale are redrawn, and their marks stay set for
                // the next scan to use.
                drawAsked(true);
                publish();
            },
            Qt::QueuedConnection);
}

// Each event gets the next number, and the deque keeps only the newest kEvents events by dropping
// the oldest.
void WatchPage::onEvent(const WatchEvent& event)
{
    QJsonObject json = WatchReport::eventJson(event);
    json.insert(QStringLiteral("seq"), qint64(++m_lastSeq));
    m_events.push_back({m_lastSeq, QJsonDocument(json).toJson(QJsonDocument::Compact)});
    if (m_events.size() > PageAnswers::kEvents)
        m_events.pop_front();
}

void WatchPage::drawAsked(bool onlyStale)
{
    for (std::size_t i = 0; i < m_timelines.size(); ++i) {
        PageAnswers::Timeline& timeline = m_timelines[i];
        // A picture counts as stale if it was never drawn, or if it was drawn at an earlier scan:
        // one drawn at scan 5 is stale once the watch has done 6.
        const bool stale = timeline.svg.isEmpty() || timeline.scans < m_watch.scans();
        if (!m_asked[i] || (onlyStale && !stale))
            continue;
        // After a scan the mark is spent: the next scan draws again only if someone asked meanwhile.
        if (!onlyStale)
            m_asked[i] = false;
        timeline.svg = timelineSvg(PageAnswers::kTimelineMinutes[i]);
        timeline.scans = m_watch.scans();
    }
}

// A fresh PageAnswers is built each time with its own copies of the events and timelines. The
// server's thread then never reads the deque or the array that this thread changes.
void WatchPage::publish()
{
    auto answers = std::make_shared<PageAnswers>();
    answers->scans = m_watch.scans();
    answers->status = statusJson();
    answers->health = healthJson();
    answers->events.assign(m_events.begin(), m_events.end());
    answers->timelines = m_timelines;
    // Everything is built before the lock is taken, so answers() never waits for the JSON or the
    // drawing.
    std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
}

QByteArray WatchPage::statusJson() const
{
    QJsonObject status;
    // Until the controller has answered a scan, the status starts as an empty object and holds
    // only the fields added below.
    if (const auto& views = m_watch.scanner().lastAnswered()) {
        status = views->view == StatusView::Classic ? StatusJson::of(views->classic, views->controller)
                                                    : StatusJson::of(views->extended, views->controller);
    }
    status.insert(QStringLiteral("scanned"), timeOrNull(m_answeredAt));
    QJsonArray modules;
    for (const SystemWatch::Row& row : m_watch.rows()) {
        // An empty status means the module has not been scanned, so its status and state go out as
        // null.
        const bool scanned = !row.state.status.isEmpty();
        modules.append(QJsonObject{
            {QStringLiteral("module"), row.module.id()},
            {QStringLiteral("label"), row.module.label()},
            {QStringLiteral("type"), row.state.type},
            {QStringLiteral("status"), scanned ? QJsonValue(row.state.status) : QJsonValue()},
            {QStringLiteral("state"),
             scanned ? QJsonValue(QLatin1String(stateName(WatchTimeline::classify(row.state.status))))
                     : QJsonValue()},
            {QStringLiteral("version"), row.state.version},
            {QStringLiteral("since"), timeOrNull(row.since)}});
    }
    status.insert(QStringLiteral("watch"),
                  QJsonObject{{QStringLiteral("running"), m_watch.isRunning()},
                              {QStringLiteral("intervalSeconds"), qint64(m_watch.interval().count())},
                              {QStringLiteral("scans"), qint64(m_watch.scans())},
                              {QStringLiteral("started"), timeOrNull(m_watch.startedAt())},
                              {QStringLiteral("lastScan"), timeOrNull(m_lastScanAt)},
                              {QStringLiteral("controllerAnswering"), m_watch.controllerAnswering()},
                              {QStringLiteral("where"), m_where},
                              {QStringLiteral("modules"), modules}});
    return QJsonDocument(status).toJson(QJsonDocument::Compact);
}

QByteArray WatchPage::healthJson() const
{
    const LineHealth& health = m_watch.health();
    QJsonArray hours;
    for (const LineHealth::Hour& hour : health.hours()) {
        QJsonObject o = WatchReport::healthJson(hour.figures);
        o.insert(QStringLiteral("hour"), WatchReport::isoTime(hour.start));
        hours.append(o);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("started"), timeOrNull(m_watch.startedAt())},
                                     {QStringLiteral("line"), WatchReport::healthJson(health.total())},
                                     {QStringLiteral("hours"), hours}})
        .toJson(QJsonDocument::Compact);
}

QByteArray WatchPage::timelineSvg(int minutes) const
{
    const qint64 now = m_watch.now();
    TimelineScene scene;
    scene.to = now;
    // The start is the later of the span and the watch's start, but always at least a minute back.
    // With now at 10,000,000 ms, a span of 10 minutes and a start at 9,980,000, the max gives
    // 9,980,000 and the min pulls it back to 9,940,000.
    scene.from = std::min(now - kShortestSpan, std::max(now - qint64(minutes) * 60'000, m_watch.startedAt()));
    const EventStore& store = m_watch.events();
    scene.lanes = WatchTimeline::build(store, now);
    quint64 events = 0;
    for (qsizetype i = 0; i < store.size(); ++i)
        events += store.at(i).time >= scene.from && store.at(i).time <= scene.to;
    scene.title = TimelinePainter::titleText(m_where, scene.from, scene.to, m_watch.scans(), events);
    const TimelinePainter painter(TimelinePainter::pictureFont());
    const QSize size = painter.pictureSize(scene, kPictureWidth);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // A view box the size of the picture lets the page scale the SVG to any width.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The generator writes the title as it is given, and the port's name is anybody's text.
    svg.setTitle(scene.title.toHtmlEscaped());
    QPainter p(&svg);
    painter.paintPicture(p, scene, size);
    // The SVG is complete in the buffer only once the painter has ended.
    p.end();
    return buffer.data();
}
