// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MonitorLine.h"

#include "decoder/FrameDecoder.h"
#include "link/FrameCodec.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QStringList>
#include <cmath>
#include <iterator>

namespace {

// Nine bytes at most (header, seven data bytes, checksum): "XX " each, the last without its blank.
constexpr int kFrameWidth = 26;
// Wide enough for a time of up to five whole seconds digits with three decimals, such as
// "12345.678".
constexpr int kTimeWidth = 9;
// Seven values of up to three digits with a blank between them.
constexpr int kValuesWidth = 27;
const QString kGap = QStringLiteral("  ");
const QString kNoReply = QStringLiteral("(no reply)");

QString hex(const QByteArray& frame)
{
    // Bytes are joined by one blank and uppercased, so a nine-byte frame takes 9 × 3 − 1 = 26
    // characters, which is kFrameWidth.
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

QString valueText(const QList<int>& values)
{
    // A dash keeps the column from looking empty when a frame holds no data bytes.
    if (values.isEmpty())
        return QStringLiteral("-");
    QStringList parts;
    for (int v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(' '));
}

QString seconds(double s)
{
    return QString::number(s, 'f', 3);
}

// The columns of a line at fixed widths, so that lines printed one by one still line up.
QString row(const QStringList& cells)
{
    // kWidths[c] pads cell c; a sixth cell (Meaning) has no width and is appended as it stands, as
    // the last column.
    static constexpr int kWidths[] = {kTimeWidth, kFrameWidth, kFrameWidth, kValuesWidth, kValuesWidth};
    // Justifying pads without cutting, so a longer cell pushes the later columns right instead of
    // being truncated.
    QString line = cells[0].rightJustified(kTimeWidth);
    for (qsizetype c = 1; c < cells.size(); ++c)
        line += kGap + (c < qsizetype(std::size(kWidths)) ? cells[c].leftJustified(kWidths[c]) : cells[c]);
    // Trailing padding is dropped, for instance the padded empty Received cell of an unanswered
    // exchange.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + QLatin1Char('\n');
}

} // namespace

QList<int> MonitorLine::values(const QByteArray& frame)
{
    QList<int> out;
    // Skips the first byte (header) and the last (checksum): a four-byte frame yields two values,
    // and a frame of two bytes or fewer yields none.
    for (qsizetype i = 1; i + 1 < frame.size(); ++i)
        out.append(quint8(frame[i]) & ~FrameCodec::kDataBit);
    return out;
}

QString MonitorLine::header(bool meaning)
{
    QStringList cells{QCoreApplication::translate("MonitorLine", "Time"),
                      QCoreApplication::translate("MonitorLine", "Request"),
                      QCoreApplication::translate("MonitorLine", "Reply"),
                      QCoreApplication::translate("MonitorLine", "Sent"),
                      QCoreApplication::translate("MonitorLine", "Received")};
    if (meaning)
        cells.append(QCoreApplication::translate("MonitorLine", "Meaning"));
    return row(cells);
}

QString MonitorLine::text(const ExchangeRecord& record, double s, bool meaning)
{
    // An unanswered exchange shows "(no reply)" in the Reply column and leaves Received empty.
    QStringList cells{seconds(s), hex(record.request), record.answered ? hex(record.reply) : kNoReply,
                      valueText(values(record.request)),
                      record.answered ? valueText(values(record.reply)) : QString()};
    if (meaning)
        cells.append(FrameDecoder::describe(record.request, record.answered ? record.reply : QByteArray()));
    return row(cells);
}

QJsonObject MonitorLine::json(const ExchangeRecord& record, double s, bool meaning)
{
    const auto array = [](const QList<int>& values) {
        QJsonArray out;
        for (int v : values)
            out.append(v);
        return out;
    };
    // Milliseconds are what a line of 19200 baud can tell apart.
    QJsonObject out{{QStringLiteral("time"), std::round(s * 1000) / 1000},
                    {QStringLiteral("request"), hex(record.request)},
                    {QStringLiteral("requestValues"), array(values(record.request))},
                    {QStringLiteral("answered"), record.answered}};
    // "reply" and "replyValues" are present only when "answered" is true, so a reader has to test
    // that key first.
    if (record.answered) {
        out[QStringLiteral("reply")] = hex(record.reply);
        out[QStringLiteral("replyValues")] = array(values(record.reply));
    }
    if (meaning)
        out[QStringLiteral("meaning")] =
            FrameDecoder::describe(record.request, record.answered ? record.reply : QByteArray());
    return out;
}
