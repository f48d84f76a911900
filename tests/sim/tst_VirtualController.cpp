// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimFrames.h"
#include "sim/VirtualController.h"

#include <QRandomGenerator>
#include <QTest>

using namespace SimFrames;

// The model's replies, its settings, its answer queue and its records, driven frame by frame.
class tst_VirtualController : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each slot once per row that the matching _data slot adds, so each pair below is
    // one table-driven test, and a slot without a _data partner runs once.
    void repliesToEveryRequestForm_data();
    void repliesToEveryRequestForm();
    void headerCarriesSystemStatus_data();
    void headerCarriesSystemStatus();
    void resetFaultClearsTheFaultState();
    void trackSettingsRoundTrip_data();
    void trackSettingsRoundTrip();
    void kx60LacksWhatItHasNot_data();
    void kx60LacksWhatItHasNot();
    void gxSettingsRoundTrip_data();
    void gxSettingsRoundTrip();
    void readsComeFromTheirOwnSet_data();
    void readsComeFromTheirOwnSet();
    void eraseRestoresFactoryValues();
    void configurationAndOptionsAreStored();
    void decoderCommandsAreRecorded_data();
    void decoderCommandsAreRecorded();
    void answerComesAfterItsDelay_data();
    void answerComesAfterItsDelay();
    void answersLeaveOldestFirstOnePerReply();
    void quickerModuleOvertakes();
    void versionReplyCanBeDelayed();
    void silentModuleNeverAnswers();
    void unansweredReadsThenAnswers_data();
    void unansweredReadsThenAnswers();
    void scriptedChangesComeInTheirTime();
    void silentControllerAnswersNothingUntilItSpeaksAgain();
    void classicBitmapsCanBeSet();
    void malformedFramesGetNoReply_data();
    void malformedFramesGetNoReply();
    void everyWellFormedFrameIsRecorded();
    void recordKeepsOnlyTheMostRecentRequests();
    void anyRequestGetsOneWellFormedReply();
};

// The table pairs the data bytes of a request with the data bytes of the reply the default
// scenario must give. An empty reply column means the reply frame carries no data, not that no
// frame comes back.
void tst_VirtualController::repliesToEveryRequestForm_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("req");
    QTest::addColumn<QByteArray>("reply");

    // The default scenario: KX-R 0, KX60 1 with both units, WZLA-m 2, type field 5 at 6,
    // GX20 0 and 2, YQ 0; ZB-E 3101 / 1011, DIP 5.
    QTest::newRow("empty frame, nothing queued") << QByteArray() << QByteArray();
    // The version and controller requests are answered on their own reply because the default
    // scenario gives them no delay.
    QTest::newRow("version") << values({1, 2}) << values({1, 2, 0x19, 0x01});
    QTest::newRow("controller") << values({1, 10}) << values({1, 10, 2, 0x08, 0x09});
    // A classic request whose parameter the model does not know gets a reply without data.
    QTest::newRow("classic 127") << values({1, 3, 127}) << QByteArray();
    QTest::newRow("DIP") << values({1, 3, 0}) << values({1, 3, 5});
    QTest::newRow("presence") << values({1, 3, 2}) << values({1, 3, 0x27, 0x04, 0x00, 0x00});
    QTest::newRow("type") << values({1, 3, 4}) << values({1, 3, 0x44, 0x00, 0x00, 0x00});
    QTest::newRow("fault") << values({1, 3, 3}) << values({1, 3, 0x30, 0x00, 0x00, 0x00});
    QTest::newRow("peripheral") << values({1, 3, 6}) << values({1, 3, 0x65, 0x00});
    // Status requests use op 11; the third byte picks the unit. Track units are from 32, GX20
    // units from 64 and YQ units from 96, and an absent unit still gets four bytes with zero
    // status.
    QTest::newRow("KX-R status") << values({1, 11, 32}) << values({1, 11, 32, 0x08, 0x08, 0x10});
    QTest::newRow("KX60 status") << values({1, 11, 33}) << values({1, 11, 33, 0x09, 0x08, 0x19});
    QTest::newRow("KX60 second unit") << values({1, 11, 1}) << values({1, 11, 1, 0x09, 0x08, 0x19});
    QTest::newRow("WZLA-m status") << values({1, 11, 34}) << values({1, 11, 34, 0x0A, 0x08, 0x08});
    // A unit whose type field the model does not recognise is reported with status 0x0D and zero
    // settings rather than left out.
    QTest::newRow("unrecognised type") << values({1, 11, 38}) << values({1, 11, 38, 0x0D, 0, 0});
    QTest::newRow("no track module") << values({1, 11, 35}) << values({1, 11, 35, 0, 0, 0});
    QTest::newRow("no second unit") << values({1, 11, 2}) << values({1, 11, 2, 0, 0, 0});
    QTest::newRow("GX20 status") << values({1, 11, 64}) << values({1, 11, 64, 0x08, 0x08, 0x05});
    QTest::newRow("no GX20") << values({1, 11, 65}) << values({1, 11, 65, 0, 0, 0});
    QTest::newRow("YQ status") << values({1, 11, 96}) << values({1, 11, 96, 0x08, 0x08, 0x02});
    QTest::newRow("no YQ") << values({1, 11, 111}) << values({1, 11, 111, 0, 0, 0});
    // Commands that change state (reset fault, configuration, options, decoder functions, track
    // set) get a reply without data.
    QTest::newRow("reset fault") << values({1, 0}) << QByteArray();
    QTest::newRow("configuration") << values({1, 7, 0, 5}) << QByteArray();
    QTest::newRow("options") << values({1, 5, 66}) << QByteArray();
    QTest::newRow("decoder function") << values({40, 2, 17, 3}) << QByteArray();
    QTest::newRow("track set") << values({0, 32, 8, 15, 9}) << QByteArray();
    // GX20 0 answers at once (delay 0), so the answer rides on the request's own reply.
    QTest::newRow("GX20 default timing") << values({0, 64, 48}) << values({0, 64, 49, 12});
    // The reply op follows from the Get op in these rows: 48 becomes 49 for the default timing and
    // 50 when a device byte follows, and 56 becomes 58 for power. The Permanent flag adds 64 to
    // both, so 112 becomes 113 and 120 becomes 122.
    QTest::newRow("GX20 permanent default timing") << values({0, 64, 112}) << values({0, 64, 113, 12});
    QTest::newRow("GX20 device timing") << values({0, 64, 48, 5}) << values({0, 64, 50, 5, 12});
    QTest::newRow("GX20 device power") << values({0, 64, 56, 6}) << values({0, 64, 58, 6, 1});
    QTest::newRow("GX20 permanent power") << values({0, 64, 120, 5}) << values({0, 64, 122, 5, 2});
    // Device 64 lies past the last device, 63, so this Get produces no answer.
    QTest::newRow("GX20 device out of range") << values({0, 64, 48, 64}) << QByteArray();
    QTest::newRow("GX20 set timing") << values({0, 64, 32, 20}) << QByteArray();
    QTest::newRow("absent GX20") << values({0, 65, 48}) << QByteArray();
    QTest::newRow("unknown controller op") << values({1, 99, 1}) << QByteArray();
    // clang-format on
}

