// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FrameReader.h"

#include <QRandomGenerator>
#include <QTest>

// Cutting the byte stream from the tool into request frames.
class tst_FrameReader : public QObject {
    Q_OBJECT

private slots:
    void cutsFrames_data();
    void cutsFrames();
    void survivesAnyInput();
};

// Each row feeds the chunks in order and expects the frames cut from them, plus the number of
// bytes thrown away. By the rule survivesAnyInput checks, a frame is its first byte's low three
// bits plus two bytes long: 28 gives a 2-byte frame and 2C a 6-byte one.
void tst_FrameReader::cutsFrames_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("frames");
    QTest::addColumn<int>("dropped");
    const QByteArray empty = QByteArray::fromHex("28D8");
    const QByteArray get = QByteArray::fromHex("2C80A5888F98");
    QTest::newRow("one frame") << QByteArrayList{get} << QByteArrayList{get} << 0;
    // The six bytes of get arrive in pieces of 1, 2, 2 and 1, so the reader must keep a partial
    // frame between feed calls.
    QTest::newRow("byte by byte") << QByteArrayList{get.left(1), get.mid(1, 2), get.mid(3, 2), get.mid(5)}
                                  << QByteArrayList{get} << 0;
    QTest::newRow("two in one chunk") << QByteArrayList{empty + get} << QByteArrayList{empty, get} << 0;
    // FF and 80 both have the top bit set, so neither can start a frame; both are counted as
    // dropped before the empty frame is found.
    QTest::newRow("noise first") << QByteArrayList{QByteArray::fromHex("FF80") + empty}
                                 << QByteArrayList{empty} << 2;
    // The first three bytes of get are abandoned when a new header byte arrives before they make a
    // whole frame, so 3 bytes are dropped and only the empty frame comes out.
    QTest::newRow("header cuts a frame short")
        << QByteArrayList{get.left(3), empty} << QByteArrayList{empty} << 3;
    // Five of the six bytes wait inside the reader, so nothing is emitted and nothing is counted
    // as dropped yet.
    QTest::newRow("unfinished") << QByteArrayList{get.left(5)} << QByteArrayList{} << 0;
    // clang-format on
}

void tst_FrameReader::cutsFrames()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, frames);
    QFETCH(int, dropped);
    FrameReader reader;
    QByteArrayList got;
    for (const QByteArray& c : chunks)
        got += reader.feed(c);
    QCOMPARE(got, frames);
    QCOMPARE(reader.droppedBytes(), qint64(dropped));
}

void tst_FrameReader::survivesAnyInput()
{
    // A fixed seed makes the random input the same on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    FrameReader reader;
    qint64 framed = 0;
    qint64 fed = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray chunk(int(random.bounded(1, 40)), Qt::Uninitialized);
        for (char& c : chunk)
            c = char(random.bounded(256));
        fed += chunk.size();
        for (const QByteArray& f : reader.feed(chunk)) {
            framed += f.size();
            QVERIFY(quint8(f[0]) < 128);
            // The longest frame has a header with low bits 7 and so is 9 bytes, which means an
            // unfinished frame holds back at most 8 bytes; that bounds the leftover checked after
            // the loop.
            QCOMPARE(f.size(), (f[0] & 7) + 2);
            for (qsizetype i = 1; i < f.size(); ++i)
                QVERIFY(quint8(f[i]) >= 128);
        }
    }
    // Every byte is either part of a frame, dropped, or still waiting in an unfinished frame.
    QVERIFY(fed - framed - reader.droppedBytes() <= 8);
}

QTEST_GUILESS_MAIN(tst_FrameReader)
#include "tst_FrameReader.moc"
