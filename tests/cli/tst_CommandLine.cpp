// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QTest>

// The command line read into an Invocation: commands, words, options, ports, and usage errors.
class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void restoreOptions();
    void newOptions_data();
    void newOptions();
    void monitorSeconds_data();
    void monitorSeconds();
    void watchOptions();
    void timelineOptions();
    void portKinds_data();
    void portKinds();
};

namespace {

CommandLine::Parsed parse(const QString& line)
{
    // The program name goes first, where argv[0] would be. An empty line adds no words, and the
    // nothing row relies on that for its No command given error.
    QStringList args{QStringLiteral("korvelctl")};
    // Words are split on single spaces with no quoting, so no test argument can hold a space, and
    // a trailing = as in --port 5= stays part of its word.
    if (!line.isEmpty())
        args += line.split(QLatin1Char(' '));
    return CommandLine::parse(args);
}

} // namespace

void tst_CommandLine::accepted_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("flag"); // the command's own switch: --classic, --meaning or --permanent

    QTest::newRow("ports") << "ports"
                           << "ports" << QStringList{} << "" << false << false;
    QTest::newRow("ports json") << "ports --json"
                                << "ports" << QStringList{} << "" << true << false;
    QTest::newRow("status on port 5") << "status --port 5"
                                      << "status" << QStringList{} << "5" << false << false;
    QTest::newRow("status classic") << "status --classic --port /dev/ttyUSB0"
                                    << "status" << QStringList{} << "/dev/ttyUSB0" << false << true;
    // Options may come before the command word and still apply to it.
    QTest::newRow("options before the command") << "--json --port 3 status"
                                                << "status" << QStringList{} << "3" << true << false;
    QTest::newRow("monitor meaning") << "monitor --meaning --port 16"
                                     << "monitor" << QStringList{} << "16" << false << true;
    QTest::newRow("get") << "get kx3 hfiLevel --port 5"
                         << "get" << QStringList{"kx3", "hfiLevel"} << "5" << false << false;
    QTest::newRow("get permanent") << "get kx3.1 msMode --permanent --port 5"
                                   << "get" << QStringList{"kx3.1", "msMode"} << "5" << false << true;
    QTest::newRow("set") << "set gx2 device17.power 3 --port 5 --json"
                         << "set" << QStringList{"gx2", "device17.power", "3"} << "5" << true << false;
    QTest::newRow("backup") << "backup layout.json --port 5"
                            << "backup" << QStringList{"layout.json"} << "5" << false << false;
    QTest::newRow("compare two files")
        << "compare a.json b.json"
        << "compare" << QStringList{"a.json", "b.json"} << "" << false << false;
    // A NUMBER=PATH value only maps a port number to a device and does not choose a port, so port
    // stays empty. A plain --port 5 beside it chooses 5 without counting as a second choice.
    QTest::newRow("mapping is no choice") << "status --port 5=/dev/pts/3"
                                          << "status" << QStringList{} << "" << false << false;
    QTest::newRow("mapping and choice") << "status --port 5=/dev/pts/3 --port 5"
                                        << "status" << QStringList{} << "5" << false << false;
    // clang-format on
}

void tst_CommandLine::accepted()
{
    QFETCH(QString, line);
    QFETCH(QString, command);
    QFETCH(QStringList, words);
    QFETCH(QString, port);
    QFETCH(bool, json);
    QFETCH(bool, flag);

    const CommandLine::Parsed p = parse(line);
    // p.error is the failure message, so a rejected line shows why it was rejected.
    QVERIFY2(p.invocation, qPrintable(p.error));
    QVERIFY(p.error.isEmpty());
    const Invocation& inv = *p.invocation;
    QCOMPARE(inv.command, command);
    QCOMPARE(inv.arguments, words);
    QCOMPARE(inv.port, port);
    QCOMPARE(inv.json, json);
    // The three switches share one flag column, and each row sets at most one of them.
    QCOMPARE(inv.classic || inv.meaning || inv.permanent, flag);
    // simulate stays false in every row here, since none names --simulate or --scenario.
    QVERIFY(!inv.simulate);
}

