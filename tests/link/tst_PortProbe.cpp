// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Link.h"
#include "link/PortProbe.h"
#include "link/PortSelection.h"
#include "link/QtSerialPort.h"
#include "link/TtyDrivers.h"
#include "link/UucpLock.h"

#include "RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

// Registration lets QTest data columns hold probe facts and driver kinds.
Q_DECLARE_METATYPE(PortProbe::Facts)
Q_DECLARE_METATYPE(TtyDrivers::Kind)

namespace {

// A driver table as Linux has it on a PC with a USB adapter and a USB modem-class board.
const QByteArray kDrivers = "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
                            "/dev/console         /dev/console    5       1 system:console\n"
                            "/dev/ptmx            /dev/ptmx       5       2 system\n"
                            "/dev/vc/0            /dev/vc/0       4       0 system:vtmaster\n"
                            "acm                  /dev/ttyACM   166 0-255 serial\n"
                            "usbserial            /dev/ttyUSB   188 0-511 serial\n"
                            "serial               /dev/ttyS       4 64-95 serial\n"
                            "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
                            "pty_master           /dev/ptm      128 0-1048575 pty:master\n"
                            "unknown              /dev/tty        4 1-63 console\n"
                            "broken line\n"
                            "bad                  /dev/bad      x 0-1 serial\n";

// A pseudo-terminal of the test's own, a driver table and a lock directory in a temporary folder.
struct Rig {
    // The rig's own temporary folder holds the driver table, the sys tree and the lock folder, and
    // is removed with the Rig.
    QTemporaryDir dir;
    // The descriptors stay -1 until openpty succeeds. The destructor closes both.
    int master = -1;
    int slave = -1;
    QString pty;
    // The slave's device number, whose major and minor name the driver table line and the sysfs
    // entry written for it.
    dev_t device = 0;

    // A failing openpty aborts the whole run, as no test can work without a pty.
    Rig()
    {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        // ttyname gives the path of the slave node, which is the path the tests probe and open.
        pty = QString::fromLocal8Bit(::ttyname(slave));
        struct stat st {};
        ::stat(::ttyname(slave), &st);
        device = st.st_rdev;
        // PortProbe is given these folders in place of the system's, so a test decides which lock
        // files and sysfs entries exist.
        QDir(dir.path()).mkdir(QStringLiteral("locks"));
        QDir(dir.path()).mkdir(QStringLiteral("sys"));
    }
    ~Rig()
    {
        ::close(slave);
        ::close(master);
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    // The driver table with the pty's major under the given type ("pty:slave", "serial", ...).
    void drivers(const QByteArray& ptyType) const
    {
        write(QStringLiteral("drivers"),
              "serial /dev/ttyS 4 64-95 serial\n"
                  + (ptyType.isEmpty() ? QByteArray()
                                       : "pty_slave /dev/pts " + QByteArray::number(major(device))
                             + " 0-1048575 " + ptyType + "\n"));
    }
    // The probe reads the rig's driver table and sys folder, and looks for locks only in the rig's
    // locks folder.
    PortProbe probe() const
    {
        return PortProbe(
            {path(QStringLiteral("drivers")), path(QStringLiteral("sys")), {path(QStringLiteral("locks"))}});
    }
    // The lockNames rows show that fileNames gives one "LCK.." name per device. This is the name a
    // lock on the rig's pty would have.
    QString lockName() const { return UucpLock::fileNames(pty).front(); }
};

// This gives the file name of this test binary, read from /proc/self/exe. A lock naming the
// running program must name this binary for its pid to count as live.
QString ownProgram()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// A process id that no process has any more.
qint64 deadPid()
{
    // The child exits at once. waitpid reaps it, so its pid no longer belongs to any process, not
    // even a zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// Which devices the port list offers, found out without opening any of them.
class tst_PortProbe : public QObject {
    Q_OBJECT
private slots:
    void driverKinds_data();
    void driverKinds();
    void lockContent_data();
    void lockContent();
    void lockNames_data();
    void lockNames();
    void decision_data();
    void decision();
    void devices_data();
    void devices();
    void serialNodeWithoutUart();
    void locks_data();
    void locks();
    void lockOfQLockFile();
    void onlyTheSystemsLockFoldersCount();
    void listingOpensNoDevice();
};

// The kinds follow kDrivers. Major 4 with minors 64-95 is "serial", so Serial. Major 136 is
// "pty:slave", so PseudoTerminal. The "system", "pty:master" and "console" lines give Other, and
// numbers that no line covers give Unknown. The "broken line" and "bad" lines must be skipped
// without spoiling the rest.
void tst_PortProbe::driverKinds_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<TtyDrivers::Kind>("kind");
    QTest::newRow("ttyS0") << 4u << 64u << TtyDrivers::Kind::Serial;
    QTest::newRow("ttyS31") << 4u << 95u << TtyDrivers::Kind::Serial;
    QTest::newRow("ttyUSB7") << 188u << 7u << TtyDrivers::Kind::Serial;
    QTest::newRow("ttyACM0") << 166u << 0u << TtyDrivers::Kind::Serial;
    QTest::newRow("pts/3") << 136u << 3u << TtyDrivers::Kind::PseudoTerminal;
    // A pty master's "pty:master" type yields Other, not PseudoTerminal.
    QTest::newRow("pty master") << 128u << 3u << TtyDrivers::Kind::Other;
    QTest::newRow("tty1, a virtual terminal") << 4u << 1u << TtyDrivers::Kind::Other;
    QTest::newRow("/dev/tty") << 5u << 0u << TtyDrivers::Kind::Other;
    QTest::newRow("/dev/console") << 5u << 1u << TtyDrivers::Kind::Other;
    // Minor 96 is one past 64-95, and the other major-4 line covers only 1-63.
    QTest::newRow("past the ttyS range") << 4u << 96u << TtyDrivers::Kind::Unknown;
    QTest::newRow("/dev/null") << 1u << 3u << TtyDrivers::Kind::Unknown;
}

void tst_PortProbe::driverKinds()
{
    QFETCH(uint, major);
    QFETCH(uint, minor);
    // QTEST compares the kind with the row's "kind" column.
    QTEST(TtyDrivers::parse(kDrivers).kind(major, minor), "kind");
}

// The rows cover a plain decimal pid, one padded to ten characters, a multi-line lock whose second
// line names the program, and a four-byte binary pid in host byte order.
void tst_PortProbe::lockContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QString>("program");

