// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/StatusTexts.h"

#include <QTest>

// Table-driven checks of the StatusTexts helpers, which turn a status byte or a version number
// into the text a status field shows.
class tst_StatusTexts : public QObject {
    Q_OBJECT
private slots:
    void systemStatus_data();
    void systemStatus();
    void moduleStatus_data();
    void moduleStatus();
    void moduleVersion();
};

// Every row keeps the low bits 0x0C, so only bits 4 and 5 change the text. 0x1C adds 0x10 (bit 4),
// 0x2C adds 0x20 (bit 5), and 0x4C adds only bit 6, which must still read "OK".
void tst_StatusTexts::systemStatus_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("header");
    QTest::addColumn<QString>("text");
    QTest::newRow("neither") << 0x0C << "OK";
    QTest::newRow("bit 4") << 0x1C << "Hold";
    QTest::newRow("bit 5") << 0x2C << "Fault";
    QTest::newRow("both") << 0x3C << "Fault+Hold";
    QTest::newRow("bit 6 is not status") << 0x4C << "OK";
    // clang-format on
}

void tst_StatusTexts::systemStatus()
{
    QFETCH(int, header);
    // The header column is an int so the rows can be written as plain literals. It is narrowed to
    // quint8 here because the helper takes a byte.
    QTEST(StatusTexts::systemStatus(quint8(header)), "text");
}

// The rows read the byte as follows. Bit 3 (0x08) marks the module present, and the type is the
// low three bits (0x09 gives 1, 0x4F gives 7). Bit 4 gives "Idle" in all three texts and wins over
// bit 5 (0x38). Bit 5 alone (0x28) reads differently per text: "Fault", "Hold" and "Active". 0x30
// has bit 3 clear, so the module is absent, and bit 4 still gives "Idle".
void tst_StatusTexts::moduleStatus_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("s");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<QString>("yq");

    QTest::newRow("present only") << 0x08 << true << 0 << "Active"
                                  << "Active"
                                  << "Active";
    QTest::newRow("idle") << 0x18 << true << 0 << "Idle"
                          << "Idle"
                          << "Idle";
    QTest::newRow("fault or hold") << 0x28 << true << 0 << "Fault"
                                   << "Hold"
                                   << "Active";
    QTest::newRow("idle wins over fault") << 0x38 << true << 0 << "Idle"
                                          << "Idle"
                                          << "Idle";
    QTest::newRow("type KX60") << 0x09 << true << 1 << "Active"
                               << "Active"
                               << "Active";
    QTest::newRow("type 7, bit 6 ignored") << 0x4F << true << 7 << "Active"
                                           << "Active"
                                           << "Active";
    QTest::newRow("absent") << 0x30 << false << 0 << "Idle"
                            << "Idle"
                            << "Idle";
    // clang-format on
}

void tst_StatusTexts::moduleStatus()
{
    QFETCH(int, s);
    const auto status = quint8(s);
    // One status byte goes through all five helpers, so each row pins them together and a change
    // in one bit's meaning shows in every text at once.
    QTEST(StatusTexts::isPresent(status), "present");
    QTEST(StatusTexts::typeField(status), "type");
    QTEST(StatusTexts::trackStatus(status), "track");
    QTEST(StatusTexts::peripheralStatus(status), "peripheral");
    QTEST(StatusTexts::yqStatus(status), "yq");
}

// Only 0 is special and gives "Unknown". Any other number is formatted as a version, so 1 gives
// "0.00 A" rather than "Unknown".
void tst_StatusTexts::moduleVersion()
{
    QCOMPARE(StatusTexts::moduleVersion(0), QStringLiteral("Unknown"));
    QCOMPARE(StatusTexts::moduleVersion(1), QStringLiteral("0.00 A"));
    QCOMPARE(StatusTexts::moduleVersion(1011), QStringLiteral("1.01 A"));
}

QTEST_GUILESS_MAIN(tst_StatusTexts)
#include "tst_StatusTexts.moc"