void tst_CommandLine::usageErrors_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // a part of the message

    // An empty line leaves parse with the program name alone.
    QTest::newRow("nothing") << ""
                             << "No command given";
    QTest::newRow("unknown command") << "stauts"
                                     << "Unknown command: stauts";
    // Only the misspelt name must appear in the message, not any fixed wording.
    QTest::newRow("unknown option") << "status --classik"
                                    << "classik";
    // A known option is refused when it belongs to another command, and the message names both the
    // option and the command.
    QTest::newRow("option of another command") << "status --permanent"
                                               << "--permanent is no option of status";
    QTest::newRow("classic on get") << "get kx0 hfiLevel --classic"
                                    << "--classic is no option of get";
    QTest::newRow("yes on set") << "set kx0 hfiLevel 3 --yes"
                                << "--yes is no option of set";
    // Word counts are checked per command; the message gives the expected shape and the number of
    // words found.
    QTest::newRow("get without parameter") << "get kx0"
                                           << "get takes MODULE PARAMETER, not 1 word(s)";
    QTest::newRow("set without value") << "set kx0 hfiLevel"
                                       << "set takes MODULE PARAMETER VALUE, not 2 word(s)";
    QTest::newRow("status with a word") << "status now"
                                        << "status takes nothing, not 1 word(s)";
    QTest::newRow("backup without file") << "backup"
                                         << "backup takes FILE";
    QTest::newRow("compare three files") << "compare a b c"
                                         << "compare takes FILE [FILE2]";
    // Port numbers are accepted only from 1 to 16, and both ends are checked.
    QTest::newRow("port 0") << "status --port 0"
                            << "Port number 0 is outside 1-16";
    QTest::newRow("port 17") << "status --port 17"
                             << "Port number 17 is outside 1-16";
    // Two port choices are refused even when each is valid, while accepted_data allows one choice
    // beside mappings.
    QTest::newRow("two ports") << "status --port 3 --port 4"
                               << "twice: 3 and 4";
    // A mapping's number is range-checked like a choice, and one with nothing after = is refused.
    // Only the number has to appear in either message.
    QTest::newRow("bad mapping") << "status --port 20=/dev/x"
                                 << "20";
    QTest::newRow("mapping without path") << "status --port 5="
                                          << "5";
    QTest::newRow("port value missing") << "status --port"
                                        << "port";
    // ports lists every port, so it takes no --port at all.
    QTest::newRow("ports with a port") << "ports --port 5"
                                       << "ports lists every port";
    QTest::newRow("seconds zero") << "monitor --seconds 0"
                                  << "--seconds needs a whole number";
    QTest::newRow("seconds words") << "monitor --seconds ten"
                                   << "not \"ten\"";
    // --sets takes only known set names, and the message quotes the unknown one.
    QTest::newRow("bad set name") << "restore f.json --sets permanent,stored"
                                  << "not \"stored\"";
    // Each --map needs exactly two non-empty sides, each a valid module name: kx99 and gx9 fail
    // the same way as an empty side, while gx7 is accepted in newOptions_data.
    QTest::newRow("map without target") << "restore f.json --map kx3"
                                        << "--map kx3: give FROM=TO, two modules such as kx3=kx5";
    QTest::newRow("map with empty target") << "restore f.json --map kx3="
                                           << "--map kx3=: give FROM=TO";
    QTest::newRow("map with empty source") << "restore f.json --map =kx5"
                                           << "--map =kx5: give FROM=TO";
    QTest::newRow("map to no module") << "restore f.json --map kx3=kx99"
                                      << "--map kx3=kx99: give FROM=TO";
    QTest::newRow("map from no GX20") << "restore f.json --map gx9=gx1"
                                      << "--map gx9=gx1: give FROM=TO";
    QTest::newRow("map three sides") << "restore f.json --map kx3=kx5=kx6"
                                     << "--map kx3=kx5=kx6: give FROM=TO";
    // A track module and a GX20 unit cannot stand in for each other, and a unit cannot map onto a
    // whole module or the reverse. kx21 counts as a unit here, as the module-onto-unit row shows.
    QTest::newRow("map across families") << "restore f.json --map kx3=gx1"
                                         << "--map kx3=gx1: a track module and a GX20 unit cannot stand in";
    QTest::newRow("map unit onto module") << "restore f.json --map kx3.1=kx5"
                                          << "--map kx3.1=kx5: name two whole modules or two units";
    QTest::newRow("map module onto unit") << "restore f.json --map kx3=kx21"
                                          << "--map kx3=kx21: name two whole modules or two units";
    // Every --map is checked, so a bad second one fails even after a good first.
    QTest::newRow("second map bad") << "restore f.json --map kx3=kx5 --map kx4"
                                    << "--map kx4: give FROM=TO";
    // A number too big for any integer is still reported as written, not as an overflowed value;
    // 2147483648 is one past the largest 32-bit int.
    QTest::newRow("port beyond int") << "status --port 99999999999999999999"
                                     << "Port number 99999999999999999999 is outside 1-16";
    QTest::newRow("port beyond 16") << "get kx0 hfiLevel --port 2147483648"
                                    << "Port number 2147483648 is outside 1-16";
    // A value that is not a number from 1 to 16 must be a device path. ttyUSB0 is not one, while
    // /dev/ttyUSB0 is accepted in accepted_data, and a sign before the digits makes the value
    // neither.
    QTest::newRow("port name without a path") << "status --port ttyUSB0"
                                              << "--port ttyUSB0 is neither a number 1-16 nor a device path";
    QTest::newRow("negative port") << "status --port -3"
                                   << "--port -3 is neither a number 1-16 nor a device path";
    QTest::newRow("port with a sign") << "status --port +3"
                                      << "--port +3 is neither";
    // 2147483 seconds is 2147483000 ms, inside a 32-bit int, and 2147484 seconds is 2147484000 ms,
    // past 2147483647. 4294968 seconds is 4294968000 ms, only 704 above 2^32, so a product wrapped
    // to 32 bits would look like a short wait; the row expects it refused.
    QTest::newRow("seconds beyond a timer")
        << "monitor --seconds 4294968"
        << "--seconds 4294968 is longer than a wait can be: at most 2147483 seconds";
    QTest::newRow("seconds one too many") << "monitor --seconds 2147484"
                                          << "at most 2147483 seconds";
    QTest::newRow("seconds beyond any number") << "monitor --seconds 99999999999999999999"
                                               << "is longer than a wait can be";
    // Zero and negative values get the same whole-number message, which quotes the text as given.
    QTest::newRow("seconds negative") << "monitor --seconds -1"
                                      << "--seconds needs a whole number of seconds above 0, not \"-1\"";
    // --dry-run belongs to restore and --force to backup, as newOptions_data shows, and neither is
    // taken by the other command.
    QTest::newRow("dry run of a backup") << "backup f.json --dry-run"
                                         << "--dry-run is no option of backup";
    QTest::newRow("forced restore") << "restore f.json --force"
                                    << "--force is no option of restore";
    // The watch interval runs from 2 to 86400 seconds. 4294968, which also overflows as
    // milliseconds, gets the same one-day limit message, and a fraction is refused like a word.
    QTest::newRow("watch interval below 2") << "watch --interval 1"
                                            << "2 or more, not \"1\"";
    QTest::newRow("watch interval a second past a day")
        << "watch --interval 86401"
        << "--interval 86401 is longer than a day: at most 86400 seconds";
    QTest::newRow("watch interval past an int of milliseconds") << "watch --interval 4294968"
                                                                << "at most 86400 seconds";
    QTest::newRow("watch interval in words") << "watch --interval soon"
                                             << "not \"soon\"";
    QTest::newRow("watch interval fraction") << "watch --interval 2.5"
                                             << "not \"2.5\"";
    // An empty --log= is refused, so a log file name cannot be blank.
    QTest::newRow("watch log without a file") << "watch --log="
                                              << "--log needs a file";
    QTest::newRow("interval on monitor") << "monitor --interval 5"
                                         << "--interval is no option of monitor";
    QTest::newRow("watch served on a name") << "watch --serve layout-pi:8080"
                                            << "--serve takes [ADDR:]PORT, such as 8080 or 0.0.0.0:8080";
    QTest::newRow("watch served on a port too high") << "watch --serve 70000"
                                                     << "the port must be a number from 0 to 65535";
    QTest::newRow("watch served without a port") << "watch --serve=" << "--serve takes [ADDR:]PORT";
    QTest::newRow("status served") << "status --serve 8080" << "--serve is no option of status";
    QTest::newRow("meaning on watch") << "watch --meaning"
                                      << "--meaning is no option of watch";
    // timeline takes one log file and an --output whose name ends in .png or .svg, and it talks to
    // no port.
    QTest::newRow("timeline without a log") << "timeline --output t.png"
                                            << "timeline takes LOG, not 0 word(s)";
    QTest::newRow("timeline without a picture") << "timeline night.jsonl"
                                                << "--output with a name ending in .png or .svg";
    QTest::newRow("timeline to a GIF") << "timeline night.jsonl --output t.gif"
                                       << "--output with a name ending in .png or .svg";
    QTest::newRow("timeline with a port") << "timeline night.jsonl --output t.png --port 5"
                                          << "it talks to no port";
    // --from and --to each need a date with a time; a date alone is refused, and --from must be
    // earlier than --to.
    QTest::newRow("timeline from nonsense") << "timeline night.jsonl --output t.png --from yesterday"
                                            << "--from needs a date and time";
    QTest::newRow("timeline to a date alone") << "timeline night.jsonl --output t.png --to 2025-03-14"
                                              << "--to needs a date and time";
    QTest::newRow("timeline backwards") << "timeline night.jsonl --output t.png --from 2025-03-14T21:00 --to 2025-03-14T20:00"
                                        << "--from must come before --to";
    // --only-changed is taken by timeline but refused on watch.
    QTest::newRow("only changed on watch") << "watch --only-changed"
                                           << "--only-changed is no option of watch";
    // clang-format on
}

