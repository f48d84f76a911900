// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchTimeline.h"

#include <QWidget>
#include <vector>

class SystemWatch;

// The watch's timeline: one lane per module, coloured by its state over time, with a time axis
// under it, so that a module that drops out every few minutes shows as a row of gaps.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLaneHeight = 16;
    static constexpr int kLabelWidth = 78;

    explicit TimelineView(const SystemWatch& watch, QWidget* parent = nullptr);

    // What is painted: the lanes from the record's start until now.
    std::vector<WatchTimeline::Lane> lanes() const;
    // The span painted, in milliseconds since the epoch.
    qint64 from() const;
    qint64 to() const;
    // Between two axis marks, in milliseconds: a round step that leaves room for the labels.
    static qint64 tickStep(qint64 span, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect laneArea() const;
    int xOf(qint64 time, const QRect& area) const;

    const SystemWatch& m_watch;
};
