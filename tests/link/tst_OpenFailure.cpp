// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/OpenFailure.h"
#include "link/QtSerialPort.h"

#include <QTest>

// Registering both types with the meta-type system lets QTest data columns carry them, so
// addColumn and QFETCH can work with them.
Q_DECLARE_METATYPE(OpenFailure::DeviceFacts)
Q_DECLARE_METATYPE(PortError)
#include <pty.h>
#include <unistd.h>

using OpenFailure::DeviceFacts;

// The reason shown under "Fout bij openen COM poort" must tell the user what to do.
class tst_OpenFailure : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each slot once for every row that its matching _data slot adds, under that row's
    // name.
    void describe_data();
    void describe();
    void describeNetwork_data();
    void describeNetwork();
    void probeOfAMissingDevice();
    void secondOpenOfAPtyIsReportedAsInUse();
};

// The rows pair what a probe found out about the device with the port's error code and the
// system's error text. Each row lists substrings that the explanation must contain.
void tst_OpenFailure::describe_data()
{
    // clang-format off: one row per line
    QTest::addColumn<DeviceFacts>("facts");
    QTest::addColumn<PortError>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("mustContain");

    // The error texts are those of another language on purpose: only the code may decide.
    QTest::newRow("missing") << DeviceFacts{} << PortError::NoDevice << "Bestand of map bestaat niet"
                             << QStringList{"/dev/ttyUSB0 does not exist", "--port N=PATH"};
    // These facts are the same as those of the "held by another program" row. Only the NoDevice
    // code differs, and it still leads to "does not exist".
    QTest::newRow("vanished between probe and open")
        << DeviceFacts{true, true, "dialout", true, true} << PortError::NoDevice << "x"
        << QStringList{"/dev/ttyUSB0 does not exist"};
    // The Permission rows differ only in their DeviceFacts. describe must pick among "join the
    // group", "log out and in again", "in use" and "not yours" from those facts alone.
    QTest::newRow("not in dialout") << DeviceFacts{true, false, "dialout", false, false}
                                    << PortError::Permission << "Toegang geweigerd"
                                    << QStringList{"group \"dialout\"", "sudo usermod -aG dialout $USER",
                                                   "log out and in again"};
    QTest::newRow("joined, not yet logged in again")
        << DeviceFacts{true, false, "uucp", true, false} << PortError::Permission << "Toegang geweigerd"
        << QStringList{"group \"uucp\"", "log out and in again"};
    QTest::newRow("held by another program")
        << DeviceFacts{true, true, "dialout", true, true} << PortError::Permission << "Apparaat is bezet"
        << QStringList{"in use by another program"};
    // When no group advice fits, the system's own error text is expected to appear in the message
    // unchanged.
    QTest::newRow("root-only node") << DeviceFacts{true, false, "root", false, false} << PortError::Permission
                                    << "Toegang geweigerd"
                                    << QStringList{"You may not open /dev/ttyUSB0", "Toegang geweigerd"};
    // For Other, the message is expected as "path: error text". The describe slot also checks that
    // "in use" is not taken from the words in the text.
    QTest::newRow("anything else, though its text speaks of a lock")
        << DeviceFacts{true, true, "dialout", true, true} << PortError::Other << "lock busy Permission"
        << QStringList{"/dev/ttyUSB0: lock busy Permission"};
    // clang-format on
}