    const qint32 binary = 4242;
    const qint32 digitLike = 0x3031; // its first byte is the character "1"
    QTest::newRow("plain") << QByteArray("1234\n") << qint64(1234) << "";
    QTest::newRow("ten characters") << QByteArray("      1234\n") << qint64(1234) << "";
    QTest::newRow("four characters") << QByteArray("123\n") << qint64(123) << "";
    QTest::newRow("QSerialPort's lock")
        << QByteArray("22484\nkorvelconfig\nlaptop\nab12\ncd34\n") << qint64(22484) << "korvelconfig";
    QTest::newRow("binary") << QByteArray(reinterpret_cast<const char*>(&binary), 4) << qint64(4242) << "";
    // "123\n" is also four bytes long but is read as text. These four bytes are read as a binary
    // int, so the pid is the whole value and not 1.
    QTest::newRow("binary, like a digit")
        << QByteArray(reinterpret_cast<const char*>(&digitLike), 4) << qint64(0x3031) << "";
    // Empty, non-numeric, negative and zero content all give pid 0, which means no holder.
    QTest::newRow("empty") << QByteArray() << qint64(0) << "";
    QTest::newRow("letters") << QByteArray("abc\n") << qint64(0) << "";
    QTest::newRow("negative") << QByteArray("-5\n") << qint64(0) << "";
    QTest::newRow("zero") << QByteArray("0\n") << qint64(0) << "";
}

void tst_PortProbe::lockContent()
{
    QFETCH(QByteArray, content);
    const UucpLock::Holder holder = UucpLock::parse(content);
    QTEST(holder.pid, "pid");
    QTEST(holder.program, "program");
}

// The name is "LCK.." plus the path without its leading "/dev/", with the remaining slashes turned
// into underscores. Outside /dev the whole path is used: "/tmp/ttyV0" becomes "LCK.._tmp_ttyV0".
void tst_PortProbe::lockNames_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("USB adapter") << "/dev/ttyUSB0" << QStringList{"LCK..ttyUSB0"};
    QTest::newRow("by-id name") << "/dev/serial/by-id/usb-FTDI-if00"
                                << QStringList{"LCK..serial_by-id_usb-FTDI-if00"};
    QTest::newRow("pty") << "/dev/pts/99999" << QStringList{"LCK..pts_99999"};
    QTest::newRow("outside /dev") << "/tmp/ttyV0" << QStringList{"LCK.._tmp_ttyV0"};
}