// Each row gets a fresh model, so no state carries over from one row to the next. The header check
// ties the reply length to the header: with no hold and no fault, the header is 8 plus the number
// of data bytes.
void tst_VirtualController::repliesToEveryRequestForm()
{
    QFETCH(QByteArray, req);
    QFETCH(QByteArray, reply);
    VirtualController vc(Scenario::defaultScenario());
    const Parsed p = exchange(vc, req);
    QVERIFY(p.ok);
    QCOMPARE(p.data, reply);
    QCOMPARE(p.header, quint8(8 + reply.size()));
}

// Hold sets bit 4 (16) and fault sets bit 5 (32) of the header, and the two add when both are
// present.
void tst_VirtualController::headerCarriesSystemStatus_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("hold");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<int>("bits");
    QTest::newRow("OK") << false << false << 0;
    QTest::newRow("hold") << true << false << 16;
    QTest::newRow("fault") << false << true << 32;
    QTest::newRow("both") << true << true << 48;
    // clang-format on
}

// The status bits must appear on every reply, both with no data and with the five-byte controller
// reply, where the header is 8 + 5 + bits.
void tst_VirtualController::headerCarriesSystemStatus()
{
    QFETCH(bool, hold);
    QFETCH(bool, fault);
    QFETCH(int, bits);
    Scenario s = Scenario::defaultScenario();
    s.controller.hold = hold;
    s.controller.fault = fault;
    VirtualController vc(s);
    QCOMPARE(exchange(vc, {}).header, quint8(8 + bits));
    QCOMPARE(exchange(vc, values({1, 10})).header, quint8(8 + 5 + bits));
}

// The scenario starts with both hold and fault set, so the test can show that the reset command
// {1, 0} clears fault and leaves hold.
void tst_VirtualController::resetFaultClearsTheFaultState()
{
    Scenario s = Scenario::defaultScenario();
    s.controller.fault = true;
    s.controller.hold = true;
    VirtualController vc(s);
    QVERIFY(vc.faultState());
    QVERIFY(exchange(vc, values({1, 0})).ok);
    QVERIFY(!vc.faultState());
    // The hold state is not a fault; only the fault bit goes.
    QCOMPARE(exchange(vc, {}).header, quint8(8 + 16));
}

