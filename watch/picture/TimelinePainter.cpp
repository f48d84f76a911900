// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/picture/TimelinePainter.h"

#include "common/FileWriter.h"
#include "watch/core/WatchReport.h"
#include "watch/picture/WatchColours.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <array>

namespace {

using WatchTimeline::State;

// The order of the legend's entries.
constexpr std::array kStates{State::Good,  State::Idle,   State::Hold,
                             State::Fault, State::Absent, State::NoAnswer};
constexpr int kMargin = 4;
constexpr int kRightMargin = 8;
constexpr int kSwatch = 10;

QString tr(const char* text)
{
    // The context "TimelinePainter" lets these texts be translated.
    return QCoreApplication::translate("TimelinePainter", text);
}

// Active/OK and Idle are the usual; the rest is what the picture is for.
bool calm(State state)
{
    // The calm states are painted first, so other states drawn later cover them where both fall on
    // the same pixels.
    return state == State::Good || state == State::Idle;
}

} // namespace

TimelinePainter::TimelinePainter(const QFont& font, Colours colours)
    : m_font(font), m_metrics(font), m_colours(colours)
{}

QFont TimelinePainter::pictureFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is set in pixels, not points, so the saved picture's text has the same pixel height
    // on every screen.
    font.setPixelSize(12);
    return font;
}

QString TimelinePainter::laneName(const TimelineScene& scene, const WatchTimeline::Lane& lane)
{
    // The scene chooses between ids ("kx3") and labels ("KX#3") for every lane.
    return scene.ids ? lane.module.id() : lane.module.label();
}

QString TimelinePainter::notScannedText()
{
    return tr("not scanned yet");
}

int TimelinePainter::labelWidth(const TimelineScene& scene) const
{
    // The column is at least as wide as "Controller", even with no lanes. It gets kMargin on the
    // left and twice kMargin on the right.
    int widest = m_metrics.horizontalAdvance(QStringLiteral("Controller"));
    for (const auto& lane : scene.lanes)
        widest = std::max(widest, m_metrics.horizontalAdvance(laneName(scene, lane)));
    return kMargin + widest + 2 * kMargin;
}

int TimelinePainter::headerHeight(const TimelineScene& scene) const
{
    const int line = m_metrics.height() + 4;
    // One row for the legend, plus one above it for the title when there is one. Each row is the
    // font height plus 4.
    return (scene.title.isEmpty() ? 0 : line) + line;
}

QRect TimelinePainter::laneArea(const TimelineScene& scene, const QRect& bounds) const
{
    // The lanes take the bounds minus the label column on the left, the header on top, the right
    // margin and the axis below.
    return bounds.adjusted(labelWidth(scene), headerHeight(scene), -kRightMargin, -axisHeight());
}

int TimelinePainter::xOf(qint64 time, const QRect& area, qint64 from, qint64 to)
{
    // The time's share of the window, with the divisor at least 1 so that from == to cannot divide
    // by zero. The share is clamped to -1..2, so far-off times stay near the area. Example: area
    // left 100, width 600, window 0–1000, time 250 gives 100 + 150 = 250.
    const double share = double(time - from) / double(std::max<qint64>(1, to - from));
    return area.left() + int(std::clamp(share, -1.0, 2.0) * area.width());
}

qint64 TimelinePainter::timeAt(int x, const QRect& area, qint64 from, qint64 to)
{
    // This is the inverse of xOf, without the clamp, for a pixel column under the mouse.
    return from + qint64(double(x - area.left()) / std::max(1, area.width()) * double(to - from));
}

