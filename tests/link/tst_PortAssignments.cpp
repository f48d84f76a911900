// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortAssignments.h"
#include "link/PortTable.h"
#include "link/PortTarget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The user's port assignments: targets read and checked, the file written and read back with the
// user's comments kept, a broken file named and ignored as a whole, and the port table that takes
// them between its defaults and the --port options of one run.
class tst_PortAssignments : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before every test function and before every data row. Each test therefore
    // gets a fresh temporary folder, and the old one is deleted when the unique_ptr is replaced.
    void init();
    void targets_data();
    void targets();
    void missingFileHoldsNothing();
    void writtenAndReadBack();
    void resetWithoutAFileWritesNone();
    void commentsAndOrderSurviveAChange();
    void brokenFile_data();
    void brokenFile();
    void brokenFileIsNotOverwritten();
    void unwritableFolder();
    void defaultPathFollowsTheConfigurationFolder();
    void tableTakesAssignmentsUnderTheRunsOptions();
    void tableWarnsOfABrokenFileAndKeepsItsDefaults();
    void overridesRefuseABadTarget_data();
    void overridesRefuseABadTarget();

private:
    QString write(const QByteArray& content);
    // This path lies in a subfolder that does not exist yet. A test that never writes sees a
    // missing file.
    QString m_file;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PortAssignments::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // writtenAndReadBack saves here without creating the subfolder first, so save must create it
    // itself.
    m_file = m_dir->filePath(QStringLiteral("korvelconfig/ports.conf"));
}

// Creates the folder, then writes the content in one call. A failed or short write aborts the
// whole run through qFatal instead of failing a single check.
QString tst_PortAssignments::write(const QByteArray& content)
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QFile f(m_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(m_file));
    return m_file;
}

// Each row gives the text, whether it parses, and if so the kind, host, port and the normal form
// that is written back to the file.
void tst_PortAssignments::targets_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("normal"); // as it is written back

    QTest::newRow("device") << "/dev/ttyUSB0" << true << int(PortTarget::Kind::Device) << "" << 0
                            << "/dev/ttyUSB0";
    // Surrounding spaces are dropped, and a by-id path is kept whole as a device.
    QTest::newRow("by-id name") << " /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0 " << true
                                << int(PortTarget::Kind::Device) << "" << 0
                                << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    QTest::newRow("raw tcp") << "tcp://layout-pi:4001" << true << int(PortTarget::Kind::Tcp) << "layout-pi"
                             << 4001 << "tcp://layout-pi:4001";
    // The scheme is matched without regard to case and is written back in lower case.
    QTest::newRow("rfc2217, upper case scheme")
        << "RFC2217://192.168.1.20:2217" << true << int(PortTarget::Kind::Rfc2217) << "192.168.1.20" << 2217
        << "rfc2217://192.168.1.20:2217";
    QTest::newRow("IPv6") << "tcp://[::1]:4001" << true << int(PortTarget::Kind::Tcp) << "::1" << 4001
                          << "tcp://[::1]:4001";
    // The invalid rows show the rules. A port from 1 to 65535 must follow the host, the host must
    // not be empty, nothing may follow the port, the scheme must be tcp or rfc2217, and blank text
    // is refused.
    QTest::newRow("no port") << "tcp://layout-pi" << false << 0 << "" << 0 << "";
    QTest::newRow("port 0") << "tcp://layout-pi:0" << false << 0 << "" << 0 << "";
    QTest::newRow("port too high") << "tcp://layout-pi:65536" << false << 0 << "" << 0 << "";
    QTest::newRow("no host") << "rfc2217://:2217" << false << 0 << "" << 0 << "";
    QTest::newRow("a path after the port") << "tcp://layout-pi:4001/x" << false << 0 << "" << 0 << "";
    QTest::newRow("unknown scheme") << "ssh://layout-pi:22" << false << 0 << "" << 0 << "";
    QTest::newRow("empty") << "  " << false << 0 << "" << 0 << "";
    // clang-format on
}

void tst_PortAssignments::targets()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, normal);
    QString error;
    const std::optional<PortTarget> t = PortTarget::parse(text, &error);
    QCOMPARE(t.has_value(), valid);
    QCOMPARE(error.isEmpty(), valid);
    QCOMPARE(PortTarget::isNetwork(text),
             valid ? kind != int(PortTarget::Kind::Device)
                   : text.contains(QLatin1String("tcp://")) || text.contains(QLatin1String("rfc2217://")));
    if (!t)
        return;
    QCOMPARE(int(t->kind), kind);
    QCOMPARE(t->host, host);
    QCOMPARE(int(t->port), port);
    QCOMPARE(t->text(), normal);
    // Parsing the normal form again must give the same normal form, so rewriting the file does not
    // change its entries.
    QCOMPARE(PortTarget::parse(t->text())->text(), normal);
}

// A missing file is not an error: load succeeds, gives no error text and holds no targets.
void tst_PortAssignments::missingFileHoldsNothing()
{
    PortAssignments a(m_file);
    QString error;
    QVERIFY(a.load(&error));
    QVERIFY(error.isEmpty());
    QVERIFY(a.targets().isEmpty());
}