// The active and permanent values differ for each code (100+code against 90+code), so a write that
// reached the wrong set would show. Unit 17 is the second KX60 unit, and unit 2 is the WZLA-m.
void tst_VirtualController::trackSettingsRoundTrip_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<int>("value");
    for (int code = 1; code <= 15; ++code) {
        QTest::addRow("KX-R code %d active", code) << 0 << code << false << 100 + code;
        QTest::addRow("KX-R code %d permanent", code) << 0 << code << true << 90 + code;
    }
    QTest::newRow("KX60 second unit active") << 17 << 2 << false << 77;
    QTest::newRow("KX60 second unit permanent") << 17 << 3 << true << 55;
    QTest::newRow("WZLA-m") << 2 << 12 << true << 1;
    // clang-format on
}

// A delay of 1 moves the Get's answer to the next frame, so its own reply stays empty and the
// report arrives on the following empty request.
void tst_VirtualController::trackSettingsRoundTrip()
{
    QFETCH(int, unit);
    QFETCH(int, code);
    QFETCH(bool, permanent);
    QFETCH(int, value);
    Scenario s = Scenario::defaultScenario();
    s.track[std::size_t(unit)].answerDelay = 1;
    VirtualController vc(s);
    // The other set is read before the write so the test can check that the write leaves it
    // unchanged.
    const int other = vc.trackValue(unit, code, !permanent);
    // The mapping from unit to address and op works like this: unit 17 gives address 32 + 1 = 33
    // and op 16 × 1 + 8 = 24, and unit 2 gives address 34 and op 8. A Set carries a value as a
    // fifth byte, a Get omits it, and the report comes back with op + 2.
    const int address = 32 + unit % 16;
    const int op = 16 * (unit / 16) + 8;
    const int parameter = code + (permanent ? 64 : 0);

    QVERIFY(exchange(vc, values({0, address, op, parameter, value})).ok);
    QCOMPARE(vc.trackValue(unit, code, permanent), quint8(value));
    QCOMPARE(vc.trackValue(unit, code, !permanent), quint8(other));

    // Read back as the tool would: the Get, then an empty frame that carries the report.
    QCOMPARE(exchange(vc, values({0, address, op, parameter})).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, values({0, address, op + 2, parameter, value}));
}

// Units 1 and 17 are the two KX60 units at address 33, reached with op 8 and op 24. Only the
// read-only MS mode (code 11) answers a Get.
void tst_VirtualController::kx60LacksWhatItHasNot_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("answers"); // to a Get
    QTest::newRow("bank 1 off-delay") << 1 << 5 << false;
    QTest::newRow("bank 1 on-delay") << 17 << 7 << false;
    QTest::newRow("power control") << 1 << 12 << false;
    QTest::newRow("loop current") << 17 << 13 << false;
    QTest::newRow("address") << 1 << 15 << false;
    QTest::newRow("MS mode, read only") << 1 << 11 << true;
}

// A KX60 neither takes nor reports what it does not have; its master/slave mode it reports only.
void tst_VirtualController::kx60LacksWhatItHasNot()
{
    QFETCH(int, unit);
    QFETCH(int, code);
    QFETCH(bool, answers);
    VirtualController vc(Scenario::defaultScenario());
    const int before = vc.trackValue(unit, code, true);
    const int address = 32 + unit % 16;
    const int op = 16 * (unit / 16) + 8;
    // (before + 1) % 3 never equals before. A value of 0 to 2 moves to the next one, and anything
    // of 3 or more drops to 0 to 2. So an unchanged value proves the Set was ignored.
    QVERIFY(exchange(vc, values({0, address, op, code + 64, (before + 1) % 3})).ok);
    QCOMPARE(int(vc.trackValue(unit, code, true)), before);
    exchange(vc, values({0, address, op, code + 64}));
    // Replies to four empty frames are gathered so that an answer arriving a few frames after the
    // Get still counts.
    QByteArray answer;
    for (int i = 0; i < 4; ++i)
        answer += exchange(vc, {}).data;
    QCOMPARE(!answer.isEmpty(), answers);
}

// The two rows run the same sequence against the active set and against the permanent set.
void tst_VirtualController::gxSettingsRoundTrip_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("permanent");
    QTest::newRow("active") << false;
    QTest::newRow("permanent") << true;
    // clang-format on
}

