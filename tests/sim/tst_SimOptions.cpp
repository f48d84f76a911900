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
    void requestFaults_data();
    void requestFaults();
    void delays();
    void unansweredReads();
    void changes_data();
    void changes();
    void refusals_data();
    void refusals();
    void simulatedPortNumber_data();
    void simulatedPortNumber();
};

// A fault with @N applies only at frame N. Without it, the fault applies to every frame, and a
// later one replaces an earlier one.
void tst_SimOptions::faults()
{
    Scenario s;
    QString error;
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("no-reply@4"), &error));
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("vanish@30"), &error));
    // Only the two @ faults go into atFrame, while stray-bytes is stored in everyFrame.
    QVERIFY(SimOptions::applyFault(s, QStringLiteral("stray-bytes"), &error));
    QCOMPARE(s.faults.atFrame.value(4), Fault::NoReply);
    QCOMPARE(s.faults.atFrame.value(30), Fault::Vanish);
    QCOMPARE(s.faults.atFrame.size(), 2);
    QCOMPARE(s.faults.everyFrame, Fault::StrayBytes);
}

void tst_SimOptions::everyFaultIsListedAndAccepted()
{
    // faultNames joins the names with ", ", and the order is part of what is checked.
    const QStringList names = SimOptions::faultNames().split(QStringLiteral(", "));
    QCOMPARE(names,
             (QStringList{QStringLiteral("no-reply"), QStringLiteral("bad-checksum"),
                          QStringLiteral("stray-bytes"), QStringLiteral("split-reply"),
                          QStringLiteral("second-header"), QStringLiteral("vanish"),
                          QStringLiteral("foreign-reply")}));
    for (const QString& name : names) {
        Scenario s;
        QString error;
        QVERIFY2(SimOptions::applyFault(s, name, &error), qPrintable(error));
        // Each listed name must be accepted alone and turn back into the same name through
        // FaultNames::name.
        QCOMPARE(FaultNames::name(s.faults.everyFrame), name);
    }
}

// The option form is kind, address, "=" and fault. kx addresses reach 31, which includes second
// units, while gx addresses stop at 7.
void tst_SimOptions::moduleFaults()
{
    Scenario s;
    QString error;
    // "silent" sets the module's silent flag and leaves inject at None. Any other name sets
    // inject.
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("kx19=silent"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("kx3=bad-checksum"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("gx7=no-reply"), &error));
    // The module kind is matched without regard to case.
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("GX2=silent"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("yq15=split-reply"), &error));
    QVERIFY(SimOptions::applyModuleFault(s, QStringLiteral("yq3=foreign-reply"), &error));
    QVERIFY(s.track[19].silent);
    QCOMPARE(s.track[19].inject, Fault::None);
    QCOMPARE(s.track[3].inject, Fault::BadChecksum);
    QVERIFY(!s.track[3].silent);
    QCOMPARE(s.gx[7].inject, Fault::NoReply);
    QVERIFY(s.gx[2].silent);
    QCOMPARE(s.yq[15].inject, Fault::SplitReply);
    QCOMPARE(s.yq[3].inject, Fault::ForeignReply);
}

void tst_SimOptions::requestFaults_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("request"); // empty: refused
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("text"); // as a scenario file writes it back

    // clang-format off: one row per line
    QTest::newRow("first version request")
        << "1,2=no-reply@0" << QByteArray("\x01\x02", 2) << 0 << "1,2=no-reply@0";
    // Values are decimal and have spaces trimmed: 11 becomes 0x0b and 33 becomes 0x21. The fault
    // name ignores case, and with no "@" the occurrence is -1. It is written back in lower case
    // with no spaces.
    QTest::newRow("every poll of kx1")
        << " 1, 11 ,33=Bad-Checksum" << QByteArray("\x01\x0b\x21", 3) << -1 << "1,11,33=bad-checksum";
    // "empty" stands for a request with no bytes.
    QTest::newRow("an empty frame") << "empty=split-reply@3" << QByteArray() << 3 << "empty=split-reply@3";
    QTest::newRow("a GX20's poll answered for another")
        << "1,11,66=foreign-reply" << QByteArray("\x01\x0b\x42", 3) << -1 << "1,11,66=foreign-reply";
    // In refused rows the request and occurrence columns are not read. Only the empty text
    // matters.
    QTest::newRow("no fault") << "1,2" << QByteArray("x") << 0 << "";
    QTest::newRow("unknown fault") << "1,2=gremlins" << QByteArray("x") << 0 << "";
    // Each value must fit in 7 bits, so 200 is refused.
    QTest::newRow("value too big") << "1,200=no-reply" << QByteArray("x") << 0 << "";
    QTest::newRow("not a number") << "1,two=no-reply" << QByteArray("x") << 0 << "";
    QTest::newRow("negative index") << "1,2=no-reply@-1" << QByteArray("x") << 0 << "";
    // At most seven values are accepted.
    QTest::newRow("eight values") << "1,2,3,4,5,6,7,8=no-reply" << QByteArray("x") << 0 << "";
    // "none" is not an accepted fault here.
    QTest::newRow("fault none") << "1,2=none" << QByteArray("x") << 0 << "";
    // clang-format on
}

