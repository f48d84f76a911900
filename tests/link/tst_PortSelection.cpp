// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/PortSelection.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {
// Holds the fakes for one test. Members are declared in the order they are built from one another:
// the port uses the clock, the Link uses the port, clock and boxes, and the PortSelection uses all
// of them plus the table.
struct Rig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    Link link{port, clock, boxes};
    PortSelection ports{port, link, boxes, table()};

    // Maps every number from 1 to 16 to /dev/test<N>, so number 7 resolves to /dev/test7; tests
    // open a port by listing those same paths in the fake port's openable set.
    static PortTable table()
    {
        PortTable t;
        for (int n = 1; n <= 16; ++n)
            t.map(n, QStringLiteral("/dev/test%1").arg(n));
        return t;
    }
};
} // namespace

class tst_PortSelection : public QObject {
    Q_OBJECT
private slots:
    void probesEveryNumberWithoutOpeningAny();
    void probeAllTellsWhyAPortCannotServe();
    void openDeviceByPath();
    void defaultTable_data();
    void defaultTable();
    void overrides_data();
    void overrides();
    void openFailureWarnsAndLeavesThePortClosed();
    void pickingClosesTheOpenPortFirst();
    void refreshWhileTheHeartbeatRuns();
    void entryText();
};

// Three of the sixteen paths are openable. probe must return exactly those numbers in ascending
// order after probing all sixteen paths, first to last, while opening nothing, showing no box and
// writing nothing.
void tst_PortSelection::probesEveryNumberWithoutOpeningAny()
{
    Rig rig;
    rig.port.openable = {QStringLiteral("/dev/test3"), QStringLiteral("/dev/test12"),
                         QStringLiteral("/dev/test16")};
    QCOMPARE(rig.ports.probe(), (std::vector<int>{3, 12, 16}));
    QCOMPARE(rig.port.probed.size(), 16);
    QCOMPARE(rig.port.probed.front(), QStringLiteral("/dev/test1"));
    QCOMPARE(rig.port.probed.back(), QStringLiteral("/dev/test16"));
    QVERIFY(rig.port.openAttempts.isEmpty());
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.boxes.boxes.empty());
    QVERIFY(rig.port.writes.empty());
}

// probeAll yields one entry per number, in order, so number n sits at index n-1. Only /dev/test4
// is usable and has an empty error; every other entry carries the fake port's "No such device"
// text.
void tst_PortSelection::probeAllTellsWhyAPortCannotServe()
{
    Rig rig;
    rig.port.openable = {QStringLiteral("/dev/test4")};
    const std::vector<PortSelection::Probe> probes = rig.ports.probeAll();
    QCOMPARE(probes.size(), std::size_t(16));
    for (int n = 1; n <= 16; ++n) {
        const PortSelection::Probe& p = probes[std::size_t(n - 1)];
        QCOMPARE(p.number, n);
        QCOMPARE(p.device, QStringLiteral("/dev/test%1").arg(n));
        QCOMPARE(p.usable, n == 4);
        QCOMPARE(p.error, n == 4 ? QString() : QStringLiteral("No such device"));
    }
    QVERIFY(rig.port.openAttempts.isEmpty());
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.boxes.boxes.empty());
}

// openDevice takes a raw path that is not in the table, so a device can be opened without a
// number.
void tst_PortSelection::openDeviceByPath()
{
    Rig rig;
    rig.port.openable = {QStringLiteral("/dev/by-id/adapter")};
    rig.ports.openDevice(QStringLiteral("/dev/by-id/adapter"));
    QVERIFY(rig.port.isOpen());
    QVERIFY(rig.boxes.boxes.empty());

    // A path that will not open is explained like a number that will not; the old port is closed.
    rig.ports.openDevice(QStringLiteral("/dev/missing"));
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Fout bij openen COM poort")});
    QVERIFY(rig.boxes.boxes[0].detail.contains(QStringLiteral("/dev/missing")));
}

// The expected built-in table differs by platform, so the rows are chosen at compile time.
void tst_PortSelection::defaultTable_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
#ifdef Q_OS_WIN
    QTest::newRow("1") << 1 << "COM1";
    QTest::newRow("16") << 16 << "COM16";
#else
    // Elsewhere the sixteen numbers fall into three runs of device names: 1 to 4 are ttyS0 to
    // ttyS3, 5 to 12 are ttyUSB0 to ttyUSB7, and 13 to 16 are ttyACM0 to ttyACM3. For example, 12
    // gives ttyUSB(12-5) = ttyUSB7.
    QTest::newRow("1") << 1 << "/dev/ttyS0";
    QTest::newRow("4") << 4 << "/dev/ttyS3";
    QTest::newRow("5") << 5 << "/dev/ttyUSB0";
    QTest::newRow("12") << 12 << "/dev/ttyUSB7";
    QTest::newRow("13") << 13 << "/dev/ttyACM0";
    QTest::newRow("16") << 16 << "/dev/ttyACM3";