// Op 32 with one byte sets the default timing, op 32 with a device and a value sets that device's
// timing, and op 40 sets power. Adding 64 targets the permanent set. GX20 0 answers with no delay,
// so each read-back arrives on its own reply.
void tst_VirtualController::gxSettingsRoundTrip()
{
    QFETCH(bool, permanent);
    const int p = permanent ? 64 : 0;
    VirtualController vc(Scenario::defaultScenario());
    const Scenario::GxSettings before = vc.gxSettings(0, !permanent);

    exchange(vc, values({0, 64, 32 + p, 40}));
    exchange(vc, values({0, 64, 32 + p, 63, 99}));
    exchange(vc, values({0, 64, 40 + p, 63, 3}));

    const Scenario::GxSettings& set = vc.gxSettings(0, permanent);
    QCOMPARE(set.defaultTiming, quint8(40));
    QCOMPARE(set.timing[63], quint8(99));
    QCOMPARE(set.power[63], quint8(3));
    // The set that was not written must still equal the snapshot taken before the writes.
    QVERIFY(vc.gxSettings(0, !permanent) == before);
    QCOMPARE(exchange(vc, values({0, 64, 48 + p})).data, values({0, 64, 49 + p, 40}));
    QCOMPARE(exchange(vc, values({0, 64, 48 + p, 63})).data, values({0, 64, 50 + p, 63, 99}));
    QCOMPARE(exchange(vc, values({0, 64, 56 + p, 63})).data, values({0, 64, 58 + p, 63, 3}));
}

// Unit "0.1" is reached with op 24 at address 32, so it is unit 16. The GX20 3 rows use address
// 67.
void tst_VirtualController::readsComeFromTheirOwnSet_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("req");
    QTest::addColumn<QByteArray>("answer");
    // The largest scenario holds different values in the active and the permanent set of every
    // unit; each answer arrives with the reply to the following frame.
    QTest::newRow("KX60 0.0 active HFI") << values({0, 32, 8, 1}) << values({0, 32, 10, 1, 3});
    QTest::newRow("KX60 0.0 permanent HFI") << values({0, 32, 8, 65}) << values({0, 32, 10, 65, 4});
    QTest::newRow("KX60 0.1 active alarm off-delay") << values({0, 32, 24, 2}) << values({0, 32, 26, 2, 104});
    QTest::newRow("KX60 0.1 permanent alarm off-delay")
        << values({0, 32, 24, 66}) << values({0, 32, 26, 66, 111});
    QTest::newRow("GX20 3 active default timing") << values({0, 67, 48}) << values({0, 67, 49, 69});
    QTest::newRow("GX20 3 permanent default timing") << values({0, 67, 112}) << values({0, 67, 113, 36});
    QTest::newRow("GX20 3 active timing of device 10")
        << values({0, 67, 48, 10}) << values({0, 67, 50, 10, 77});
    QTest::newRow("GX20 3 permanent timing of device 10")
        << values({0, 67, 112, 10}) << values({0, 67, 114, 10, 116});
    QTest::newRow("GX20 3 active power of device 10")
        << values({0, 67, 56, 10}) << values({0, 67, 58, 10, 1});
    QTest::newRow("GX20 3 permanent power of device 10")
        << values({0, 67, 120, 10}) << values({0, 67, 122, 10, 0});
    // clang-format on
}

// The Get's own reply must be empty, so the test also checks that the largest scenario delays its
// answers by one frame.
void tst_VirtualController::readsComeFromTheirOwnSet()
{
    QFETCH(QByteArray, req);
    QFETCH(QByteArray, answer);
    VirtualController vc(Scenario::largestScenario());
    QCOMPARE(exchange(vc, req).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, answer);
}

// Track unit 17 (address 33, op 24) is changed in both sets, then erased with a Get of parameter
// 64. That is code 0 with the Permanent flag.
void tst_VirtualController::eraseRestoresFactoryValues()
{
    VirtualController vc(Scenario::defaultScenario());
    const Scenario::TrackUnit factoryUnit = vc.scenario().track[17];
    exchange(vc, values({0, 33, 24, 1, 3}));        // active HFI of unit 17
    exchange(vc, values({0, 33, 24, 64 + 13, 66})); // permanent loop A
    QVERIFY(!(vc.scenario().track[17] == factoryUnit));
    // The erase form: a Get of parameter 0 with the Permanent flag.
    exchange(vc, values({0, 33, 24, 64}));
    QCOMPARE(vc.trackValue(17, 1, false), factoryUnit.factory[1]);
    QCOMPARE(vc.trackValue(17, 13, true), factoryUnit.factory[13]);
    // MS mode was set apart from the factory values in the scenario; erase takes it back too.
    QCOMPARE(vc.trackValue(17, 11, false), factoryUnit.factory[11]);
    // The erase touches only unit 17; unit 1 shares address 33 but uses op 8, and it must stay as
    // the scenario built it.
    QVERIFY(vc.scenario().track[1] == Scenario::defaultScenario().track[1]);

    // On GX20 0, op 96 writes the permanent timing of device 5 and op 40 writes the active power
    // of device 7. Op 64 then resets both sets to the factory values.
    exchange(vc, values({0, 64, 96, 5, 0}));
    exchange(vc, values({0, 64, 40, 7, 3}));
    exchange(vc, values({0, 64, 64}));
    const Scenario::GxUnit& g = vc.scenario().gx[0];
    QVERIFY(g.active == g.factory);
    QVERIFY(g.permanent == g.factory);
    // The factory timing of 12 matches the timing replies of 12 that the default scenario gives in
    // the request table.
    QCOMPARE(g.factory.timing[5], quint8(12));
}