void tst_CommandLine::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    const CommandLine::Parsed p = parse(line);
    // A usage error gives no invocation and sets neither help nor version, so the three outcomes
    // stay apart.
    QVERIFY(!p.invocation);
    QVERIFY(!p.help && !p.version);
    // Only a part of the message is matched, so the wording around it can change freely.
    QVERIFY2(p.error.contains(error), qPrintable(p.error));
}

void tst_CommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("help");
    // A false row asks for the version, so exactly one of help and version is set in every row.
    QTest::newRow("--help") << "--help" << true;
    QTest::newRow("-h") << "-h" << true;
    // --help after a command word still yields help, not a run of status.
    QTest::newRow("help after a command") << "status --help" << true;
    QTest::newRow("--version") << "--version" << false;
    QTest::newRow("-v") << "-v" << false;
}

void tst_CommandLine::helpAndVersion()
{
    QFETCH(QString, line);
    QFETCH(bool, help);
    const CommandLine::Parsed p = parse(line);
    // Help and version give neither an invocation nor an error.
    QVERIFY(!p.invocation);
    QVERIFY(p.error.isEmpty());
    QCOMPARE(p.help, help);
    QCOMPARE(p.version, !help);
    // Every command and every option a user may need is in the help text.
    for (const char* word :
         {"ports",      "status",  "backup",      "compare",       "restore",   "monitor",   "watch",
          "get",        "set",     "--port",      "--json",        "--classic", "--meaning", "--seconds",
          "--interval", "--log",   "--permanent", "--map",         "--sets",    "--all",     "--yes",
          "--dry-run",  "--force", "130",         "--no-undo-file",
          "timeline",   "--output", "--from",   "--to",   "--only-changed", "--serve"})
        QVERIFY2(CommandLine::helpText().contains(QLatin1String(word)), word);
    // --simulate appears in the help exactly when the simulator is built in.
    QCOMPARE(CommandLine::helpText().contains(QLatin1String("--simulate")), CommandLine::hasSimulator());
}

