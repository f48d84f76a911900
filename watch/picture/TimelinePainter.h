// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/WatchTimeline.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <optional>
#include <vector>

class QPainter;

// What one timeline picture shows.
struct TimelineScene {
    std::vector<WatchTimeline::Lane> lanes;
    qint64 from = 0; // the span shown, milliseconds since the epoch
    qint64 to = 1;
    QString title; // a line above the legend; none when empty
    // Lanes named as the command line names modules ("kx3.1") rather than as the window does ("KX#3.1").
    bool ids = false;
    // Stretches in which no watch ran, hatched across every lane (a log of several watches).
    std::vector<WatchTimeline::Span> unwatched;
};

// What a picture is drawn in beside the states' own colours; the window takes its palette's.
struct TimelineColours {
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor grid = QColor(0x9e, 0x9e, 0x9e);
};

// Draws the timeline: a title line, the legend, one lane per module with its name, the time axis.
// Every lane is a text line high or more, so its name can be read however many there are; a
// stretch shorter than a pixel still takes one, and stretches that are not Active/OK or Idle are
// drawn over those that are, so a short gap is never hidden by its neighbours.
class TimelinePainter {
public:
    using Colours = TimelineColours;

    explicit TimelinePainter(const QFont& font, Colours colours = {});

    // The font pictures are drawn with when nobody gives one.
    static QFont pictureFont();

    int laneHeight() const { return m_metrics.height() + 4; }
    int labelWidth(const TimelineScene& scene) const;
    int headerHeight(const TimelineScene& scene) const;
    int axisHeight() const { return m_metrics.height() + 8; }
    // Where the lanes go inside `bounds`: right of the names, under the header, above the axis.
    QRect laneArea(const TimelineScene& scene, const QRect& bounds) const;

    static int xOf(qint64 time, const QRect& area, qint64 from, qint64 to);
    static qint64 timeAt(int x, const QRect& area, qint64 from, qint64 to);
    // Between two axis marks, in milliseconds: a round step that leaves `spacing` pixels or more.
    static qint64 tickStep(qint64 span, int width, int spacing);

    void paintHeader(QPainter& p, const TimelineScene& scene, const QRect& bounds) const;
    // The lanes, the first one `scroll` pixels above the area's top, clipped to the area and the
    // names' column left of it.
    void paintLanes(QPainter& p, const TimelineScene& scene, const QRect& area, int scroll = 0) const;
    void paintAxis(QPainter& p, const TimelineScene& scene, const QRect& area) const;

    // The whole picture, every lane, `width` pixels wide.
    QSize pictureSize(const TimelineScene& scene, int width) const;
    void paintPicture(QPainter& p, const TimelineScene& scene, const QSize& size) const;

    // Writes the picture as PNG, or as SVG when the name ends in .svg; false with the reason.
    static bool save(const QString& path, const TimelineScene& scene, int width, QString* error,
                     const QFont& font = pictureFont());

    // The title line: where, the span, the scans (when known) and the events.
    static QString titleText(const QString& where, qint64 from, qint64 to, std::optional<quint64> scans,
                             quint64 events);
    // The title line of a saved log's picture: as titleText(), with how long of the span no watch
    // ran and, when a watch left no count of its scans, the others' count as "at least".
    static QString logTitleText(const QString& where, qint64 from, qint64 to, std::optional<quint64> scans,
                                bool scansPartly, qint64 unwatched, quint64 events);
    // "45 s", "12 min", "22 h 5 min", "3 d 4 h"
    static QString durationText(qint64 milliseconds);
    // A lane's name as the scene names it.
    static QString laneName(const TimelineScene& scene, const WatchTimeline::Lane& lane);
    // What a lane says before the watch's first scan reached it.
    static QString notScannedText();

private:
    QFont m_font;
    QFontMetrics m_metrics;
    Colours m_colours;
};
