// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "log/MessageLogModel.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <vector>

using Values = std::vector<quint8>;

namespace {

// Takes `room` bytes into `written`, then fails as a full disk does.
class FullDevice final : public QIODevice {
public:
    FullDevice(qint64 room, QByteArray& written) : m_room(room), m_written(written)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (size > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= size;
        m_written.append(data, size);
        return size;
    }

private:
    qint64 m_room;
    QByteArray& m_written;
};

// The model fed as the main window feeds it: the link's log text in its pieces, then the exchange.
// Keeps the text a view would hold by applying what the model returns.
struct Feed {
    MessageLogModel model;
    QString view;
    int toggle = 0;
    QDateTime clock{QDate(2024, 5, 1), QTime(14, 3, 22, 0)};

    Feed()
    {
        model.setTimeSource([this] { return clock; });
    }

    // One exchange: `data` sent, `reply` values back (nullopt: no reply), as the link logs it.
    void exchange(const Values& data, std::optional<Values> reply, quint8 replyHeader = 0x08)
    {
        const QByteArray request = FrameCodec::encodeRequest(data, true, toggle);
        toggle = 1 - toggle;
        const QByteArray answer =
            reply ? FrameCodec::encode(quint8(replyHeader + reply->size()), *reply) : QByteArray();
        QString text;
        const auto piece = [&](const QString& p) {
            text += p;
            view += model.appendText(p);
        };
        if (!data.empty())
            piece(FrameCodec::requestText(request));
        clock = clock.addMSecs(40); // the wait for the reply
        if (!reply)
            piece(QStringLiteral("\r\n"));
        else if (!data.empty())
            piece(QStringLiteral("  <<") + FrameCodec::replyText(answer) + QStringLiteral("\r\n"));
        else if (!reply->empty())
            piece(FrameCodec::requestText(request) + QStringLiteral("  <<") + FrameCodec::replyText(answer)
                  + QStringLiteral("\r\n"));
        const QString column = model.addExchange({request, answer, text});
        if (!column.isEmpty())
            view.insert(view.size() - 1, column); // at the end of the line just ended
        clock = clock.addMSecs(10);
    }
    // The usual mix: an answered request, a heartbeat without data, an unanswered request, a late
    // answer to a heartbeat and a lost heartbeat.
    void session()
    {
        exchange({1, 0}, Values{});
        exchange({}, Values{});
        exchange({0, 32, 8, 1}, std::nullopt);
        exchange({}, Values{0, 32, 10, 1, 8});
        exchange({}, std::nullopt);
    }
};

const QString kSessionBytes = QStringLiteral(">> 2A 01 00 55                 << 08 78\n"
                                             ">> 2C 00 20 08 01 2B         \n"
                                             ">> 68 18                       << 0D 00 20 0A 01 08 40\n"
                                             "\n");

QString column(const QString& raw, const char* meaning)
{
    return QString(LogFormat::kMeaningColumn - raw.size(), u' ') + QLatin1String(meaning);
}

} // namespace

// The log's lines as records: exactly the link's text with no option, the meaning and the time
// with them, the line limit, pausing and recording.
class tst_MessageLogModel : public QObject {
    Q_OBJECT
private slots:
    void withoutOptionsTheTextIsTheLinks();
    void meaningFollowsEachExchange();
    void timestampIsWhenTheLineBegan();
    void optionsShowTheWholeLogAgain_data();
    void optionsShowTheWholeLogAgain();
    void oldestLinesLeaveAtTheLimit();
    void textNoExchangeClaimsStaysPlain();
    void pauseSkipsAndCounts();
    void recordingKeepsEverythingInItsForm();
    void recordingStopsOnAWriteError();
    void recordingThatCannotStart();
    void clearEmptiesTheLog();
};

void tst_MessageLogModel::withoutOptionsTheTextIsTheLinks()
{
    Feed f;
    f.session();
    QCOMPARE(f.model.shownText(), kSessionBytes);
    QCOMPARE(f.view, kSessionBytes);
    QCOMPARE(f.model.lines().size(), std::size_t(4));
    QVERIFY(f.model.lines()[0].isExchange());
    QCOMPARE(f.model.lines()[3].reply, QByteArray()); // the lost heartbeat
}

void tst_MessageLogModel::meaningFollowsEachExchange()
{
    Feed f;
    f.model.setOptions({true, false});
    f.session();
    const QStringList raw = kSessionBytes.split(u'\n');
    const QString expected = raw[0] + column(raw[0], "reset fault [toggle 0, Stop] -> empty") + u'\n' + raw[1]
        + column(raw[1], "track 0: get HFI level (active) [toggle 0, Stop] -> no reply") + u'\n' + raw[2]
        + column(raw[2], "heartbeat / poll [toggle 1, Stop] -> report track 0: HFI level = 8 (active)")
        + u'\n' + column(QString(), "heartbeat / poll [toggle 0, Stop] -> no reply") + u'\n';
    QCOMPARE(f.model.shownText(), expected);
    QCOMPARE(f.view, expected);
}

