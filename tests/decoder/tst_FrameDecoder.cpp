// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/FrameDecoder.h"
#include "link/FrameCodec.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <vector>

// Every kind of frame the tool exchanges, as a request or a reply, and every way a frame can be
// broken: each reads as a short text of its own.
class tst_FrameDecoder : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills a table that the slot of the same name checks row by row through
    // checkRow.
    void heartbeat_data();
    void heartbeat();
    void controllerInfo_data();
    void controllerInfo();
    void status_data();
    void status();
    void controllerCommands_data();
    void controllerCommands();
    void track_data();
    void track();
    void peripheral_data();
    void peripheral();
    void testPanel_data();
    void testPanel();
    void headerBits_data();
    void headerBits();
    void malformed_data();
    void malformed();
    // These last three need no table: they check joining, the naming of every track parameter, and
    // random input.
    void describeJoinsRequestAndReply();
    void everyTrackParameterReadsByItsOwnName();
    void garbageNeverFails();
};

using Values = std::vector<quint8>;

namespace {

// The tag of a request sent with the Stop box ticked and toggle 0, as the tables send them.
const QString kTag = QStringLiteral(" [toggle 0, Stop]");

// The defaults, Stop set and toggle 0, are what kTag describes, so addRequest can append that tag
// to every expected text.
QByteArray request(const Values& v, bool stop = true, int toggle = 0)
{
    return FrameCodec::encodeRequest(v, stop, toggle);
}

// A reply as the controller forms it: count, bit 3, and the system's status bits.
QByteArray reply(const Values& v, quint8 statusBits = 0)
{
    // The header adds the value count, 8 for bit 3, and the status bits: {1, 2, 25, 1} with Hold
    // 0x10 gives 4 + 8 + 16 = 28. Only the low three bits hold the count, so callers pass at most
    // seven values.
    return FrameCodec::encode(quint8(v.size() + 8 + statusBits), v);
}

QByteArray hex(const char* text)
{
    // Spaces are stripped so the tables can write bytes in readable groups.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The three columns that every table here shares and that checkRow reads back.
void addColumns()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("isReply");
    QTest::addColumn<QString>("text");
}

void addRequest(const char* name, const Values& v, const char* text)
{
    // Requests built here always carry Stop and toggle 0, so every expected text gets kTag. Rows
    // with other header bits call QTest::newRow directly.
    QTest::newRow(name) << request(v) << false << QString::fromUtf8(text) + kTag;
}

void addReply(const char* name, const Values& v, const char* text, quint8 statusBits = 0)
{
    // Replies get no tag; any status suffix such as " [system Hold]" belongs in the expected text
    // itself.
    QTest::newRow(name) << reply(v, statusBits) << true << QString::fromUtf8(text);
}

void checkRow()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, isReply);
    QFETCH(QString, text);
    // isReply picks which side the bytes are read as, and the same bytes can read differently on
    // each side.
    const QString got = isReply ? FrameDecoder::describeReply(frame) : FrameDecoder::describeRequest(frame);
    QCOMPARE(got, text);
}

} // namespace

void tst_FrameDecoder::heartbeat_data()
{
    addColumns();
    addRequest("empty request", {}, "heartbeat / poll");
    addReply("empty reply", {}, "empty");
    addReply("empty reply, system in hold", {}, "empty [system Hold]", 0x10);
    // An empty byte array reads as a missing frame, named by the side it belongs to.
    QTest::newRow("no reply came") << QByteArray() << true << QStringLiteral("no reply");
    QTest::newRow("nothing sent") << QByteArray() << false << QStringLiteral("no request");
}

void tst_FrameDecoder::heartbeat()
{
    checkRow();
}

