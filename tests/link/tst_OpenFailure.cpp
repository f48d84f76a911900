// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/OpenFailure.h"
#include "link/QtSerialPort.h"

#include <QTest>

Q_DECLARE_METATYPE(OpenFailure::DeviceFacts)
#include <pty.h>
#include <unistd.h>

using OpenFailure::DeviceFacts;

// The reason shown under "Fout bij openen COM poort" must tell the user what to do.
class tst_OpenFailure : public QObject {
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
    void probeOfAMissingDevice();
    void secondOpenOfAPtyIsReportedAsInUse();
};

void tst_OpenFailure::describe_data()
{
    // clang-format off: one row per line
    QTest::addColumn<DeviceFacts>("facts");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("mustContain");

    QTest::newRow("missing") << DeviceFacts{} << "No such file or directory"
                             << QStringList{"/dev/ttyUSB0 does not exist", "--port N=PATH"};
    QTest::newRow("not in dialout") << DeviceFacts{true, false, "dialout", false, false}
                                    << "Permission denied"
                                    << QStringList{"group \"dialout\"", "sudo usermod -aG dialout $USER",
                                                   "log out and in again"};
    QTest::newRow("joined, not yet logged in again")
        << DeviceFacts{true, false, "uucp", true, false} << "Permission denied"
        << QStringList{"group \"uucp\"", "log out and in again"};
    QTest::newRow("held by another program")
        << DeviceFacts{true, true, "dialout", true, true} << "Permission error while locking the device"
        << QStringList{"in use by another program"};
    QTest::newRow("root-only node") << DeviceFacts{true, false, "root", false, false} << "Permission denied"
                                    << QStringList{"You may not open /dev/ttyUSB0", "Permission denied"};
    QTest::newRow("anything else") << DeviceFacts{true, true, "dialout", true, true} << "Unknown error"
                                   << QStringList{"/dev/ttyUSB0: Unknown error"};
    // clang-format on
}

void tst_OpenFailure::describe()
{
    QFETCH(DeviceFacts, facts);
    QFETCH(QString, error);
    QFETCH(QStringList, mustContain);
    const QString text = OpenFailure::describe(QStringLiteral("/dev/ttyUSB0"), facts, error);
    for (const QString& part : mustContain)
        QVERIFY2(text.contains(part), qPrintable(text));
}

void tst_OpenFailure::probeOfAMissingDevice()
{
    const DeviceFacts facts = OpenFailure::probe(QStringLiteral("/dev/korvel-no-such-device"));
    QVERIFY(!facts.exists);
}

void tst_OpenFailure::secondOpenOfAPtyIsReportedAsInUse()
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    const QString device = QString::fromLocal8Bit(name);

    QtSerialPort first;
    first.setPortName(device);
    QVERIFY(first.open());
    QtSerialPort second;
    second.setPortName(device);
    QVERIFY(!second.open());
    const QString text = OpenFailure::describe(device, OpenFailure::probe(device), second.errorString());
    QVERIFY2(text.contains(QStringLiteral("in use by another program")), qPrintable(text));
    first.close();
    ::close(master);
    ::close(slave);
}

QTEST_GUILESS_MAIN(tst_OpenFailure)
#include "tst_OpenFailure.moc"
