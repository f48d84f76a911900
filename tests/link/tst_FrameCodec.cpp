// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"

#include <QTest>
#include <vector>

// The worked examples of the wire format: every byte and every log character.
class tst_FrameCodec : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void replyTextAndChecksum_data();
    void replyTextAndChecksum();
    void formatLogByte_data();
    void formatLogByte();
    void checksumAlwaysCompletesTheFrame();
};

using Bytes = std::vector<quint8>;
// Lets the data columns below hold a std::vector<quint8>, since QTest::addColumn and QFETCH need a
// registered meta type.
Q_DECLARE_METATYPE(Bytes)

static QByteArray hex(const char* text)
{
    // Drops the spaces first, so rows can write the wire bytes spaced one pair per byte, as in the
    // log text.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

void tst_FrameCodec::requests_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Bytes>("values");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("toggle");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("logText");

    // Across the rows the header's low three bits count the values (0 here, 4 in 0x2C) with 0x08
    // always set, Stop adds 0x20 and toggle 1 adds 0x40 (0x68 below). With bit 7 dropped, header,
    // values and checksum add up to a multiple of 128: 0x28 + 0x58 = 128, and the checksum goes
    // out with bit 7 set as 0xD8.
    QTest::newRow("empty, toggle 0") << Bytes{} << true << 0 << hex("28 D8")
                                     << QStringLiteral(">> 28 58                     ");
    QTest::newRow("empty, toggle 1") << Bytes{} << true << 1 << hex("68 98")
                                     << QStringLiteral(">> 68 18                     ");
    // With Stop clear the 0x20 bit is gone: 0x08 + 0x78 = 128.
    QTest::newRow("empty, Stop clear")
        << Bytes{} << false << 0 << hex("08 F8") << QStringLiteral(">> 08 78                     ");
    // Each value goes out with bit 7 set, so 37 is sent as 0xA5. 0x2C + 0 + 37 + 8 + 1 = 90, so
    // the checksum is 38 = 0x26, sent as 0xA6.
    QTest::newRow("0,37,8,1") << Bytes{0, 37, 8, 1} << true << 0 << hex("2C 80 A5 88 81 A6")
                              << QStringLiteral(">> 2C 00 25 08 01 26         ");
    QTest::newRow("1,0") << Bytes{1, 0} << true << 0 << hex("2A 81 80 D5")
                         << QStringLiteral(">> 2A 01 00 55               ");
    // 0x29 + 87 = 128 already, so the checksum is 0 and still goes out with bit 7 set as 0x80; the
    // wire bytes 0x29 + 0xD7 make 256.
    QTest::newRow("87: running sum hits 256")
        << Bytes{87} << true << 0 << hex("29 D7 80") << QStringLiteral(">> 29 57 00                  ");
    // Dispatch examples: Set and Get to the module at address 5, and a controller command.
    QTest::newRow("Set 0,37,8,15,9") << Bytes{0, 37, 8, 15, 9} << true << 0 << hex("2D 80 A5 88 8F 89 8E")
                                     << QStringLiteral(">> 2D 00 25 08 0F 09 0E      ");
    QTest::newRow("Get 0,37,8,15") << Bytes{0, 37, 8, 15} << true << 0 << hex("2C 80 A5 88 8F 98")
                                   << QStringLiteral(">> 2C 00 25 08 0F 18         ");
    QTest::newRow("controller 1,6,3,0") << Bytes{1, 6, 3, 0} << true << 1 << hex("6C 81 86 83 80 8A")
                                        << QStringLiteral(">> 6C 01 06 03 00 0A         ");
    // The longest frame, nine bytes, fills the log text with no padding: ">>" and nine columns of
    // three characters, 29 in all. Shorter frames are padded with spaces to that width.
    QTest::newRow("seven values") << Bytes{127, 127, 127, 127, 127, 127, 127} << true << 1
                                  << hex("6F FF FF FF FF FF FF FF 98")
                                  << QStringLiteral(">> 6F 7F 7F 7F 7F 7F 7F 7F 18");
    // clang-format on
}