void tst_FrameDecoder::controllerInfo_data()
{
    addColumns();
    addRequest("get protocol version", {1, 2}, "get protocol version");
    addRequest("get controller", {1, 10}, "get controller type and system version");
    addReply("protocol 3.10 A", {1, 2, 25, 1}, "protocol version 3.10 A");
    addReply("protocol 3.21 A", {1, 2, 0x1A, 0x09}, "protocol version 3.21 A");
    addReply("protocol 3.10, no letter", {1, 2, 25, 0}, "protocol version 3.10");
    addReply("five-digit version kept whole", {1, 2, 127, 127}, "protocol version 15.85 G");
    addReply("ZB-K", {1, 10, 1, 8, 16}, "controller ZB-K, system version 1.02");
    addReply("ZB-E 1.01 A", {1, 10, 2, 8, 9}, "controller ZB-E, system version 1.01 A");
    addReply("ZB-N", {1, 10, 3, 8, 9}, "controller ZB-N, system version 1.01 A");
    addReply("WZLA 1.02 A", {1, 10, 10, 8, 17}, "controller WZLA, system version 1.02 A");
    addReply("unknown type", {1, 10, 7, 0, 0}, "controller type 7, system version 0.00");
    // Forms that look alike but are not the answer.
    addReply("version reply one value short", {1, 2, 25}, "unknown: 1, 2, 25");
    addReply("controller reply one value long", {1, 10, 2, 8, 1, 0}, "unknown: 1, 10, 2, 8, 1, 0");
    addRequest("version request with an extra value", {1, 2, 0}, "unknown: 1, 2, 0");
}

void tst_FrameDecoder::controllerInfo()
{
    checkRow();
}

void tst_FrameDecoder::status_data()
{
    addColumns();
    // The third value picks what is asked; a value without a name, such as 127, is echoed by
    // number.
    addRequest("classic 127", {1, 3, 127}, "classic status: request 127");
    addRequest("classic DIP", {1, 3, 0}, "classic status: get DIP switches");
    addRequest("classic presence", {1, 3, 2}, "classic status: get track presence");
    addRequest("classic faults", {1, 3, 3}, "classic status: get track faults");
    addRequest("classic types", {1, 3, 4}, "classic status: get track types");
    addRequest("classic GX20", {1, 3, 6}, "classic status: get GX20 presence");
    // A set bit reads as Off: 5 sets bits 0 and 2, so DIP 1 and 3 are Off. 16 sets a bit beyond
    // the four switches and is refused.
    addReply("DIP 0x05", {1, 3, 5}, "classic status: DIP 1 Off, 2 On, 3 Off, 4 On");
    addReply("DIP 16 is no DIP reply", {1, 3, 16}, "unknown: 1, 3, 16");
    // The first value's high half names the bitmap (2 presence, 3 faults, 4 types, 6 GX20),
    // matching the request values. Its low half covers modules 0 to 3, and each following value
    // covers the next four.
    addReply("presence 0 and 2", {1, 3, 0x25, 0, 0, 0}, "classic status: track modules present: 0, 2");
    addReply("presence all", {1, 3, 0x2F, 15, 15, 15}, "classic status: track modules present: 0-15");
    // 7 gives 0-2, 0xB gives 4, 5 and 7, and 8 gives 15. Three or more neighbours merge into a
    // range, while two stay listed.
    addReply("presence runs", {1, 3, 0x27, 0xB, 0, 8},
             "classic status: track modules present: 0-2, 4, 5, 7, 15");
    addReply("type KXQP at 2", {1, 3, 0x44, 0, 0, 0}, "classic status: track modules of type KXQP: 2");
    addReply("no faults", {1, 3, 0x30, 0, 0, 0}, "classic status: track modules in fault: none");
    // Only the low four bits of each later value count, so 0x70 adds nothing and 0x71 adds module
    // 8.
    addReply("bits 4-6 of later bytes unused", {1, 3, 0x30, 0x70, 0x71, 0},
             "classic status: track modules in fault: 8");
    // The GX20 bitmap is a single value long; a track-length bitmap under the GX20 item does not
    // match.
    addReply("GX20 0 and 2", {1, 3, 0x65, 0}, "classic status: GX20 units present: 0, 2");
    addReply("GX20 nibble on a track bitmap", {1, 3, 0x65, 0, 0, 0}, "unknown: 1, 3, 101, 0, 0, 0");
    addReply("bitmap of an unknown item", {1, 3, 0x55, 0, 0, 0}, "unknown: 1, 3, 85, 0, 0, 0");

    // The value is 32 + n for track n, 64 + n for GX20 n and 96 + n for YQ n. A small value such
    // as 3 reads as a second unit, 3.1, and 20 fits none of these.
    addRequest("status of track 5", {1, 11, 37}, "get status of track 5");
    addRequest("status of second unit 3", {1, 11, 3}, "get status of track 3.1");
    addRequest("status of GX20 7", {1, 11, 71}, "get status of GX20 7");
    addRequest("status of YQ 15", {1, 11, 111}, "get status of YQ 15");
    addRequest("status of nothing", {1, 11, 20}, "unknown: 1, 11, 20");
    // The status value's low three bits give the type (0 KX-R, 1 KX60, 2 WZLA-m, 7 not found), and
    // bits 4 and 5 give the state. With both set, as in 0x39, Idle wins over Fault.
    addReply("KX-R active", {1, 11, 37, 0x08, 8, 25}, "status track 5: KX-R, Active, version 1.03 A");
    addReply("KX60 idle before fault", {1, 11, 33, 0x39, 8, 25},
             "status track 1: KX60, Idle, version 1.03 A");
    addReply("WZLA-m in fault", {1, 11, 34, 0x2A, 8, 16}, "status track 2: WZLA-m, Fault, version 1.02");
    addReply("type field 5", {1, 11, 38, 0x0D, 0, 0}, "status track 6: type 5, Active, version unknown");
    addReply("second unit", {1, 11, 4, 0x09, 8, 25}, "status track 4.1: KX60, Active, version 1.03 A");
    addReply("not found", {1, 11, 40, 0x37, 8, 25}, "status track 8: not found");
    // GX20 reads bit 5 as Hold and bit 4 as Idle; YQ ignores bit 5 entirely.
    addReply("GX20 hold", {1, 11, 66, 0x28, 8, 5}, "status GX20 2: Hold, version 1.00 E");
    addReply("GX20 idle", {1, 11, 64, 0x18, 8, 5}, "status GX20 0: Idle, version 1.00 E");
    addReply("YQ ignores bit 5", {1, 11, 96, 0x28, 8, 2}, "status YQ 0: Active, version 1.00 B");
    addReply("status of nothing", {1, 11, 80, 0x08, 0, 0}, "unknown: 1, 11, 80, 8, 0, 0");
}

