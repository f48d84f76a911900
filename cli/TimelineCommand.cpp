// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TimelineCommand.h"

#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "common/MessageBoxes.h"
#include "watch/core/WatchLog.h"
#include "watch/core/WatchReport.h"
#include "watch/picture/TimelinePainter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <memory>

int TimelineCommand::run()
{
    // value(0) yields an empty path rather than failing when no argument was given.
    const QString& path = m_invocation.arguments.value(0);
    // The record holds up to a million events: on the heap, not the stack.
    const auto record = std::make_unique<WatchLog::Record>();
    QString error;
    // An unreadable log stops the command with BadFile, the reader's error appended to the
    // message.
    if (!WatchLog::read(path, *record, &error)) {
        m_boxes.show(QCoreApplication::translate("TimelineCommand", "Cannot draw %1: %2").arg(path, error),
                     BoxIcon::Critical);
        return ExitCode::BadFile;
    }
    // A torn line is only warned about; drawing goes on with what was read.
    if (record->tornLine > 0)
        m_boxes.show(QCoreApplication::translate("TimelineCommand",
                                                 "%1: line %2 was cut short by a write that did not finish; "
                                                 "it is left out.")
                         .arg(path)
                         .arg(record->tornLine),
                     BoxIcon::Warning);
    // A log of a single moment (a watch stopped after its first scan) is drawn over a second.
    if (!m_invocation.from && !m_invocation.to && record->to - record->from < kShortestSpan) {
        // Only when neither bound was given: a log from 5000 to 5000 is stretched to 6000, and the
        // last watch's end moves with it so its lane spans the widened range.
        record->to = record->from + kShortestSpan;
        record->watches.back().to = record->to;
    }
    TimelineScene scene;
    scene.ids = true;
    scene.from = m_invocation.from.value_or(record->from);
    scene.to = m_invocation.to.value_or(record->to);
    // Refuses an empty or reversed span and one wholly outside the log: a log from 1000 to 2000
    // asked from 2500 fails on from >= record->to and exits with Usage.
    if (scene.from >= scene.to || scene.to <= record->from || scene.from >= record->to) {
        m_boxes.show(
            QCoreApplication::translate("TimelineCommand",
                                        "%1 runs from %2 to %3; the span asked for leaves nothing to draw.")
                .arg(path, WatchReport::timeText(record->from), WatchReport::timeText(record->to)));
        return ExitCode::Usage;
    }
    const EventStore& events = record->events;
    scene.lanes = WatchTimeline::build(events, record->watches);
    // Gaps are taken within the scene's span; their summed length goes into the title as unwatched
    // time.
    scene.unwatched = WatchTimeline::gaps(record->watches, scene.from, scene.to);
    qint64 unwatched = 0;
    for (const WatchTimeline::Span& gap : scene.unwatched)
        unwatched += gap.to - gap.from;
    // The filter runs after the gaps are found, so hiding unchanged lanes does not change the
    // unwatched total.
    if (m_invocation.onlyChanged)
        scene.lanes = WatchTimeline::onlyChanged(std::move(scene.lanes), events, scene.from, scene.to);
    quint64 shown = 0;
    // Counts events within both bounds inclusive, adding each comparison's true as one; this count
    // feeds the title and the output whatever lanes the filter dropped.
    for (qsizetype i = 0; i < events.size(); ++i)
        shown += events.at(i).time >= scene.from && events.at(i).time <= scene.to;
    // A whole log's scans are known from its summaries; a part of it has no count of its own.
    const bool whole = scene.from <= record->from && scene.to >= record->to;
    // The scan count is given only for a whole log whose summaries recorded it; otherwise the
    // title gets none.
    const std::optional<quint64> scans =
        record->scansKnown && whole ? std::optional<quint64>(record->scans) : std::nullopt;
    scene.title = TimelinePainter::logTitleText(QFileInfo(path).fileName(), scene.from, scene.to, scans,
                                                record->scansPartly, unwatched, shown);
    if (!TimelinePainter::save(m_invocation.output, scene, kWidth, &error)) {
        m_boxes.show(
            QCoreApplication::translate("TimelineCommand", "Cannot draw the timeline: %1").arg(error),
            BoxIcon::Critical);
        return ExitCode::BadFile;
    }
    // JSON output is one object on one line naming the picture, the span in ISO form and the
    // counts.
    if (m_output.json()) {
        m_output.line(QJsonObject{{QStringLiteral("picture"), m_invocation.output},
                                  {QStringLiteral("from"), WatchReport::isoTime(scene.from)},
                                  {QStringLiteral("to"), WatchReport::isoTime(scene.to)},
                                  {QStringLiteral("lanes"), qint64(scene.lanes.size())},
                                  {QStringLiteral("events"), qint64(shown)}});
    } else {
        m_output.text(
            QCoreApplication::translate("TimelineCommand", "%1: %2 lanes, %3 events from %4 to %5\n")
                .arg(m_invocation.output)
                .arg(scene.lanes.size())
                .arg(shown)
                .arg(WatchReport::timeText(scene.from), WatchReport::timeText(scene.to)));
    }
    return ExitCode::Success;
}
