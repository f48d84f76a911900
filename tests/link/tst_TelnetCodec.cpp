// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TelnetCodec.h"

#include <QTest>

// The Telnet side of an rfc2217:// port: the offers it opens with, what it answers, the line
// settings it asks for, and IAC escaping both ways, also when a sequence arrives in pieces.
class tst_TelnetCodec : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsOffers();
    void answers_data();
    void answers();
    void asksForTheLineSettingsOnceThePortOptionIsAgreed();
    void isConfiguredOnlyWhenEverySettingIsConfirmed_data();
    void isConfiguredOnlyWhenEverySettingIsConfirmed();
    void refusalOfPortControl();
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void decodeInEverySplit_data();
    void decodeInEverySplit();
    void answersAServerAsSer2netTalks();
};

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A codec that has made its offers and seen the server agree to binary both ways.
TelnetCodec binaryCodec()
{
    TelnetCodec codec;
    codec.start();
    QByteArray answer;
    codec.decode(hex("fffd00fffb00"), answer);
    return codec;
}

// The settings asked for: 19200 baud, 8 bits, no parity, 1 stop bit, no flow control, DTR and RTS on.
const QByteArray kSettings = hex("fffa2c0100004b00fff0"
                                 "fffa2c0208fff0"
                                 "fffa2c0301fff0"
                                 "fffa2c0401fff0"
                                 "fffa2c0501fff0"
                                 "fffa2c0508fff0"
                                 "fffa2c050bfff0");

// The server's confirmation of each of them.
const QByteArray kConfirmations = hex("fffa2c6500004b00fff0"
                                      "fffa2c6608fff0"
                                      "fffa2c6701fff0"
                                      "fffa2c6801fff0"
                                      "fffa2c6901fff0"
                                      "fffa2c6908fff0"
                                      "fffa2c690bfff0");

} // namespace

void tst_TelnetCodec::opensWithItsOffers()
{
    TelnetCodec codec;
    // WILL BINARY, DO BINARY, WILL SGA, DO SGA, WILL COM-PORT-OPTION
    QCOMPARE(codec.start(), hex("fffb00fffd00fffb03fffd03fffb2c"));
    QVERIFY(!codec.isConfigured());
    QVERIFY(!codec.isRefused());
}

void tst_TelnetCodec::answers_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("DO BINARY, asked for: agreed, no answer") << hex("fffd00") << QByteArray();
    QTest::newRow("WILL ECHO: refused") << hex("fffb01") << hex("fffe01");
    QTest::newRow("DO ECHO: refused") << hex("fffd01") << hex("fffc01");
    QTest::newRow("DO TERMINAL-TYPE: refused") << hex("fffd18") << hex("fffc18");
    QTest::newRow("DONT ECHO, never on: nothing") << hex("fffe01") << QByteArray();
    QTest::newRow("WONT SGA, asked for: taken, nothing") << hex("fffc03") << QByteArray();
    QTest::newRow("DO SGA twice: answered never") << hex("fffd03fffd03") << QByteArray();
    QTest::newRow("BINARY on, then DONT: WONT") << hex("fffd00fffe00") << hex("fffc00");
    QTest::newRow("BINARY on, then WONT: DONT") << hex("fffb00fffc00") << hex("fffe00");
    // A server that repeats itself or swings an option back and forth gets one answer per option.
    QTest::newRow("WILL ECHO over and over: refused once") << hex("fffb01").repeated(1000) << hex("fffe01");
    QTest::newRow("DO ECHO over and over: refused once") << hex("fffd01").repeated(1000) << hex("fffc01");
    QTest::newRow("two options over and over: each once")
        << (hex("fffd18") + hex("fffb05")).repeated(500) << hex("fffc18fffe05");
    QTest::newRow("BINARY swung back and forth: one WONT")
        << hex("fffd00fffe00").repeated(500) << hex("fffc00");
    QTest::newRow("BINARY offered and withdrawn over and over: one DONT")
        << hex("fffb00fffc00").repeated(500) << hex("fffe00");
    QTest::newRow("NOP and GA carry nothing") << hex("fff1fff9") << QByteArray();
    QTest::newRow("line state notice: nothing") << hex("fffa2c6a60fff0") << QByteArray();
    // clang-format on
}

void tst_TelnetCodec::answers()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, answer);
    TelnetCodec codec;
    codec.start();
    QByteArray out;
    QCOMPARE(codec.decode(received, out), QByteArray());
    QCOMPARE(out, answer);
}

void tst_TelnetCodec::asksForTheLineSettingsOnceThePortOptionIsAgreed()
{
    TelnetCodec codec;
    codec.start();
    QByteArray answer;
    codec.decode(hex("fffd2c"), answer);
    QCOMPARE(answer, kSettings);

    // A server that asks first gets the WILL as well.
    TelnetCodec unasked;
    QByteArray first;
    unasked.decode(hex("fffd2c"), first);
    QCOMPARE(first, hex("fffb2c") + kSettings);
}

void tst_TelnetCodec::isConfiguredOnlyWhenEverySettingIsConfirmed_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("confirmations");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("baud"); // as the server reports it

    QTest::newRow("all") << kConfirmations << true << 19200;
    // ser2net does not confirm the modem lines of a device that has none, such as a pty.
    QTest::newRow("all but DTR and RTS") << kConfirmations.left(kConfirmations.size() - 14) << true << 19200;
    QTest::newRow("all but flow control")
        << kConfirmations.left(kConfirmations.size() - 21) << false << 19200;
    QTest::newRow("flow control only") << kConfirmations.mid(kConfirmations.size() - 21) << false << 0;
    QTest::newRow("none") << QByteArray() << false << 0;
    QTest::newRow("another speed") << QByteArray(kConfirmations).replace(hex("4b00"), hex("2580")) << false
                                   << 9600;
    // clang-format on
}

