// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/widgets/TimelineView.h"

#include "status/core/StatusTexts.h"
#include "watch/core/SystemWatch.h"
#include "watch/core/WatchReport.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// Pixels either side of the pointer whose events count as "at that moment".
constexpr int kNear = 3;
// How far the pointer goes before a press becomes a drag rather than a click.
constexpr int kDragStart = 4;
// The most events one hover text lists.
constexpr int kHoverEvents = 8;
} // namespace

// The scroll bar is a child widget placed in the strip on the right that bounds() keeps free, and
// it stays hidden until updateScroll() finds more lanes than fit. The opaque-paint attribute holds
// because paintEvent() fills the whole rect itself.
TimelineView::TimelineView(const SystemWatch& watch, QWidget* parent) : QWidget(parent), m_watch(watch)
{
    setObjectName(QStringLiteral("picWatchTimeline"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("sbWatchTimeline"));
    m_scroll->hide();
    // Scrolling only moves the lanes, so it just repaints; qOverload picks update()'s no-argument
    // overload so it can serve as the slot.
    connect(m_scroll, &QScrollBar::valueChanged, this, qOverload<>(&TimelineView::update));
    setToolTip(QString()); // the hover text comes from event()
}

// Built anew on each call from the current font and palette, so a changed font or palette shows at
// the next paint or size hint.
TimelinePainter TimelineView::painter() const
{
    return TimelinePainter(font(),
                           {palette().base().color(), palette().text().color(), palette().mid().color()});
}

qint64 TimelineView::from() const
{
    // A span of 0 starts at the record's start; any other span is counted back from to().
    if (m_span == 0)
        return m_watch.events().startTime();
    return to() - m_span;
}

qint64 TimelineView::to() const
{
    // Now is kept at least 1 ms past the record's start, so the span is never empty: a record that
    // began this very millisecond still gives to() minus from() equal to 1, which zoom() and pan()
    // divide by.
    const qint64 now = std::max(m_watch.now(), m_watch.events().startTime() + 1);
    if (m_span == 0 || m_follow)
        return now;
    return m_end;
}

TimelineScene TimelineView::scene() const
{
    TimelineScene s;
    s.from = from();
    s.to = to();
    // Lanes are built up to now, not up to to(), so panning does not change which lanes exist
    // unless only-changed filtering drops those with no change in from..to.
    const qint64 end = std::max(m_watch.now(), m_watch.events().startTime() + 1);
    s.lanes = WatchTimeline::build(m_watch.events(), end);
    if (m_onlyChanged)
        s.lanes = WatchTimeline::onlyChanged(std::move(s.lanes), m_watch.events(), s.from, s.to);
    return s;
}

void TimelineView::showLast(qint64 span)
{
    // A positive span is raised to kShortestSpan, so showLast(3000) shows 10000 ms; zero or a
    // negative span shows the whole record.
    m_span = span > 0 ? std::max(span, kShortestSpan) : 0;
    m_follow = true;
    emit spanChanged();
    update();
}

void TimelineView::setSpan(qint64 from, qint64 to)
{
    const qint64 start = m_watch.events().startTime();
    const qint64 now = std::max(m_watch.now(), start + 1);
    const qint64 span = std::max(kShortestSpan, to - from);
    // A span that covers the whole record and starts at or before its start becomes the whole
    // record, which then follows the clock.
    if (span >= now - start && from <= start) {
        showAll();
        return;
    }
    // The span stays within the record: no panning into the time before it began or after now.
    if (from < start)
        to = start + span;
    m_span = span;
    m_follow = to >= now;
    m_end = std::min(to, now);
    emit spanChanged();
    update();
}

void TimelineView::zoom(double factor, int x)
{
    const QRect area = laneArea();
    const qint64 f = from();
    const qint64 t = to();
    // The pointer x is clamped into the lanes, so a wheel over the legend or axis zooms around the
    // nearest edge.
    const qint64 at = TimelinePainter::timeAt(std::clamp(x, area.left(), area.right()), area, f, t);
    const qint64 span = std::max<qint64>(kShortestSpan, qint64(double(t - f) * factor));
    // The time under the pointer keeps its fraction of the span. With 0..100000, a pointer at
    // 25000 and factor 0.5, the span becomes 50000 and newFrom is 25000 - 25000*0.5 = 12500, so
    // 25000 still sits a quarter of the way in.
    const qint64 newFrom = at - qint64(double(at - f) * double(span) / double(t - f));
    setSpan(newFrom, newFrom + span);
}

void TimelineView::pan(int dx)
{
    const QRect area = laneArea();
    const qint64 f = from();
    const qint64 t = to();
    // Pixels are turned into time at the current scale: a width of 500 px, a span of 100000 ms and
    // dx 50 shift by 10000 ms. A positive dx (dragging right) moves the span earlier. The max
    // guards a zero width.
    const qint64 shift = qint64(double(dx) / std::max(1, area.width()) * double(t - f));
    setSpan(f - shift, t - shift);
}

void TimelineView::setOnlyChanged(bool only)
{
    m_onlyChanged = only;
    // The lane count may change, so the old scroll offset could point past the new lanes.
    m_scroll->setValue(0);
    refresh();
}

void TimelineView::refresh()
{
    updateScroll(scene());
    update();
}

QRect TimelineView::bounds() const
{
    // The scroll bar's width is always held back, even while it is hidden, so the lanes do not
    // shift when it appears.
    return rect().adjusted(0, 0, -m_scroll->sizeHint().width(), 0);
}

QRect TimelineView::laneArea() const
{
    TimelineScene s = scene();
    return painter().laneArea(s, bounds());
}

QRect TimelineView::laneRect(int index) const
{
    const TimelineScene s = scene();
    const TimelinePainter tp = painter();
    const QRect area = tp.laneArea(s, bounds());
    // The lane's y is its index times the lane height, less the scroll offset. A lane that is
    // partly visible comes back unclipped.
    const QRect lane(area.left(), area.top() + index * tp.laneHeight() - m_scroll->value(), area.width(),
                     tp.laneHeight());
    return lane.intersects(area) ? lane : QRect();
}

int TimelineView::laneIndexAt(const QPoint& pos, const TimelineScene& s) const
{
    const QRect area = painter().laneArea(s, bounds());
    if (!area.contains(pos))
        return -1;
    // Adding the scroll offset maps the pointer into unscrolled lane coordinates. A point below
    // the last lane gives -1.
    const int index = (pos.y() - area.top() + m_scroll->value()) / painter().laneHeight();
    return index < int(s.lanes.size()) ? index : -1;
}

QList<quint64> TimelineView::eventsAt(const QPoint& pos) const
{
    const TimelineScene s = scene();
    const int index = laneIndexAt(pos, s);
    if (index < 0)
        return {};
    const auto& lane = s.lanes[std::size_t(index)];
    const QRect area = painter().laneArea(s, bounds());
    // The ±kNear pixel window becomes a time window that is wider when zoomed out.
    const qint64 early = TimelinePainter::timeAt(pos.x() - kNear, area, s.from, s.to);
    const qint64 late = TimelinePainter::timeAt(pos.x() + kNear, area, s.from, s.to);
    const EventStore& store = m_watch.events();
    // An event's number is dropped() plus its store index, so numbers stay the same as old events
    // are dropped. Both ends of the window are included.
    const auto within = [&](qint64 a, qint64 b) {
        QList<quint64> out;
        for (qsizetype i = 0; i < store.size(); ++i) {
            const WatchEvent& e = store.at(i);
            if (e.module == lane.module && e.time >= a && e.time <= b)
                out << store.dropped() + quint64(i);
        }
        return out;
    };
    QList<quint64> near = within(early, late);
    if (!near.isEmpty())
        return near;
    // Nothing happened right there: the event that began what the lane shows.
    const qint64 at = TimelinePainter::timeAt(pos.x(), area, s.from, s.to);
    // Segments are half-open, from..to. The fallback returns this lane's events stamped exactly at
    // the segment's start.
    for (const auto& segment : lane.segments) {
        if (at >= segment.from && at < segment.to)
            return within(segment.from, segment.from);
    }
    return {};
}

QString TimelineView::hoverText(const QPoint& pos) const
{
    const TimelineScene s = scene();
    const int index = laneIndexAt(pos, s);
    if (index < 0)
        return QString();
    const auto& lane = s.lanes[std::size_t(index)];
    const QRect area = painter().laneArea(s, bounds());
    const qint64 at = TimelinePainter::timeAt(pos.x(), area, s.from, s.to);
    QString text;
    // A lane without segments reads as not scanned anywhere along it. A lane with segments but
    // none under the pointer leaves the text empty, so no hover shows.
    if (lane.segments.empty())
        text = tr("%1: %2").arg(lane.module.label(), TimelinePainter::notScannedText());
    for (const auto& segment : lane.segments) {
        if (at >= segment.from && at < segment.to) {
            text = tr("%1: %2\nfrom %3 to %4")
                       .arg(lane.module.label(), segment.status, WatchReport::timeText(segment.from),
                            WatchReport::timeText(segment.to));
            break;
        }
    }
    if (text.isEmpty())
        return QString();
    const QList<quint64> numbers = eventsAt(pos);
    const EventStore& store = m_watch.events();
    // Numbers are turned back into store indexes by taking away dropped(). Eleven events give
    // eight lines and "and 3 more".
    for (int i = 0; i < int(numbers.size()) && i < kHoverEvents; ++i)
        text += QLatin1Char('\n') + WatchReport::eventText(store.at(qsizetype(numbers[i] - store.dropped())));
    if (numbers.size() > kHoverEvents)
        text += QLatin1Char('\n') + tr("and %1 more").arg(numbers.size() - kHoverEvents);
    return text;
}

void TimelineView::updateScroll(const TimelineScene& s)
{
    const TimelinePainter tp = painter();
    const QRect area = tp.laneArea(s, bounds());
    const int content = int(s.lanes.size()) * tp.laneHeight();
    // The range is the lane height that does not fit: 12 lanes of 20 px in a 200 px area hide 40
    // px, which shows the bar.
    const int hidden = std::max(0, content - area.height());
    m_scroll->setRange(0, hidden);
    m_scroll->setPageStep(std::max(1, area.height()));
    m_scroll->setSingleStep(tp.laneHeight());
    // The bar sits in the strip bounds() held back, level with the lane area.
    m_scroll->setGeometry(bounds().right() + 1, area.top(), m_scroll->sizeHint().width(), area.height());
    m_scroll->setVisible(hidden > 0);
}

QSize TimelineView::sizeHint() const
{
    const TimelinePainter tp = painter();
    // There is room for ten lanes plus the axis and two more lane heights; the minimum allows
    // three lanes.
    return {700, 2 * tp.laneHeight() + tp.axisHeight() + tp.laneHeight() * 10};
}

QSize TimelineView::minimumSizeHint() const
{
    const TimelinePainter tp = painter();
    return {300, 2 * tp.laneHeight() + tp.axisHeight() + tp.laneHeight() * 3};
}

void TimelineView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const TimelineScene s = scene();
    // The range is updated before the scroll value is read, so the value painted fits the lanes of
    // this scene.
    updateScroll(s);
    const TimelinePainter tp = painter();
    tp.paintHeader(p, s, bounds());
    const QRect area = tp.laneArea(s, bounds());
    tp.paintLanes(p, s, area, m_scroll->value());
    tp.paintAxis(p, s, area);
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateScroll(scene());
}