qint64 TimelinePainter::tickStep(qint64 span, int width, int spacing)
{
    static constexpr std::array<qint64, 18> kSteps{
        1'000,      5'000,       10'000,      30'000,        60'000,        300'000,
        600'000,    1'800'000,   3'600'000,   10'800'000,    21'600'000,    43'200'000,
        86'400'000, 172'800'000, 604'800'000, 1'209'600'000, 2'592'000'000, 31'536'000'000};
    // As many ticks fit as whole spacings in the width, at least 1. The first step whose tick
    // count fits is chosen. Example: a 1 h span, width 600 and spacing 120 allow 5 ticks. Then 5
    // min gives 12, 10 min gives 6, and 30 min gives 2, so 30 min is chosen.
    const int ticks = std::max(1, width / std::max(1, spacing));
    for (qint64 step : kSteps) {
        if (span / step <= ticks)
            return step;
    }
    // A span too long even for the largest step still gets that step.
    return kSteps.back();
}

void TimelinePainter::paintHeader(QPainter& p, const TimelineScene& scene, const QRect& bounds) const
{
    p.setFont(m_font);
    p.setPen(m_colours.text);
    int y = bounds.top() + 2;
    const int line = m_metrics.height() + 4;
    // The title takes its own bold row above the legend, and the normal font is restored for the
    // legend.
    if (!scene.title.isEmpty()) {
        QFont bold = m_font;
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(bounds.left() + kMargin, y, bounds.width() - 2 * kMargin, line),
                   Qt::AlignLeft | Qt::AlignVCenter, scene.title);
        p.setFont(m_font);
        y += line;
    }
    int x = bounds.left() + kMargin;
    // Each legend entry is a swatch, a 4 px gap and its text. The next entry starts 12 px after
    // the text.
    const auto entry = [&](const QBrush& swatch, const QString& text) {
        p.fillRect(QRect(x, y + (line - kSwatch) / 2, kSwatch, kSwatch), swatch);
        p.setPen(m_colours.text);
        p.drawText(QRect(x + kSwatch + 4, y, m_metrics.horizontalAdvance(text) + 2, line),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        x += kSwatch + 4 + m_metrics.horizontalAdvance(text) + 12;
    };
    for (const State state : kStates)
        entry(WatchColours::of(state), WatchColours::legend(state));
    // The hatched entry appears only when the scene has unwatched stretches.
    if (!scene.unwatched.empty())
        entry(QBrush(m_colours.grid, Qt::BDiagPattern), tr("Not watched"));
}

void TimelinePainter::paintLanes(QPainter& p, const TimelineScene& scene, const QRect& area, int scroll) const
{
    p.save();
    p.setFont(m_font);
    const int height = laneHeight();
    const int labels = labelWidth(scene);
    // The clip takes in the label column to the left of the area and keeps lanes between the
    // header and the axis.
    p.setClipRect(QRect(area.left() - labels, area.top(), area.width() + labels, area.height()));
    // scroll is in pixels. Lanes above the first visible one are skipped, and the loop stops at
    // the first lane whose top is below the area.
    const int first = std::max(0, scroll / height);
    for (std::size_t i = std::size_t(first); i < scene.lanes.size(); ++i) {
        const auto& lane = scene.lanes[i];
        const int top = area.top() + int(i) * height - scroll;
        if (top > area.bottom())
            break;
        p.setPen(m_colours.text);
        p.drawText(QRect(area.left() - labels + kMargin, top, labels - 2 * kMargin, height),
                   Qt::AlignVCenter | Qt::AlignLeft, laneName(scene, lane));
        // A lane with no stretches shows the "not scanned yet" text instead of a band.
        if (lane.segments.empty()) {
            p.setPen(m_colours.grid);
            p.drawText(QRect(area.left() + kMargin, top, area.width() - kMargin, height),
                       Qt::AlignVCenter | Qt::AlignLeft, notScannedText());
            continue;
        }
        const QRect band(area.left(), top + 2, area.width(), height - 3);
        // Stretches that fall on the same pixels are drawn as one rectangle.
        for (const bool calmPass : {true, false}) {
            int runLeft = 0;
            int runRight = -1;
            State runState = State::Good;
            const auto flush = [&] {
                // A run is drawn only if it is at least one pixel wide; the initial empty run
                // draws nothing.
                if (runRight > runLeft)
                    p.fillRect(QRect(runLeft, band.top(), runRight - runLeft, band.height()),
                               WatchColours::of(runState));
            };
            for (const auto& segment : lane.segments) {
                // Stretches of the other pass, or wholly outside the window, are skipped.
                if (calm(segment.state) != calmPass || segment.to <= scene.from || segment.from >= scene.to)
                    continue;
                const int left = xOf(std::max(segment.from, scene.from), area, scene.from, scene.to);
                const int right =
                    std::max(left + 1, xOf(std::min(segment.to, scene.to), area, scene.from, scene.to));
                // A stretch of the same state that touches or overlaps the current run extends it.
                // For example, Fault at x 100–101 and then 101–103 becomes one rectangle 100–103.
                if (segment.state == runState && left <= runRight) {
                    runRight = std::max(runRight, right);
                    continue;
                }
                flush();
                runLeft = left;
                runRight = right;
                runState = segment.state;
            }
            flush();
        }
        // The unwatched stretches are hatched over the segments in every lane.
        for (const WatchTimeline::Span& gap : scene.unwatched) {
            if (gap.to <= scene.from || gap.from >= scene.to)
                continue;
            const int left = xOf(std::max(gap.from, scene.from), area, scene.from, scene.to);
            const int right = std::max(left + 1, xOf(std::min(gap.to, scene.to), area, scene.from, scene.to));
            p.fillRect(QRect(left, band.top(), right - left, band.height()),
                       QBrush(m_colours.grid, Qt::BDiagPattern));
        }
    }
    p.restore();
}

void TimelinePainter::paintAxis(QPainter& p, const TimelineScene& scene, const QRect& area) const
{
    p.save();
    p.setFont(m_font);
    p.setPen(m_colours.grid);
    p.drawLine(area.left(), area.bottom() + 1, area.right(), area.bottom() + 1);
    const qint64 span = scene.to - scene.from;
    const bool days = span > 86'400'000;
    // Spans over a day show the date, spans under 10 minutes show seconds, and the rest show hours
    // and minutes.
    const QString format = days ? QStringLiteral("MM-dd HH:mm")
        : span < 600'000        ? QStringLiteral("HH:mm:ss")
                                : QStringLiteral("HH:mm");
    // The spacing is the width of the widest label pattern plus 16, whatever format is in use.
    const int spacing = m_metrics.horizontalAdvance(QStringLiteral("00-00 00:00:00")) + 16;
    const qint64 step = tickStep(span, area.width(), spacing);
    // Marks at round local clock times.
    const qint64 offset = QDateTime::fromMSecsSinceEpoch(scene.from).offsetFromUtc() * qint64(1000);
    // The first tick is the next multiple of step in local clock time after from. With a 1 h step
    // and an offset of +1 h, ticks fall on local full hours. The offset at from is used for the
    // whole span.
    qint64 tick = ((scene.from + offset) / step + 1) * step - offset;
    // Labels may reach into the right margin.
    const int right = area.right() + kRightMargin;
    for (; tick < scene.to; tick += step) {
        const int x = xOf(tick, area, scene.from, scene.to);
        p.setPen(m_colours.grid);
        p.drawLine(x, area.bottom() + 1, x, area.bottom() + 5);
        const QString label = QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(tick), format);
        const int left = x - m_metrics.horizontalAdvance(label) / 2;
        // A label that would be cut off at an edge is left out.
        if (left < area.left() - labelWidth(scene) || left + m_metrics.horizontalAdvance(label) > right)
            continue;
        p.setPen(m_colours.text);
        p.drawText(QPoint(left, area.bottom() + 5 + m_metrics.ascent()), label);
    }
    p.restore();
}