void tst_FrameDecoder::status()
{
    checkRow();
}

void tst_FrameDecoder::controllerCommands_data()
{
    addColumns();
    addRequest("reset fault", {1, 0}, "reset fault");
    // Config goes as two half-bytes, low half first, so 0x50 is sent as 0 then 5. Command 7 means
    // permanent and 6 means active.
    addRequest("HV20 RT and DCC FA, permanent", {1, 7, 0, 5},
               "set configuration (permanent): HV20 RT, DCC FA");
    addRequest("S1 38k4 and HV20 NA, active", {1, 6, 9, 0}, "set configuration (active): S1 38k4, HV20 NA");
    addRequest("configuration none", {1, 6, 0, 0}, "set configuration (active): none");
    // Bit 7 has no name, matching the NU config box, so it is listed by number.
    addRequest(
        "every configuration bit", {1, 7, 15, 15},
        "set configuration (permanent): S1 38k4, S0 38k4, S0 DC, HV20 NA, HV20 RT, GX64, DCC FA, bit 7");
    // A value above 15 cannot be a half-byte, so the frame is refused.
    addRequest("half above four bits", {1, 6, 16, 0}, "unknown: 1, 6, 16, 0");
    addRequest("configuration without high half", {1, 6, 9}, "unknown: 1, 6, 9");
    // Option bits 1 and 6 make 66. Bits 0, 2, 3 and 7 match NU boxes and are named by number.
    addRequest("Ret.Report and Debug.M", {1, 5, 66}, "set options: Ret.Report, Debug.M");
    addRequest("Transp.M and Boot.KX", {1, 5, 48}, "set options: Transp.M, Boot.KX");
    addRequest("options none", {1, 5, 0}, "set options: none");
    addRequest("unused option bits by number", {1, 5, 13}, "set options: bit 0, bit 2, bit 3");
    addRequest("unknown controller command", {1, 99, 4}, "unknown: 1, 99, 4");
    addRequest("reset fault with a value", {1, 0, 0}, "unknown: 1, 0, 0");
}

void tst_FrameDecoder::controllerCommands()
{
    checkRow();
}

