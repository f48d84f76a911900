// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>

// The installed program run the way scripts, packaging checks and ssh sessions run it: with no
// display at all.
class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void informationWithoutADisplay_data();
    void informationWithoutADisplay();
    void aRunStillNeedsADisplay();

private:
    struct Outcome {
        bool crashed = false;
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs the built program with no display and reports what it did; an unfinished run leaves the
    // defaults, crashed false and exit code -1.
    static Outcome runWithoutDisplay(const QStringList& arguments);
};

tst_CommandLine::Outcome tst_CommandLine::runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these three variables Qt finds neither an X11 nor a Wayland display and is not
    // pointed at any other platform plugin.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVELCONFIG_PATH), arguments);
    Outcome outcome;
    // A run still going after 30 seconds is killed, and the second wait collects the killed
    // process before the defaults are returned.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    // The exit code only means something after a normal exit, so the crash flag is kept
    // separately.
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

void tst_CommandLine::informationWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("mustContain");

    const QStringList help{"Usage:", "--port <N=PATH>", "--simulate", "--scenario <FILE>", "--version"};
    const QStringList version{"KorvelConfig 1.31\n"};
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("--help-all") << QStringList{"--help-all"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    // Help must still be printed when it comes after other options.
    QTest::newRow("--help after other options")
        << QStringList{"--port", "3=/dev/ttyUSB2", "--simulate", "--help"} << help;
    // Even with a platform named explicitly, --version must print and exit with 0 although there
    // is no display to connect to.
    QTest::newRow("--version with a toolkit option")
        << QStringList{"-platform", "xcb", "--version"} << version;
}

void tst_CommandLine::informationWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, mustContain);
    const Outcome outcome = runWithoutDisplay(arguments);
    QVERIFY2(!outcome.crashed, qPrintable(outcome.err));
    QCOMPARE(outcome.exitCode, 0);
    for (const QString& text : mustContain)
        QVERIFY2(outcome.out.contains(text),
                 qPrintable(text + QStringLiteral(" missing from: ") + outcome.out));
    // Standard error must be empty as well, so these runs may print no warnings.
    QCOMPARE(outcome.err, QString());
}

void tst_CommandLine::aRunStillNeedsADisplay()
{
    // Shows that the runs above really had no display: the window itself cannot start.
    const Outcome outcome = runWithoutDisplay({QStringLiteral("--port"), QStringLiteral("3=/dev/null")});
    // Either outcome counts: the program may exit with an error or crash on the missing display,
    // but it must print nothing to standard output.
    QVERIFY(outcome.crashed || outcome.exitCode != 0);
    QVERIFY(outcome.out.isEmpty());
}

// The test process itself needs no display; only the program it starts runs without one.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
