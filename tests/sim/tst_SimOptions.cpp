// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimOptions.h"
#include "sim/SimulatedPort.h"

#include <QTest>

// The simulator's fault, silence and delay options.
class tst_SimOptions : public QObject {
    Q_OBJECT

private slots:
    void faults();
    void everyFaultIsListedAndAccepted();
    void moduleFaults();
    void delays();
    void refusals_data();
    void refusals();
    void simulatedPortNumber_data();
    void simulatedPortNumber();
};

void tst_SimOptions::faults()
{
    Scenario s;
    QString error;
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("no-reply@4"), &error));
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("vanish@30"), &error));
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("stray-bytes"), &error));
    QCOMPARE(s.faults.atFrame.value(4), Fault::NoReply);
    QCOMPARE(s.faults.atFrame.value(30), Fault::Vanish);
    QCOMPARE(s.faults.atFrame.size(), 2);
    QCOMPARE(s.faults.everyFrame, Fault::StrayBytes);
}

void tst_SimOptions::everyFaultIsListedAndAccepted()
{
    const QStringList names = SimOptions::faultNames().split(QStringLiteral(", "));
    QCOMPARE(names,
             (QStringList{QStringLiteral("no-reply"), QStringLiteral("bad-checksum"),
                          QStringLiteral("stray-bytes"), QStringLiteral("split-reply"),
                          QStringLiteral("second-header"), QStringLiteral("vanish")}));
    for (const QString& name : names) {
        Scenario s;
        QString error;
        QVERIFY2(SimOptions::applyFault(s, name, &error), qPrintable(error));
        QCOMPARE(FaultNames::name(s.faults.everyFrame), name);
    }
}

void tst_SimOptions::moduleFaults()
{
    Scenario s;
    QString error;
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("kx19=silent"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("kx3=bad-checksum"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("gx7=no-reply"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("GX2=silent"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("yq15=split-reply"), &error));
    QVERIFY(s.track[19].silent);
    QCOMPARE(s.track[19].inject, Fault::None);
    QCOMPARE(s.track[3].inject, Fault::BadChecksum);
    QVERIFY(!s.track[3].silent);
    QCOMPARE(s.gx[7].inject, Fault::NoReply);
    QVERIFY(s.gx[2].silent);
    QCOMPARE(s.yq[15].inject, Fault::SplitReply);
}

void tst_SimOptions::delays()
{
    Scenario s;
    QString error;
    QVERIFY(SimOptions::applyDelay(s, QStringLiteral("kx17=5"), &error));
    QVERIFY(SimOptions::applyDelay(s, QStringLiteral("gx0=0"), &error));
    QCOMPARE(s.track[17].answerDelay, 5);
    QCOMPARE(s.gx[0].answerDelay, 0);
}

void tst_SimOptions::refusals_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("option"); // 0 fault, 1 module fault, 2 delay
    QTest::addColumn<QString>("value");
    QTest::newRow("unknown fault") << 0 << "gremlins";
    QTest::newRow("bad frame") << 0 << "no-reply@x";
    QTest::newRow("negative frame") << 0 << "no-reply@-1";
    QTest::newRow("no frame") << 0 << "no-reply@";
    QTest::newRow("kx32") << 1 << "kx32=silent";
    QTest::newRow("gx8") << 1 << "gx8=no-reply";
    QTest::newRow("no module kind") << 1 << "5=silent";
    QTest::newRow("no fault") << 1 << "kx5";
    QTest::newRow("silent YQ") << 1 << "yq1=silent";
    QTest::newRow("delay of a YQ") << 2 << "yq1=3";
    QTest::newRow("negative delay") << 2 << "kx1=-3";
    QTest::newRow("delay not a number") << 2 << "kx1=soon";
    // clang-format on
}

void tst_SimOptions::refusals()
{
    QFETCH(int, option);
    QFETCH(QString, value);
    Scenario s;
    const Scenario before = s;
    QString error;
    const bool ok = option == 0 ? SimOptions::applyFault(s, value, &error)
        : option == 1           ? SimOptions::applyModuleFault(s, value, &error)
                                : SimOptions::applyDelay(s, value, &error);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QVERIFY(s == before);
}

void tst_SimOptions::simulatedPortNumber_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("overrides");
    QTest::addColumn<int>("number");
    QTest::newRow("none") << QStringList() << 16;
    QTest::newRow("another") << QStringList{"3=/dev/ttyS9"} << 16;
    QTest::newRow("16 taken") << QStringList{"16=/dev/ttyUSB0"} << 15;
    QTest::newRow("16 and 15 taken") << QStringList{"15=/a", " 16 =/b"} << 14;
    QStringList all;
    for (int n = 1; n <= 16; ++n)
        all << QStringLiteral("%1=/dev/x").arg(n);
    QTest::newRow("all taken") << all << 0;
    // clang-format on
}

void tst_SimOptions::simulatedPortNumber()
{
    QFETCH(QStringList, overrides);
    QFETCH(int, number);
    QCOMPARE(SimulatedPort::choose(overrides), number);
}

QTEST_GUILESS_MAIN(tst_SimOptions)
#include "tst_SimOptions.moc"