// Ports are assigned as 9 and then 5. A new file still lists them in ascending order, below a
// header comment.
void tst_PortAssignments::writtenAndReadBack()
{
    PortAssignments a(m_file);
    QVERIFY(a.load());
    QVERIFY(a.assign(9, QStringLiteral("rfc2217://layout-pi:2217")));
    QVERIFY(a.assign(5, QStringLiteral("/dev/serial/by-id/usb-FTDI-A1B2C3-if00-port0")));
    QString error;
    QVERIFY2(a.save(&error), qPrintable(error));

    PortAssignments b(m_file);
    QVERIFY(b.load(&error));
    QCOMPARE(b.targets(),
             (QMap<int, QString>{{5, QStringLiteral("/dev/serial/by-id/usb-FTDI-A1B2C3-if00-port0")},
                                 {9, QStringLiteral("rfc2217://layout-pi:2217")}}));
    // A new file explains itself to whoever opens it.
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // A new file starts with the header comment and ends with the entries in "N = TARGET" form.
    QVERIFY(text.startsWith(QLatin1String("# KorvelConfig port assignments")));
    QVERIFY(text.endsWith(QLatin1String("5 = /dev/serial/by-id/usb-FTDI-A1B2C3-if00-port0\n"
                                        "9 = rfc2217://layout-pi:2217\n")));

    // reset drops port 5. After saving and reloading, only port 9 is left.
    b.reset(5);
    QVERIFY(b.save());
    PortAssignments c(m_file);
    QVERIFY(c.load());
    QCOMPARE(c.targets(), (QMap<int, QString>{{9, QStringLiteral("rfc2217://layout-pi:2217")}}));
}

// With no file and nothing assigned, save succeeds without creating a file.
void tst_PortAssignments::resetWithoutAFileWritesNone()
{
    PortAssignments a(m_file);
    QVERIFY(a.load());
    a.reset(5);
    QVERIFY(a.save());
    QVERIFY(!QFile::exists(m_file));
}

// In an existing file, comments, blank lines and unchanged lines are kept byte for byte, including
// "12=" with its trailing spaces. The changed port 3 is rewritten in "N = TARGET" form in its old
// place, and the new port 1 is added at the end.
void tst_PortAssignments::commentsAndOrderSurviveAChange()
{
    write("# my layout\n"
          "12=tcp://bridge:23   \n"
          "\n"
          "  # the pi in the shed\n"
          "3 = rfc2217://shed:2217\n");
    PortAssignments a(m_file);
    QVERIFY(a.load());
    QVERIFY(a.assign(3, QStringLiteral("rfc2217://shed:3000")));
    QVERIFY(a.assign(1, QStringLiteral("/dev/ttyS1")));
    QVERIFY(a.save());
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("# my layout\n"
                            "12=tcp://bridge:23   \n"
                            "\n"
                            "  # the pi in the shed\n"
                            "3 = rfc2217://shed:3000\n"
                            "1 = /dev/ttyS1\n"));
}

// Each message follows the file's path. Line numbers start at 1 and count comment lines too.
void tst_PortAssignments::brokenFile_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // after the file's name

    QTest::newRow("no equals sign") << QByteArray("5 = /dev/ttyUSB0\nport 6 /dev/ttyUSB1\n")
                                    << ", line 2: \"port 6 /dev/ttyUSB1\" is not N = TARGET";
    // Port numbers are allowed only from 1 to 16.
    QTest::newRow("number out of range")
        << QByteArray("# c\n17 = /dev/ttyUSB0\n") << ", line 2: port number 17 is outside 1-16";
    QTest::newRow("not a number") << QByteArray("five = /dev/ttyUSB0\n")
                                  << ", line 1: \"five = /dev/ttyUSB0\" is not N = TARGET";
    QTest::newRow("no target") << QByteArray("5 =\n")
                               << ", line 1: port 5: no device path or network address given";
    QTest::newRow("network address without a port")
        << QByteArray("5 = tcp://pi\n")
        << ", line 1: port 5: \"tcp://pi\" needs a port number from 1 to 65535 after the host";
    QTest::newRow("unknown scheme") << QByteArray("5 = telnet://pi:23\n")
                                    << ", line 1: port 5: \"telnet://pi:23\" is no target";
    // A number given twice is reported at the line where it appears the second time.
    QTest::newRow("number twice") << QByteArray("5 = /dev/a\n5 = /dev/b\n")
                                  << ", line 2: port 5 is assigned twice";
    // The explicit length of 15 keeps every byte of the literal, including the embedded NUL, which
    // the const char* constructor would stop at.
    QTest::newRow("binary junk") << QByteArray("5 = /dev/a\n\xff\xfe\x00\x01", 15) << " is not a text file";
    // A single 70000-byte comment line is refused for its size alone, without reading its lines.
    QTest::newRow("far too large") << QByteArray(70000, '#')
                                   << " is too large to be a list of port assignments";
    // clang-format on
}

