// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Selector.h"
#include "track/core/TrackParameters.h"

#include <QTest>

// Parameter bytes, field tidying and the matching of reports to the tab's controls.
class tst_TrackParameters : public QObject {
    Q_OBJECT
private slots:
    void parameterBytes_data();
    void parameterBytes();
    void fieldClampingAndRounding_data();
    void fieldClampingAndRounding();
    void optionPanelsSendTheirValue();
    void reportMatching_data();
    void reportMatching();
};

// Registered so these types can be QTest data columns; Match is empty when a report fits no
// control.
Q_DECLARE_METATYPE(KxParam)
Q_DECLARE_METATYPE(KxChoices)
Q_DECLARE_METATYPE(Reply)
using Match = std::optional<KxReportValue>;
Q_DECLARE_METATYPE(Match)

namespace {

// Each flag picks the other form of a parameter: alarm on-delay, switch on-delay, bank 1, loop B.
KxChoices choices(bool alarmOn, bool switchOn, bool bank1, bool loopB)
{
    return KxChoices{alarmOn, switchOn, bank1, loopB};
}

// A reply as the link returns it: header, five data values, checksum, zeros.
Reply report(quint8 d1, quint8 d2, quint8 d3, quint8 d4, quint8 d5, quint8 header = 13)
{
    Reply r{};
    r.bytes[0] = header;
    r.bytes[1] = d1;
    r.bytes[2] = d2;
    r.bytes[3] = d3;
    r.bytes[4] = d4;
    r.bytes[5] = d5;
    // The checksum makes header, five data values and checksum sum to a multiple of 128:
    // 13+0+37+10+1+9 = 70 gives 58; the outer % 128 gives 0, not 128, when the sum already
    // divides.
    int sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += r.bytes[i];
    r.bytes[6] = quint8((128 - sum % 128) % 128);
    return r;
}

} // namespace

void tst_TrackParameters::parameterBytes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<KxParam>("param");
    QTest::addColumn<bool>("perm");
    QTest::addColumn<KxChoices>("choices");
    QTest::addColumn<int>("expected");

    // All choices false selects the off-delay, bank 0 and loop A forms.
    const KxChoices none{};
    // Permanent adds 64 to the active byte: HFI 1 becomes 65.
    QTest::newRow("HFI") << KxParam::HFI << false << none << 1;
    QTest::newRow("HFI permanent") << KxParam::HFI << true << none << 65;
    QTest::newRow("alarm off-delay") << KxParam::AL << false << none << 2;
    QTest::newRow("alarm on-delay") << KxParam::AL << false << choices(true, false, false, false) << 3;
    QTest::newRow("alarm on-delay permanent")
        << KxParam::AL << true << choices(true, false, false, false) << 67;
    // Switch delays start at 4, bank 1 adds 1 and on-delay adds 2: on-delay bank 1 is 7, permanent
    // 71.
    QTest::newRow("switch off bank 0") << KxParam::SW << false << none << 4;
    QTest::newRow("switch off bank 1") << KxParam::SW << false << choices(false, false, true, false) << 5;
    QTest::newRow("switch on bank 0") << KxParam::SW << false << choices(false, true, false, false) << 6;
    QTest::newRow("switch on bank 1") << KxParam::SW << false << choices(false, true, true, false) << 7;
    QTest::newRow("switch on bank 1 permanent")
        << KxParam::SW << true << choices(false, true, true, false) << 71;
    // Alarm and loop choices have no effect on the switch byte.
    QTest::newRow("switch ignores alarm and loop")
        << KxParam::SW << false << choices(true, false, false, true) << 4;
    QTest::newRow("DC shift") << KxParam::DCShift << false << none << 8;
    QTest::newRow("PWM") << KxParam::PWMM << true << none << 73;
    QTest::newRow("OCD") << KxParam::OCD << false << none << 10;
    QTest::newRow("MS") << KxParam::MS << false << none << 11;
    QTest::newRow("MS permanent") << KxParam::MS << true << none << 75;
    QTest::newRow("power control") << KxParam::PC << false << none << 12;
    // Loop B is one above loop A: 14, permanent 78.
    QTest::newRow("loop A") << KxParam::LC << false << none << 13;
    QTest::newRow("loop B") << KxParam::LC << false << choices(false, false, false, true) << 14;
    QTest::newRow("loop B permanent") << KxParam::LC << true << choices(false, false, false, true) << 78;
    QTest::newRow("address") << KxParam::AD << false << none << 15;
    QTest::newRow("address permanent") << KxParam::AD << true << none << 79;
    // clang-format on
}