// In these rows, op 7 with bytes 0 and 5 yields 0x50 in configuration(true), and op 6 with 9 and 0
// yields 0x09 in configuration(false). The second byte lands in the high nibble and the first in
// the low nibble.
void tst_VirtualController::configurationAndOptionsAreStored()
{
    VirtualController vc(Scenario::defaultScenario());
    exchange(vc, values({1, 7, 0, 5}));
    exchange(vc, values({1, 6, 9, 0}));
    exchange(vc, values({1, 5, 66}));
    QCOMPARE(vc.configuration(true), quint8(0x50));
    QCOMPARE(vc.configuration(false), quint8(0x09));
    QCOMPARE(vc.options(), quint8(66));
}

// Requests starting 40 or 44 are decoder commands. The model records each one with the request
// bytes kept as they came, and a form it does not know is still recorded, with group -1.
void tst_VirtualController::decoderCommandsAreRecorded_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("req");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<int>("pattern");
    QTest::newRow("F1..F4+L") << values({40, 2, 17, 3}) << 0 << 2 << 3 << 17;
    QTest::newRow("F5..F8, decoder 200") << values({40, 0, 52, 72, 1}) << 1 << 0 << 200 << 4;
    QTest::newRow("F9..F12") << values({40, 7, 32 + 9, 0, 1}) << 2 << 7 << 128 << 9;
    QTest::newRow("F13..F20") << values({44, 4, 5, 1, 3}) << 3 << 4 << 3 << 129;
    QTest::newRow("F21..F28") << values({44, 4, 7, 1, 3}) << 4 << 4 << 3 << 129;
    QTest::newRow("unknown form") << values({44, 4, 9, 1, 3}) << -1 << 4 << 0 << 0;
    // clang-format on
}

// Each row sends exactly one command to a fresh model, so the record must hold exactly one entry.
void tst_VirtualController::decoderCommandsAreRecorded()
{
    QFETCH(QByteArray, req);
    QFETCH(int, group);
    QFETCH(int, block);
    QFETCH(int, decoder);
    QFETCH(int, pattern);
    VirtualController vc(Scenario::defaultScenario());
    QVERIFY(exchange(vc, req).ok);
    QCOMPARE(vc.decoderCommands().size(), 1);
    const DecoderCommand& c = vc.decoderCommands().first();
    QCOMPARE(c.group, group);
    QCOMPARE(c.block, block);
    QCOMPARE(c.decoder, decoder);
    QCOMPARE(c.pattern, pattern);
    QCOMPARE(c.values, req);
}

void tst_VirtualController::answerComesAfterItsDelay_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("delay");
    QTest::newRow("same frame") << 0;
    QTest::newRow("next frame") << 1;
    QTest::newRow("four frames") << 4;
    // clang-format on
}

// Seven replies are gathered: the Get's own reply plus six empty frames. Only the one whose index
// equals the delay may carry the report, so a delay of 0 puts it on the Get's own reply.
void tst_VirtualController::answerComesAfterItsDelay()
{
    QFETCH(int, delay);
    Scenario s = Scenario::defaultScenario();
    s.track[0].answerDelay = delay;
    VirtualController vc(s);
    const QByteArray report = values({0, 32, 10, 15, 0});
    QList<QByteArray> replies{exchange(vc, values({0, 32, 8, 15})).data};
    for (int i = 0; i < 6; ++i)
        replies.append(exchange(vc, {}).data);
    for (int i = 0; i < replies.size(); ++i)
        QCOMPARE(replies[i], i == delay ? report : QByteArray());
}

// Unit 0 is asked at frame 0 with delay 2 and unit 2 at frame 1 with delay 1, so both answers are
// due at frame 2. Only one leaves per reply: unit 0's at frame 2, unit 2's at frame 3, and then
// none.
void tst_VirtualController::answersLeaveOldestFirstOnePerReply()
{
    // Both answers reach the controller at frame 2; the one asked for first leaves first.
    Scenario s = Scenario::defaultScenario();
    s.track[0].answerDelay = 2;
    s.track[2].answerDelay = 1;
    VirtualController vc(s);
    QCOMPARE(exchange(vc, values({0, 32, 8, 1})).data, QByteArray());
    QCOMPARE(exchange(vc, values({0, 34, 8, 15})).data, QByteArray());
    // Both answers are still waiting after the two Gets, so none has been sent early.
    QCOMPARE(vc.pendingAnswers(), 2);
    QCOMPARE(exchange(vc, {}).data, values({0, 32, 10, 1, 8}));
    QCOMPARE(exchange(vc, {}).data, values({0, 34, 10, 15, 2}));
    QCOMPARE(exchange(vc, {}).data, QByteArray());
    QCOMPARE(vc.pendingAnswers(), 0);
}