void tst_CommandLine::restoreOptions()
{
    // Repeated --map options keep their order. --sets is split on commas and the repeated active
    // is dropped, leaving active then permanent.
    const CommandLine::Parsed p = parse(QStringLiteral(
        "restore f.json --map kx3=kx5 --map gx0=gx1 --sets active,permanent,active --all --yes"));
    QVERIFY2(p.invocation, qPrintable(p.error));
    QCOMPARE(p.invocation->arguments, QStringList{QStringLiteral("f.json")});
    QCOMPARE(p.invocation->maps, (QStringList{QStringLiteral("kx3=kx5"), QStringLiteral("gx0=gx1")}));
    QCOMPARE(p.invocation->sets, (QStringList{QStringLiteral("active"), QStringLiteral("permanent")}));
    QVERIFY(p.invocation->all);
    QVERIFY(p.invocation->yes);

    // Without --sets the list stays empty rather than filled with names, and all and yes stay off.
    const CommandLine::Parsed plain = parse(QStringLiteral("restore f.json"));
    QVERIFY(plain.invocation);
    QVERIFY(plain.invocation->sets.isEmpty());
    QVERIFY(!plain.invocation->all && !plain.invocation->yes);
}

void tst_CommandLine::newOptions_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("dryRun");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QStringList>("maps");

    QTest::newRow("dry run") << "restore f.json --dry-run" << QStringList{"f.json"} << true << false
                             << QStringList{};
    // Maps are kept exactly as written, including the upper-case KX0.0. kx3.1=kx19 pairs two units
    // and gx0=gx7 two GX20 units.
    QTest::newRow("dry run with maps")
        << "restore f.json --map kx3=kx5 --map kx3.1=kx19 --map KX0.0=kx4.0 --map gx0=gx7 --dry-run"
        << QStringList{"f.json"} << true << false
        << QStringList{"kx3=kx5", "kx3.1=kx19", "KX0.0=kx4.0", "gx0=gx7"};
    QTest::newRow("forced backup") << "backup f.json --force" << QStringList{"f.json"} << false << true
                                   << QStringList{};
    // - is taken as the file word, and --force may follow it with --port after.
    QTest::newRow("backup to standard output")
        << "backup -" << QStringList{"-"} << false << false << QStringList{};
    QTest::newRow("forced, after the word")
        << "backup - --force --port 5" << QStringList{"-"} << false << true << QStringList{};
    QTest::newRow("plain restore") << "restore f.json" << QStringList{"f.json"} << false << false
                                   << QStringList{};
    // clang-format on
}

