// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MonitorLine.h"

#include "link/FrameCodec.h"

#include <QJsonArray>
#include <QTest>

// One monitored exchange as a fixed-width line and as JSON: frames, values, meaning, no reply.
class tst_MonitorLine : public QObject {
    Q_OBJECT
private slots:
    // values checks payload extraction, text the fixed-width line and its alignment with the
    // header, and the two json cases the object with and without a reply.
    void values_data();
    void values();
    void text_data();
    void text();
    void json();
    void jsonWithoutReply();
};

namespace {

// Builds a request frame with FrameCodec::encodeRequest from the listed values, passing true and
// the given toggle.
QByteArray request(std::initializer_list<quint8> values, int toggle = 0)
{
    return FrameCodec::encodeRequest(std::span<const quint8>(values.begin(), values.size()), true, toggle);
}

// answered defaults to true. The no-reply cases pass false together with an empty reply.
ExchangeRecord record(const QByteArray& req, const QByteArray& reply, bool answered = true)
{
    ExchangeRecord r;
    r.request = req;
    r.reply = reply;
    r.answered = answered;
    return r;
}

} // namespace

void tst_MonitorLine::values_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("values");
    // An empty request, a one-byte frame and no bytes at all all yield an empty list, not an
    // error.
    QTest::newRow("empty request") << request({}) << QList<int>{};
    QTest::newRow("get request") << request({0, 37, 8, 15}) << QList<int>{0, 37, 8, 15};
    // A frame from FrameCodec::encode gives back the same values it was built from.
    QTest::newRow("report") << FrameCodec::encode(13, {0, 37, 10, 15, 127}) << QList<int>{0, 37, 10, 15, 127};
    QTest::newRow("header alone") << QByteArray(1, char(8)) << QList<int>{};
    QTest::newRow("nothing") << QByteArray() << QList<int>{};
}

void tst_MonitorLine::values()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, values);
    QCOMPARE(MonitorLine::values(frame), values);
}

void tst_MonitorLine::text_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("meaning");
    QTest::addColumn<QString>("line");

    // Each column has a fixed width: time as 1.250, the request bytes in hex, the reply bytes, the
    // request values, then the reply values. An empty value list shows as "-".
    QTest::newRow("heartbeat") << request({}) << FrameCodec::encode(8, {}) << true << false
                               << "    1.250  28 D8                       08 F8                       -      "
                                  "                      -\n";
    QTest::newRow("report on a heartbeat")
        << request({}, 1) << FrameCodec::encode(13, {0, 37, 10, 15, 3}) << true << false
        << "    1.250  68 98                       0D 80 A5 8A 8F 83 ..        -                            "
           "0 37 10 15 3\n";
    // Without a reply, "(no reply)" fills the reply column, and the line ends after the request
    // values with no reply-values column.
    QTest::newRow("no reply") << request({}) << QByteArray() << false << false
                              << "    1.250  28 D8                       (no reply)                  -\n";
    // With meaning on, an extra column follows the reply values, holding a description of the
    // exchange.
    QTest::newRow("meaning")
        << request({}) << FrameCodec::encode(8, {}) << true << true
        << "    1.250  28 D8                       08 F8                       -                            "
           "-                            heartbeat / poll [toggle 0, Stop] -> empty\n";
    // clang-format on
}

void tst_MonitorLine::text()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, answered);
    QFETCH(bool, meaning);
    QFETCH(QString, line);
    QString expected = line;
    // The reply's checksum byte, whatever it is, stands where the row has "..".
    if (expected.contains(QLatin1String(".."))) {
        const QString checksum = QString::fromLatin1(reply.right(1).toHex().toUpper());
        expected.replace(QLatin1String(".."), checksum);
    }
    QCOMPARE(MonitorLine::text(record(request, reply, answered), 1.25, meaning), expected);
    // Every line lines up with the header: the columns start at the same places.
    const QString header = MonitorLine::header(meaning);
    // The "Request" heading starts at the same column as the first request byte in the line, for
    // every row and for either header.
    QCOMPARE(header.indexOf(QLatin1String("Request")),
             expected.indexOf(QLatin1String(request.left(1).toHex().toUpper())));
}

void tst_MonitorLine::json()
{
    const QByteArray reply = FrameCodec::encode(13, {0, 37, 10, 15, 3});
    const QJsonObject o = MonitorLine::json(record(request({}), reply), 0.1234567, true);
    // Time is rounded to three decimals: 0.1234567 becomes 0.123.
    QCOMPARE(o[QStringLiteral("time")].toDouble(), 0.123);
    QCOMPARE(o[QStringLiteral("request")].toString(), QStringLiteral("28 D8"));
    // An empty request gives an empty "requestValues" array rather than leaving the field out.
    QCOMPARE(o[QStringLiteral("requestValues")].toArray().size(), 0);
    QVERIFY(o[QStringLiteral("answered")].toBool());
    // Bytes are upper-case hex separated by single spaces, as in the text line.
    QCOMPARE(o[QStringLiteral("reply")].toString(), QString::fromLatin1(reply.toHex(' ').toUpper()));
    QCOMPARE(o[QStringLiteral("replyValues")].toArray(), (QJsonArray{0, 37, 10, 15, 3}));
    QVERIFY(o[QStringLiteral("meaning")].toString().startsWith(QLatin1String("heartbeat / poll")));
    // The "meaning" field is written only when asked for.
    QVERIFY(!MonitorLine::json(record(request({}), reply), 0, false).contains(QStringLiteral("meaning")));
}

void tst_MonitorLine::jsonWithoutReply()
{
    // With no reply, "answered" is false and both reply fields are left out, not set to null. The
    // meaning is still written and ends with "no reply".
    const QJsonObject o = MonitorLine::json(record(request({1, 2}), QByteArray(), false), 2, true);
    QVERIFY(!o[QStringLiteral("answered")].toBool());
    QCOMPARE(o[QStringLiteral("requestValues")].toArray(), (QJsonArray{1, 2}));
    QVERIFY(!o.contains(QStringLiteral("reply")));
    QVERIFY(!o.contains(QStringLiteral("replyValues")));
    QVERIFY(o[QStringLiteral("meaning")].toString().endsWith(QLatin1String("no reply")));
}

QTEST_GUILESS_MAIN(tst_MonitorLine)
#include "tst_MonitorLine.moc"
