// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlRun.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

// korvelctl and the assignments file, as a user meets it: assignments written, listed and reset,
// and a broken file named on standard error and left alone, while every command goes on with the
// default devices.
class tst_ctl_ports : public QObject {
    Q_OBJECT
private slots:
    // Each test gets its own configuration directory, which init points XDG_CONFIG_HOME at and
    // cleanup puts back.
    void init();
    void cleanup();
    void assignListAndReset();
    void brokenFileIsNamedAndIgnored();
    void brokenFileIsNotChanged_data();
    void brokenFileIsNotChanged();

private:
    // The path is built from m_config, so it is only valid between init and cleanup, while the
    // temporary XDG_CONFIG_HOME is in force.
    QString file() const { return m_config->filePath(QStringLiteral("korvelconfig/ports.conf")); }
    void write(const QByteArray& content) const
    {
        // A fresh temporary directory has no korvelconfig folder, so it is made first; failing to
        // open the file or to write all of the content stops the test run.
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile f(file());
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file()));
    }
    QByteArray read() const
    {
        QFile f(file());
        // A missing or unreadable file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaced in each init, which removes the previous test's directory along with its file.
    std::unique_ptr<QTemporaryDir> m_config;
    // The XDG_CONFIG_HOME value from before init, which cleanup restores.
    QByteArray m_before;
};

namespace {

CtlRun ctl(const QString& line)
{
    // Arguments are split at spaces, so no argument can hold one; runs of spaces make no empty
    // arguments.
    return CtlRun::run(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

const QByteArray kBroken("# mine\n5 = /dev/serial/by-id/usb-x\n17 = /dev/ttyUSB3\n");

} // namespace

void tst_ctl_ports::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_before = qgetenv("XDG_CONFIG_HOME");
    // korvelctl then reads and writes its ports.conf in the fresh directory, never the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void tst_ctl_ports::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_before);
}

void tst_ctl_ports::assignListAndReset()
{
    const CtlRun assign =
        ctl(QStringLiteral("ports --assign 5=/dev/serial/by-id/usb-x --assign 6=/dev/ttyS1"));
    QVERIFY2(assign.exitCode == 0, assign.describe());
    QVERIFY(assign.err.isEmpty());
    // Row n of the listing is port n; value() returns an empty string past the end, so a short
    // listing fails the comparison instead of crashing.
    const QStringList rows = assign.out.split(u'\n');
    QCOMPARE(rows.value(5),
             QStringLiteral("   5  /dev/serial/by-id/usb-x  no      No such device, assigned"));
    QVERIFY2(rows.value(6).startsWith(QLatin1String("   6  /dev/ttyS1 "))
                 && rows.value(6).endsWith(QLatin1String("assigned")),
             qPrintable(rows.value(6)));
    // Only the end of the file is checked, so anything written before the assignments is not
    // tested here.
    QVERIFY(read().endsWith("5 = /dev/serial/by-id/usb-x\n6 = /dev/ttyS1\n"));

    const CtlRun reset = ctl(QStringLiteral("ports --reset 6"));
    QVERIFY2(reset.exitCode == 0, reset.describe());
    // After the reset, port 6 loses its mark and its line in the file, while port 5 keeps its own.
    QVERIFY(!reset.out.split(u'\n').value(6).endsWith(QLatin1String("assigned")));
    QVERIFY(read().endsWith("5 = /dev/serial/by-id/usb-x\n"));
    // The assigned number is the one a command opens.
    const CtlRun status = ctl(QStringLiteral("status --port 5"));
    // The device assigned to port 5 does not exist, so status exits with 3 and names that device
    // rather than a default one.
    QCOMPARE(status.exitCode, 3);
    QVERIFY2(status.err.contains(QLatin1String("/dev/serial/by-id/usb-x does not exist")),
             qPrintable(status.err));
}

void tst_ctl_ports::brokenFileIsNamedAndIgnored()
{
    write(kBroken);
    const QString message =
        QStringLiteral("korvelctl: The port assignments are ignored: %1, line 3: port number 17 "
                       "is outside 1-16.\n")
            .arg(file());
    const CtlRun ports = ctl(QStringLiteral("ports"));
    QVERIFY2(ports.exitCode == 0, ports.describe());
    QCOMPARE(ports.err, message);
    // Port 5 shows the default /dev/ttyUSB0, not the usb-x path from the file's second line, so
    // the whole file is ignored and not just its bad line.
    QVERIFY(ports.out.split(u'\n').value(5).startsWith(QLatin1String("   5  /dev/ttyUSB0 ")));
    QVERIFY(!ports.out.contains(QLatin1String("assigned")));

    // Every command goes on with the defaults.
    const CtlRun status = ctl(QStringLiteral("status --simulate --json"));
    QVERIFY2(status.exitCode == 0, status.describe());
    QCOMPARE(status.err, message);
    // Reading a broken file never rewrites it: it stays byte for byte as written.
    QCOMPARE(read(), kBroken);
}

void tst_ctl_ports::brokenFileIsNotChanged_data()
{
    QTest::addColumn<QString>("line");
    // Both commands that would write the file must refuse rather than replace a file they could
    // not read.
    QTest::newRow("assign") << "ports --assign 6=/dev/ttyS1";
    QTest::newRow("reset") << "ports --reset 5";
}

void tst_ctl_ports::brokenFileIsNotChanged()
{
    QFETCH(QString, line);
    write(kBroken);
    const CtlRun r = ctl(line);
    // Exit code 4 with an empty standard output: the refusal comes before any listing is printed.
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QLatin1String("korvelctl: The port assignments were not changed.\n")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(
                 QStringLiteral("  %1, line 3: port number 17 is outside 1-16\n  Correct or delete the file.")
                     .arg(file())),
             qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(read(), kBroken);
}

QTEST_GUILESS_MAIN(tst_ctl_ports)
#include "tst_ctl_ports.moc"
