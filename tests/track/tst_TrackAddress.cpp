// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "track/core/TrackAddress.h"

#include <QTest>
#include <vector>

using Bytes = std::vector<quint8>;
Q_DECLARE_METATYPE(Reply)

namespace {

// A reply as the link returns it: header, data values, checksum value.
Reply reply(quint8 header, Bytes values)
{
    Reply r;
    const QByteArray frame = FrameCodec::encode(header, values);
    for (int i = 0; i < frame.size() && i < 9; ++i)
        r.bytes[std::size_t(i)] = quint8(frame[i]) & 0x7F;
    return r;
}

} // namespace

// How track units are named on the bus, and which replies are their parameter reports.
class tst_TrackAddress : public QObject {
    Q_OBJECT
private slots:
    void addressing_data();
    void addressing();
    void parameterReports_data();
    void parameterReports();
};

void tst_TrackAddress::addressing_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("operation"); // for operation 8
    QTest::newRow("first module") << 0 << 32 << 8;
    QTest::newRow("module 5") << 5 << 37 << 8;
    QTest::newRow("last module") << 15 << 47 << 8;
    QTest::newRow("second unit of module 0") << 16 << 32 << 24;
    QTest::newRow("second unit of module 3") << 19 << 35 << 24;
    QTest::newRow("last unit") << 31 << 47 << 24;
    // clang-format on
}

void tst_TrackAddress::addressing()
{
    QFETCH(int, unit);
    QFETCH(int, address);
    QFETCH(int, operation);
    QCOMPARE(int(TrackAddress::addressByte(unit)), address);
    QCOMPARE(int(TrackAddress::operationByte(unit, 8)), operation);
    // Reports come back with operation 10 in the same place, and name the same unit.
    QCOMPARE(TrackAddress::unitOf(quint8(address), TrackAddress::operationByte(unit, 10)), unit);
}

void tst_TrackAddress::parameterReports_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("report");

    QTest::newRow("parameter report") << reply(0x0D, {0, 37, 10, 15, 9}) << true;
    QTest::newRow("second unit, address value up to 63") << reply(0x0D, {0, 63, 26, 3, 9}) << true;
    QTest::newRow("status bits in the header") << reply(0x3D, {0, 37, 10, 15, 9}) << true;
    QTest::newRow("seven data values") << reply(0x0F, {0, 37, 10, 15, 9, 0, 0}) << true;
    QTest::newRow("four data values") << reply(0x0C, {0, 37, 10, 15}) << false;
    QTest::newRow("first value not 0") << reply(0x0D, {1, 37, 10, 15, 9}) << false;
    QTest::newRow("peripheral address") << reply(0x0D, {0, 64, 50, 1, 9}) << false;
    QTest::newRow("below 32") << reply(0x0D, {0, 31, 10, 15, 9}) << false;
    QTest::newRow("bit 3 clear") << reply(0x05, {0, 37, 10, 15, 9}) << false;
    // clang-format on
}

void tst_TrackAddress::parameterReports()
{
    QFETCH(Reply, reply);
    QFETCH(bool, report);
    QCOMPARE(TrackAddress::isParameterReport(reply), report);
}

QTEST_GUILESS_MAIN(tst_TrackAddress)
#include "tst_TrackAddress.moc"
