// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"

#include <QTest>

using namespace TrackProtocol;

namespace {

// The codes a capability set holds, as text: "1 2 3".
QString codes(quint32 bits)
{
    // Lists, in ascending order, each code from kFirstCode to kLastCode whose bit is set; bits
    // outside that range never appear, and an empty set gives "".
    QStringList out;
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        // >> binds tighter than &, so this reads bit c of bits.
        if (bits >> c & 1u)
            out << QString::number(c);
    }
    return out.join(u' ');
}

} // namespace

class tst_ModuleTypes : public QObject {
    Q_OBJECT
private slots:
    void capabilities_data();
    void capabilities();
    void nothingBeyondTheReportableIsRead();
    void names_data();
    void names();
    void reasons_data();
    void reasons();
    void statusTypeField();
};

void tst_ModuleTypes::capabilities_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("readable");
    QTest::addColumn<QString>("writable");
    QTest::newRow("KX-R") << int(KxCode::KXR) << "1 2 3 4 5 6 7 8 9 10 11 12"
                          << "1 2 3 4 5 6 7 8 9 10 11 12";
    // No bank 1, no power control; the MS mode is read but never written.
    QTest::newRow("KX60") << int(KxCode::KX60) << "1 2 3 4 6 8 9 10 11"
                          << "1 2 3 4 6 8 9 10";
    // A WZLA-m reports nothing but accepts writes to seven codes.
    QTest::newRow("WZLA-m") << int(KxCode::WZLAm) << ""
                            << "4 5 6 7 13 14 15";
    // An unrecognised type reads nothing, yet every listed code is writable.
    QTest::newRow("unknown type") << int(KxCode::Unrecognised) << ""
                                  << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
    QTest::newRow("no module") << int(KxCode::None) << ""
                               << "";
    // 7 is not a type in the table, so nothing is readable or writable.
    QTest::newRow("a code outside the table") << 7 << ""
                                              << "";
}

void tst_ModuleTypes::capabilities()
{
    QFETCH(int, type);
    QFETCH(QString, readable);
    QFETCH(QString, writable);
    const ModuleTypes::Capabilities caps = ModuleTypes::track(type);
    QCOMPARE(codes(caps.readable), readable);
    QCOMPARE(codes(caps.writable), writable);
    // readsAnything must agree with whether the readable set is empty.
    QCOMPARE(caps.readsAnything(), !readable.isEmpty());
    // For every code, canWrite agrees with the table, and a reason text is empty exactly when the
    // capability holds.
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        QCOMPARE(caps.canWrite(c), writable.split(u' ').contains(QString::number(c)));
        QCOMPARE(ModuleTypes::whyNotWritable(type, c).isEmpty(), caps.canWrite(c));
        QCOMPARE(ModuleTypes::whyNotReadable(type, c).isEmpty(), caps.canRead(c));
    }
    // Codes outside the range (0, -3 and 40) are neither readable nor writable.
    QVERIFY(!caps.canRead(0) && !caps.canWrite(0) && !caps.canWrite(-3) && !caps.canWrite(40));
}

void tst_ModuleTypes::nothingBeyondTheReportableIsRead()
{
    // Even types that read other codes read none past kLastReportableCode.
    for (int type : {KxCode::Unrecognised, KxCode::KXR, KxCode::WZLAm, KxCode::KX60}) {
        for (int c = kLastReportableCode + 1; c <= kLastCode; ++c)
            QVERIFY(!ModuleTypes::track(type).canRead(c));
    }
}

void tst_ModuleTypes::names_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("display");
    QTest::newRow("KX-R") << int(KxCode::KXR) << "KX-R"
                          << "KX-R";
    QTest::newRow("KX60") << int(KxCode::KX60) << "KX60"
                          << "KX60";
    QTest::newRow("WZLA-m") << int(KxCode::WZLAm) << "WZLA-m"
                            << "WZLA-m";
    QTest::newRow("unknown") << int(KxCode::Unrecognised) << "unknown"
                             << "Unknown";
}

void tst_ModuleTypes::names()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(QString, display);
    QCOMPARE(ModuleTypes::fileName(type), file);
    QCOMPARE(ModuleTypes::displayName(type), display);
    // Every file name maps back to its type.
    QCOMPARE(ModuleTypes::fromFileName(file), std::optional<qint16>(qint16(type)));
    if (display != file)
        QCOMPARE(ModuleTypes::fromFileName(display), std::nullopt);
    // The None type has no file name.
    QVERIFY(ModuleTypes::fileName(KxCode::None).isEmpty());
}

void tst_ModuleTypes::reasons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("notWritable");
    QTest::addColumn<QString>("notReadable");
    // A setting the module lacks gives the same reason for reading as for writing.
    QTest::newRow("KX60 power control")
        << int(KxCode::KX60) << int(PowerControl) << "a KX60 has no power control"
        << "a KX60 has no power control";
    QTest::newRow("KX60 bank 1") << int(KxCode::KX60) << int(SwitchOnDelayBank1)
                                 << "a KX60 has no switch on-delay bank 1"
                                 << "a KX60 has no switch on-delay bank 1";
    // MS mode on a KX60 is readable, so its read reason is empty.
    QTest::newRow("KX60 MS mode") << int(KxCode::KX60) << int(MsMode)
                                  << "a KX60's MS mode can be read but not written"
                                  << "";
    // Reading on a WZLA-m is refused for all its settings with one reason that does not name the
    // code.
    QTest::newRow("WZLA-m HFI") << int(KxCode::WZLAm) << int(HfiLevel) << "a WZLA-m has no HFI level"
                                << "a WZLA-m reports none of its settings";
    // Address is refused for reading on every module, with a reason that does not name the type.
    QTest::newRow("KX-R address") << int(KxCode::KXR) << int(Address) << "a KX-R has no address"
                                  << "a module is given its address but never reports it";
    // With no module, reading and writing are refused with the same reason.
    QTest::newRow("nothing there") << int(KxCode::None) << int(HfiLevel) << "no module is there"
                                   << "no module is there";
}

void tst_ModuleTypes::reasons()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(QString, notWritable);
    QFETCH(QString, notReadable);
    QCOMPARE(ModuleTypes::whyNotWritable(type, code), notWritable);
    QCOMPARE(ModuleTypes::whyNotReadable(type, code), notReadable);
}

void tst_ModuleTypes::statusTypeField()
{
    // A field of 0 is a KX-R, kSecondUnitTypeField is a KX60, and 2 is a WZLA-m.
    QCOMPARE(ModuleTypes::fromStatusTypeField(0), KxCode::KXR);
    QCOMPARE(ModuleTypes::fromStatusTypeField(ModuleTypes::kSecondUnitTypeField), KxCode::KX60);
    QCOMPARE(ModuleTypes::fromStatusTypeField(2), KxCode::WZLAm);
    // Every field value from 3 to 7 maps to Unrecognised.
    for (int field = 3; field <= 7; ++field)
        QCOMPARE(ModuleTypes::fromStatusTypeField(field), KxCode::Unrecognised);
}

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(tst_ModuleTypes)
#include "tst_ModuleTypes.moc"