void tst_FrameDecoder::track_data()
{
    addColumns();
    // The values are 0, 32 + track, a mode value, a parameter code and, for a set, the new value.
    // Mode 8 is a plain request; adding 16 marks a second unit (24) and adding 2 marks a report
    // (10). Adding 64 to the code, as in 67 or 74, selects the permanent store.
    addRequest("get address of 5", {0, 37, 8, 15}, "track 5: get address (active)");
    addRequest("set address of 5", {0, 37, 8, 15, 9}, "track 5: set address = 9 (active)");
    addRequest("get alarm on-delay of 3.1, permanent", {0, 35, 24, 67},
               "track 3.1: get alarm on-delay (permanent)");
    addRequest("set OCD Moderate, permanent", {0, 35, 24, 74, 1},
               "track 3.1: set OCD mode = Moderate (permanent)");
    addRequest("set HFI", {0, 32, 8, 1, 15}, "track 0: set HFI level = 15 (active)");
    // A range check annotates the value rather than refusing the frame; HFI runs from 0 to 15.
    addRequest("HFI out of range", {0, 32, 8, 1, 16}, "track 0: set HFI level = 16 (out of range) (active)");
    addRequest("switch on-delay bank 1", {0, 47, 8, 7, 3},
               "track 15: set switch on-delay bank 1 = 3 (active)");
    addRequest("switch off-delay bank 0", {0, 47, 8, 4, 0},
               "track 15: set switch off-delay bank 0 = 0 (active)");
    addRequest("DC shift", {0, 33, 8, 8, 7}, "track 1: set DC shift = 7 (active)");
    addRequest("PWM 8", {0, 33, 8, 9, 8}, "track 1: set PWM multiplier = 8 (active)");
    // Named settings mark a value without a name as invalid, as with PWM 6 and OCD 3.
    addRequest("PWM 6 invalid", {0, 33, 8, 9, 6}, "track 1: set PWM multiplier = 6 (invalid) (active)");
    addRequest("OCD Slow", {0, 33, 8, 10, 2}, "track 1: set OCD mode = Slow (active)");
    addRequest("OCD 3 invalid", {0, 33, 8, 10, 3}, "track 1: set OCD mode = 3 (invalid) (active)");
    addRequest("MS Slave", {0, 33, 8, 11, 2}, "track 1: set MS mode = Slave (active)");
    addRequest("MS check request", {0, 33, 24, 11}, "track 1.1: get MS mode (active)");
    addRequest("power control Double", {0, 33, 8, 76, 1}, "track 1: set power control = Double (permanent)");
    addRequest("loop current B", {0, 33, 8, 14, 70}, "track 1: set loop current B = 70 (active)");
    addRequest("loop current A below range", {0, 33, 8, 13, 19},
               "track 1: set loop current A = 19 (out of range) (active)");
    // Code 64 with no value erases; with a value, or in a report, it is unknown.
    addRequest("erase", {0, 37, 8, 64}, "track 5: erase all settings");
    addRequest("erase second unit", {0, 37, 24, 64}, "track 5.1: erase all settings");
    // Code 0 and codes above 15 name no parameter.
    addRequest("code 0 active", {0, 37, 8, 0}, "unknown: 0, 37, 8, 0");
    addRequest("code 16", {0, 37, 8, 16, 1}, "unknown: 0, 37, 8, 16, 1");
    addRequest("set with a value too many", {0, 37, 8, 15, 9, 1}, "unknown: 0, 37, 8, 15, 9, 1");
    addRequest("report form in a request", {0, 37, 10, 15, 9}, "unknown: 0, 37, 10, 15, 9");
    // 48 = 32 + 16 lies past track 15.
    addRequest("address 48 is no track module", {0, 48, 8, 15}, "unknown: 0, 48, 8, 15");

    addReply("report address", {0, 37, 10, 15, 3}, "report track 5: address = 3 (active)");
    addReply("report on-delay, permanent, 3.1", {0, 35, 26, 67, 12},
             "report track 3.1: alarm on-delay = 12 (permanent)");
    // Reports carry the same range notes; 12 is outside an off-delay bank's range.
    addReply("report switch off-delay bank 0", {0, 37, 10, 4, 12},
             "report track 5: switch off-delay bank 0 = 12 (out of range) (active)");
    addReply("report MS Master", {0, 32, 10, 11, 1}, "report track 0: MS mode = Master (active)");
    addReply("report MS Auto", {0, 32, 10, 11, 0}, "report track 0: MS mode = Auto (active)");
    addReply("report PWM 6", {0, 32, 10, 9, 6}, "report track 0: PWM multiplier = 6 (invalid) (active)");
    addReply("report power control Single", {0, 32, 10, 12, 0},
             "report track 0: power control = Single (active)");
    // Status bit 0x20 adds the Fault suffix after the whole text.
    addReply("report in a fault state", {0, 32, 10, 1, 8},
             "report track 0: HFI level = 8 (active) [system Fault]", 0x20);
    addReply("report code 0", {0, 32, 10, 64, 0}, "unknown: 0, 32, 10, 64, 0");
    addReply("request form in a reply", {0, 32, 8, 1, 8}, "unknown: 0, 32, 8, 1, 8");
    // The tool takes a report only from a header with bit 3 set.
    QTest::newRow("report under a header without bit 3")
        << FrameCodec::encode(0x05, {0, 37, 10, 15, 3}) << true
        << QStringLiteral("unknown: 0, 37, 10, 15, 3");
}