QSize TimelinePainter::pictureSize(const TimelineScene& scene, int width) const
{
    // The height is the header, every lane, the axis and 2 px more, so all lanes fit with no
    // scrolling.
    return {width, headerHeight(scene) + int(scene.lanes.size()) * laneHeight() + axisHeight() + 2};
}

void TimelinePainter::paintPicture(QPainter& p, const TimelineScene& scene, const QSize& size) const
{
    // Painted in order: background, header, lanes, then axis. The lane area is measured from the
    // same scene as the header.
    const QRect bounds(QPoint(0, 0), size);
    p.fillRect(bounds, m_colours.background);
    paintHeader(p, scene, bounds);
    const QRect area = laneArea(scene, bounds);
    paintLanes(p, scene, area);
    paintAxis(p, scene, area);
}

bool TimelinePainter::save(const QString& path, const TimelineScene& scene, int width, QString* error,
                           const QFont& font)
{
    const TimelinePainter painter(font);
    const QSize size = painter.pictureSize(scene, width);
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Drawn in memory first: the file is then written whole or not at all, as every file is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The suffix decides the format, with "svg" in any case giving SVG. Every other suffix gives
    // PNG bytes.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(scene.title);
        QPainter p;
        // A painter that cannot begin or finish on the generator fails the save before any file is
        // touched.
        if (!p.begin(&svg))
            return fail(tr("cannot write %1").arg(path));
        painter.paintPicture(p, scene, size);
        if (!p.end())
            return fail(tr("cannot write %1").arg(path));
    } else {
        // Every pixel of the RGB32 image is covered by the background fill in paintPicture.
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        painter.paintPicture(p, scene, size);
        // Painting is ended before the image is encoded, so every stroke is in it.
        p.end();
        if (!image.save(&buffer, "PNG"))
            return fail(tr("cannot write %1").arg(path));
    }
    FileWriter::Failure failure;
    // FileWriter::replace puts the bytes at path, and its failure text becomes the error.
    if (!FileWriter::replace(path, bytes, &failure))
        return fail(failure.text());
    return true;
}