void tst_OpenFailure::describe()
{
    QFETCH(DeviceFacts, facts);
    QFETCH(PortError, code);
    QFETCH(QString, error);
    QFETCH(QStringList, mustContain);
    // The device path is the same in every row, so each expected string that names /dev/ttyUSB0
    // also checks that the path is put into the message.
    const QString text = OpenFailure::describe(QStringLiteral("/dev/ttyUSB0"), facts, code, error);
    // Each part is checked on its own. A failure prints the whole text, so the missing part can be
    // seen in context.
    for (const QString& part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
    // This applies only to Other rows: whatever the error text says, no in-use reason may be made
    // up.
    if (code == PortError::Other)
        QVERIFY2(!text.contains(QLatin1String("in use")), qPrintable(text));
}

void tst_OpenFailure::describeNetwork_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("target");
    QTest::addColumn<PortError>("code");
    QTest::addColumn<QStringList>("mustContain");

    QTest::newRow("unknown host") << "tcp://layout-pi:4001" << PortError::HostUnknown
                                  << QStringList{"\"layout-pi\" is not known", "IP address"};
    QTest::newRow("refused") << "rfc2217://layout-pi:2217" << PortError::Refused
                             << QStringList{"layout-pi refused the connection on port 2217", "ser2net"};
    // An IPv6 host is expected back in brackets, followed by the port, just as it was written in
    // the target.
    QTest::newRow("no answer") << "tcp://[fd00::7]:4001" << PortError::TimedOut
                               << QStringList{"[fd00::7]:4001 did not answer within 3 seconds"};
    QTest::newRow("no port control") << "rfc2217://10.0.0.7:4001" << PortError::NoTelnet
                                     << QStringList{"RFC 2217", "use tcp://10.0.0.7:4001"};
    QTest::newRow("closed at once") << "tcp://10.0.0.7:4001" << PortError::Lost
                                    << QStringList{"closed the connection"};
    // Only this row expects the error text passed in by describeNetwork to appear, after the
    // target and a colon.
    QTest::newRow("anything else") << "tcp://10.0.0.7:4001" << PortError::Other
                                   << QStringList{"tcp://10.0.0.7:4001: Netz nicht erreichbar"};
    // clang-format on
}

void tst_OpenFailure::describeNetwork()
{
    QFETCH(QString, target);
    QFETCH(PortError, code);
    QFETCH(QStringList, mustContain);
    // The same error text is passed for every row. For the specific codes it is not among the
    // expected parts.
    const QString text = OpenFailure::describeNetwork(target, code, QStringLiteral("Netz nicht erreichbar"));
    for (const QString& part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
    // explain() sends a network target here, without looking for a device node.
    QCOMPARE(OpenFailure::explain(target, code, QStringLiteral("Netz nicht erreichbar")), text);
}

// The probe and a real open must agree on a path that does not exist. The open must give NoDevice,
// the code of the "missing" row.
void tst_OpenFailure::probeOfAMissingDevice()
{
    const DeviceFacts facts = OpenFailure::probe(QStringLiteral("/dev/korvel-no-such-device"));
    QVERIFY(!facts.exists);
    QtSerialPort port;
    port.setPortName(QStringLiteral("/dev/korvel-no-such-device"));
    // open reports failure through its return value. failure() then gives the classified code.
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::NoDevice);
}

// A second open of a pty held by the first port fails with Permission. That is the same code as
// the "not in dialout" row, so only what explain finds out about the real node can lead to the
// in-use wording.
void tst_OpenFailure::secondOpenOfAPtyIsReportedAsInUse()
{
    int master = -1;
    int slave = -1;
    // openpty writes the slave's path into this zeroed buffer.
    char name[256] = {};
    // openpty returns 0 on success and fills both descriptors.
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    const QString device = QString::fromLocal8Bit(name);

    QtSerialPort first;
    first.setPortName(device);
    QVERIFY(first.open());
    QtSerialPort second;
    second.setPortName(device);
    QVERIFY(!second.open());
    QCOMPARE(second.failure(), PortError::Permission);
    const QString text = OpenFailure::explain(device, second.failure(), second.errorString());
    QVERIFY2(text.contains(QStringLiteral("in use by another program")), qPrintable(text));
    // The open port is closed before the pty's descriptors are released.
    first.close();
    ::close(master);
    ::close(slave);
}

// QTEST_GUILESS_MAIN runs every private slot under a QCoreApplication. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_OpenFailure)
#include "tst_OpenFailure.moc"
