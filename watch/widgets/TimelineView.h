// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/picture/TimelinePainter.h"

#include <QList>
#include <QWidget>
#include <vector>

class QScrollBar;
class SystemWatch;

// The watch's timeline: one lane per module, coloured by its state over time, with a time axis
// under it, so that a module that drops out every few minutes shows as a row of gaps. The lanes
// scroll when they do not fit; the wheel zooms the time axis around the pointer and a drag moves
// it. Hovering tells the state, its span and the events there; a click picks those events.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    // The shortest span the axis zooms in to.
    static constexpr qint64 kShortestSpan = 10'000;

    explicit TimelineView(const SystemWatch& watch, QWidget* parent = nullptr);

    // What is painted: the lanes shown (all, or those that changed in the span), the span and
    // the colours, without a title.
    TimelineScene scene() const;
    std::vector<WatchTimeline::Lane> lanes() const { return scene().lanes; }
    // The span painted, in milliseconds since the epoch.
    qint64 from() const;
    qint64 to() const;

    // The newest `span` milliseconds, following the clock; 0 for the whole record.
    void showLast(qint64 span);
    void showAll() { showLast(0); }
    // Narrows (factor below 1) or widens the span, keeping the time under `x` where it is.
    void zoom(double factor, int x);
    // Moves the span by `dx` pixels' worth of time; a span that reaches now follows the clock.
    void pan(int dx);
    void setOnlyChanged(bool only);
    // After a scan: the lanes may be more, the scroll bar learns it now rather than at the next paint.
    void refresh();
    bool onlyChanged() const { return m_onlyChanged; }

    // Where lane `index` of the scene is painted, in the widget; empty when scrolled out of sight.
    QRect laneRect(int index) const;
    // The lanes' area, under the legend and above the axis.
    QRect laneArea() const;
    // Numbers of the events (counted since the record began, as EventStore::dropped() counts)
    // of the lane under `pos` near the time under it; the event that began the stretch there
    // when none is that near.
    QList<quint64> eventsAt(const QPoint& pos) const;
    // The hover text at `pos`; empty off the lanes.
    QString hoverText(const QPoint& pos) const;
    QScrollBar& scrollBar() { return *m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on a lane: the events eventsAt() found there.
    void eventsPicked(const QList<quint64>& numbers);
    void spanChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TimelinePainter painter() const;
    QRect bounds() const;
    int laneIndexAt(const QPoint& pos, const TimelineScene& scene) const;
    void updateScroll(const TimelineScene& scene);
    // Sets the span, keeping it within the record.
    void setSpan(qint64 from, qint64 to);

    const SystemWatch& m_watch;
    QScrollBar* m_scroll = nullptr;
    qint64 m_span = 0;    // 0: the whole record
    bool m_follow = true; // the span ends now
    qint64 m_end = 0;     // where the span ends when it does not follow
    bool m_onlyChanged = false;
    QPoint m_pressAt;
    int m_dragFrom = -1; // the x the drag last moved the axis from; -1 while no button is down
    bool m_dragged = false;
};