void tst_TrackParameters::parameterBytes()
{
    QFETCH(KxParam, param);
    QFETCH(bool, perm);
    QFETCH(KxChoices, choices);
    QFETCH(int, expected);
    QCOMPARE(int(TrackParameters::parameterByte(param, perm, choices)), expected);
    // Only the request's parameter byte is compared, so the text just has to be some number.
    KxPanelInput input;
    input.text = QStringLiteral("3");
    input.perm = perm;
    input.choices = choices;
    QCOMPARE(int(TrackParameters::request(param, input).parameter), expected);
}

void tst_TrackParameters::fieldClampingAndRounding_data()
{
    // clang-format off: one row per line
    QTest::addColumn<KxParam>("param");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sent");

    // Alarm clamps at 127: out-of-range text is replaced in the field by the bound, which is also
    // sent.
    QTest::newRow("300 in alarm") << KxParam::AL << "300"
                                  << "127" << 127;
    // Loop current ranges from 20 to 70.
    QTest::newRow("-3 in loop") << KxParam::LC << "-3"
                                << "20" << 20;
    // Empty text stays empty in the field and sends 0.
    QTest::newRow("empty address") << KxParam::AD << ""
                                   << "" << 0;
    // In-range text is kept as typed while the value sent rounds halves to even: 6.5 sends 6, 5.5
    // sends 6.
    QTest::newRow("6.5 stays, 6 sent") << KxParam::SW << "6.5"
                                       << "6.5" << 6;
    // 7.5 lies above the switch range and is replaced by its bound 7.
    QTest::newRow("7.5 becomes 7") << KxParam::SW << "7.5"
                                   << "7" << 7;
    QTest::newRow("5.5 sends 6") << KxParam::SW << "5.5"
                                 << "5.5" << 6;
    QTest::newRow("loop above range") << KxParam::LC << "75"
                                      << "70" << 70;
    // Unreadable text reads as 0, below loop's 20, so 20 is shown and sent.
    QTest::newRow("loop text reads 0") << KxParam::LC << "abc"
                                       << "20" << 20;
    // The text reads as 45, inside the range, so the field keeps it unchanged.
    QTest::newRow("loop in range kept as typed") << KxParam::LC << " 4 5x"
                                                 << " 4 5x" << 45;
    // -0.4 is below the HFI minimum 0, so the field shows the bound even though the value would
    // round to 0 anyway.
    QTest::newRow("HFI just below 0") << KxParam::HFI << "-0.4"
                                      << "0" << 0;
    // Exponents are read: 1e3 is 1000, clamped to the HFI maximum 15; an overflowing 9e999 clamps
    // the same way.
    QTest::newRow("HFI exponent") << KxParam::HFI << "1e3"
                                  << "15" << 15;
    QTest::newRow("HFI huge") << KxParam::HFI << "9e999"
                              << "15" << 15;
    QTest::newRow("DC shift half to even down") << KxParam::DCShift << "2.5"
                                                << "2.5" << 2;
    QTest::newRow("DC shift half to even up") << KxParam::DCShift << "3.5"
                                              << "3.5" << 4;
    // 15.5 exceeds the address maximum 15, so the bound replaces it in the field.
    QTest::newRow("address 15.5") << KxParam::AD << "15.5"
                                  << "15" << 15;
    // 126.5 is inside alarm's range and keeps its text, sending 126 by half to even.
    QTest::newRow("alarm 126.5") << KxParam::AL << "126.5"
                                 << "126.5" << 126;
    QTest::newRow("alarm 0.5") << KxParam::AL << "0.5"
                               << "0.5" << 0;
    // clang-format on
}