void tst_FrameDecoder::track()
{
    checkRow();
}

void tst_FrameDecoder::peripheral_data()
{
    addColumns();
    // 66 = 64 + 2 picks GX20 2. The rows fit ms = value × 50 / 3 rounded down: 12 → 200, 6 → 100,
    // 127 → 2116, 1 → 16.
    addRequest("set default timing", {0, 66, 32, 12}, "GX20 2: set default timing = 200 ms (active)");
    addRequest("set default timing 0", {0, 66, 32, 0}, "GX20 2: set default timing = 0 ms (active)");
    addRequest("set device timing, permanent", {0, 66, 96, 5, 12},
               "GX20 2 device 5: set timing = 200 ms (permanent)");
    // A device value of 0 means follow the default, whereas a default of 0 reads as 0 ms.
    addRequest("device follows default", {0, 66, 32, 5, 0}, "GX20 2 device 5: set timing = default (active)");
    addRequest("longest timing", {0, 71, 32, 63, 127}, "GX20 7 device 63: set timing = 2116 ms (active)");
    addRequest("shortest timing", {0, 64, 32, 0, 1}, "GX20 0 device 0: set timing = 16 ms (active)");
    // 40 = 32 + 8 selects power, and adding 64, as in 104, selects the permanent store. Levels 0
    // to 3 read Normal, Low, High and Unlimited; any other level is invalid.
    addRequest("set power Unlimited", {0, 66, 40, 17, 3}, "GX20 2 device 17: set power = Unlimited (active)");
    addRequest("set power Low, permanent", {0, 66, 104, 17, 1},
               "GX20 2 device 17: set power = Low (permanent)");
    addRequest("set power 4", {0, 66, 40, 17, 4}, "GX20 2 device 17: set power = 4 (invalid) (active)");
    // A get adds 16 to the set value: 48 for timing, and 120 = 40 + 16 + 64 for permanent power.
    // Adding a device number turns a default query into a device query.
    addRequest("get default timing", {0, 66, 48}, "GX20 2: get default timing (active)");
    addRequest("get default timing, permanent", {0, 66, 112}, "GX20 2: get default timing (permanent)");
    addRequest("get device timing", {0, 66, 48, 17}, "GX20 2 device 17: get timing (active)");
    addRequest("get device power, permanent", {0, 66, 120, 17}, "GX20 2 device 17: get power (permanent)");
    addRequest("erase", {0, 66, 64}, "GX20 2: erase all settings");
    addRequest("erase with a value", {0, 66, 64, 1}, "unknown: 0, 66, 64, 1");
    // 72 = 64 + 8, but GX20 units stop at 7.
    addRequest("unit 8", {0, 72, 48}, "unknown: 0, 72, 48");
    addRequest("power without a level", {0, 66, 40, 17}, "unknown: 0, 66, 40, 17");
    addRequest("unknown command", {0, 66, 33, 1}, "unknown: 0, 66, 33, 1");

    // Reports use 49 for the default timing, 50 for a device timing and 58 for power, each plus 64
    // when permanent.
    addReply("default timing", {0, 66, 49, 12}, "report GX20 2: default timing = 200 ms (active)");
    addReply("default timing, permanent", {0, 66, 113, 6},
             "report GX20 2: default timing = 100 ms (permanent)");
    addReply("device timing", {0, 66, 50, 5, 12}, "report GX20 2 device 5: timing = 200 ms (active)");
    addReply("device timing default", {0, 66, 50, 5, 0}, "report GX20 2 device 5: timing = default (active)");
    addReply("device power, permanent", {0, 66, 122, 5, 2},
             "report GX20 2 device 5: power = High (permanent)");
    addReply("device power Normal", {0, 66, 58, 63, 0}, "report GX20 2 device 63: power = Normal (active)");
    addReply("device power invalid", {0, 66, 58, 5, 9},
             "report GX20 2 device 5: power = 9 (invalid) (active)");
    addReply("in hold", {0, 64, 58, 0, 1}, "report GX20 0 device 0: power = Low (active) [system Hold]",
             0x10);
    addReply("timing report one value short", {0, 66, 50, 5}, "unknown: 0, 66, 50, 5");
    addReply("request form in a reply", {0, 66, 48, 5}, "unknown: 0, 66, 48, 5");
    // As with track reports, a reply header without bit 3 is not taken as a report.
    QTest::newRow("report under a header without bit 3")
        << FrameCodec::encode(0x04, {0, 66, 49, 12}) << true << QStringLiteral("unknown: 0, 66, 49, 12");
}

