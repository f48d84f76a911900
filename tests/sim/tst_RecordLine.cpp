// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "sim/RecordLine.h"

#include <QTest>
#include <vector>

using Values = std::vector<quint8>;

// Each line of korvel-sim --record: the frames in hexadecimal and their meaning in one column.
class tst_RecordLine : public QObject {
    Q_OBJECT
private slots:
    void line_data();
    void line();
};

// Each row gives a request frame, its reply, and the two parts the record line must show: the
// bytes in hexadecimal and their meaning.
void tst_RecordLine::line_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("meaning");

    // The third argument of encodeRequest appears in the meaning text as the toggle: 0 in this row
    // and 1 in the heartbeat row.
    const QByteArray reset = FrameCodec::encodeRequest(Values{1, 0}, true, 0);
    const QByteArray empty = FrameCodec::encode(0x08, {});
    QTest::newRow("answered") << reset << empty << "2A 81 80 D5  ->  08 F8"
                              << "reset fault [toggle 0, Stop] -> empty";
    QTest::newRow("heartbeat with a late report")
        << FrameCodec::encodeRequest({}, true, 1) << FrameCodec::encode(0x0D, {0, 32, 10, 1, 8})
        << "68 98  ->  0D 80 A0 8A 81 88 C0"
        << "heartbeat / poll [toggle 1, Stop] -> report track 0: HFI level = 8 (active)";
    // An empty reply is printed as "(no reply)" in the bytes part and as "no reply" in the meaning
    // part.
    QTest::newRow("no reply") << reset << QByteArray() << "2A 81 80 D5  ->  (no reply)"
                              << "reset fault [toggle 0, Stop] -> no reply";
    QByteArray broken = reset;
    // Changing only the last byte breaks the checksum, so the line marks the request as ignored,
    // and the meaning part repeats its bytes because they cannot be read.
    broken[3] = char(0xD6);
    QTest::newRow("bad checksum") << broken << QByteArray() << "2A 81 80 D6  ->  (bad checksum, ignored)"
                                  << "bad checksum: 2A 81 80 D6 -> no reply";
    // Seven values make the longest frames, and their bytes text is long enough that only the
    // minimum of two blanks separates it from the meaning.
    QTest::newRow("longest frames keep two blanks")
        << FrameCodec::encodeRequest(Values{1, 2, 3, 4, 5, 6, 7}, true, 0)
        << FrameCodec::encode(0x0F, {1, 2, 3, 4, 5, 6, 7})
        << "2F 81 82 83 84 85 86 87 B5  ->  0F 81 82 83 84 85 86 87 D5"
        << "unknown: 1, 2, 3, 4, 5, 6, 7 [toggle 0, Stop] -> unknown: 1, 2, 3, 4, 5, 6, 7";
}

void tst_RecordLine::line()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, bytes);
    QFETCH(QString, meaning);
    // The meaning should start at kMeaningColumn, so the bytes text is padded with blanks up to
    // that column but never with fewer than two. For example, a 20-character bytes text with a
    // column of 30 would get 10 blanks, and a 40-character one would get 2.
    const QString blanks(std::max<qsizetype>(2, RecordLine::kMeaningColumn - bytes.size()), u' ');
    QCOMPARE(RecordLine::text(request, reply), bytes + blanks + meaning + u'\n');
}

QTEST_GUILESS_MAIN(tst_RecordLine)
#include "tst_RecordLine.moc"
