// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/widgets/TimelineView.h"

#include "status/core/StatusTexts.h"
#include "watch/core/SystemWatch.h"
#include "watch/core/WatchReport.h"
#include "watch/widgets/WatchColours.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>
#include <array>

namespace {
constexpr int kAxisHeight = 18;
constexpr int kLegendHeight = 18;
constexpr int kMinTickSpacing = 70; // pixels between two time labels, at least
constexpr std::array kStates{WatchTimeline::State::Good,   WatchTimeline::State::Idle,
                             WatchTimeline::State::Hold,   WatchTimeline::State::Fault,
                             WatchTimeline::State::Absent, WatchTimeline::State::NoAnswer};
} // namespace

TimelineView::TimelineView(const SystemWatch& watch, QWidget* parent) : QWidget(parent), m_watch(watch)
{
    setObjectName(QStringLiteral("picWatchTimeline"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

std::vector<WatchTimeline::Lane> TimelineView::lanes() const
{
    return WatchTimeline::build(m_watch.events(), to());
}

qint64 TimelineView::from() const
{
    return m_watch.events().startTime();
}

qint64 TimelineView::to() const
{
    return std::max(m_watch.now(), from() + 1);
}

qint64 TimelineView::tickStep(qint64 span, int width)
{
    static constexpr std::array<qint64, 14> kSteps{1'000,      5'000,      10'000,     30'000,     60'000,
                                                   300'000,    600'000,    1'800'000,  3'600'000,  10'800'000,
                                                   21'600'000, 43'200'000, 86'400'000, 604'800'000};
    const int ticks = std::max(1, width / kMinTickSpacing);
    for (qint64 step : kSteps) {
        if (span / step <= ticks)
            return step;
    }
    return kSteps.back();
}

QSize TimelineView::sizeHint() const
{
    return {700, kLegendHeight + kAxisHeight + kLaneHeight * 10};
}

QSize TimelineView::minimumSizeHint() const
{
    return {300, kLegendHeight + kAxisHeight + kLaneHeight * 3};
}

QRect TimelineView::laneArea() const
{
    return rect().adjusted(kLabelWidth, kLegendHeight, -8, -kAxisHeight);
}

int TimelineView::xOf(qint64 time, const QRect& area) const
{
    const double share = double(time - from()) / double(to() - from());
    return area.left() + int(share * area.width());
}

void TimelineView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRect area = laneArea();
    const QFontMetrics metrics = fontMetrics();

    // The legend across the top.
    int x = 4;
    for (const auto state : kStates) {
        const QString text = WatchColours::legend(state);
        p.fillRect(QRect(x, 4, 10, 10), WatchColours::of(state));
        p.setPen(palette().text().color());
        p.drawText(QPoint(x + 14, 13), text);
        x += 14 + metrics.horizontalAdvance(text) + 12;
    }

    const auto allLanes = lanes();
    const int laneHeight = allLanes.empty()
        ? kLaneHeight
        : std::max(4, std::min(kLaneHeight, area.height() / int(allLanes.size())));
    for (std::size_t i = 0; i < allLanes.size(); ++i) {
        const auto& lane = allLanes[i];
        const int top = area.top() + int(i) * laneHeight;
        if (top + laneHeight > area.bottom() + 1)
            break;
        p.setPen(palette().text().color());
        p.drawText(QRect(4, top, kLabelWidth - 8, laneHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   lane.module.label());
        for (const auto& segment : lane.segments) {
            const int left = xOf(segment.from, area);
            // However short, a change stays visible: at least one pixel wide.
            const int width = std::max(1, xOf(segment.to, area) - left);
            p.fillRect(QRect(left, top + 2, width, laneHeight - 3), WatchColours::of(segment.state));
        }
    }

    // The time axis: local clock times at round steps.
    p.setPen(palette().mid().color());
    p.drawLine(area.bottomLeft(), area.bottomRight());
    const qint64 step = tickStep(to() - from(), area.width());
    const qint64 offset = QDateTime::fromMSecsSinceEpoch(from()).offsetFromUtc() * qint64(1000);
    qint64 tick = ((from() + offset) / step + 1) * step - offset;
    const QString format = step < 60'000 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    for (; tick < to(); tick += step) {
        const int tx = xOf(tick, area);
        p.setPen(palette().mid().color());
        p.drawLine(tx, area.bottom(), tx, area.bottom() + 4);
        p.setPen(palette().text().color());
        const QString label = QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(tick), format);
        const int left = tx - metrics.horizontalAdvance(label) / 2;
        // A label that would be cut off at the right edge is left out.
        if (left + metrics.horizontalAdvance(label) <= width())
            p.drawText(QPoint(left, area.bottom() + 4 + metrics.ascent()), label);
    }
}

bool TimelineView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // What a stretch of a lane was, and for how long.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QRect area = laneArea();
    const auto allLanes = lanes();
    const int laneHeight = allLanes.empty()
        ? kLaneHeight
        : std::max(4, std::min(kLaneHeight, area.height() / int(allLanes.size())));
    const int index = (help->pos().y() - area.top()) / laneHeight;
    if (help->pos().y() >= area.top() && index < int(allLanes.size()) && area.contains(help->pos())) {
        const auto& lane = allLanes[std::size_t(index)];
        for (const auto& segment : lane.segments) {
            if (help->pos().x() >= xOf(segment.from, area) && help->pos().x() <= xOf(segment.to, area)) {
                QToolTip::showText(help->globalPos(),
                                   tr("%1: %2\n%3 to %4\n%5 changes in all")
                                       .arg(lane.module.label(), StatusTexts::shown(segment.status),
                                            WatchReport::timeText(segment.from),
                                            WatchReport::timeText(segment.to))
                                       .arg(lane.changes),
                                   this);
                return true;
            }
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
