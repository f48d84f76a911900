// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/core/ControllerBits.h"

#include <QtTest>

using ControllerBits::Boxes;
using Bytes = std::vector<quint8>;

namespace {

// "46" ticks boxes 4 and 6.
Boxes boxes(const QString& ticked)
{
    // Boxes{} starts with every box unticked. Each character is read as a box number, so only the
    // digits 0 to 7 belong in the test strings.
    Boxes b{};
    for (QChar c : ticked)
        b[std::size_t(c.digitValue())] = true;
    return b;
}

// A command is flattened in the order count, operation, parameter, value, which is the order the
// expected bytes use.
Bytes bytes(const ControllerBits::Command& c)
{
    return Bytes{c.count, c.operation, c.parameter, c.value};
}

using Shown = std::array<std::optional<bool>, 8>;

} // namespace

// The controller's configuration and option bytes, and the boxes each controller offers.
class tst_ControllerBits : public QObject {
    Q_OBJECT
private slots:
    // The count is always 4. The operation is 7 for permanent and 6 for active. Boxes 0 to 3 fill
    // bits 0 to 3 of the low byte, and boxes 4 to 7 fill bits 0 to 3 of the high byte. For
    // example, "46" gives low 0 and high 1+4=5, and "03" gives low 1+8=9.
    void configuration_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<Bytes>("expected"); // count, command, low, high
        QTest::newRow("HV20 RT and DCC FA, permanent") << "46" << true << Bytes{4, 7, 0, 5};
        QTest::newRow("S1 38k4 and HV20 NA, active") << "03" << false << Bytes{4, 6, 9, 0};
        QTest::newRow("nothing, active") << "" << false << Bytes{4, 6, 0, 0};
        QTest::newRow("nothing, permanent") << "" << true << Bytes{4, 7, 0, 0};
        QTest::newRow("everything") << "01234567" << false << Bytes{4, 6, 15, 15};
        QTest::newRow("GX64 alone") << "5" << false << Bytes{4, 6, 0, 2};
        // clang-format on
    }
    void configuration()
    {
        QFETCH(QString, ticked);
        QFETCH(bool, permanent);
        QFETCH(Bytes, expected);
        QCOMPARE(bytes(ControllerBits::configCommand(boxes(ticked), permanent)), expected);
    }

    // The count is 3 and the operation is 5. Box n sets bit n of the options byte, so "16" gives
    // 2+64=66 and "45" gives 16+32=48. The fourth byte stays 0.
    void options_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<Bytes>("expected"); // count, command, options, unused
        QTest::newRow("Ret.Report and Debug.M") << "16" << Bytes{3, 5, 66, 0};
        QTest::newRow("nothing") << "" << Bytes{3, 5, 0, 0};
        QTest::newRow("Transp.M and Boot.KX") << "45" << Bytes{3, 5, 48, 0};
        // Bit 7 never leaves the seven bits of a data value.
        QTest::newRow("everything") << "01234567" << Bytes{3, 5, 127, 0};
        // clang-format on
    }
    void options()
    {
        QFETCH(QString, ticked);
        QFETCH(Bytes, expected);
        QCOMPARE(bytes(ControllerBits::optionsCommand(boxes(ticked))), expected);
    }

    // An empty optional marks a box for which panelVisibility gives no setting. Config boxes 0, 5
    // and 6 and option boxes 1 and 6 follow showBaseBits, while option boxes 4 and 5 follow
    // showNewBits. In these rows both frames follow showConfig.
    void panels_data()
    {
        // clang-format off: one row per line
        QTest::addColumn<bool>("showConfig");
        QTest::addColumn<bool>("showBaseBits");
        QTest::addColumn<bool>("showNewBits");
        QTest::addColumn<bool>("configFrame");
        QTest::addColumn<bool>("optionFrame");
        QTest::addColumn<Shown>("configBoxes");
        QTest::addColumn<Shown>("optionBoxes");
        const auto no = std::optional<bool>();
        QTest::newRow("ZB-K") << false << false << false << false << false
                              << Shown{false, no, no, no, no, false, false, no}
                              << Shown{no, false, no, no, false, false, false, no};
        QTest::newRow("ZB-E 1.01") << true << true << false << true << true
                                   << Shown{true, no, no, no, no, true, true, no}
                                   << Shown{no, true, no, no, false, false, true, no};
        QTest::newRow("WZLA 1.02 A") << true << false << true << true << true
                                     << Shown{false, no, no, no, no, false, false, no}
                                     << Shown{no, false, no, no, true, true, false, no};
        QTest::newRow("unknown") << true << true << true << true << true
                                 << Shown{true, no, no, no, no, true, true, no}
                                 << Shown{no, true, no, no, true, true, true, no};
        // clang-format on
    }
    void panels()
    {
        QFETCH(bool, showConfig);
        QFETCH(bool, showBaseBits);
        QFETCH(bool, showNewBits);
        QFETCH(bool, configFrame);
        QFETCH(bool, optionFrame);
        QFETCH(Shown, configBoxes);
        QFETCH(Shown, optionBoxes);
        const auto v = ControllerBits::panelVisibility(showConfig, showBaseBits, showNewBits);
        QCOMPARE(v.configFrame, configFrame);
        QCOMPARE(v.optionFrame, optionFrame);
        // The arrays of optionals are checked with == inside QVERIFY, so a mismatch is reported
        // without printing the values.
        QVERIFY(v.configBoxes == configBoxes);
        QVERIFY(v.optionBoxes == optionBoxes);
    }
};

QTEST_GUILESS_MAIN(tst_ControllerBits)
#include "tst_ControllerBits.moc"