void tst_CommandLine::newOptions()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QFETCH(bool, dryRun);
    QFETCH(bool, force);
    QFETCH(QStringList, maps);
    const CommandLine::Parsed p = parse(line);
    QVERIFY2(p.invocation, qPrintable(p.error));
    QCOMPARE(p.invocation->arguments, words);
    QCOMPARE(p.invocation->dryRun, dryRun);
    QCOMPARE(p.invocation->force, force);
    QCOMPARE(p.invocation->maps, maps);
}

void tst_CommandLine::monitorSeconds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("seconds"); // 0: none given
    QTest::newRow("none") << "monitor" << 0;
    QTest::newRow("five") << "monitor --seconds 5" << 5;
    QTest::newRow("one") << "monitor --seconds 1" << 1;
    // The longest a timer's int milliseconds can count.
    QTest::newRow("the longest") << "monitor --seconds 2147483" << 2147483;
}

void tst_CommandLine::monitorSeconds()
{
    QFETCH(QString, line);
    QFETCH(int, seconds);
    const CommandLine::Parsed p = parse(line);
    QVERIFY2(p.invocation, qPrintable(p.error));
    // A 0 in the data means no --seconds was given, which must parse to nullopt rather than 0.
    QCOMPARE(p.invocation->seconds, seconds ? std::optional<int>(seconds) : std::nullopt);
}