void tst_FrameCodec::requests()
{
    QFETCH(Bytes, values);
    QFETCH(bool, stop);
    QFETCH(int, toggle);
    QFETCH(QByteArray, wire);
    QFETCH(QString, logText);

    const QByteArray frame = FrameCodec::encodeRequest(values, stop, toggle);
    // Compared as spaced upper-case hex, so a failing row prints both frames in readable form.
    QCOMPARE(frame.toHex(' ').toUpper(), wire.toHex(' ').toUpper());
    QCOMPARE(FrameCodec::requestText(frame), logText);
    // Every request text has the same width whatever the frame's length, so reply text logged
    // after it lines up in one column.
    QCOMPARE(FrameCodec::requestText(frame).size(), FrameCodec::kRequestTextLength);
    // The encoder's output must pass the same check the receiving side applies.
    QVERIFY(FrameCodec::checksumValid(frame));
}

void tst_FrameCodec::replyTextAndChecksum_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // Reply text has no ">>" prefix and no padding: only one space-led column per byte, with bit 7
    // dropped.
    QTest::newRow("empty reply") << hex("08 F8") << QStringLiteral(" 08 78") << true;
    QTest::newRow("version reply") << hex("0C 81 82 9A 89 CE") << QStringLiteral(" 0C 01 02 1A 09 4E")
                                   << true;
    // 0x0C + 1 + 2 + 0x1A + 9 = 50 needs a checksum of 78 = 0x4E, so 0x4F fails. The text still
    // shows the byte as it came.
    QTest::newRow("bad checksum") << hex("0C 81 82 9A 89 CF") << QStringLiteral(" 0C 01 02 1A 09 4F")
                                  << false;
    // clang-format on
}

void tst_FrameCodec::replyTextAndChecksum()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(FrameCodec::replyText(frame), text);
    QCOMPARE(FrameCodec::checksumValid(frame), valid);
}

void tst_FrameCodec::formatLogByte_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x28") << 0x28 << QStringLiteral(" 28");
    QTest::newRow("0xA5 drops bit 7") << 0xA5 << QStringLiteral(" 25");
    QTest::newRow("0xD8") << 0xD8 << QStringLiteral(" 58");
    QTest::newRow("0x00") << 0x00 << QStringLiteral(" 00");
    QTest::newRow("0xFF") << 0xFF << QStringLiteral(" 7F");
    QTest::newRow("0x7A upper case") << 0x7A << QStringLiteral(" 7A");
    // clang-format on
}

void tst_FrameCodec::formatLogByte()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    // Each byte becomes a space and two upper-case hex digits of its low seven bits, so 0xA5 &
    // 0x7F gives 25 and 0xFF gives 7F.
    QCOMPARE(FrameCodec::formatLogByte(quint8(byte)), text);
}

void tst_FrameCodec::checksumAlwaysCompletesTheFrame()
{
    // Exhaustive over headers and single values, sampled over longer frames.
    for (int header = 0; header < 128; ++header) {
        for (int v = 0; v < 128; ++v) {
            // The multipliers spread the values over 0..127, and the third value depends on the
            // header, so each header meets many different sums.
            const Bytes values{quint8(v), quint8((v * 7) % 128), quint8((v * 13 + header) % 128)};
            const QByteArray frame = FrameCodec::encode(quint8(header), values);
            const quint8 sum = quint8(frame.back());
            // Data bytes carry bit 7 and a byte without it starts a new frame at the receiver, so
            // the checksum byte must never look like a header.
            QVERIFY2(sum >= 128, "checksum must carry bit 7");
            QVERIFY(FrameCodec::checksumValid(frame));
        }
    }
}

QTEST_GUILESS_MAIN(tst_FrameCodec)
#include "tst_FrameCodec.moc"