QString TimelinePainter::durationText(qint64 milliseconds)
{
    // Each unit is truncated, not rounded. 59'999 ms gives "59 s"; 3'700'000 ms is 61 min, giving
    // "1 h 1 min"; 90'000'000 ms is 25 h, giving "1 d 1 h".
    const qint64 seconds = milliseconds / 1000;
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return tr("%1 min").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return tr("%1 h %2 min").arg(hours).arg(minutes % 60);
    return tr("%1 d %2 h").arg(hours / 24).arg(hours % 24);
}

QString TimelinePainter::logTitleText(const QString& where, qint64 from, qint64 to,
                                      std::optional<quint64> scans, bool scansPartly, qint64 unwatched,
                                      quint64 events)
{
    // With no unwatched time and no partial scan count, the title is the same as titleText's.
    if (unwatched <= 0 && !(scans && scansPartly))
        return titleText(where, from, to, scans, events);
    QString span = tr("from %1 to %2").arg(WatchReport::timeText(from), WatchReport::timeText(to));
    if (unwatched > 0)
        span = tr("from %1 to %2 (not watched for %3)")
                   .arg(WatchReport::timeText(from), WatchReport::timeText(to), durationText(unwatched));
    // No count gives "scans not recorded". A count that misses some watches is a lower bound, "at
    // least N".
    const QString scanned = !scans ? tr("scans not recorded")
        : scansPartly              ? tr("at least %1 scans").arg(*scans)
                                   : tr("%1 scans").arg(*scans);
    return tr("%1, %2, %3, %4 events").arg(where, span, scanned).arg(events);
}

QString TimelinePainter::titleText(const QString& where, qint64 from, qint64 to, std::optional<quint64> scans,
                                   quint64 events)
{
    const QString span = tr("from %1 to %2").arg(WatchReport::timeText(from), WatchReport::timeText(to));
    // Unlike logTitleText, the count is always given as exact, and unwatched time is never
    // mentioned.
    const QString scanned = scans ? tr("%1 scans").arg(*scans) : tr("scans not recorded");
    return tr("%1, %2, %3, %4 events").arg(where, span, scanned).arg(events);
}