// The option is accepted exactly when the row gives a text to write back.
void tst_SimOptions::requestFaults()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, request);
    QFETCH(int, occurrence);
    QFETCH(QString, text);
    Scenario s;
    QString error;
    const bool accepted = SimOptions::applyRequestFault(s, option, &error);
    QCOMPARE(accepted, !text.isEmpty());
    if (!accepted) {
        QVERIFY(!error.isEmpty());
        // A refused option adds nothing to byRequest.
        QVERIFY(s.faults.byRequest.isEmpty());
        return;
    }
    QCOMPARE(s.faults.byRequest.size(), 1);
    QCOMPARE(s.faults.byRequest[0].request, request);
    QCOMPARE(s.faults.byRequest[0].occurrence, occurrence);
    // A scenario file keeps it in the same words, and reads it back the same.
    const QByteArray json = s.toJson();
    // The JSON must contain the option in its normalized words, as given by the text column.
    QVERIFY2(json.contains(text.toUtf8()), json.constData());
    const auto back = Scenario::fromJson(json, &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->faults.byRequest, s.faults.byRequest);
}

void tst_SimOptions::delays()
{
    Scenario s;
    QString error;
    // The delay is stored as the module's answerDelay, and 0 is accepted.
    QVERIFY(SimOptions::applyDelay(s, QStringLiteral("kx17=5"), &error));
    QVERIFY(SimOptions::applyDelay(s, QStringLiteral("gx0=0"), &error));
    QCOMPARE(s.track[17].answerDelay, 5);
    QCOMPARE(s.gx[0].answerDelay, 0);
}

// The option form is module, ":" parameter name, "=" count. The count is stored under the
// parameter's code in unansweredReads.
void tst_SimOptions::unansweredReads()
{
    Scenario s = Scenario::defaultScenario();
    QString error;
    // pwmMultiplier is code 9 and hfi is code 1, the same codes that readsWhatAFileSays and
    // largestScenarioFillsEveryPlace use.
    QVERIFY(SimOptions::applyUnansweredReads(s, QStringLiteral("kx0:pwmMultiplier=2"), &error));
    QVERIFY(SimOptions::applyUnansweredReads(s, QStringLiteral("kx17:hfi=127"), &error));
    QCOMPARE(s.track[0].unansweredReads[9], quint8(2));
    QCOMPARE(s.track[17].unansweredReads[1], quint8(127));
    // Codes that are not named stay at 0.
    QCOMPARE(s.track[0].unansweredReads[1], quint8(0));
    // It survives the scenario file.
    QString loadError;
    // The counts must also come back unchanged after a toJson and fromJson round trip.
    const auto back = Scenario::fromJson(s.toJson(), &loadError);
    QVERIFY2(back, qPrintable(loadError));
    QCOMPARE(back->track[0].unansweredReads, s.track[0].unansweredReads);
    QCOMPARE(back->track[17].unansweredReads, s.track[17].unansweredReads);
}

// An option of the form seconds:module:property=value becomes one script step. Flags become 1 or
// 0, and numbers are kept as given.
void tst_SimOptions::changes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("atMs");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("changed"); // the value the step gives
    QTest::newRow("module goes") << "5:kx3:present=false" << 5000 << "kx3"
                                 << "present" << 0;
    QTest::newRow("second unit comes back") << "8:kx19:present=true" << 8000 << "kx19"
                                            << "present" << 1;
    // 2.25 seconds gives 2250 ms.
    QTest::newRow("fractional time") << "2.25:kx1:fault=true" << 2250 << "kx1"
                                     << "fault" << 1;
    QTest::newRow("controller silent") << "15:controller:silent=true" << 15000 << "controller"
                                       << "silent" << 1;
    // true is accepted in any case.
    QTest::newRow("controller hold") << "0:controller:hold=TRUE" << 0 << "controller"
                                     << "hold" << 1;
    // The module name is stored in lower case: GX2 becomes gx2.
    QTest::newRow("gx hold") << "3:GX2:hold=true" << 3000 << "gx2"
                             << "hold" << 1;
    QTest::newRow("yq idle") << "1:yq15:idle=false" << 1000 << "yq15"
                             << "idle" << 0;
    // Version and type changes store their number as the step's value.
    QTest::newRow("new version") << "4:gx0:version=1007" << 4000 << "gx0"
                                 << "version" << 1007;
    QTest::newRow("new type") << "4:kx2:type=1" << 4000 << "kx2"
                              << "type" << 1;
    QTest::newRow("controller version") << "9:controller:systemVersion=1020" << 9000 << "controller"
                                        << "systemVersion" << 1020;
    // clang-format on
}