void tst_PortProbe::lockNames()
{
    QFETCH(QString, device);
    QTEST(UucpLock::fileNames(device), "names");
}

// Each row sets one of the four facts against use, so only the first row, with the first three
// facts true and the last false, counts as usable.
void tst_PortProbe::decision_data()
{
    QTest::addColumn<PortProbe::Facts>("facts");
    QTest::addColumn<bool>("usable");
    QTest::newRow("a free serial port") << PortProbe::Facts{true, true, true, false} << true;
    QTest::newRow("missing") << PortProbe::Facts{false, false, false, false} << false;
    QTest::newRow("not a serial port") << PortProbe::Facts{true, false, true, false} << false;
    QTest::newRow("not the user's to use") << PortProbe::Facts{true, true, false, false} << false;
    QTest::newRow("in use") << PortProbe::Facts{true, true, true, true} << false;
}

void tst_PortProbe::decision()
{
    QFETCH(PortProbe::Facts, facts);
    QTEST(PortProbe::usable(facts), "usable");
}

// The rows set apart nodes that do not exist, nodes that exist but do not belong to a serial or
// pty:slave driver, and the pty itself.
void tst_PortProbe::devices_data()
{
    QTest::addColumn<QString>("device");     // "pty", "link" to it, or a path ("%1" is the temp folder)
    QTest::addColumn<QByteArray>("ptyType"); // the pty's driver type in the table; empty: not listed
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("serial");
    QTest::newRow("pseudo-terminal") << "pty" << QByteArray("pty:slave") << true << true;
    QTest::newRow("link to a pseudo-terminal") << "link" << QByteArray("pty:slave") << true << true;
    // With no pty line in the table, the pty's major belongs to no known driver, so the node is
    // not serial.
    QTest::newRow("pseudo-terminal of no known driver") << "pty" << QByteArray() << true << false;
    QTest::newRow("tty of another kind") << "pty" << QByteArray("console") << true << false;
    QTest::newRow("regular file") << "%1/drivers" << QByteArray("pty:slave") << true << false;
    QTest::newRow("directory") << "%1/locks" << QByteArray("pty:slave") << true << false;
    // /dev/null is a character device, but its major is missing from the rig's table.
    QTest::newRow("/dev/null") << "/dev/null" << QByteArray("pty:slave") << true << false;
    QTest::newRow("missing") << "%1/ttyUSB0" << QByteArray("pty:slave") << false << false;
    // The link itself exists, but it points to "gone", which is never created, so the device
    // counts as missing.
    QTest::newRow("dangling link") << "%1/dangling" << QByteArray("pty:slave") << false << false;
    QTest::newRow("no device") << "" << QByteArray("pty:slave") << false << false;
}

void tst_PortProbe::devices()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, ptyType);
    QFETCH(bool, exists);
    QFETCH(bool, serial);
    Rig rig;
    rig.drivers(ptyType);
    // Both links are made for every row, so the "link" and "dangling" rows always find their
    // files.
    QVERIFY(QFile::link(rig.pty, rig.path(QStringLiteral("link"))));
    QVERIFY(QFile::link(rig.path(QStringLiteral("gone")), rig.path(QStringLiteral("dangling"))));
    // "pty" and "link" name the rig's own nodes. Any other value is a path in which "%1" is
    // replaced with the temporary folder, and "" stays empty.
    const QString path = device == u"pty" ? rig.pty
        : device == u"link"               ? rig.path(QStringLiteral("link"))
                                          : QString(device).replace(QStringLiteral("%1"), rig.dir.path());

    const PortProbe::Facts facts = rig.probe().facts(path);
    QCOMPARE(facts.exists, exists);
    QCOMPARE(facts.serial, serial);
    // No lock file is written in this test, so locked must be false in every row.
    QCOMPARE(facts.locked, false);
    // With no lock, usable must come out exactly as exists, serial and read-write together.
    QCOMPARE(rig.probe().usable(path), exists && serial && facts.readWrite);
    if (exists && serial)
        QVERIFY2(facts.readWrite, "the test's own pty is the test's to use");
}