void tst_MessageLogModel::timestampIsWhenTheLineBegan()
{
    Feed f;
    f.model.setOptions({false, true});
    f.exchange({1, 0}, Values{});            // request at 14:03:22.000, reply 40 ms later
    f.exchange({}, Values{});                // not logged
    f.exchange({}, Values{0, 32, 10, 1, 8}); // logged when the reply is in, at .140
    const QString expected =
        QStringLiteral("14:03:22.000 >> 2A 01 00 55                 << 08 78\n"
                       "14:03:22.140 >> 28 58                       << 0D 00 20 0A 01 08 40\n");
    QCOMPARE(f.model.shownText(), expected);
    QCOMPARE(f.view, expected);
}

void tst_MessageLogModel::optionsShowTheWholeLogAgain_data()
{
    QTest::addColumn<bool>("meaning");
    QTest::addColumn<bool>("timestamps");
    QTest::addColumn<QString>("first");
    const QString raw = QStringLiteral(">> 2A 01 00 55                 << 08 78");
    const QString meaning = column(raw, "reset fault [toggle 0, Stop] -> empty");
    QTest::newRow("bytes") << false << false << raw;
    QTest::newRow("meaning") << true << false << raw + meaning;
    QTest::newRow("timestamps") << false << true << "14:03:22.000 " + raw;
    QTest::newRow("both") << true << true << "14:03:22.000 " + raw + meaning;
}