void tst_TrackParameters::fieldClampingAndRounding()
{
    QFETCH(KxParam, param);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, sent);
    KxPanelInput input;
    input.text = typed;
    // fieldText is what the field shows afterwards and value the byte sent.
    const KxRequest r = TrackParameters::request(param, input);
    QCOMPARE(r.fieldText, shown);
    QCOMPARE(int(r.value), sent);
}

void tst_TrackParameters::optionPanelsSendTheirValue()
{
    KxPanelInput input;
    input.text = QStringLiteral("99");
    // Option panels send optionValue and ignore the text, even text out of any field range.
    input.optionValue = 16;
    const KxRequest pwm = TrackParameters::request(KxParam::PWMM, input);
    QCOMPARE(int(pwm.value), 16);
    QCOMPARE(pwm.fieldText, input.text); // option panels have no field to tidy
    input.optionValue = 2;
    QCOMPARE(int(TrackParameters::request(KxParam::MS, input).value), 2);
    // OCD is an option panel and has no numeric range.
    QVERIFY(!TrackParameters::fieldRange(KxParam::OCD));
}

void tst_TrackParameters::reportMatching_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("perm");
    QTest::addColumn<KxChoices>("choices");
    QTest::addColumn<Match>("expected");

    const KxChoices none{};
    // hit builds the expected parameter and value; miss is an empty optional.
    const auto hit = [](KxParam p, int v) { return Match(KxReportValue{p, v}); };
    const Match miss;

    // Module 5 reports with address 37 and operation 10; parameter byte 1 is HFI.
    QTest::newRow("HFI of module 5") << report(0, 37, 10, 1, 9) << 5 << false << none << hit(KxParam::HFI, 9);
    // Report values pass through unclamped; the field range applies only to typed text.
    QTest::newRow("HFI reported above its field range")
        << report(0, 37, 10, 1, 100) << 5 << false << none << hit(KxParam::HFI, 100);
    QTest::newRow("wrong unit") << report(0, 38, 10, 1, 9) << 5 << false << none << miss;
    // Operation 10 names unit 3, the first unit behind address 35, while unit 19 needs 26.
    QTest::newRow("first unit while second is selected")
        << report(0, 35, 10, 3, 9) << 19 << false << none << miss;
    // Operation 8 is the request form, echoed rather than reported, and is refused.
    QTest::newRow("request echo, not a report") << report(0, 37, 8, 1, 9) << 5 << false << none << miss;
    // 26 = 16 + 10 names unit 19, and 67 = 64 + 3 is the permanent alarm on-delay, exactly the
    // byte the ticked choices would request.
    QTest::newRow("alarm on-delay permanent at 19")
        << report(0, 35, 26, 67, 44) << 19 << true << choices(true, false, false, false)
        << hit(KxParam::AL, 44);
    // The parameter byte must match the Permanent tick and every choice, so 3 fails against 67,
    // and the next rows fail the same way.
    QTest::newRow("active report while Permanent ticked")
        << report(0, 35, 26, 3, 44) << 19 << true << choices(true, false, false, false) << miss;
    QTest::newRow("permanent report while not ticked")
        << report(0, 37, 10, 65, 4) << 5 << false << none << miss;
    QTest::newRow("alarm off-delay while on-delay chosen")
        << report(0, 37, 10, 2, 4) << 5 << false << choices(true, false, false, false) << miss;
    QTest::newRow("switch bank 1 while bank 0 chosen")
        << report(0, 37, 10, 5, 4) << 5 << false << none << miss;
    QTest::newRow("switch on-delay bank 1")
        << report(0, 37, 10, 7, 4) << 5 << false << choices(false, true, true, false) << hit(KxParam::SW, 4);
    QTest::newRow("loop B while loop A chosen") << report(0, 37, 10, 14, 55) << 5 << false << none << miss;
    QTest::newRow("loop B chosen") << report(0, 37, 10, 14, 55) << 5 << false
                                   << choices(false, false, false, true) << hit(KxParam::LC, 55);
    QTest::newRow("DC shift") << report(0, 37, 10, 8, 3) << 5 << false << none << hit(KxParam::DCShift, 3);
    // Address 32 with operation 10 is unit 0.
    QTest::newRow("address") << report(0, 32, 10, 15, 12) << 0 << false << none << hit(KxParam::AD, 12);
    // Option parameters accept only valid values: PWM 16, OCD 1, MS 2 and PC 1 pass; PWM 6 and 0,
    // OCD 3, MS 3 and PC 2 are refused.
    QTest::newRow("PWM 16") << report(0, 37, 10, 9, 16) << 5 << false << none << hit(KxParam::PWMM, 16);
    QTest::newRow("PWM 6 invalid") << report(0, 37, 10, 9, 6) << 5 << false << none << miss;
    QTest::newRow("PWM 0 invalid") << report(0, 37, 10, 9, 0) << 5 << false << none << miss;
    QTest::newRow("OCD moderate") << report(0, 37, 10, 10, 1) << 5 << false << none << hit(KxParam::OCD, 1);
    QTest::newRow("OCD 3 invalid") << report(0, 37, 10, 10, 3) << 5 << false << none << miss;
    QTest::newRow("MS slave") << report(0, 37, 10, 11, 2) << 5 << false << none << hit(KxParam::MS, 2);
    QTest::newRow("MS 3 invalid") << report(0, 37, 10, 11, 3) << 5 << false << none << miss;
    QTest::newRow("PC double") << report(0, 37, 10, 12, 1) << 5 << false << none << hit(KxParam::PC, 1);
    QTest::newRow("PC 2 invalid") << report(0, 37, 10, 12, 2) << 5 << false << none << miss;
    // Byte 64 is the erase request, not a parameter, and 16 is no known code.
    QTest::newRow("erase code is no parameter") << report(0, 37, 10, 64, 0) << 5 << false << none << miss;
    QTest::newRow("unknown code") << report(0, 37, 10, 16, 1) << 5 << false << none << miss;
    // A group item never matches, even when one of its members reports.
    QTest::newRow("All_KXxx selected")
        << report(0, 63, 10, 1, 9) << int(KxItem::AllKXxx) << false << none << miss;
    QTest::newRow("All_KX-R selected, member reports")
        << report(0, 37, 10, 1, 9) << int(KxItem::AllKXR) << false << none << miss;
    QTest::newRow("All_WZLA selected")
        << report(0, 61, 10, 1, 9) << int(KxItem::AllWZLA) << false << none << miss;
    QTest::newRow("All_KX60 selected, member reports")
        << report(0, 35, 10, 1, 9) << int(KxItem::AllKX60) << false << none << miss;
    // -100 stands for no selection and becomes an empty optional in the test.
    QTest::newRow("nothing selected") << report(0, 37, 10, 1, 9) << -100 << false << none << miss;
    // Header 12 announces four data values, one short of a report.
    QTest::newRow("too few data values") << report(0, 37, 10, 1, 9, 12) << 5 << false << none << miss;
    // A first data value of 1 marks a controller reply.
    QTest::newRow("controller reply") << report(1, 37, 10, 1, 9) << 5 << false << none << miss;
    // clang-format on
}

void tst_TrackParameters::reportMatching()
{
    QFETCH(Reply, reply);
    QFETCH(int, selected);
    QFETCH(bool, perm);
    QFETCH(KxChoices, choices);
    QFETCH(Match, expected);
    const std::optional<int> code = selected == -100 ? std::nullopt : std::optional<int>(selected);
    const Match got = TrackParameters::matchReport(reply, code, perm, choices);
    // Presence is compared first; parameter and value only for rows expecting a hit.
    QCOMPARE(got.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(int(got->param), int(expected->param));
        QCOMPARE(got->value, expected->value);
    }
}

QTEST_GUILESS_MAIN(tst_TrackParameters)
#include "tst_TrackParameters.moc"