// The sysfs entry is named "major:minor" under the rig's sys folder. Its type file decides: a
// missing file or a nonzero type keeps the node serial, and type 0 makes it not serial.
void tst_PortProbe::serialNodeWithoutUart()
{
    // A serial driver's node whose sysfs entry says no UART is behind it, as legacy ttyS nodes do.
    Rig rig;
    rig.drivers("serial");
    // For major 136 and minor 3 the entry is "sys/136:3".
    const QString entry = QStringLiteral("sys/%1:%2").arg(major(rig.device)).arg(minor(rig.device));
    QVERIFY(QDir(rig.dir.path()).mkpath(entry));
    QVERIFY(rig.probe().usable(rig.pty)); // no type told: a serial port like a USB adapter
    rig.write(entry + QStringLiteral("/type"), "4\n");
    QVERIFY(rig.probe().usable(rig.pty)); // a 16550A
    rig.write(entry + QStringLiteral("/type"), "0\n");
    QVERIFY(!rig.probe().facts(rig.pty).serial);
    QVERIFY(!rig.probe().usable(rig.pty));
}

void tst_PortProbe::locks_data()
{
    QTest::addColumn<QString>("device");  // "pty" or "link" to it
    QTest::addColumn<QString>("lockFor"); // whose name the lock file carries: "pty", "link" or "other"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("locked");

    // This is the pid of this test process, which is alive for the whole test.
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QByteArray program = ownProgram().toUtf8();
    QTest::newRow("running program, QSerialPort's lock") << "pty"
                                                         << "pty" << pid + "\n" + program + "\nhost\n"
                                                         << true;
    QTest::newRow("running program, plain pid") << "pty"
                                                << "pty" << pid + "\n"
                                                << true;
    QTest::newRow("running program, ten characters") << "pty"
                                                     << "pty" << pid.rightJustified(10) + "\n"
                                                     << true;
    // deadPid runs while the table is built, so its process is gone before the probe runs.
    QTest::newRow("process gone") << "pty"
                                  << "pty" << QByteArray::number(deadPid()) + "\n"
                                  << false;
    // The pid is live, but the program line names another program. The lock is taken as left over
    // from a process whose pid has since been reused.
    QTest::newRow("pid now of another program") << "pty"
                                                << "pty" << pid + "\nminicom\nhost\n"
                                                << false;
    // Unparsable content gives pid 0, so the lock does not count.
    QTest::newRow("unreadable content") << "pty"
                                        << "pty" << QByteArray("garbage") << false;
    // The name is for another pts number, with 1000 added to the minor, so it cannot belong to the
    // rig's pty.
    QTest::newRow("another device's lock") << "pty"
                                           << "other" << pid + "\n"
                                           << false;
    // Probing a link must find a lock under the name of the device it resolves to, and also one
    // under its own name.
    QTest::newRow("link, locked by the device it names") << "link"
                                                         << "pty" << pid + "\n"
                                                         << true;
    QTest::newRow("link, locked by its own name") << "link"
                                                  << "link" << pid + "\n"
                                                  << true;
    // Probing the device itself does not look for locks under the names of links that point to it.
    QTest::newRow("device, locked through a link") << "pty"
                                                   << "link" << pid + "\n"
                                                   << false;
}

void tst_PortProbe::locks()
{
    QFETCH(QString, device);
    QFETCH(QString, lockFor);
    QFETCH(QByteArray, content);
    QFETCH(bool, locked);
    Rig rig;
    rig.drivers("pty:slave");
    const QString link = rig.path(QStringLiteral("link"));
    QVERIFY(QFile::link(rig.pty, link));
    // The lock is written under the name of the pty, of the link, or of an unrelated pts.
    const QString name = lockFor == u"pty" ? rig.lockName()
        : lockFor == u"link"               ? UucpLock::fileNames(link).front()
                                           : QStringLiteral("LCK..pts_%1").arg(minor(rig.device) + 1000);
    rig.write(QStringLiteral("locks/") + name, content);

    const QString path = device == u"pty" ? rig.pty : link;
    // The pty otherwise passes every check, so usable must be exactly the opposite of locked.
    QCOMPARE(rig.probe().facts(path).locked, locked);
    QCOMPARE(rig.probe().usable(path), !locked);
}