#endif
    // clang-format on
}

void tst_PortSelection::defaultTable()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    QCOMPARE(PortTable().path(number), path);
}

// Only the text up to the first '=' is the number, as the "/tmp/a=b" row shows. Numbers outside 1
// to 16, an empty path or a missing '=' make applyOverrides fail; failing rows carry an unused
// number and path.
void tst_PortSelection::overrides_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("by-id name") << QStringList{"5=/dev/serial/by-id/usb-FTDI-if00"} << true << 5
                                << "/dev/serial/by-id/usb-FTDI-if00";
    QTest::newRow("repeated, last wins")
        << QStringList{"2=/dev/pts/3", "2=/dev/pts/4"} << true << 2 << "/dev/pts/4";
    QTest::newRow("path with '='") << QStringList{"7=/tmp/a=b"} << true << 7 << "/tmp/a=b";
    QTest::newRow("number 0") << QStringList{"0=/dev/x"} << false << 0 << "";
    QTest::newRow("number 17") << QStringList{"17=/dev/x"} << false << 0 << "";
    QTest::newRow("no path") << QStringList{"3="} << false << 0 << "";
    QTest::newRow("no number") << QStringList{"/dev/x"} << false << 0 << "";
    // clang-format on
}

void tst_PortSelection::overrides()
{
    QFETCH(QStringList, options);
    QFETCH(bool, ok);
    QFETCH(int, number);
    QFETCH(QString, path);
    PortTable table;
    QString error;
    // On failure the error text must name the expected N=PATH form.
    QCOMPARE(table.applyOverrides(options, &error), ok);
    if (ok)
        QCOMPARE(table.path(number), path);
    else
        QVERIFY(error.contains(QStringLiteral("N=PATH")));
}

// Nothing is openable in this rig, so opening 7 tries /dev/test7 exactly once, shows one warning
// box and leaves the port closed.
void tst_PortSelection::openFailureWarnsAndLeavesThePortClosed()
{
    Rig rig;
    rig.ports.open(7);
    QCOMPARE(rig.port.openAttempts, QStringList{QStringLiteral("/dev/test7")});
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Fout bij openen COM poort")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY2(rig.boxes.boxes[0].detail.contains(QStringLiteral("/dev/test7")), "the detail names the device");
    QVERIFY(!rig.port.isOpen());
}

void tst_PortSelection::pickingClosesTheOpenPortFirst()
{
    Rig rig;
    rig.port.openable = {QStringLiteral("/dev/test2")};
    rig.ports.open(2);
    QVERIFY(rig.port.isOpen());
    // One queued reply frame answers the exchange, and a completed exchange starts the heartbeat
    // timer.
    rig.port.replies = {FrameCodec::encode(0x08, {})};
    rig.link.exchange({});
    QVERIFY(rig.link.heartbeat().isActive());

    // The same entry again: closed, heartbeat stopped, reopened; nothing sent.
    rig.ports.open(2);
    QVERIFY(rig.port.isOpen());
    QVERIFY(!rig.link.heartbeat().isActive());
    QCOMPARE(rig.port.openAttempts.size(), 2);
    // The single write is the earlier exchange; the reopen itself sends nothing.
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_PortSelection::refreshWhileTheHeartbeatRuns()
{
    Rig rig;
    rig.port.openable = {QStringLiteral("/dev/test4"), QStringLiteral("/dev/test9")};
    rig.ports.open(4);
    rig.port.replies = {FrameCodec::encode(0x08, {})};
    rig.link.exchange({});
    QVERIFY(rig.link.heartbeat().isActive());

    // refresh closes the open port and returns the openable numbers without opening either one, so
    // openAttempts still holds only the pick of 4.
    QCOMPARE(rig.ports.refresh(), (std::vector<int>{4, 9}));
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.openAttempts, QStringList{QStringLiteral("/dev/test4")}); // only the pick opened
    // Its next tick finds the port closed: it stops without sending.
    rig.link.heartbeatTick();
    QVERIFY(!rig.link.heartbeat().isActive());
    QCOMPARE(rig.port.writes.size(), std::size_t(1));
}

// Each entry gets exactly one leading space with no padding to a common width, so 3 and 16 are
// both prefixed by a single space.
void tst_PortSelection::entryText()
{
    QCOMPARE(PortSelection::entryText(3), QStringLiteral(" 3"));
    QCOMPARE(PortSelection::entryText(16), QStringLiteral(" 16"));
}

// Runs the slots without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(tst_PortSelection)
#include "tst_PortSelection.moc"