// Unit 0 is asked at frame 0 with delay 4, so it is due at frame 4. Unit 2 is asked at frame 1
// with delay 1, so it is due at frame 2. The frame in between carries nothing.
void tst_VirtualController::quickerModuleOvertakes()
{
    // A module with a shorter delay answers before one that was asked earlier.
    Scenario s = Scenario::defaultScenario();
    s.track[0].answerDelay = 4;
    s.track[2].answerDelay = 1;
    VirtualController vc(s);
    exchange(vc, values({0, 32, 8, 1}));
    exchange(vc, values({0, 34, 8, 15}));
    QCOMPARE(exchange(vc, {}).data, values({0, 34, 10, 15, 2}));
    QCOMPARE(exchange(vc, {}).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, values({0, 32, 10, 1, 8}));
}

// With versionDelay 3, a version request at frame 0 is answered with the reply to frame 3.
void tst_VirtualController::versionReplyCanBeDelayed()
{
    Scenario s = Scenario::defaultScenario();
    s.controller.versionDelay = 3;
    VirtualController vc(s);
    QCOMPARE(exchange(vc, values({1, 2})).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, QByteArray());
    QCOMPARE(exchange(vc, {}).data, values({1, 2, 0x19, 0x01}));
}

// A silent track module still appears in the controller's status reply, but its reads are neither
// answered nor kept waiting.
void tst_VirtualController::silentModuleNeverAnswers()
{
    Scenario s = Scenario::defaultScenario();
    s.track[0].silent = true;
    VirtualController vc(s);
    // Its status still comes from the controller, so a scan registers it.
    QCOMPARE(exchange(vc, values({1, 11, 32})).data.at(3), char(0x08));
    QVERIFY(exchange(vc, values({0, 32, 8, 11})).ok);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(exchange(vc, {}).data, QByteArray());
    QCOMPARE(vc.pendingAnswers(), 0);
}

// The count applies to code 1 of unit 0. The active and the permanent set each count their own
// reads, so two unanswered reads of parameter 65 make the third read the first answered one.
void tst_VirtualController::unansweredReadsThenAnswers_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("unanswered");
    QTest::addColumn<int>("parameter"); // the parameter byte read
    QTest::addColumn<int>("answered");  // the first read (from 1) that is answered, 0: none of five
    QTest::newRow("none") << 0 << 1 << 1;
    QTest::newRow("first read of the active HFI") << 1 << 1 << 2;
    QTest::newRow("three reads of the active HFI") << 3 << 1 << 4;
    QTest::newRow("permanent set counted on its own") << 2 << 65 << 3;
    QTest::newRow("more than asked") << 9 << 1 << 0;
    // clang-format on
}

// Each read is followed by three empty frames so a late answer is still caught. The loop stops at
// the first answered read or after five reads. With nine unanswered reads, none of the five is
// answered and first stays 0.
void tst_VirtualController::unansweredReadsThenAnswers()
{
    QFETCH(int, unanswered);
    QFETCH(int, parameter);
    QFETCH(int, answered);
    Scenario s = Scenario::defaultScenario();
    s.track[0].unansweredReads[1] = quint8(unanswered);
    VirtualController vc(s);
    // parameter & 64 turns into true for a permanent read, so the expected value comes from the
    // set that is being read.
    const int value = vc.trackValue(0, 1, parameter & 64);
    int first = 0;
    for (int read = 1; read <= 5 && first == 0; ++read) {
        QVERIFY(exchange(vc, values({0, 32, 8, parameter})).ok);
        for (int i = 0; i < 3; ++i) {
            const QByteArray data = exchange(vc, {}).data;
            if (!data.isEmpty()) {
                QCOMPARE(data, values({0, 32, 10, parameter, value}));
                first = read;
            }
        }
    }
    QCOMPARE(first, answered);
    // Another value of the unit is answered at once.
    QVERIFY(exchange(vc, values({0, 32, 8, 2})).ok);
    QCOMPARE(exchange(vc, {}).data.size(), 5);
}