void tst_FrameDecoder::peripheral()
{
    checkRow();
}

void tst_FrameDecoder::testPanel_data()
{
    addColumns();
    // The layout is the same one the tab sends. The short form ends with one or two decoder
    // values, and the long form puts a pattern value before them.
    addRequest("F1 and light", {40, 2, 17, 3}, "decoder 3, block 2: F1..F4+L on: F1, light");
    addRequest("F7, decoder 200", {40, 0, 52, 72, 1}, "decoder 200, block 0: F5..F8 on: F7");
    addRequest("decoder 128", {40, 0, 48, 0, 1}, "decoder 128, block 0: F5..F8 all off");
    addRequest("F9..F12 all on", {40, 5, 47, 9}, "decoder 9, block 5: F9..F12 on: F9, F10, F11, F12");
    addRequest("F13 and F20", {44, 2, 5, 1, 3}, "decoder 3, block 2: F13..F20 on: F13, F20");
    addRequest("F21 and F28", {44, 2, 7, 1, 3}, "decoder 3, block 2: F21..F28 on: F21, F28");
    // 127·128 + 127 = 16383, the highest decoder.
    addRequest("F13..F20 all on, top decoder", {44, 127, 5, 127, 127, 127},
               "decoder 16383, block 127: F13..F20 on: F13, F14, F15, F16, F17, F18, F19, F20");
    addRequest("F21..F28 all off", {44, 0, 6, 0, 1}, "decoder 1, block 0: F21..F28 all off");
    // Group value 64 lies past every group.
    addRequest("group byte above the groups", {40, 0, 64, 3}, "unknown: 40, 0, 64, 3");
    addRequest("short form too short", {40, 0, 17}, "unknown: 40, 0, 17");
    addRequest("long form with a wrong group", {44, 0, 8, 1, 3}, "unknown: 44, 0, 8, 1, 3");
    addRequest("long form too long", {44, 0, 4, 1, 3, 1, 1}, "unknown: 44, 0, 4, 1, 3, 1, 1");
}

void tst_FrameDecoder::testPanel()
{
    checkRow();
}

