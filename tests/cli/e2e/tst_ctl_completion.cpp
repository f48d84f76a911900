// SPDX-License-Identifier: GPL-3.0-or-later
#include "CtlRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The bash completion file as the shell runs it: bash-completion loaded, the file sourced, and
// the completion function asked about a command line, with korvelctl answering its questions.
class tst_ctl_completion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void completes_data();
    void completes();
};

namespace {

const QString kBashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");

// What bash offers for the line (its last word is the one being completed; a trailing blank
// starts an empty one).
QStringList offered(const QString& line)
{
    // The script does what bash does before it calls a completion function. It puts the cursor at
    // the end of the line and splits the line into words on blanks. A trailing blank adds an empty
    // word, so COMP_CWORD points at the word still to be typed. Then it calls _korvelctl with the
    // command, the current word and the previous word. For example, "prog status --" gives
    // COMP_WORDS {prog, status, --} and COMP_CWORD 2.
    const QString script = QStringLiteral("source %1\n"
                                          "source %2\n"
                                          "COMP_LINE=\"$1\"; COMP_POINT=${#COMP_LINE}\n"
                                          "read -ra COMP_WORDS <<< \"$COMP_LINE\"\n"
                                          "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
                                          "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                          "_korvelctl \"${COMP_WORDS[0]}\" \"${COMP_WORDS[COMP_CWORD]}\" "
                                          "\"${COMP_WORDS[COMP_CWORD-1]}\" 2>/dev/null\n"
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QProcess bash;
    // With bash -c, the argument after the script becomes $0 and the next becomes $1. The program
    // path is joined to the line by a blank, so an empty line still ends in a blank and completes
    // the command word.
    bash.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         script.arg(kBashCompletion, QStringLiteral(KORVEL_SOURCE_DIR "/cli/korvelctl.bash-completion")),
         QStringLiteral("bash"), QStringLiteral(KORVELCTL_PROGRAM " ") + line});
    // Waits at most 20 s; whatever output has come by then is what gets compared.
    bash.waitForFinished(20000);
    // SkipEmptyParts drops the empty piece after the last newline. It also drops the lone newline
    // that printf writes for an empty COMPREPLY, so no offer gives an empty list.
    return QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void tst_ctl_completion::initTestCase()
{
    // Skipping here skips every row, since the script sources this file before anything else.
    if (!QFile::exists(kBashCompletion))
        QSKIP("bash-completion is not installed");
}

void tst_ctl_completion::completes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    // The words expected, compared as a set because the order is sorted away before the
    // comparison.
    QTest::addColumn<QStringList>("words");

    QTest::newRow("commands") << ""
                              << QStringList{"ports", "status",   "backup", "compare", "restore", "monitor",
                                             "watch", "timeline", "sheet",  "get",     "set"};
    QTest::newRow("a command begun") << "re" << QStringList{"restore"};
    QTest::newRow("options of status")
        << "status --" << QStringList{"--port", "--json", "--simulate", "--scenario", "--classic"};
    QTest::newRow("options of timeline")
        << "timeline night.jsonl --" << QStringList{"--port", "--json", "--simulate", "--scenario", "--output",
                                                    "--from", "--to", "--only-changed"};
    QTest::newRow("options of sheet")
        << "sheet layout.json --"
        << QStringList{"--port", "--json", "--simulate", "--scenario", "--output", "--compare"};
    QTest::newRow("options of ports")
        << "ports --" << QStringList{"--port", "--json", "--simulate", "--scenario", "--assign", "--reset"};
    // The prefix kx1 matches kx1 and kx10 to kx15, each also as its second unit with .1.
    QTest::newRow("modules") << "get kx1" << QStringList{"kx1",    "kx10",   "kx11",   "kx12",   "kx13",
                                                         "kx14",   "kx15",   "kx1.1",  "kx10.1", "kx11.1",
                                                         "kx12.1", "kx13.1", "kx14.1", "kx15.1"};
    // Options given before the module must not take the module's place in the word count.
    QTest::newRow("GX20 modules") << "set --port 5 gx"
                                  << QStringList{"gx0", "gx1", "gx2", "gx3", "gx4", "gx5", "gx6", "gx7"};
    QTest::newRow("setting of a second unit") << "get kx3.1 ms" << QStringList{"msMode"};
    QTest::newRow("setting after options")
        << "set --permanent --port 5 kx0 pwm" << QStringList{"pwmMultiplier"};
    QTest::newRow("GX20 device setting")
        << "set gx2 device63." << QStringList{"device63.timing", "device63.power"};
    QTest::newRow("value names") << "set kx0 ocdMode " << QStringList{"fast", "moderate", "slow"};
    // get takes no value, so a blank after the setting offers nothing.
    QTest::newRow("no value names for get") << "get kx0 ocdMode " << QStringList{};
    QTest::newRow("sets") << "restore f.json --sets p" << QStringList{"permanent", "permanent,active"};
    // Only numbers starting with 1 are offered; the assigned network address does not start with
    // 1.
    QTest::newRow("port numbers and the assigned address")
        << "status --port 1" << QStringList{"1", "10", "11", "12", "13", "14", "15", "16"};
    QTest::newRow("assigned network port") << "status --port rfc" << QStringList{"rfc2217://layout-pi:2217"};
    // Exactly the two ports written to ports.conf below, not every port number.
    QTest::newRow("reset offers what is assigned") << "ports --reset " << QStringList{"3", "12"};
    QTest::newRow("assign a number") << "ports --assign 1"
                                     << QStringList{"1=", "10=", "11=", "12=", "13=", "14=", "15=", "16="};
    QTest::newRow("assign a target") << "ports --assign 4=rfc" << QStringList{"4=rfc2217://layout-pi:2217"};
    // clang-format on
}

void tst_ctl_completion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    // Each row gets its own config directory, so korvelctl reads the ports.conf written here and
    // not the user's. The guard puts the previous XDG_CONFIG_HOME back even when a QVERIFY returns
    // early.
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
    QDir().mkpath(config.filePath(QStringLiteral("korvelconfig")));
    QFile file(config.filePath(QStringLiteral("korvelconfig/ports.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Port 12 maps to a network address and port 3 to a serial path. The rows about assigned ports
    // and resets depend on these two entries.
    file.write("12 = rfc2217://layout-pi:2217\n3 = /dev/serial/by-id/usb-x\n");
    file.close();

    // bash inherits the changed environment, so korvelctl, asked by the completion function, sees
    // this config.
    QStringList got = offered(line);
    // The number list is ordered by the shell's own rules; what matters is the set.
    got.sort();
    words.sort();
    QCOMPARE(got, words);
}

QTEST_GUILESS_MAIN(tst_ctl_completion)
#include "tst_ctl_completion.moc"