// The script steps are at 5 s, 6 s, 6 s and 8 s. Advancing to 4999 ms applies none of them, and
// advancing to 7 s applies the first three.
void tst_VirtualController::scriptedChangesComeInTheirTime()
{
    using namespace std::chrono_literals;
    Scenario s = Scenario::defaultScenario();
    // Listed out of order: the model follows the times, not the list.
    s.script = {{8s, QStringLiteral("kx1"), QStringLiteral("present"), 1},
                {5s, QStringLiteral("kx1"), QStringLiteral("present"), 0},
                {6s, QStringLiteral("gx2"), QStringLiteral("hold"), 1},
                {6s, QStringLiteral("controller"), QStringLiteral("fault"), 1}};
    VirtualController vc(s);
    // kx1 is read with the status request for address 33 and gx2 with the one for address 66; byte
    // 3 of the reply is the status.
    const auto kx1Status = [&vc] { return int(exchange(vc, values({1, 11, 33})).data.at(3)); };
    const auto gx2Status = [&vc] { return int(exchange(vc, values({1, 11, 66})).data.at(3)); };

    vc.advanceTo(4999ms);
    QCOMPARE(vc.scriptStepsDone(), 0);
    QCOMPARE(kx1Status(), 0x08 | Scenario::kTypeKx60);
    vc.advanceTo(5s);
    QCOMPARE(kx1Status(), 0);
    vc.advanceTo(7s);
    QCOMPARE(vc.scriptStepsDone(), 3);
    // The scripted hold on gx2 shows as 0x20 alongside the 0x08 of a present unit.
    QCOMPARE(gx2Status(), 0x08 | 0x20);
    QVERIFY(vc.faultState());
    QCOMPARE(exchange(vc, {}).header & Scenario::kFaultBit, int(Scenario::kFaultBit));
    // A reset of the fault lasts until the script says otherwise; the script does not say it twice.
    exchange(vc, values({1, 0}));
    // The fault step at 6 s has already run, so moving on to 7.5 s leaves the reset in place.
    vc.advanceTo(7500ms);
    QVERIFY(!vc.faultState());
    // Advancing to 1 h applies the 8 s step, which makes kx1 present again and brings the count of
    // done steps to 4.
    vc.advanceTo(1h);
    QCOMPARE(kx1Status(), 0x08 | Scenario::kTypeKx60);
    QCOMPARE(vc.scriptStepsDone(), 4);
}

// From 2 s to 4 s the controller returns an empty byte array for each frame, so there is no reply
// frame at all, not even one without data.
void tst_VirtualController::silentControllerAnswersNothingUntilItSpeaksAgain()
{
    using namespace std::chrono_literals;
    Scenario s = Scenario::defaultScenario();
    s.script = {{2s, QStringLiteral("controller"), QStringLiteral("silent"), 1},
                {4s, QStringLiteral("controller"), QStringLiteral("silent"), 0}};
    VirtualController vc(s);
    QVERIFY(exchange(vc, values({1, 10})).ok);
    vc.advanceTo(2s);
    QCOMPARE(vc.respond(request(values({1, 10}))), QByteArray());
    QCOMPARE(vc.respond(request({})), QByteArray());
    vc.advanceTo(4s);
    QVERIFY(exchange(vc, values({1, 10})).ok);
    // The frames of the silence were received all the same.
    QCOMPARE(vc.framesReceived(), 4);
}

// The presence, type and peripheral replies are built from the set bitmaps instead of from the
// scenario's units.
void tst_VirtualController::classicBitmapsCanBeSet()
{
    Scenario s = Scenario::defaultScenario();
    s.classicPresence = 0x8005;
    s.classicType = 0x0004;
    s.classicPeripheral = 0x90;
    VirtualController vc(s);
    QCOMPARE(exchange(vc, values({1, 3, 2})).data, values({1, 3, 0x25, 0, 0, 8}));
    QCOMPARE(exchange(vc, values({1, 3, 4})).data, values({1, 3, 0x44, 0, 0, 0}));
    QCOMPARE(exchange(vc, values({1, 3, 6})).data, values({1, 3, 0x60, 9}));
}

void tst_VirtualController::malformedFramesGetNoReply_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("frame");
    // Each malformed frame starts from a well-formed controller request. Flipping the lowest bit
    // of the last byte breaks only the checksum.
    const QByteArray good = request(values({1, 10}));
    QByteArray badSum = good;
    badSum.back() = char(badSum.back() ^ 1);
    QTest::newRow("checksum") << badSum;
    // Header 0x22 lacks bit 3 and header 0x3A has bit 4 set, so both fail the header check that
    // every reply in this file passes.
    QTest::newRow("bit 3 clear") << FrameCodec::encode(0x22, std::vector<quint8>{1, 10});
    QTest::newRow("bit 4 set") << FrameCodec::encode(0x3A, std::vector<quint8>{1, 10});
    QTest::newRow("too short") << good.left(3);
    QTest::newRow("too long") << good + QByteArray(1, char(0x80));
    QTest::newRow("data byte without bit 7") << QByteArray("\x2A\x01\x8A\xCB", 4);
    QTest::newRow("header alone") << QByteArray("\x28", 1);
    // An empty byte array is rejected, unlike the empty request frame built by request({}), which
    // still has a header.
    QTest::newRow("nothing") << QByteArray();
    // clang-format on
}

