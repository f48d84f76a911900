// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "log/LogFormat.h"

#include <QLocale>
#include <QTest>

// How one line reads with each option, and the header of a saved log, under any locale.
class tst_LogFormat : public QObject {
    Q_OBJECT
private slots:
    // Puts back the C locale after each test, since digitsUnderAnotherLocale changes the default
    // and the other tests expect its digits.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void timestamp_data();
    void timestamp();
    void meaningColumn_data();
    void meaningColumn();
    void line_data();
    void line();
    void headerAndFileName();
    void digitsUnderAnotherLocale();
};

namespace {

// A request frame with data values {1, 0} and toggle 0; kResetMeaning is the meaning the format
// gives it.
const QByteArray kResetFault = FrameCodec::encodeRequest(std::vector<quint8>{1, 0}, true, 0);
// The reply with header 0x08 and no values, which kResetMeaning reads as "empty".
const QByteArray kEmptyReply = FrameCodec::encode(0x08, {});
const QString kResetMeaning = QStringLiteral("reset fault [toggle 0, Stop] -> empty");

LogLine exchangeLine(const QString& raw, const QByteArray& request = kResetFault,
                     const QByteArray& reply = kEmptyReply, int msecs = 0)
{
    // Aggregate order: time in milliseconds, raw text, request, reply.
    return {msecs, raw, request, reply};
}

} // namespace

void tst_LogFormat::timestamp_data()
{
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0 << "00:00:00.000 ";
    // (1*3600 + 2*60 + 3)*1000 + 4 = 3723004 ms, which must print as 01:02:03.004 with every field
    // zero-padded.
    QTest::newRow("leading zeros everywhere") << (1 * 3600 + 2 * 60 + 3) * 1000 + 4 << "01:02:03.004 ";
    QTest::newRow("afternoon") << (14 * 3600 + 3 * 60 + 22) * 1000 + 917 << "14:03:22.917 ";
    // 86399999 is one millisecond short of 24 hours; each timestamp ends in a blank that parts it
    // from the line text.
    QTest::newRow("last millisecond of the day") << 86399999 << "23:59:59.999 ";
}

void tst_LogFormat::timestamp()
{
    QFETCH(int, msecs);
    QFETCH(QString, text);
    QCOMPARE(LogFormat::timestamp(msecs), text);
}

void tst_LogFormat::meaningColumn_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("blanks");
    // The blanks bring the meaning to column 62, the value kMeaningColumn must have for this row:
    // an empty raw line gets all 62.
    QTest::newRow("empty line of a lost heartbeat") << QString() << 62;
    // This raw text is 29 characters, so 62 - 29 = 33 blanks put the meaning on the column.
    QTest::newRow("unanswered request") << QStringLiteral(">> 2A 01 00 55               ") << 33;
    // The longest line the link writes: a 29-character request, "  <<" and a reply of seven values.
    QTest::newRow("longest exchange line") << QString(29 + 4 + 27, u'x') << 2;
    // 70 characters already pass column 62, yet the meaning still follows after two blanks rather
    // than touching the text.
    QTest::newRow("text past the column keeps two blanks") << QString(70, u'x') << 2;
}

void tst_LogFormat::meaningColumn()
{
    QFETCH(QString, raw);
    QFETCH(int, blanks);
    const QString column = LogFormat::meaningColumn(exchangeLine(raw), {true, false});
    QCOMPARE(column, QString(blanks, u' ') + kResetMeaning);
    // Only when the raw text leaves room for two blanks does the meaning land exactly on the
    // column; longer text pushes it right.
    if (raw.size() <= LogFormat::kMeaningColumn - 2)
        QCOMPARE((raw + column).indexOf(kResetMeaning), LogFormat::kMeaningColumn);
}

void tst_LogFormat::line_data()
{
    QTest::addColumn<LogLine>("line");
    QTest::addColumn<bool>("meaning");
    QTest::addColumn<bool>("timestamps");
    QTest::addColumn<QString>("text");

    const QString raw = QStringLiteral(">> 2A 01 00 55                 << 08 78");
    // 45296007 ms = 12 h + 34 min + 56 s + 7 ms, shown as 12:34:56.007.
    const LogLine exchange = exchangeLine(raw, kResetFault, kEmptyReply, 45296007);
    // The raw text is 39 characters, so the padding is 62 - 39 = 23 blanks.
    const QString pad(LogFormat::kMeaningColumn - raw.size(), u' ');
    QTest::newRow("bytes only: the text as the link wrote it") << exchange << false << false << raw;
    QTest::newRow("meaning") << exchange << true << false << raw + pad + kResetMeaning;
    QTest::newRow("timestamps") << exchange << false << true << "12:34:56.007 " + raw;
    QTest::newRow("both") << exchange << true << true << "12:34:56.007 " + raw + pad + kResetMeaning;
    const LogLine text{45296007, QStringLiteral("kept"), {}, {}};
    // A line with neither request nor reply gets no meaning even with the option on, only its
    // timestamp.
    QTest::newRow("text no exchange claimed has no meaning") << text << true << true << "12:34:56.007 kept";
    // A request with no data and toggle 1 that got no reply leaves an empty raw line: 62 blanks,
    // then "no reply".
    QTest::newRow("unanswered: no reply")
        << exchangeLine(QString(), FrameCodec::encodeRequest({}, true, 1), {}) << true << false
        << QString(62, u' ') + "heartbeat / poll [toggle 1, Stop] -> no reply";
}

void tst_LogFormat::line()
{
    QFETCH(LogLine, line);
    QFETCH(bool, meaning);
    QFETCH(bool, timestamps);
    QFETCH(QString, text);
    QCOMPARE(LogFormat::line(line, {meaning, timestamps}), text);
}

void tst_LogFormat::headerAndFileName()
{
    // The 917 ms must not appear: header and file name stop at whole seconds.
    const QDateTime when(QDate(2024, 5, 1), QTime(9, 3, 2, 917));
    QCOMPARE(LogFormat::header(QStringLiteral("message log"), when, QStringLiteral("16 (/dev/pts/3)")),
             QStringLiteral(
                 "KorvelConfig 1.31 message log\nDate: 2024-05-01 09:03:02\nPort: 16 (/dev/pts/3)\n\n"));
    // The time part has no separators, so the name holds only characters a file name can take.
    QCOMPARE(LogFormat::fileName(when), QStringLiteral("korvel-log-2024-05-01-090302.txt"));
}

void tst_LogFormat::digitsUnderAnotherLocale()
{
    // Users run desktops in many languages; a log must read the same everywhere.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The expected text keeps ASCII digits and the same separators, so the format must not follow
    // the default locale set just above.
    QCOMPARE(LogFormat::timestamp(45296007), QStringLiteral("12:34:56.007 "));
    const QDateTime when(QDate(2024, 5, 1), QTime(9, 3, 2));
    // Only the Date line is checked here; headerAndFileName covers the whole header.
    QVERIFY(LogFormat::header(QStringLiteral("message log"), when, QStringLiteral("5 (/dev/ttyUSB0)"))
                .contains(QStringLiteral("Date: 2024-05-01 09:03:02\n")));
    QCOMPARE(LogFormat::fileName(when), QStringLiteral("korvel-log-2024-05-01-090302.txt"));
}

QTEST_GUILESS_MAIN(tst_LogFormat)
#include "tst_LogFormat.moc"