void tst_MessageLogModel::optionsShowTheWholeLogAgain()
{
    QFETCH(bool, meaning);
    QFETCH(bool, timestamps);
    QFETCH(QString, first);
    Feed f;
    f.session();
    f.model.setOptions({meaning, timestamps});
    const QStringList lines = f.model.shownText().split(u'\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], first);
    QCOMPARE(lines[4], QString()); // the open line
    // Back to bytes only: exactly what the link wrote, whatever was shown before.
    f.model.setOptions({});
    QCOMPARE(f.model.shownText(), kSessionBytes);
}

void tst_MessageLogModel::oldestLinesLeaveAtTheLimit()
{
    Feed f;
    const int full = MessageLogModel::kLineLimit + MessageLogModel::kTrimBatch;
    for (int i = 0; i < full; ++i)
        f.model.appendText(QString::number(i) + QStringLiteral("\r\n"));
    QCOMPARE(f.model.lines().size(), std::size_t(full));
    // One more and the oldest leave together, down to the limit.
    f.model.appendText(QString::number(full) + QStringLiteral("\r\n"));
    f.model.appendText(QStringLiteral("open"));
    QCOMPARE(f.model.lines().size(), std::size_t(MessageLogModel::kLineLimit));
    const QString oldest = QString::number(full + 1 - MessageLogModel::kLineLimit);
    QCOMPARE(f.model.lines().front().raw, oldest);
    QCOMPARE(f.model.lines().back().raw, QString::number(full));
    const QString shown = f.model.shownText();
    QVERIFY(shown.startsWith(oldest + u'\n'));
    QVERIFY(shown.endsWith(QString::number(full) + QStringLiteral("\nopen")));
}

void tst_MessageLogModel::textNoExchangeClaimsStaysPlain()
{
    Feed f;
    f.model.setOptions({true, false});
    f.view += f.model.appendText(QStringLiteral("kept\r\n"));
    // An exchange whose text was not appended (the log did not see its pieces) claims no line.
    const QByteArray request = FrameCodec::encodeRequest(Values{1, 0}, true, 0);
    QCOMPARE(f.model.addExchange({request, {}, QStringLiteral(">> 2A 01 00 55               \r\n")}),
             QString());
    QVERIFY(!f.model.lines().back().isExchange());
    // Nor does one that logged nothing.
    QCOMPARE(f.model.addExchange({request, {}, QString()}), QString());
    QCOMPARE(f.model.shownText(), QStringLiteral("kept\n"));
}

void tst_MessageLogModel::pauseSkipsAndCounts()
{
    Feed f;
    f.exchange({1, 0}, Values{});
    f.model.setPaused(true);
    f.exchange({1, 0}, Values{});
    f.exchange({}, Values{}); // logs nothing, so skips nothing
    f.exchange({}, std::nullopt);
    QCOMPARE(f.model.skipped(), 2);
    QCOMPARE(f.model.lines().size(), std::size_t(1));

    f.model.setPaused(false);
    f.exchange({1, 0}, Values{});
    QCOMPARE(f.model.skipped(), 2); // shown until the next pause
    QCOMPARE(f.model.shownText(),
             QStringLiteral(">> 2A 01 00 55                 << 08 78\n"
                            ">> 2A 01 00 55                 << 08 78\n"));
    QCOMPARE(f.view, f.model.shownText());
    f.model.setPaused(true);
    QCOMPARE(f.model.skipped(), 0);
}

void tst_MessageLogModel::recordingKeepsEverythingInItsForm()
{
    Feed f;
    f.exchange({1, 0}, Values{});
    f.model.setOptions({true, true});
    QByteArray file;
    auto buffer = std::make_unique<QBuffer>(&file);
    buffer->open(QIODevice::WriteOnly);
    QVERIFY(f.model.startRecording(std::move(buffer), QStringLiteral("test.log"), QStringLiteral("HEAD\n")));
    QVERIFY(f.model.isRecording());

    f.exchange({1, 0}, Values{}); // 14:03:22.050
    f.model.setOptions({});       // the window changes its form, the file keeps its own
    f.model.setPaused(true);
    f.exchange({}, Values{0, 32, 10, 1, 8}); // skipped in the window, kept in the file
    f.model.stopRecording();
    f.model.setPaused(false);
    f.exchange({1, 0}, Values{}); // after the recording

    const QString first = QStringLiteral(">> 6A 01 00 15                 << 08 78");
    const QString second = QStringLiteral(">> 28 58                       << 0D 00 20 0A 01 08 40");
    QCOMPARE(
        QString::fromUtf8(file),
        "HEAD\n14:03:22.050 " + first + column(first, "reset fault [toggle 1, Stop] -> empty") + "\n"
            + "14:03:22.140 " + second
            + column(second, "heartbeat / poll [toggle 0, Stop] -> report track 0: HFI level = 8 (active)")
            + "\n");
    QVERIFY(!f.model.isRecording());
    QCOMPARE(f.model.lines().size(), std::size_t(3));
}

void tst_MessageLogModel::recordingStopsOnAWriteError()
{
    Feed f;
    QByteArray disk;
    QVERIFY(f.model.startRecording(std::make_unique<FullDevice>(60, disk),
                                   QStringLiteral("/media/stick/korvel.log"), QString()));
    QSignalSpy failed(&f.model, &MessageLogModel::recordingFailed);

    f.exchange({1, 0}, Values{}); // 39 characters and a line break: fits
    QVERIFY(f.model.isRecording());
    f.exchange({1, 0}, Values{}); // does not fit
    QVERIFY(!f.model.isRecording());
    QCOMPARE(failed.count(), 0); // told once the exchange is over, not inside it
    QVERIFY(failed.wait(1000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("/media/stick/korvel.log"));
    QCOMPARE(failed[0][1].toString(), QStringLiteral("No space left on device"));
    QCOMPARE(f.model.recordingError(), QStringLiteral("No space left on device"));
    QCOMPARE(disk, QByteArray(">> 2A 01 00 55                 << 08 78\n"));

    // The log goes on without the file.
    f.exchange({1, 0}, Values{});
    QCOMPARE(f.model.lines().size(), std::size_t(3));
    QTest::qWait(10);
    QCOMPARE(failed.count(), 1);
}

void tst_MessageLogModel::recordingThatCannotStart()
{
    Feed f;
    QVERIFY(!f.model.startRecording(QStringLiteral("/nonexistent-korvel-dir/log.txt"), QStringLiteral("x")));
    QVERIFY(!f.model.isRecording());
    QVERIFY(!f.model.recordingError().isEmpty());
    // A device that takes nothing fails already on the first text.
    QByteArray disk;
    QVERIFY(!f.model.startRecording(std::make_unique<FullDevice>(0, disk), QStringLiteral("full"),
                                    QStringLiteral("x")));
    QCOMPARE(f.model.recordingError(), QStringLiteral("No space left on device"));
}

void tst_MessageLogModel::clearEmptiesTheLog()
{
    Feed f;
    f.session();
    f.model.setPaused(true);
    f.exchange({1, 0}, Values{});
    f.model.setPaused(false);
    f.model.appendText(QStringLiteral(">> open"));
    f.model.clear();
    QCOMPARE(f.model.shownText(), QString());
    QVERIFY(f.model.lines().empty());
    QCOMPARE(f.model.skipped(), 0);
    f.model.appendText(QStringLiteral("again\r\n"));
    QCOMPARE(f.model.shownText(), QStringLiteral("again\n"));
}

QTEST_GUILESS_MAIN(tst_MessageLogModel)
#include "tst_MessageLogModel.moc"
