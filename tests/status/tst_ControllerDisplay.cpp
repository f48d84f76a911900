// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/ControllerDisplay.h"

#include <QTest>

// Checks the caption, the system version text and the three panel flags that
// ControllerDisplay::forController gives for each controller type and system version.
class tst_ControllerDisplay : public QObject {
    Q_OBJECT
private slots:
    void panels_data();
    void panels();
};

void tst_ControllerDisplay::panels_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("systemVersion");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("sysVer");
    QTest::addColumn<bool>("showConfig");
    QTest::addColumn<bool>("showBaseBits");
    QTest::addColumn<bool>("showNewBits");

    // Types 1, 2, 3 and 10 have captions; the ZB-K and Unknown captions are joined to the version
    // without a space.
    QTest::newRow("ZB-K, no space before the version") << 1 << 1020 << "ZB-K"
                                                       << "ZB-K1.02" << false << false << false;
    QTest::newRow("ZB-E 1010") << 2 << 1010 << "ZB-E"
                               << "ZB-E 1.01" << true << true << false;
    // A units digit of 1 adds " A" after the three-digit version, so 1011 reads 1.01 A and turns
    // on showNewBits.
    QTest::newRow("ZB-E 1011") << 2 << 1011 << "ZB-E"
                               << "ZB-E 1.01 A" << true << true << true;
    QTest::newRow("ZB-E version 0") << 2 << 0 << "ZB-E"
                                    << "ZB-E 0.00" << true << true << false;
    QTest::newRow("ZB-N 1010") << 3 << 1010 << "ZB-N"
                               << "ZB-N 1.01" << true << true << false;
    QTest::newRow("ZB-N 1011") << 3 << 1011 << "ZB-N"
                               << "ZB-N 1.01 A" << true << true << true;
    // WZLA shows no base bits; its new-bits flag follows the units digit, as in the ZB-E and ZB-N
    // rows.
    QTest::newRow("WZLA 1020") << 10 << 1020 << "WZLA"
                               << "WZLA 1.02" << true << false << false;
    QTest::newRow("WZLA 1021") << 10 << 1021 << "WZLA"
                               << "WZLA 1.02 A" << true << false << true;
    QTest::newRow("WZLA 1010") << 10 << 1010 << "WZLA"
                               << "WZLA 1.01" << true << false << false;
    // -1 for both is the row with no controller reply: the version text is the caption alone, and
    // unknown controllers show all three panels.
    QTest::newRow("no controller reply") << -1 << -1 << "Unknown"
                                         << "Unknown" << true << true << true;
    QTest::newRow("unknown type with a version") << 7 << 1011 << "Unknown"
                                                 << "Unknown1.01 A" << true << true << true;
    QTest::newRow("type 0") << 0 << 2000 << "Unknown"
                            << "Unknown2.00" << true << true << true;
    // clang-format on
}

void tst_ControllerDisplay::panels()
{
    QFETCH(int, type);
    QFETCH(int, systemVersion);
    const ControllerDisplay d = ControllerDisplay::forController(type, systemVersion);
    QTEST(d.caption, "caption");
    // systemVersionText takes the version again instead of reading it from the forController
    // result.
    QTEST(d.systemVersionText(systemVersion), "sysVer");
    QTEST(d.showConfig, "showConfig");
    QTEST(d.showBaseBits, "showBaseBits");
    QTEST(d.showNewBits, "showNewBits");
}

QTEST_GUILESS_MAIN(tst_ControllerDisplay)
#include "tst_ControllerDisplay.moc"