// QLockFile writes its own content (pid, application name, host). The probe must read it as a live
// lock and see it vanish after unlock removes the file.
void tst_PortProbe::lockOfQLockFile()
{
    // QSerialPort takes its lock with QLockFile: what a second KorvelConfig would find.
    Rig rig;
    rig.drivers("pty:slave");
    QLockFile lock(rig.path(QStringLiteral("locks/") + rig.lockName()));
    QVERIFY(lock.tryLock());
    QVERIFY(!rig.probe().usable(rig.pty));
    lock.unlock();
    QVERIFY(rig.probe().usable(rig.pty));
}

void tst_PortProbe::onlyTheSystemsLockFoldersCount()
{
    // Anyone may write to /tmp and /var/tmp: a live lock there must not hide a port from the list.
    Rig rig;
    rig.drivers("pty:slave");
    // The lock folder list is empty, so the probe falls back to the system's own folders. The rest
    // of the test shows that /run/lock is among them and /tmp is not.
    const PortProbe probe({rig.path(QStringLiteral("drivers")), rig.path(QStringLiteral("sys")), {}});
    const QByteArray live = QByteArray::number(qint64(::getpid())) + "\n";
    QStringList written;
    // This writes a live lock for the rig's pty into a folder and records the file for removal. A
    // failed or short write returns false.
    const auto lockIn = [&](const QString& dir) {
        QFile f(QDir(dir).filePath(rig.lockName()));
        if (!f.open(QIODevice::WriteOnly) || f.write(live) != live.size())
            return false;
        written << f.fileName();
        return true;
    };
    // The guard removes every lock written, on every way out of the test: a pass, a failed check
    // or the QSKIP below.
    const auto cleanUp = qScopeGuard([&] {
        for (const QString& f : std::as_const(written))
            QFile::remove(f);
    });
    // /tmp must be writable. /var/tmp is tried but not required.
    QVERIFY(lockIn(QStringLiteral("/tmp")));
    lockIn(QStringLiteral("/var/tmp"));
    QVERIFY(!probe.facts(rig.pty).locked);
    QVERIFY(probe.usable(rig.pty));
    // The skip comes after the /tmp and /var/tmp checks have already run.
    if (!lockIn(QStringLiteral("/run/lock")))
        QSKIP("/run/lock is not writable here: the system's own folder cannot be tried");
    QVERIFY(probe.facts(rig.pty).locked);
}

// The probe and refresh of the port list must not open any node, since merely opening a port may
// reset the board behind it. inotify's IN_OPEN events prove this.
void tst_PortProbe::listingOpensNoDevice()
{
#ifndef Q_OS_LINUX
    QSKIP("watching device opens needs inotify");
#else
    // Two ptys stand in for boards that reset when their port opens; inotify sees every open.
    Rig first;
    Rig second;
    // The descriptor is non-blocking, so reading an empty event queue returns at once instead of
    // waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(first.pty).constData(), IN_OPEN) >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(second.pty).constData(), IN_OPEN) >= 0);
    // An IN_OPEN event on a watched file carries no name, so each event is exactly
    // sizeof(inotify_event) bytes and dividing the bytes read gives the count.
    const auto opens = [watch] {
        char buffer[4096];
        int events = 0;
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            events += int(n / qsizetype(sizeof(inotify_event)));
        return events;
    };

    QtSerialPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    Link link(port, clock, boxes);
    PortTable table;
    // Every port first gets a missing path in the rig's folder. Ports 15 and 16 are then mapped to
    // the two ptys, so only those two can be listed.
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n)
        table.map(n, first.path(QStringLiteral("missing%1").arg(n)));
    table.map(15, first.pty);
    table.map(16, second.pty);
    PortSelection ports(port, link, boxes, table);

    // probe and refresh both give the usable ports in ascending order, and the zero count that
    // follows shows that neither opened a node.
    QCOMPARE(ports.probe(), (std::vector<int>{15, 16}));
    QCOMPARE(ports.refresh(), (std::vector<int>{15, 16}));
    QCOMPARE(opens(), 0);

    // Only picking a port opens it; the watch does see that.
    ports.open(16);
    // The open must succeed, and the watch must then see at least one open.
    QVERIFY(port.isOpen());
    QVERIFY(opens() >= 1);
    // A successful open shows no message box.
    QVERIFY(boxes.boxes.empty());
    port.close();
    ::close(watch);
#endif
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_PortProbe)
#include "tst_PortProbe.moc"