void tst_FrameDecoder::headerBits_data()
{
    addColumns();
    // The toggle is always shown in the tag, while Stop appears only when it is set.
    QTest::newRow("toggle 0, Stop") << request({}, true, 0) << false
                                    << QStringLiteral("heartbeat / poll [toggle 0, Stop]");
    QTest::newRow("toggle 1, Stop") << request({}, true, 1) << false
                                    << QStringLiteral("heartbeat / poll [toggle 1, Stop]");
    QTest::newRow("toggle 0") << request({}, false, 0) << false
                              << QStringLiteral("heartbeat / poll [toggle 0]");
    QTest::newRow("toggle 1 on a command")
        << request({1, 0}, false, 1) << false << QStringLiteral("reset fault [toggle 1]");
    QTest::newRow("reply OK") << reply({1, 2, 25, 1}) << true << QStringLiteral("protocol version 3.10 A");
    // Status bits 0x10 and 0x20 read as Hold and Fault, and both together as Fault+Hold.
    QTest::newRow("reply Hold") << reply({1, 2, 25, 1}, 0x10) << true
                                << QStringLiteral("protocol version 3.10 A [system Hold]");
    QTest::newRow("reply Fault") << reply({1, 2, 25, 1}, 0x20) << true
                                 << QStringLiteral("protocol version 3.10 A [system Fault]");
    QTest::newRow("reply Fault+Hold") << reply({1, 2, 25, 1}, 0x30) << true
                                      << QStringLiteral("protocol version 3.10 A [system Fault+Hold]");
    // Bit 6 of a reply header means nothing to the tool, and the controller's answers do not
    // depend on bit 3.
    QTest::newRow("reply bit 6") << FrameCodec::encode(0x48, {}) << true << QStringLiteral("empty");
    QTest::newRow("controller reply without bit 3")
        << FrameCodec::encode(0x04, {1, 2, 25, 1}) << true << QStringLiteral("protocol version 3.10 A");
}

void tst_FrameDecoder::headerBits()
{
    checkRow();
}

void tst_FrameDecoder::malformed_data()
{
    addColumns();
    // Only a byte with bit 7 clear starts a frame; 0x85 has it set, so no header is found.
    QTest::newRow("stray data bytes, no header")
        << hex("85 AA FF") << true << QStringLiteral("unknown, no header: 85 AA FF");
    // 0x28 announces no data but lacks its checksum byte.
    QTest::newRow("header alone") << hex("28") << false
                                  << QStringLiteral("unknown, header announces 0 data bytes: 28");
    // 0x2C announces four data bytes, but only three follow.
    QTest::newRow("cut short") << hex("2C 80 A5 88") << false
                               << QStringLiteral("unknown, header announces 4 data bytes: 2C 80 A5 88");
    // 08 F8 is a whole empty reply, so the trailing 80 makes the length wrong.
    QTest::newRow("bytes after the checksum")
        << hex("08 F8 80") << true << QStringLiteral("unknown, header announces 0 data bytes: 08 F8 80");
    // 0x0D, with bit 7 clear, reads as a second header inside the frame.
    QTest::newRow("second header inside")
        << hex("0A 81 0D D5") << true << QStringLiteral("unknown, header byte inside: 0A 81 0D D5");
    // A checksum byte without bit 7 counts as a header as well.
    QTest::newRow("checksum without bit 7")
        << hex("28 58") << false << QStringLiteral("unknown, header byte inside: 28 58");
    QTest::newRow("bad checksum, request")
        << hex("2D 80 A5 88 8F 89 8F") << false << QStringLiteral("bad checksum: 2D 80 A5 88 8F 89 8F");
    // 08 F9 differs from the valid 08 F8 only in its checksum.
    QTest::newRow("bad checksum, reply") << hex("08 F9") << true << QStringLiteral("bad checksum: 08 F9");
    // Bit 4 carries reply status, so a request header with it is refused; 0x22 is refused too,
    // since it lacks bit 3.
    QTest::newRow("request header with bit 4")
        << FrameCodec::encode(0x18, {}) << false << QStringLiteral("unknown, not a request header: 18 E8");
    QTest::newRow("request header without bit 3")
        << FrameCodec::encode(0x22, {1, 0}) << false
        << QStringLiteral("unknown, not a request header: 22 81 80 DD");
    // After nine bytes the hex dump stops and gives the total length instead.
    QTest::newRow("long garbage is cut")
        << QByteArray(40, char(0xFF)) << true
        << QStringLiteral("unknown, no header: FF FF FF FF FF FF FF FF FF ... (40 bytes)");
    // A first value of 2 names no module family.
    QTest::newRow("unknown module family")
        << request({2, 1}) << false << QStringLiteral("unknown: 2, 1") + kTag;
    QTest::newRow("YQ modules take no requests")
        << request({0, 96, 8, 1}) << false << QStringLiteral("unknown: 0, 96, 8, 1") + kTag;
    QTest::newRow("seven unknown values")
        << reply({127, 0, 1, 2, 3, 4, 5}) << true << QStringLiteral("unknown: 127, 0, 1, 2, 3, 4, 5");
}