void tst_CommandLine::timelineOptions()
{
    // The output name night.SVG is accepted, so the .svg check ignores case; the seconds in a time
    // are optional.
    const CommandLine::Parsed p = parse(
        QStringLiteral("timeline night.jsonl --output night.SVG --from 2025-03-14T20:00 --to 2025-03-14T21:30:15 "
                       "--only-changed"));
    QVERIFY2(p.invocation, qPrintable(p.error));
    QCOMPARE(p.invocation->arguments, QStringList{QStringLiteral("night.jsonl")});
    QCOMPARE(p.invocation->output, QStringLiteral("night.SVG"));
    // A QDateTime built from a date and a time is local time, so the test expects --from and --to
    // read as local times and kept as milliseconds since the epoch. value_or(0) makes a missing
    // value fail.
    QCOMPARE(p.invocation->from.value_or(0), QDateTime(QDate(2025, 3, 14), QTime(20, 0)).toMSecsSinceEpoch());
    QCOMPARE(p.invocation->to.value_or(0), QDateTime(QDate(2025, 3, 14), QTime(21, 30, 15)).toMSecsSinceEpoch());
    QVERIFY(p.invocation->onlyChanged);
    const CommandLine::Parsed plain = parse(QStringLiteral("timeline night.jsonl --output night.png"));
    QVERIFY2(plain.invocation, qPrintable(plain.error));
    // Without --from, --to or --only-changed, all three stay unset.
    QVERIFY(!plain.invocation->from && !plain.invocation->to && !plain.invocation->onlyChanged);
}

void tst_CommandLine::watchOptions()
{
    // --seconds also applies to watch, beside its interval and log.
    const CommandLine::Parsed p =
        parse(QStringLiteral("watch --interval 30 --seconds 3600 --log night.log --json --port 5"));
    QVERIFY2(p.invocation, qPrintable(p.error));
    QCOMPARE(p.invocation->command, QStringLiteral("watch"));
    QCOMPARE(p.invocation->interval, std::optional<int>(30));
    QCOMPARE(p.invocation->seconds, std::optional<int>(3600));
    QCOMPARE(p.invocation->log, QStringLiteral("night.log"));
    QVERIFY(p.invocation->json);
    const CommandLine::Parsed plain = parse(QStringLiteral("watch"));
    QVERIFY(plain.invocation);
    // With no --interval, the interval stays nullopt, and log and serve stay empty.
    QCOMPARE(plain.invocation->interval, std::nullopt);
    QVERIFY(plain.invocation->log.isEmpty());
    QVERIFY(plain.invocation->serve.isEmpty());
    const CommandLine::Parsed served = parse(QStringLiteral("watch --serve 0.0.0.0:8080 --port 5"));
    QVERIFY2(served.invocation, qPrintable(served.error));
    // --serve is kept as the text given, without splitting its address from its port.
    QCOMPARE(served.invocation->serve, QStringLiteral("0.0.0.0:8080"));
}

void tst_CommandLine::portKinds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("mappings");

    QTest::newRow("two mappings") << "status --port 5=/dev/a --port 6=/dev/b" << false << "default"
                                  << QStringList{"5=/dev/a", "6=/dev/b"};
    // Simulator rows are added only in a build that has a simulator.
    if (CommandLine::hasSimulator()) {
        QTest::newRow("simulate") << "status --simulate" << true << "default" << QStringList{};
        // --scenario alone turns simulation on, and a port mapping may stand beside it.
        QTest::newRow("scenario implies simulate")
            << "status --scenario classic --port 16=/dev/x" << true << "classic" << QStringList{"16=/dev/x"};
    }
}

void tst_CommandLine::portKinds()
{
    QFETCH(QString, line);
    QFETCH(bool, simulate);
    QFETCH(QString, scenario);
    QFETCH(QStringList, mappings);
    const CommandLine::Parsed p = parse(line);
    QVERIFY2(p.invocation, qPrintable(p.error));
    QCOMPARE(p.invocation->simulate, simulate);
    QCOMPARE(p.invocation->scenario, scenario);
    QCOMPARE(p.invocation->portMappings, mappings);
    // Neither a mapping nor simulation chooses a port, so port stays empty.
    QVERIFY(p.invocation->port.isEmpty());

    // The virtual controller is the port; naming another one as well is a contradiction.
    if (simulate) {
        // Appending --port 5 to a simulated line is refused with a message naming --simulate, even
        // when the line gave only --scenario.
        const CommandLine::Parsed both = parse(line + QStringLiteral(" --port 5"));
        QVERIFY(!both.invocation);
        QVERIFY(both.error.contains(QLatin1String("--simulate")));
    }
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