void tst_TelnetCodec::isConfiguredOnlyWhenEverySettingIsConfirmed()
{
    QFETCH(QByteArray, confirmations);
    QFETCH(bool, configured);
    QFETCH(int, baud);
    TelnetCodec codec;
    codec.start();
    QByteArray answer;
    codec.decode(hex("fffd2c") + confirmations, answer);
    QCOMPARE(codec.isConfigured(), configured);
    QCOMPARE(int(codec.reportedBaud()), baud);
}

void tst_TelnetCodec::refusalOfPortControl()
{
    TelnetCodec codec;
    codec.start();
    QByteArray answer;
    codec.decode(hex("fffe2c"), answer);
    QVERIFY(codec.isRefused());
    QVERIFY(!codec.isConfigured());
    QCOMPARE(answer, QByteArray());
}

void tst_TelnetCodec::encode_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("plain frame") << true << hex("2a8180d5") << hex("2a8180d5");
    QTest::newRow("IAC doubled") << true << hex("ff") << hex("ffff");
    QTest::newRow("two IAC in a row") << true << hex("01ffff02") << hex("01ffffffff02");
    QTest::newRow("CR in binary mode") << true << hex("0d00") << hex("0d00");
    QTest::newRow("CR outside binary mode") << false << hex("0d41") << hex("0d0041");
    QTest::newRow("IAC outside binary mode") << false << hex("ff") << hex("ffff");
    // clang-format on
}

void tst_TelnetCodec::encode()
{
    QFETCH(bool, binary);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, wire);
    const TelnetCodec codec = binary ? binaryCodec() : TelnetCodec();
    QCOMPARE(codec.encode(line), wire);
}

void tst_TelnetCodec::decode_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain reply") << true << hex("08f8") << hex("08f8");
    QTest::newRow("escaped IAC") << true << hex("01ffff02") << hex("01ff02");
    QTest::newRow("negotiation in the middle") << true << hex("01fffb0302") << hex("0102");
    QTest::newRow("subnegotiation in the middle") << true << hex("01fffa2c6b30fff002") << hex("0102");
    QTest::newRow("IAC IAC inside a subnegotiation") << true << hex("01fffa2c6bfffffff002") << hex("0102");
    QTest::newRow("CR NUL in binary mode stays") << true << hex("0d00") << hex("0d00");
    QTest::newRow("CR NUL outside binary mode") << false << hex("0d0041") << hex("0d41");
    QTest::newRow("CR LF outside binary mode") << false << hex("0d0a") << hex("0d0a");
    QTest::newRow("command cuts a subnegotiation short") << true << hex("fffa2c6bfffb0341") << hex("41");
    // clang-format on
}

void tst_TelnetCodec::decode()
{
    QFETCH(bool, binary);
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, line);
    TelnetCodec codec = binary ? binaryCodec() : TelnetCodec();
    QByteArray answer;
    QCOMPARE(codec.decode(wire, answer), line);
}

void tst_TelnetCodec::decodeInEverySplit_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("escaped IAC") << hex("41ffff42") << hex("41ff42") << QByteArray();
    QTest::newRow("refused option") << hex("41fffb0142") << hex("4142") << hex("fffe01");
    QTest::newRow("port option and settings") << hex("41fffd2c42") << hex("4142") << kSettings;
    QTest::newRow("subnegotiation with IAC IAC")
        << hex("41fffa2c6bffff00fff042") << hex("4142") << QByteArray();
}

void tst_TelnetCodec::decodeInEverySplit()
{
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, answer);
    // Once whole, then cut in two at every place, then byte by byte: always the same outcome.
    for (qsizetype cut = 0; cut <= wire.size(); ++cut) {
        TelnetCodec codec = binaryCodec();
        QByteArray out;
        QByteArray got = codec.decode(wire.left(cut), out);
        got += codec.decode(wire.mid(cut), out);
        QVERIFY2(got == line, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        QVERIFY2(out == answer, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
    TelnetCodec codec = binaryCodec();
    QByteArray out;
    QByteArray got;
    for (char c : wire)
        got += codec.decode(QByteArray(1, c), out);
    QCOMPARE(got, line);
    QCOMPARE(out, answer);
}

void tst_TelnetCodec::answersAServerAsSer2netTalks()
{
    // What ser2net 4 sends on a telnet(rfc2217) port as a client connects, and its replies.
    TelnetCodec codec;
    codec.start();
    QByteArray answer;
    QCOMPARE(codec.decode(hex("fffb03fffd03fffb01fffe01fffd00fffb00fffd2c"), answer), QByteArray());
    QCOMPARE(answer, hex("fffe01") + kSettings); // DONT ECHO, then the settings
    QVERIFY(!codec.isConfigured());
    answer.clear();
    QCOMPARE(codec.decode(hex("fffa2c6b00fff0fffd03") + kConfirmations + hex("08f8"), answer), hex("08f8"));
    QCOMPARE(answer, QByteArray());
    QVERIFY(codec.isConfigured());
    QCOMPARE(codec.encode(hex("0dff")), hex("0dffff"));
}

QTEST_GUILESS_MAIN(tst_TelnetCodec)
#include "tst_TelnetCodec.moc"