// A second change at 1 s is added after the row's change. Because the row's step stays at the
// front even when it comes later, as at 5000 ms, steps are kept in the order given, not sorted by
// time.
void tst_SimOptions::changes()
{
    QFETCH(QString, value);
    QFETCH(int, atMs);
    QFETCH(QString, module);
    QFETCH(QString, property);
    QFETCH(int, changed);
    Scenario s;
    QString error;
    QVERIFY2(SimOptions::applyChange(s, value, &error), qPrintable(error));
    QVERIFY2(SimOptions::applyChange(s, QStringLiteral("1:kx0:idle=true"), &error), qPrintable(error));
    QCOMPARE(s.script.size(), 2);
    const ScriptStep& step = s.script.front();
    QCOMPARE(step.at, std::chrono::milliseconds(atMs));
    QCOMPARE(step.module, module);
    QCOMPARE(step.property, property);
    QCOMPARE(step.value, changed);
    QCOMPARE(s.script.back().module, QStringLiteral("kx0"));
}

// Each row must be refused by the function that the option column selects.
void tst_SimOptions::refusals_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("option"); // 0 fault, 1 module fault, 2 delay, 3 change, 4 unanswered reads
    QTest::addColumn<QString>("value");
    QTest::newRow("unknown fault") << 0 << "gremlins";
    QTest::newRow("bad frame") << 0 << "no-reply@x";
    QTest::newRow("negative frame") << 0 << "no-reply@-1";
    QTest::newRow("no frame") << 0 << "no-reply@";
    // kx addresses stop at 31 and gx addresses at 7.
    QTest::newRow("kx32") << 1 << "kx32=silent";
    QTest::newRow("gx8") << 1 << "gx8=no-reply";
    QTest::newRow("no module kind") << 1 << "5=silent";
    QTest::newRow("no fault") << 1 << "kx5";
    // A YQ module can take neither silent nor a delay.
    QTest::newRow("silent YQ") << 1 << "yq1=silent";
    QTest::newRow("delay of a YQ") << 2 << "yq1=3";
    QTest::newRow("negative delay") << 2 << "kx1=-3";
    QTest::newRow("delay not a number") << 2 << "kx1=soon";
    QTest::newRow("change without a time") << 3 << "kx3:present=false";
    QTest::newRow("change at a negative time") << 3 << "-1:kx3:present=false";
    QTest::newRow("change of kx32") << 3 << "5:kx32:present=false";
    QTest::newRow("change of a property a GX20 lacks") << 3 << "5:gx1:fault=true";
    // The controller has no present property, since it never comes or goes.
    QTest::newRow("controller never comes and goes") << 3 << "5:controller:present=false";
    // A flag needs true or false, so the number 1 is refused.
    QTest::newRow("a flag given a number") << 3 << "5:kx1:fault=1";
    QTest::newRow("a version given a flag") << 3 << "5:kx1:version=true";
    // Versions are checked with the same rule as the scenario file, so a units digit of 8 cannot
    // be sent.
    QTest::newRow("a version that cannot be sent") << 3 << "5:kx1:version=1018";
    // A type must be at most 7.
    QTest::newRow("a type above 7") << 3 << "5:kx1:type=8";
    QTest::newRow("no value") << 3 << "5:kx1:fault=";
    QTest::newRow("reads of a GX20") << 4 << "gx1:hfi=2";
    QTest::newRow("reads of an unknown parameter") << 4 << "kx1:speed=2";
    QTest::newRow("reads without a parameter") << 4 << "kx1=2";
    QTest::newRow("reads not counted") << 4 << "kx1:hfi=x";
    QTest::newRow("negative reads") << 4 << "kx1:hfi=-1";
    // The read count must fit in 7 bits, 0 to 127.
    QTest::newRow("too many reads") << 4 << "kx1:hfi=128";
    // clang-format on
}

void tst_SimOptions::refusals()
{
    QFETCH(int, option);
    QFETCH(QString, value);
    Scenario s;
    const Scenario before = s;
    QString error;
    // The option column picks which of the five apply functions is called.
    const bool ok = option == 0 ? SimOptions::applyFault(s, value, &error)
        : option == 1           ? SimOptions::applyModuleFault(s, value, &error)
        : option == 2           ? SimOptions::applyDelay(s, value, &error)
        : option == 3           ? SimOptions::applyChange(s, value, &error)
                                : SimOptions::applyUnansweredReads(s, value, &error);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    // A refused option must leave the scenario exactly as it was, so no partial change is kept.
    QVERIFY(s == before);
}

// Each row lists the port overrides and the number the simulated port should take.
void tst_SimOptions::simulatedPortNumber_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("overrides");
    QTest::addColumn<int>("number");
    // With no conflicting override, the simulated port takes 16.
    QTest::newRow("none") << QStringList() << 16;
    QTest::newRow("another") << QStringList{"3=/dev/ttyS9"} << 16;
    // When 16 is taken by an override, the next lower free number is chosen.
    QTest::newRow("16 taken") << QStringList{"16=/dev/ttyUSB0"} << 15;
    // The number before "=" has its spaces trimmed, so " 16 " still takes 16.
    QTest::newRow("16 and 15 taken") << QStringList{"15=/a", " 16 =/b"} << 14;
    QStringList all;
    for (int n = 1; n <= 16; ++n)
        all << QStringLiteral("%1=/dev/x").arg(n);
    // With all of 1 to 16 taken, choose returns 0.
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
