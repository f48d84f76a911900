// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <vector>

namespace WatchLog {

namespace {

std::optional<qint64> isoTime(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

// One line as an event; an empty text when it is one, else what is wrong with it.
QString eventOf(const QJsonObject& o, WatchEvent& event)
{
    const std::optional<qint64> time = isoTime(o.value(QLatin1String("time")));
    if (!time)
        return QCoreApplication::translate("WatchLog", "\"time\" is no date and time");
    const std::optional<WatchModule> module =
        WatchModule::fromId(o.value(QLatin1String("module")).toString());
    if (!module)
        return QCoreApplication::translate("WatchLog", "\"module\" names no module the watch follows");
    const std::optional<WatchEvent::Kind> kind =
        WatchEvent::kindOf(o.value(QLatin1String("event")).toString());
    if (!kind)
        return QCoreApplication::translate("WatchLog", "\"event\" is no kind of watch event");
    const QJsonValue was = o.value(QLatin1String("was"));
    const QJsonValue now = o.value(QLatin1String("now"));
    if (!was.isString() || !now.isString())
        return QCoreApplication::translate("WatchLog", "\"was\" and \"now\" must be texts");
    event = {*time, *module, *kind, was.toString(), now.toString()};
    return QString();
}

// When the watches ran: each summary's span, and for the events no summary covers (a watch
// that was killed) one span per watch from its first event to its last; a watch begins with the
// controller found. `unsummed` tells whether there were such events.
// Spans in time order, those that overlap made one.
std::vector<WatchTimeline::Span> merged(std::vector<WatchTimeline::Span> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const WatchTimeline::Span& a, const WatchTimeline::Span& b) { return a.from < b.from; });
    std::vector<WatchTimeline::Span> out;
    for (const WatchTimeline::Span& s : spans) {
        if (!out.empty() && s.from <= out.back().to)
            out.back().to = std::max(out.back().to, s.to);
        else
            out.push_back(s);
    }
    return out;
}

// When the watches ran: each summary's span, and for the events no summary covers (a watch
// that was killed) one span per watch from its first event to its last; a watch begins with the
// controller found. `unsummed` tells whether there were such events.
std::vector<WatchTimeline::Span> watchesOf(const std::vector<WatchTimeline::Span>& summaries,
                                           const std::vector<WatchEvent>& events, bool& unsummed)
{
    const std::vector<WatchTimeline::Span> summed = merged(summaries);
    std::vector<WatchTimeline::Span> spans = summed;
    std::optional<WatchTimeline::Span> run;
    const auto close = [&] {
        if (run)
            spans.push_back(*run);
        run.reset();
    };
    unsummed = false;
    // The events come in time order: one pass over both.
    std::size_t next = 0;
    for (const WatchEvent& event : events) {
        while (next < summed.size() && summed[next].to < event.time)
            ++next;
        if (next < summed.size() && summed[next].from <= event.time) {
            close();
            continue;
        }
        unsummed = true;
        if (run && event.kind == WatchEvent::Kind::Found && event.module == WatchModule::controller())
            close();
        if (!run)
            run = WatchTimeline::Span{event.time, event.time};
        run->to = event.time;
    }
    close();
    // Watches that overlap (two at once on one log) make one stretch of watching.
    return merged(std::move(spans));
}

} // namespace

bool read(QIODevice& in, Record& record, QString* error)
{
    const auto fail = [error](qint64 line, const QString& why) {
        if (error)
            *error =
                line > 0 ? QCoreApplication::translate("WatchLog", "line %1: %2").arg(line).arg(why) : why;
        return false;
    };
    if (!in.isSequential() && in.size() > kMaxBytes)
        return fail(0,
                    QCoreApplication::translate("WatchLog", "larger than a watch log can be (%1 MiB at most)")
                        .arg(kMaxBytes >> 20));

    std::vector<WatchEvent> events;
    std::vector<WatchTimeline::Span> summaries;
    std::optional<qint64> started;
    std::optional<qint64> ended;
    qint64 consumed = 0;
    qint64 line = 0;
    while (!in.atEnd()) {
        ++line;
        // One byte more than a line may hold tells a line that is too long from one that fits.
        const QByteArray bytes = in.readLine(kMaxLineBytes + 2);
        consumed += bytes.size();
        if (consumed > kMaxBytes)
            return fail(line,
                        QCoreApplication::translate("WatchLog", "the log goes on beyond %1 MiB")
                            .arg(kMaxBytes >> 20));
        if (bytes.size() > kMaxLineBytes)
            return fail(line,
                        QCoreApplication::translate("WatchLog", "longer than %1 bytes").arg(kMaxLineBytes));
        if (bytes.trimmed().isEmpty())
            continue;
        QJsonParseError parse{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
        // A last line without its end that is no JSON is a write that did not finish.
        if (parse.error != QJsonParseError::NoError && in.atEnd() && !bytes.endsWith('\n')) {
            record.tornLine = line;
            break;
        }
        if (parse.error != QJsonParseError::NoError || !document.isObject())
            return fail(
                line,
                QCoreApplication::translate("WatchLog",
                                            "not a watch event in JSON (korvelctl watch --json --log and the "
                                            "window's .jsonl save write those)"));
        const QJsonObject o = document.object();
        if (o.contains(QLatin1String("summary"))) {
            const QJsonObject summary = o.value(QLatin1String("summary")).toObject();
            const std::optional<qint64> from = isoTime(summary.value(QLatin1String("started")));
            const std::optional<qint64> to = isoTime(summary.value(QLatin1String("ended")));
            const QJsonValue scans = summary.value(QLatin1String("scans"));
            if (!from || !to || !scans.isDouble() || scans.toDouble() < 0)
                return fail(
                    line,
                    QCoreApplication::translate("WatchLog", "a summary without its start, end and scans"));
            started = std::min(started.value_or(*from), *from);
            ended = std::max(ended.value_or(*to), *to);
            summaries.push_back({*from, *to});
            record.scans += quint64(scans.toDouble());
            record.scansKnown = true;
            continue;
        }
        WatchEvent event;
        if (const QString why = eventOf(o, event); !why.isEmpty())
            return fail(line, why);
        if (!events.empty() && event.time < events.back().time)
            return fail(line, QCoreApplication::translate("WatchLog", "earlier than the line before it"));
        if (qsizetype(events.size()) >= kMaxEvents)
            return fail(line, QCoreApplication::translate("WatchLog", "more than %1 events").arg(kMaxEvents));
        events.push_back(std::move(event));
    }
    if (events.empty())
        return fail(0, QCoreApplication::translate("WatchLog", "no watch events in it"));
    record.from = std::min(started.value_or(events.front().time), events.front().time);
    record.to = std::max(ended.value_or(events.back().time), events.back().time);
    bool unsummed = false;
    record.watches = watchesOf(summaries, events, unsummed);
    record.scansPartly = unsummed && record.scansKnown;
    record.events.begin(record.from);
    for (WatchEvent& event : events)
        record.events.add(std::move(event));
    return true;
}

bool read(const QString& path, Record& record, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return read(file, record, error);
}

std::optional<qint64> parseTime(const QString& text)
{
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    // A date alone is not enough to say which moment is meant.
    if (iso.size() < 16 || iso.at(10) != QLatin1Char('T'))
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

} // namespace WatchLog
