// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchReport.h"

#include "watch/core/SystemWatch.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <map>

namespace {

// This is the order in which the summaries list the kinds. summaryText leaves out the kinds with
// no events, and summaryJson writes 0 for them.
constexpr std::array kKinds{WatchEvent::Kind::Found,        WatchEvent::Kind::Appeared,
                            WatchEvent::Kind::Disappeared,  WatchEvent::Kind::Status,
                            WatchEvent::Kind::Version,      WatchEvent::Kind::Type,
                            WatchEvent::Kind::SystemStatus, WatchEvent::Kind::Silent,
                            WatchEvent::Kind::Answering,    WatchEvent::Kind::NotKnown};

// A field with a comma, a double quote or a line feed is wrapped in quotes, with each inner quote
// doubled: he said "hi" becomes "he said ""hi""". Any other field is written as it is.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Counts of the kept events by kind, in the order of kKinds.
std::map<WatchEvent::Kind, int> countByKind(const EventStore& store)
{
    // The callers walk kKinds and look each kind up, so the order the map keeps its keys in does
    // not matter. Kinds with no kept event are absent from the map, not zero.
    std::map<WatchEvent::Kind, int> counts;
    for (qsizetype i = 0; i < store.size(); ++i)
        ++counts[store.at(i).kind];
    return counts;
}

} // namespace