void TimelineView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120; touchpads may give fractions. A purely horizontal wheel gives 0 and
    // is ignored so the parent may use it.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    // Shift and the wheel scroll the lanes; the wheel alone zooms the time.
    if (event->modifiers() & Qt::ShiftModifier)
        m_scroll->setValue(m_scroll->value() - int(steps * 3 * painter().laneHeight()));
    else
        zoom(std::pow(0.8, steps), event->position().toPoint().x());
    event->accept();
}

void TimelineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressAt = event->position().toPoint();
    // A non-negative m_dragFrom marks the left button as down for mouseMoveEvent() and
    // mouseReleaseEvent().
    m_dragFrom = m_pressAt.x();
    m_dragged = false;
}

void TimelineView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom < 0 || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const int x = event->position().toPoint().x();
    // A movement under kDragStart pixels from the press is still a click.
    if (!m_dragged && std::abs(x - m_pressAt.x()) < kDragStart)
        return;
    m_dragged = true;
    setCursor(Qt::ClosedHandCursor);
    // Only the movement since the last event is panned, so the shifts add up to the drag's length.
    pan(x - m_dragFrom);
    m_dragFrom = x;
}

void TimelineView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_dragFrom < 0)
        return QWidget::mouseReleaseEvent(event);
    m_dragFrom = -1;
    unsetCursor();
    // A drag picks no events; a click emits only when eventsAt() found some.
    if (m_dragged)
        return;
    const QList<quint64> numbers = eventsAt(event->position().toPoint());
    if (!numbers.isEmpty())
        emit eventsPicked(numbers);
}

bool TimelineView::event(QEvent* event)
{
    // Tooltips are handled here so the text follows the pointer's lane and time; true is returned
    // whether the tip is shown or hidden.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = hoverText(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}
