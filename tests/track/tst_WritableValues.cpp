// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/WritableValues.h"
#include "protocol/TrackProtocol.h"

#include <QTest>

// What a unit may be given as the scan saw it: its type, and through the classic view the doubt
// whether a "KX-R" is a KX60.
class tst_WritableValues : public QObject {
    Q_OBJECT

private slots:
    // Each data function feeds its test of the same name. A row pairs a scanned type and the
    // classic flag with one parameter code.
    void writable_data();
    void writable();
    void sameType_data();
    void sameType();
};

void tst_WritableValues::writable_data()
{
    using namespace TrackProtocol;
    // clang-format off: one row per line
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("why"); // why not writable
    // This is the reason a classic KX-R refuses a code. The same text backs every row where the
    // doubt withholds writing.
    const QString doubt =
        QStringLiteral("the classic view cannot tell a KX-R from a KX60, and a KX60 does not take it");
    QTest::newRow("KX-R power control")
        << int(KxCode::KXR) << false << int(PowerControl) << true << true << "";
    // Under the classic view a KX-R loses what a KX60 lacks. Power control can be neither written
    // nor read, which matches the KX60 row below.
    QTest::newRow("classic KX-R power control")
        << int(KxCode::KXR) << true << int(PowerControl) << false << false << doubt;
    // MS mode stays readable but not writable, as it is for a KX60.
    QTest::newRow("classic KX-R MS mode")
        << int(KxCode::KXR) << true << int(MsMode) << false << true << doubt;
    QTest::newRow("classic KX-R bank 1")
        << int(KxCode::KXR) << true << int(SwitchOnDelayBank1) << false << false << doubt;
    // The doubt does not block every code. HFI level and the bank-0 off-delay stay writable and
    // readable for a classic KX-R.
    QTest::newRow("classic KX-R HFI level")
        << int(KxCode::KXR) << true << int(HfiLevel) << true << true << "";
    QTest::newRow("classic KX-R bank 0")
        << int(KxCode::KXR) << true << int(SwitchOffDelayBank0) << true << true << "";
    QTest::newRow("KX60 power control")
        << int(KxCode::KX60) << false << int(PowerControl) << false << false << "a KX60 has no power control";
    QTest::newRow("classic KX60 alike") << int(KxCode::KX60) << true << int(MsMode) << false << true
                                        << "a KX60's MS mode can be read but not written";
    // A WZLA-m address can be written but not read back, so its write reason is empty while its
    // read reason is not.
    QTest::newRow("classic WZLA-m address")
        << int(KxCode::WZLAm) << true << int(Address) << true << false << "";
    // An unrecognised type keeps power control writable, yet it cannot be read back.
    QTest::newRow("classic unknown type")
        << int(KxCode::Unrecognised) << true << int(PowerControl) << true << false << "";
    // clang-format on
}

void tst_WritableValues::writable()
{
    QFETCH(int, type);
    QFETCH(bool, classic);
    QFETCH(int, code);
    const ModuleTypes::Capabilities caps = WritableValues::track(type, classic);
    QTEST(caps.canWrite(code), "writable");
    QTEST(caps.canRead(code), "readable");
    // whyNotWritable is empty exactly on the rows where canWrite holds.
    QTEST(WritableValues::whyNotWritable(type, classic, code), "why");
    // Ties the read reason to the capabilities: it is empty exactly when canRead says yes.
    QCOMPARE(WritableValues::whyNotReadable(type, classic, code).isEmpty(), caps.canRead(code));
}

void tst_WritableValues::sameType_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<bool>("same");
    QTest::newRow("KX-R and KX-R") << int(KxCode::KXR) << int(KxCode::KXR) << false << true;
    QTest::newRow("KX-R and KX60") << int(KxCode::KXR) << int(KxCode::KX60) << false << false;
    // Only the classic view merges KX-R and KX60, and it does so in either order. Every other pair
    // stays apart.
    QTest::newRow("KX-R and KX60, classic") << int(KxCode::KXR) << int(KxCode::KX60) << true << true;
    QTest::newRow("KX60 and KX-R, classic") << int(KxCode::KX60) << int(KxCode::KXR) << true << true;
    QTest::newRow("KX-R and WZLA-m, classic") << int(KxCode::KXR) << int(KxCode::WZLAm) << true << false;
    QTest::newRow("KX60 and unknown, classic")
        << int(KxCode::KX60) << int(KxCode::Unrecognised) << true << false;
    // clang-format on
}

void tst_WritableValues::sameType()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, classic);
    QTEST(WritableValues::mayBeSameType(first, second, classic), "same");
}

// No QApplication is built, since nothing in this test creates widgets.
QTEST_APPLESS_MAIN(tst_WritableValues)
#include "tst_WritableValues.moc"
