// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFormat.h"

#include "decoder/FrameDecoder.h"
#include "korvel/Version.h"

namespace LogFormat {

namespace {

// Writes exactly `width` zero-padded digits by putting the lowest digit in the last slot: 7 at
// width 2 gives "07". Higher digits are dropped, and width may be at most 4, the buffer's size.
void appendDigits(QString& out, int value, int width)
{
    QChar digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    }
    out.append(digits, width);
}

QString date(const QDate& d)
{
    QString out;
    appendDigits(out, d.year(), 4);
    out += u'-';
    appendDigits(out, d.month(), 2);
    out += u'-';
    appendDigits(out, d.day(), 2);
    return out;
}

// "14:03:22"
QString seconds(const QTime& t)
{
    // Reuses timestamp() and keeps only "HH:mm:ss", dropping the milliseconds and the blank.
    return timestamp(t.msecsSinceStartOfDay()).left(8);
}

} // namespace

QString timestamp(int msecsOfDay)
{
    QString out;
    out.reserve(13);
    // For example, 50542123 ms gives hours 14, minutes 842 % 60 = 2, seconds 50542 % 60 = 22 and
    // milliseconds 123, so "14:02:22.123 ".
    appendDigits(out, msecsOfDay / 3600000 % 24, 2);
    out += u':';
    appendDigits(out, msecsOfDay / 60000 % 60, 2);
    out += u':';
    appendDigits(out, msecsOfDay / 1000 % 60, 2);
    out += u'.';
    appendDigits(out, msecsOfDay % 1000, 3);
    out += u' ';
    return out;
}

QString prefix(const LogLine& line, Options options)
{
    return options.timestamps ? timestamp(line.msecsOfDay) : QString();
}

QString meaningColumn(const LogLine& line, Options options)
{
    if (!options.meaning || !line.isExchange())
        return {};
    const QString meaning = FrameDecoder::describe(line.request, line.reply);
    // At least two blanks, even when the bytes run past the column. A 40-character line gets 22
    // blanks, so the meaning starts 62 characters after the prefix.
    const qsizetype blanks = std::max<qsizetype>(2, kMeaningColumn - line.raw.size());
    QString out;
    out.reserve(blanks + meaning.size());
    out.fill(u' ', blanks);
    out += meaning;
    return out;
}

QString line(const LogLine& line, Options options)
{
    return prefix(line, options) + line.raw + meaningColumn(line, options);
}

QString header(const QString& title, const QDateTime& when, const QString& port)
{
    return QStringLiteral("KorvelConfig %1 %2\nDate: %3\nPort: %4\n\n")
        .arg(QLatin1String(Korvel::kVersion), title, date(when.date()) + u' ' + seconds(when.time()), port);
}

QString fileName(const QDateTime& when)
{
    // Removing the colons turns "14:03:22" into "140322".
    return QStringLiteral("korvel-log-%1-%2.txt").arg(date(when.date()), seconds(when.time()).remove(u':'));
}

} // namespace LogFormat