void tst_FrameDecoder::malformed()
{
    checkRow();
}

void tst_FrameDecoder::describeJoinsRequestAndReply()
{
    // describe joins both texts with " -> ". An empty reply reads "no reply", and broken bytes
    // keep their own texts on each side.
    QCOMPARE(FrameDecoder::describe(request({}, true, 1), reply({0, 37, 10, 15, 3})),
             QStringLiteral("heartbeat / poll [toggle 1, Stop] -> report track 5: address = 3 (active)"));
    QCOMPARE(FrameDecoder::describe(request({0, 37, 8, 15}), reply({})),
             QStringLiteral("track 5: get address (active) [toggle 0, Stop] -> empty"));
    QCOMPARE(FrameDecoder::describe(request({1, 2}), {}),
             QStringLiteral("get protocol version [toggle 0, Stop] -> no reply"));
    QCOMPARE(FrameDecoder::describe(hex("85"), hex("08 F9")),
             QStringLiteral("unknown, no header: 85 -> bad checksum: 08 F9"));
}

void tst_FrameDecoder::everyTrackParameterReadsByItsOwnName()
{
    // Each code 1..15 names a parameter, and no two codes share a text.
    QSet<QString> seen;
    for (quint8 code = 1; code <= 15; ++code) {
        for (bool permanent : {false, true}) {
            // Adding 64 selects the permanent store, so each code yields two different texts.
            const quint8 p = quint8(code + (permanent ? 64 : 0));
            const QString get = FrameDecoder::describeRequest(request({0, 32, 8, p}));
            QVERIFY2(get.startsWith(QStringLiteral("track 0: get ")), qPrintable(get));
            QVERIFY2(get.contains(permanent ? QStringLiteral("(permanent)") : QStringLiteral("(active)")),
                     qPrintable(get));
            QVERIFY2(!seen.contains(get), qPrintable(get));
            seen.insert(get);
            // Reports are only checked for their prefix, since 2 may be out of range for some
            // parameters.
            const QString report = FrameDecoder::describeReply(reply({0, 32, 10, p, 2}));
            QVERIFY2(report.startsWith(QStringLiteral("report track 0: ")), qPrintable(report));
        }
    }
    // 15 codes times two stores gives 30, so every text was new.
    QCOMPARE(seen.size(), 30);
}

void tst_FrameDecoder::garbageNeverFails()
{
    // Random bytes and random well-formed frames: always a text, never an empty or endless one.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Lengths 0 to 11 cover the empty array as well as runs longer than any header announces.
        QByteArray bytes(int(random.bounded(12)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        const QString asRequest = FrameDecoder::describeRequest(bytes);
        const QString asReply = FrameDecoder::describeReply(bytes);
        QVERIFY(!asRequest.isEmpty() && asRequest.size() < 120);
        QVERIFY(!asReply.isEmpty() && asReply.size() < 120);

        // Up to seven values below 128, the most a header count holds, each valid as data.
        Values values(std::size_t(random.bounded(8)));
        for (quint8& v : values)
            v = quint8(random.bounded(128));
        const QString sent =
            FrameDecoder::describeRequest(request(values, random.bounded(2), int(random.bounded(2))));
        // Status bits are 0, 0x10, 0x20 or 0x30, covering every combination of Hold and Fault.
        const QString got = FrameDecoder::describeReply(reply(values, quint8(random.bounded(4) * 16)));
        // A frame the codec formed is never mistaken for a broken one.
        QVERIFY2(!sent.startsWith(QStringLiteral("unknown,")) && !sent.startsWith(QStringLiteral("bad")),
                 qPrintable(sent));
        QVERIFY2(!got.startsWith(QStringLiteral("unknown,")) && !got.startsWith(QStringLiteral("bad")),
                 qPrintable(got));
        // 120 characters bounds every text, even for long garbage, because hex dumps are cut
        // short.
        QVERIFY(sent.size() < 120 && got.size() < 120);
    }
}

QTEST_APPLESS_MAIN(tst_FrameDecoder)
#include "tst_FrameDecoder.moc"
