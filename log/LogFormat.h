// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/LogLine.h"

#include <QDateTime>
#include <QString>

// How a log line reads with the window's options: the time first, the meaning in a column after
// the bytes. Numbers are written the same under every locale.
namespace LogFormat {

struct Options {
    bool meaning = false;
    bool timestamps = false;
    bool operator==(const Options&) const = default;
};

// Where the meaning starts: after the longest line of bytes (a request and a seven-value reply,
// 60 characters) and two blanks.
constexpr int kMeaningColumn = 62;

// "HH:mm:ss.zzz" and a blank.
QString timestamp(int msecsOfDay);
// What comes before the line's text: the timestamp, or nothing.
QString prefix(const LogLine& line, Options options);
// What follows the line's text: blanks up to the meaning column and the meaning, or nothing when
// the option is off or no exchange claimed the line.
QString meaningColumn(const LogLine& line, Options options);
// The whole line as shown, without a line break.
QString line(const LogLine& line, Options options);

// The first lines of a saved or recorded log: program and version, date and time, port.
QString header(const QString& title, const QDateTime& when, const QString& port);
// A file name that sorts by time: "korvel-log-2024-05-01-140322.txt".
QString fileName(const QDateTime& when);

} // namespace LogFormat