namespace WatchReport {

QString timeText(qint64 time)
{
    // The C locale writes the same digits and layout under every user locale. The time shown is
    // the local time of the instant.
    return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString isoTime(qint64 time)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time);
    // The local time is turned into a fixed-offset time with the offset in force at that instant,
    // so the ISO text carries an explicit offset such as "+01:00". ISODateWithMs keeps the
    // milliseconds.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString milliseconds(std::chrono::nanoseconds time)
{
    // Nanoseconds divided by 1e6 give milliseconds, rounded to one decimal: 4'700'000 ns gives
    // "4.7".
    return QString::number(double(time.count()) / 1e6, 'f', 1);
}

QString eventText(const WatchEvent& e)
{
    // The module id is padded to 10 characters and the kind name to 13 so that lines form columns.
    // leftJustified does not cut a longer text, so such a line only shifts its later columns.
    QString text = timeText(e.time) + QStringLiteral("  ") + e.module.id().leftJustified(10)
        + QStringLiteral("  ") + WatchEvent::kindName(e.kind).leftJustified(13) + QStringLiteral("  ");
    // When there is no earlier value, only the new one is written, without an arrow.
    if (!e.was.isEmpty())
        text += e.was + QStringLiteral(" -> ");
    return text + e.now;
}

QJsonObject eventJson(const WatchEvent& e)
{
    return {{QStringLiteral("time"), isoTime(e.time)},
            {QStringLiteral("module"), e.module.id()},
            {QStringLiteral("event"), WatchEvent::kindName(e.kind)},
            {QStringLiteral("was"), e.was},
            {QStringLiteral("now"), e.now}};
}

QString eventJsonLine(const WatchEvent& e)
{
    return QString::fromUtf8(QJsonDocument(eventJson(e)).toJson(QJsonDocument::Compact));
}

QString csvHeader()
{
    return QStringLiteral("time,module,event,was,now");
}

QString eventCsv(const WatchEvent& e)
{
    // Only the was and now fields go through csvField. The time, the id and the kind name are
    // written without quoting.
    return QStringList{isoTime(e.time), e.module.id(), WatchEvent::kindName(e.kind), csvField(e.was),
                       csvField(e.now)}
        .join(QLatin1Char(','));
}

QString healthText(const HealthFigures& f)
{
    QString text =
        QStringLiteral("exchanges %1, lost %2 (%3 bad checksum), noise before %4 replies (%5 bytes)")
            .arg(f.exchanges)
            .arg(f.lost)
            .arg(f.badChecksums)
            .arg(f.noisy)
            .arg(f.noiseBytes);
    // The median and worst figures appear only once at least one reply was timed. Otherwise the
    // text ends after the noise figures.
    if (f.replyTimes.count() > 0)
        text += QStringLiteral(", reply median %1 ms, worst %2 ms")
                    .arg(milliseconds(f.replyTimes.median()), milliseconds(f.replyTimes.worst()));
    return text;
}

QJsonObject healthJson(const HealthFigures& f)
{
    // Each count is cast to qint64 so it is stored as a JSON integer, whatever the type of the
    // field.
    QJsonObject o{{QStringLiteral("exchanges"), qint64(f.exchanges)},
                  {QStringLiteral("lost"), qint64(f.lost)},
                  {QStringLiteral("badChecksums"), qint64(f.badChecksums)},
                  {QStringLiteral("noisy"), qint64(f.noisy)},
                  {QStringLiteral("noiseBytes"), qint64(f.noiseBytes)}};
    // Without timed replies both keys are still written, with a null value, so a reader finds the
    // same keys every time.
    const bool timed = f.replyTimes.count() > 0;
    o.insert(QStringLiteral("replyMedianMs"),
             timed ? QJsonValue(double(f.replyTimes.median().count()) / 1e6) : QJsonValue());
    o.insert(QStringLiteral("replyWorstMs"),
             timed ? QJsonValue(double(f.replyTimes.worst().count()) / 1e6) : QJsonValue());
    return o;
}

QString summaryText(const SystemWatch& watch)
{
    const EventStore& events = watch.events();
    const qint64 now = watch.now();
    // The duration is whole seconds, by integer division: 90'500 ms gives "90 s".
    QString text = QStringLiteral("Watched from %1 to %2 (%3 s), %4 scans, %5 events")
                       .arg(timeText(watch.startedAt()), timeText(now))
                       .arg((now - watch.startedAt()) / 1000)
                       .arg(watch.scans())
                       .arg(events.total());
    // total() counts every event, while the counts by kind below cover only the events still kept.
    // This note explains why the two can differ.
    if (events.dropped() > 0)
        text += QStringLiteral(" (the oldest %1 no longer kept)").arg(events.dropped());
    text += QLatin1Char('\n');
    const auto counts = countByKind(events);
    QStringList kinds;
    for (const WatchEvent::Kind kind : kKinds) {
        const auto it = counts.find(kind);
        if (it != counts.end())
            kinds << QStringLiteral("%1 %2").arg(WatchEvent::kindName(kind)).arg(it->second);
    }
    if (!kinds.isEmpty())
        text += QStringLiteral("Events: ") + kinds.join(QStringLiteral(", ")) + QLatin1Char('\n');
    // The line's figures since the start, then one indented line per hour. left(16) cuts the
    // hour's start to "yyyy-MM-dd HH:mm".
    text += QStringLiteral("Line: ") + healthText(watch.health().total()) + QLatin1Char('\n');
    for (const LineHealth::Hour& hour : watch.health().hours())
        text += QStringLiteral("  %1  %2\n").arg(timeText(hour.start).left(16), healthText(hour.figures));
    return text;
}

QJsonObject summaryJson(const SystemWatch& watch)
{
    const EventStore& events = watch.events();
    QJsonObject byKind;
    const auto counts = countByKind(events);
    for (const WatchEvent::Kind kind : kKinds) {
        const auto it = counts.find(kind);
        // Every kind in kKinds gets a key, with 0 when there was no kept event of that kind.
        byKind.insert(WatchEvent::kindName(kind), it == counts.end() ? 0 : it->second);
    }
    QJsonArray hours;
    for (const LineHealth::Hour& hour : watch.health().hours()) {
        QJsonObject o = healthJson(hour.figures);
        o.insert(QStringLiteral("hour"), isoTime(hour.start));
        hours.append(o);
    }
    const qint64 now = watch.now();
    // The duration here is a fractional number of seconds, unlike the whole seconds of
    // summaryText.
    return {{QStringLiteral("started"), isoTime(watch.startedAt())},
            {QStringLiteral("ended"), isoTime(now)},
            {QStringLiteral("seconds"), double(now - watch.startedAt()) / 1000.0},
            {QStringLiteral("scans"), qint64(watch.scans())},
            {QStringLiteral("events"), qint64(events.total())},
            {QStringLiteral("eventsDropped"), qint64(events.dropped())},
            {QStringLiteral("eventsByKind"), byKind},
            {QStringLiteral("controllerAnswering"), watch.controllerAnswering()},
            {QStringLiteral("line"), healthJson(watch.health().total())},
            {QStringLiteral("hours"), hours}};
}

} // namespace WatchReport
