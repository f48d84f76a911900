// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "watch/core/LineHealth.h"
#include "watch/core/WatchEvent.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class SystemWatch;

// A watch's events and line health as people and programs read them: lines of text, CSV, JSON.
// Times are local, with the date; numbers are written the same under every locale.
namespace WatchReport {

// "2025-03-14 20:01:02"
QString timeText(qint64 time);
// "2025-03-14T20:01:02.345+01:00"
QString isoTime(qint64 time);
// A reply time in milliseconds with one decimal: "4.7".
QString milliseconds(std::chrono::nanoseconds time);

// "2025-03-14 20:01:02  kx3         disappeared    Active -> Not Found", in columns.
QString eventText(const WatchEvent& event);
// {"time", "module", "event", "was", "now"}, the module as korvelctl names it.
QJsonObject eventJson(const WatchEvent& event);
// One JSON object per line, as a file of events holds them.
QString eventJsonLine(const WatchEvent& event);
QString csvHeader();
QString eventCsv(const WatchEvent& event);

// "exchanges 1234, lost 2 (1 bad checksum), noise before 3 replies (9 bytes), reply median 4.7 ms, worst 12.1 ms"
QString healthText(const HealthFigures& figures);
QJsonObject healthJson(const HealthFigures& figures);

// What the watch saw from its start until now: time, scans, events by kind, line health since the
// start and per hour.
QString summaryText(const SystemWatch& watch);
QJsonObject summaryJson(const SystemWatch& watch);

} // namespace WatchReport