void tst_PortAssignments::brokenFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    write(content);
    PortAssignments a(m_file);
    QString error;
    QVERIFY(!a.load(&error));
    // The message is checked as a prefix of the error, so the error must start with the full path
    // of the file.
    QVERIFY2(error.startsWith(m_file + message), qPrintable(error));
    // Nothing of a broken file counts, not even its good lines.
    QVERIFY(a.targets().isEmpty());
}

// After a failed load, assign still succeeds but save refuses, so the broken file stays exactly as
// the user left it.
void tst_PortAssignments::brokenFileIsNotOverwritten()
{
    const QByteArray content("5 = /dev/a\nsix = /dev/b\n");
    write(content);
    PortAssignments a(m_file);
    QVERIFY(!a.load());
    QVERIFY(a.assign(7, QStringLiteral("/dev/c")));
    QString error;
    QVERIFY(!a.save(&error));
    QVERIFY2(error.contains(QLatin1String("correct or delete it")), qPrintable(error));
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

// An empty file stands where the folder of ports.conf would have to be. load sees a missing file
// and succeeds, and save must then fail with "cannot be written".
void tst_PortAssignments::unwritableFolder()
{
    // The folder's place is taken by a file.
    write("");
    PortAssignments a(m_file + QStringLiteral("/ports.conf"));
    QVERIFY(a.load());
    QVERIFY(a.assign(2, QStringLiteral("/dev/ttyS1")));
    QString error;
    QVERIFY(!a.save(&error));
    QVERIFY2(error.contains(QLatin1String("cannot be written")), qPrintable(error));
}

// defaultPath reads XDG_CONFIG_HOME when it is called. The variable is set back before the
// comparison, so a failing QCOMPARE does not leave it changed.
void tst_PortAssignments::defaultPathFollowsTheConfigurationFolder()
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path()));
    const QString path = PortAssignments::defaultPath();
    qputenv("XDG_CONFIG_HOME", before);
    // The expected path equals m_file, so the default is the configuration folder plus
    // "korvelconfig/ports.conf".
    QCOMPARE(path, m_dir->filePath(QStringLiteral("korvelconfig/ports.conf")));
}

// Three sources with a precedence are checked. A --port entry of this run beats the file, and the
// file beats the default: port 9 from the file gives way to "/dev/pts/7", port 5 comes from the
// file, and port 6 keeps its default.
void tst_PortAssignments::tableTakesAssignmentsUnderTheRunsOptions()
{
    write("5 = /dev/serial/by-id/usb-x\n9 = tcp://pi:4001\n");
    PortTable table;
    QString warning;
    table.loadAssignments(m_file, &warning);
    QVERIFY(warning.isEmpty());
    QVERIFY(table.applyOverrides({QStringLiteral("9=/dev/pts/7")}));
    QCOMPARE(table.path(5), QStringLiteral("/dev/serial/by-id/usb-x"));
    QCOMPARE(table.source(5), PortTable::Source::Assigned);
    QCOMPARE(table.path(9), QStringLiteral("/dev/pts/7"));
    QCOMPARE(table.source(9), PortTable::Source::ThisRun);
    QCOMPARE(table.path(6), PortTable::defaultPath(6));
    QCOMPARE(table.source(6), PortTable::Source::Default);
}

// A duplicate makes the table ignore the whole file. The warning wraps the load error in a
// sentence, and every port from kFirst to kLast keeps its default, even port 5, whose first line
// was good.
void tst_PortAssignments::tableWarnsOfABrokenFileAndKeepsItsDefaults()
{
    write("5 = /dev/serial/by-id/usb-x\n5 = tcp://pi:4001\n");
    PortTable table;
    QString warning;
    table.loadAssignments(m_file, &warning);
    QCOMPARE(warning,
             QStringLiteral("The port assignments are ignored: %1, line 2: port 5 is assigned twice.")
                 .arg(m_file));
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n)
        QCOMPARE(table.path(n), PortTable::defaultPath(n));
}

// A malformed entry and one out of range get the same message, which quotes the whole entry. A bad
// target is quoted with its entry and is followed by the parse error.
void tst_PortAssignments::overridesRefuseABadTarget_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("error");
    QTest::newRow("malformed") << "5"
                               << "--port expects N=PATH with N from 1 to 16, not \"5\"";
    QTest::newRow("out of range") << "17=/dev/x"
                                  << "--port expects N=PATH with N from 1 to 16, not \"17=/dev/x\"";
    QTest::newRow("network without port")
        << "5=rfc2217://pi"
        << "--port 5=rfc2217://pi: \"rfc2217://pi\" needs a port number from 1 to 65535 after the host";
}

void tst_PortAssignments::overridesRefuseABadTarget()
{
    QFETCH(QString, entry);
    QFETCH(QString, error);
    PortTable table;
    QString got;
    // applyOverrides returns false and writes its message into the optional error argument.
    QVERIFY(!table.applyOverrides({entry}, &got));
    QCOMPARE(got, error);
}

QTEST_GUILESS_MAIN(tst_PortAssignments)
#include "tst_PortAssignments.moc"