// A rejected frame gets no reply. It is counted as rejected, it is left out of the received
// record, and the model keeps working afterwards.
void tst_VirtualController::malformedFramesGetNoReply()
{
    QFETCH(QByteArray, frame);
    VirtualController vc(Scenario::defaultScenario());
    QCOMPARE(vc.respond(frame), QByteArray());
    QCOMPARE(vc.rejectedFrames(), 1);
    QVERIFY(vc.receivedFrames().isEmpty());
    // It still answers the next good frame.
    QVERIFY(exchange(vc, values({1, 10})).ok);
}

// The record keeps the received frames in order and byte for byte, whatever second argument
// request() was given.
void tst_VirtualController::everyWellFormedFrameIsRecorded()
{
    VirtualController vc(Scenario::defaultScenario());
    const QList<QByteArray> sent{request({}, 0), request(values({0, 37, 8, 1}), 1),
                                 request(values({1, 0}), 0)};
    for (const QByteArray& f : sent)
        vc.respond(f);
    QCOMPARE(vc.receivedFrames(), sent);
}

// With a limit of 2, five decoder frames leave only the last two in the record, sent[3] and
// sent[4]. The decoder command list is trimmed to the same limit.
void tst_VirtualController::recordKeepsOnlyTheMostRecentRequests()
{
    VirtualController vc(Scenario::defaultScenario());
    QCOMPARE(vc.recordLimit(), VirtualController::kDefaultRecordLimit);
    vc.setRecordLimit(2);
    QList<QByteArray> sent;
    for (int decoder = 1; decoder <= 5; ++decoder) {
        sent.append(request(values({40, 3, decoder, 7}), 0));
        vc.respond(sent.last());
    }
    QCOMPARE(vc.framesReceived(), 5);
    QCOMPARE(vc.receivedFrames(), sent.mid(3));
    QCOMPARE(vc.decoderCommands().size(), 2);
    QCOMPARE(vc.decoderCommands().last().values, values({40, 3, 5, 7}));

    // Lowering the limit trims at once; a frame index fault still counts every frame.
    vc.setRecordLimit(1);
    QCOMPARE(vc.receivedFrames(), sent.mid(4));
    QCOMPARE(vc.decoderCommands().size(), 1);
    vc.setRecordLimit(0);
    vc.respond(request({}, 0));
    QVERIFY(vc.receivedFrames().isEmpty());
    QCOMPARE(vc.framesReceived(), 6);
}

// The fixed seed 7 makes the 20000 requests the same on every run. Each request has 0 to 7 data
// bytes of 0 to 127.
void tst_VirtualController::anyRequestGetsOneWellFormedReply()
{
    // Requests of every shape, mostly aimed at real addresses and commands.
    QRandomGenerator random(7);
    VirtualController vc(Scenario::defaultScenario());
    // 0 and 1 appear twice in firsts, so they are picked more often than 40 and 44.
    const int firsts[] = {0, 1, 40, 44, 0, 1};
    const int seconds[] = {2, 3, 10, 11, 0, 5, 6, 7, 32, 33, 34, 49, 64, 66, 99};
    for (int i = 0; i < 20000; ++i) {
        QByteArray data;
        const int count = int(random.bounded(8));
        for (int k = 0; k < count; ++k) {
            int v = int(random.bounded(128));
            // Three times in four the first two bytes come from the lists, so most requests reach
            // real forms and addresses, while the rest stay random.
            if (k == 0 && random.bounded(4) != 0)
                v = firsts[random.bounded(6)];
            else if (k == 1 && random.bounded(4) != 0)
                v = seconds[random.bounded(15)];
            data.append(char(v));
        }
        const Parsed p = exchange(vc, data);
        QVERIFY2(p.ok, data.toHex().constData());
        // Masking with 0xF8 leaves bit 3 set and no hold or fault bits; the low three bits hold
        // the data length.
        QCOMPARE(p.header & 0xF8, 8);
    }
    QCOMPARE(vc.framesReceived(), 20000);
    // After 20000 frames the record is full and holds the default limit, and no generated request
    // was rejected.
    QCOMPARE(vc.receivedFrames().size(), VirtualController::kDefaultRecordLimit);
    QCOMPARE(vc.rejectedFrames(), 0);
}

// QTEST_GUILESS_MAIN supplies main() without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_VirtualController)
#include "tst_VirtualController.moc"
