// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include "cli/ModuleId.h"
#include "cli/RestoreMapping.h"
#include "link/PortAssignments.h"
#include "link/PortTable.h"
#include "link/PortTarget.h"
#include "serve/core/ServeAddress.h"
#include "sheet/output/SheetExport.h"
#include "watch/core/ScanScheduler.h"
#include "watch/core/WatchLog.h"

#include "common/Language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// One command's shape: how many positional words may follow its name, and which options beyond the
// common ones it accepts.
struct CommandForm {
    const char* name;
    int minWords;
    int maxWords;
    QStringList options; // the options of its own, beside the common ones
};

// One static table drives the listing of commands, the options offered for completion, and the
// checks of word count and options in parse. Its order is the order commands() gives. A command
// with words also needs its entry in wordsOf for the usage message.
const QList<CommandForm>& commandForms()
{
    static const QList<CommandForm> forms{
        {"ports", 0, 0, {QStringLiteral("assign"), QStringLiteral("reset")}},
        {"status", 0, 0, {QStringLiteral("classic")}},
        {"backup", 1, 1, {QStringLiteral("force")}},
        {"compare", 1, 2, {}},
        {"restore",
         1,
         1,
         {QStringLiteral("map"), QStringLiteral("sets"), QStringLiteral("all"), QStringLiteral("yes"),
          QStringLiteral("dry-run"), QStringLiteral("no-undo-file")}},
        {"monitor", 0, 0, {QStringLiteral("meaning"), QStringLiteral("seconds")}},
        {"watch",
         0,
         0,
         {QStringLiteral("interval"), QStringLiteral("seconds"), QStringLiteral("log"),
          QStringLiteral("serve")}},
        {"timeline",
         1,
         1,
         {QStringLiteral("output"), QStringLiteral("from"), QStringLiteral("to"),
          QStringLiteral("only-changed")}},
        {"sheet", 0, 1, {QStringLiteral("output"), QStringLiteral("compare")}},
        {"get", 2, 2, {QStringLiteral("permanent")}},
        {"set", 3, 3, {QStringLiteral("permanent"), QStringLiteral("force")}},
    };
    return forms;
}

// A linear search by exact name. An unknown name gives nullptr. The pointer refers into the static
// table, so it stays valid for the life of the program.
const CommandForm* formOf(const QString& name)
{
    for (const CommandForm& form : commandForms()) {
        if (name == QLatin1String(form.name))
            return &form;
    }
    return nullptr;
}

// What each command expects after its name, for a usage error.
QString wordsOf(const QString& command)
{
    // A command missing from this map takes no words, so the fallback gives messages such as
    // "status takes nothing, not 1 word(s).".
    static const QMap<QString, QString> words{
        {QStringLiteral("backup"), QStringLiteral("FILE")},
        {QStringLiteral("compare"), QStringLiteral("FILE [FILE2]")},
        {QStringLiteral("restore"), QStringLiteral("FILE")},
        {QStringLiteral("get"), QStringLiteral("MODULE PARAMETER")},
        {QStringLiteral("set"), QStringLiteral("MODULE PARAMETER VALUE")},
        {QStringLiteral("timeline"), QStringLiteral("LOG")},
        {QStringLiteral("sheet"), QStringLiteral("[FILE]")},
    };
    return words.value(command, QCoreApplication::translate("CommandLine", "nothing"));
}

// A Parsed that carries only the error text, with help, version and the invocation left at their
// defaults.
CommandLine::Parsed usageError(const QString& text)
{
    CommandLine::Parsed p;
    p.error = text;
    return p;
}

// A timer counts int milliseconds; a longer wait would wrap around and end at once.
constexpr int kMaxSeconds = std::numeric_limits<int>::max() / 1000;

// What is wrong with the port to talk to; empty for a number 1..16 or a device path. Anything
// without a "/" is meant as a number, however large.
QString portError(const QString& port)
{
    if (port.isEmpty())
        return QCoreApplication::translate("CommandLine", "--port needs a number 1-16 or a device path.");
    if (port.contains(QLatin1Char('/')))
        return QString();
    // Every character must be an ASCII digit, so "-1", "+3" and " 3" are refused as neither a
    // number nor a path.
    for (const QChar c : port) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QCoreApplication::translate(
                       "CommandLine",
                       "--port %1 is neither a number 1-16 nor a device path such as /dev/ttyUSB0.")
                .arg(port);
    }
    bool fits = false;
    // toInt fails for digits beyond int, such as "99999999999", and that case gets the same
    // outside-1-16 message. Leading zeros pass: "007" is port 7.
    const int number = port.toInt(&fits);
    if (!fits || number < PortTable::kFirst || number > PortTable::kLast)
        return QCoreApplication::translate("CommandLine", "Port number %1 is outside 1-16.").arg(port);
    return QString();
}

} // namespace

// Decided when the program is built, not at run time.
bool CommandLine::hasSimulator()
{
#ifdef KORVEL_SIMULATOR
    return true;
#else
    return false;
#endif
}

QStringList CommandLine::commands()
{
    QStringList out;
    for (const CommandForm& form : commandForms())
        out << QLatin1String(form.name);
    return out;
}

// The options offered for completion. An unknown command gives an empty list. simulate and
// scenario appear only in builds with the simulator.
QStringList CommandLine::optionsOf(const QString& command)
{
    const CommandForm* form = formOf(command);
    if (!form)
        return {};
    // --language is taken by every command; completion offers what changes what a command does.
    QStringList out{QStringLiteral("port"), QStringLiteral("json")};
    if (hasSimulator())
        out << QStringLiteral("simulate") << QStringLiteral("scenario");
    return out + form->options;
}

// The simulate part joins the "Every command also takes" line only in simulator builds, and "
// [--json]" then ends that line.
QString CommandLine::usageText()
{
    QString text = tr(
        "Usage: korvelctl ports    [--assign N=TARGET]... [--reset N]...\n"
        "       korvelctl status   [--classic]\n"
        "       korvelctl backup   FILE|- [--force]\n"
        "       korvelctl compare  FILE [FILE2]\n"
        "       korvelctl restore  FILE [--map FROM=TO]... [--sets permanent,active] [--all] [--yes]\n"
        "                          [--dry-run] [--no-undo-file]\n"
        "       korvelctl monitor  [--meaning] [--seconds N]\n"
        "       korvelctl watch    [--interval S] [--seconds N] [--log FILE] [--serve [ADDR:]PORT]\n"
        "       korvelctl timeline LOG --output PICTURE.png|.svg [--from TIME] [--to TIME] [--only-changed]\n"
        "       korvelctl sheet    [FILE] --output SHEET.pdf|.html|.csv [--compare FILE2]\n"
        "       korvelctl get      MODULE PARAMETER [--permanent]\n"
        "       korvelctl set      MODULE PARAMETER VALUE [--permanent] [--force]\n"
        "Every command also takes: [--port N|PATH] [--port N=PATH]...");
    if (hasSimulator())
        text += tr(" [--simulate [--scenario FILE]]");
    return text + tr(" [--json]\n");
}

QString CommandLine::helpText()
{
    QString text =
        tr("korvelctl: scan, read, write, back up, compare and restore a Korvel system from a terminal.\n\n");
    text += usageText();
    text += tr("\nOptions:\n"
               "  --port N|PATH       the port to talk to: a number 1-16 or a device path\n"
               "  --port N=PATH       use the device PATH as port number N; may be repeated\n"
               "                      (PATH may also be tcp://HOST:PORT or rfc2217://HOST:PORT)\n");
    if (hasSimulator()) {
        text += tr(
            "  --simulate          talk to a built-in virtual controller instead of a serial port\n"
            "  --scenario FILE     what the virtual controller holds: a file, default, classic or largest\n");
    }
    text +=
        tr("  --json              print the result as JSON\n"
           "  --language LANG     nl, de or en: the language of the output; the desktop's when not given\n");
    text +=
        tr("  --classic           (status) the classic view: system state, DIP switches, module types\n"
           "  --meaning           (monitor) name what each frame is\n"
           "  --seconds N         (monitor, watch) stop after N seconds instead of at Ctrl+C\n"
           "  --interval S        (watch) a status scan every S seconds, 2 to 86400; 10 when not given\n"
           "  --log FILE          (watch) also append every event and the summary to FILE\n"
           "  --serve [ADDR:]PORT (watch) show the watch as a read-only page in a browser; ADDR is\n"
           "                      127.0.0.1 unless given, any other asks for the key it prints\n"
           "  --output PICTURE    (timeline) the picture to draw: PNG, or SVG when it ends in .svg\n"
           "  --from TIME, --to TIME  (timeline) draw only this span, as 2025-03-14 20:00[:00]\n"
           "  --only-changed      (timeline) lanes only for the modules that changed in the span\n"
           "  --output SHEET      (sheet) the sheet to write: PDF, HTML or CSV by its ending\n"
           "  --compare FILE2     (sheet) a sheet of the differences from the backup FILE2\n"
           "  --permanent         (get, set) the module's stored settings instead of its active ones\n"
           "  --map FROM=TO       (restore) write module FROM of the file to the live module TO\n"
           "  --sets SETS         (restore) permanent, active or both, separated by a comma\n"
           "  --all               (restore) write every value, not only those that differ\n"
           "  --yes               (restore) write without asking first\n"
           "  --dry-run           (restore) show the plan, send nothing; exit 1 when there is something to "
           "write\n"
           "  --no-undo-file      (restore) do not first save what the restore replaces\n"
           "  --force             (backup) replace an existing file; (set) send a setting a module seen\n"
           "                      through the classic view may not take\n"
           "  --assign N=TARGET   (ports) keep TARGET as port number N; may be repeated\n"
           "  --reset N           (ports) give port number N its default device again; may be repeated\n"
           "  -h, --help          this text\n"
           "  -v, --version       the version\n"
           "\nMODULE is kx0..kx15 (kx3.1 or kx19 for the second unit of the KX60 at 3) or gx0..gx7.\n"
           "Exit status: 0 success, 1 differences found (compare), 2 usage error,\n"
           "3 no port, no answer, a line fault or a reading with gaps, 4 a bad file,\n"
           "130 a second Ctrl+C.\n");
    return text;
}

// The steps run in order, and the first failure returns its usage error. The options are read, the
// language is checked, and help or version returns early. Then the command and its word count are
// checked, followed by the options it allows, the port choices, and each option's value.
// invocation is filled only when every check passes.
CommandLine::Parsed CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // A single dash then reads a word as a long option, so -port is taken as --port. Only -h and
    // -v are short names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N|PATH|N=PATH"));
    const QCommandLineOption simulate(QStringLiteral("simulate"));
    const QCommandLineOption scenario(QStringLiteral("scenario"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption classic(QStringLiteral("classic"));
    const QCommandLineOption meaning(QStringLiteral("meaning"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QString(), QStringLiteral("N"));
    const QCommandLineOption permanent(QStringLiteral("permanent"));
    const QCommandLineOption map(QStringLiteral("map"), QString(), QStringLiteral("FROM=TO"));
    const QCommandLineOption sets(QStringLiteral("sets"), QString(), QStringLiteral("SETS"));
    const QCommandLineOption all(QStringLiteral("all"));
    const QCommandLineOption yes(QStringLiteral("yes"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption noUndoFile(QStringLiteral("no-undo-file"));
    const QCommandLineOption interval(QStringLiteral("interval"), QString(), QStringLiteral("S"));
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption serve(QStringLiteral("serve"), QString(), QStringLiteral("[ADDR:]PORT"));
    const QCommandLineOption assign(QStringLiteral("assign"), QString(), QStringLiteral("N=TARGET"));
    const QCommandLineOption reset(QStringLiteral("reset"), QString(), QStringLiteral("N"));
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("LANGUAGE"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("PICTURE"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("TIME"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("TIME"));
    const QCommandLineOption onlyChanged(QStringLiteral("only-changed"));
    const QCommandLineOption compare(QStringLiteral("compare"), QString(), QStringLiteral("FILE2"));
    parser.addOptions({help, version, port, json, classic, meaning, seconds, permanent, map, sets, all, yes});
    parser.addOptions({dryRun, force, interval, log, assign, reset, noUndoFile, language});
    parser.addOptions({output, from, to, onlyChanged, serve, compare});
    // In builds without the simulator these options are never registered, so the parser rejects
    // --simulate as an unknown option.
    if (hasSimulator())
        parser.addOptions({simulate, scenario});

    // This fails on an unknown option or on an option that lacks its value.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // The language is checked before help, so "--help --language xx" is still a usage error.
    if (parser.isSet(language) && !Language::supported().contains(parser.value(language)))
        return usageError(tr("--language takes nl, de or en, not \"%1\".").arg(parser.value(language)));
    Parsed out;
    // help comes before version and before any check of the command. For example, "korvelctl
    // --help bogus" returns the help and no error.
    if (parser.isSet(help)) {
        out.help = true;
        return out;
    }
    if (parser.isSet(version)) {
        out.version = true;
        return out;
    }

    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return usageError(tr("No command given."));
    Invocation inv;
    // The first positional word is the command, and the remaining words are its arguments.
    inv.command = words.takeFirst();
    const CommandForm* form = formOf(inv.command);
    if (!form)
        return usageError(tr("Unknown command: %1").arg(inv.command));
    // For example, "get kx0" has 1 word where get needs 2, giving "get takes MODULE PARAMETER, not
    // 1 word(s).".
    if (words.size() < form->minWords || words.size() > form->maxWords) {
        return usageError(
            tr("%1 takes %2, not %3 word(s).").arg(inv.command, wordsOf(inv.command)).arg(words.size()));
    }
    inv.arguments = words;

    // The set lists simulate and scenario even in builds without them; there they are never
    // registered, so they never show up here.
    static const QSet<QString> common{QStringLiteral("port"), QStringLiteral("simulate"),
                                      QStringLiteral("scenario"), QStringLiteral("json"),
                                      QStringLiteral("language")};
    // Every option given must be common or belong to this command, so "status --force" is refused.
    // help and version never reach this loop, because they return above.
    for (const QString& name : parser.optionNames()) {
        if (!common.contains(name) && !form->options.contains(name))
            return usageError(tr("--%1 is no option of %2.").arg(name, inv.command));
    }

    // A --port value with "=" is a mapping N=PATH, collected for the port table, and any number of
    // these may be given. A value without "=" names the one port to talk to.
    for (const QString& value : parser.values(port)) {
        if (value.contains(QLatin1Char('='))) {
            inv.portMappings.append(value);
            continue;
        }
        if (!inv.port.isEmpty())
            return usageError(tr("--port names the port to talk to twice: %1 and %2.").arg(inv.port, value));
        if (const QString error = portError(value); !error.isEmpty())
            return usageError(error);
        inv.port = value;
        QString why;
        // A network target passes portError because of its "/", so its full form is checked here.
        if (PortTarget::isNetwork(value) && !PortTarget::parse(value, &why))
            return usageError(tr("--port: %1.").arg(why));
    }
    QString mappingError;
    // This table exists only to check the mappings. The first bad mapping's message becomes the
    // usage error.
    PortTable check;
    if (!check.applyOverrides(inv.portMappings, &mappingError))
        return usageError(mappingError);

    // --scenario alone also turns on the simulator.
    inv.simulate = parser.isSet(simulate) || parser.isSet(scenario);
    if (parser.isSet(scenario))
        inv.scenario = parser.value(scenario);
    // Only a plain --port conflicts with --simulate. N=PATH mappings may still be given alongside
    // it.
    if (inv.simulate && !inv.port.isEmpty())
        return usageError(tr("--simulate talks to the virtual controller; --port %1 names another "
                             "port.")
                              .arg(inv.port));
    for (const QString& entry : parser.values(assign)) {
        PortAssignments::Entry parsed;
        QString why;
        if (!PortAssignments::parseEntry(entry, parsed, &why))
            return usageError(tr("--assign expects N=TARGET: %1.").arg(why));
        // The entry is stored rebuilt from the parsed number and target, not as typed.
        inv.assign.append(QString::number(parsed.number) + u'=' + parsed.target);
    }
    for (const QString& number : parser.values(reset)) {
        bool ok = false;
        // toInt accepts "03" as 3, and the stored text is "3".
        const int n = number.toInt(&ok);
        if (!ok || n < PortTable::kFirst || n > PortTable::kLast)
            return usageError(tr("--reset takes a port number 1-16, not \"%1\".").arg(number));
        inv.reset.append(QString::number(n));
    }
    // Both commands check only the plain --port; --port N=PATH mappings still pass for them.
    if (inv.command == QLatin1String("timeline") && (!inv.port.isEmpty() || inv.simulate))
        return usageError(tr("timeline draws from a log file; it talks to no port."));
    if (inv.command == QLatin1String("ports") && !inv.port.isEmpty())
        return usageError(tr("ports lists every port; it talks to none (--port %1).").arg(inv.port));

    inv.json = parser.isSet(json);
    inv.classic = parser.isSet(classic);
    inv.meaning = parser.isSet(meaning);
    inv.permanent = parser.isSet(permanent);
    inv.all = parser.isSet(all);
    inv.yes = parser.isSet(yes);
    inv.dryRun = parser.isSet(dryRun);
    inv.noUndoFile = parser.isSet(noUndoFile);
    inv.force = parser.isSet(force);
    inv.maps = parser.values(map);
    // Each --map is checked for its form here, so a malformed one is refused at parse time.
    for (const QString& m : inv.maps) {
        if (const QString error = RestoreMapping::formError(m); !error.isEmpty())
            return usageError(error);
    }
    // Text made only of digits that overflows, or that exceeds kMaxSeconds (2147483), is too long:
    // "3000000" gets the at-most message. Anything else that is not a positive number gets the
    // other message. "abc" fails toLongLong, and "0" and "-5" are 0 or below.
    if (parser.isSet(seconds)) {
        const QString text = parser.value(seconds);
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (digits && (!ok || n > kMaxSeconds))
            return usageError(tr("--seconds %1 is longer than a wait can be: at most %2 seconds.")
                                  .arg(text)
                                  .arg(kMaxSeconds));
        if (!ok || n <= 0)
            return usageError(tr("--seconds needs a whole number of seconds above 0, not \"%1\".")
                                  .arg(parser.value(seconds)));
        inv.seconds = int(n);
    }
    if (parser.isSet(interval)) {
        bool ok = false;
        const qlonglong n = parser.value(interval).toLongLong(&ok);
        // The bounds come from ScanScheduler. The lower and the upper bound each have their own
        // message.
        if (!ok || n < ScanScheduler::kShortestInterval.count())
            return usageError(tr("--interval needs a whole number of seconds, 2 or more, not \"%1\".")
                                  .arg(parser.value(interval)));
        if (n > ScanScheduler::kLongestInterval.count())
            return usageError(tr("--interval %1 is longer than a day: at most %2 seconds.")
                                  .arg(parser.value(interval))
                                  .arg(ScanScheduler::kLongestInterval.count()));
        // The value fits in int, because it is no larger than the longest interval.
        inv.interval = int(n);
    }
    if (parser.isSet(log)) {
        // "--log=" sets the option with an empty value, and that is refused.
        if (parser.value(log).isEmpty())
            return usageError(tr("--log needs a file."));
        inv.log = parser.value(log);
    }
    if (parser.isSet(serve)) {
        QString why;
        if (!ServeAddress::parse(parser.value(serve), &why))
            return usageError(tr("--serve takes [ADDR:]PORT, such as 8080 or 0.0.0.0:8080: %1.").arg(why));
        inv.serve = parser.value(serve);
    }
    if (inv.command == QLatin1String("timeline")) {
        inv.output = parser.value(output);
        // The suffix is the text after the last dot, lowercased, so "week.PNG" is accepted. The
        // contains check is needed because a name with no dot, such as "png", is its own last
        // section.
        const QString suffix = inv.output.section(QLatin1Char('.'), -1).toLower();
        if (inv.output.isEmpty() || !inv.output.contains(QLatin1Char('.'))
            || (suffix != QLatin1String("png") && suffix != QLatin1String("svg")))
            return usageError(tr("timeline needs --output with a name ending in .png or .svg."));
        // --from and --to share the same parsing. Each one given is parsed into its optional
        // field, and text that does not parse is refused with the option's name.
        for (const auto& [option, field] : {std::pair{&from, &inv.from}, std::pair{&to, &inv.to}}) {
            if (!parser.isSet(*option))
                continue;
            *field = WatchLog::parseTime(parser.value(*option));
            if (!*field)
                return usageError(tr("--%1 needs a date and time such as 2025-03-14 20:00, not \"%2\".")
                                      .arg(option->names().first(), parser.value(*option)));
        }
        // Equal times are refused too, so a span always has positive length.
        if (inv.from && inv.to && *inv.from >= *inv.to)
            return usageError(tr("--from must come before --to."));
        inv.onlyChanged = parser.isSet(onlyChanged);
    }
    if (inv.command == QLatin1String("sheet")) {
        inv.output = parser.value(output);
        // The format is judged from the name's ending. An empty or unknown ending is refused.
        if (!SheetExport::formatOf(inv.output))
            return usageError(tr("sheet needs --output with a name ending in .pdf, .html or .csv."));
        // A backup file argument and a port or --simulate rule each other out.
        if (!inv.arguments.isEmpty() && (!inv.port.isEmpty() || inv.simulate))
            return usageError(tr("sheet makes its sheet from the backup %1 or from the system a port "
                                 "reads, not both.")
                                  .arg(inv.arguments.first()));
        if (parser.isSet(compare)) {
            inv.compare = parser.value(compare);
            // "--compare=" gives an empty value, and that is refused.
            if (inv.compare.isEmpty())
                return usageError(tr("--compare needs a backup file."));
        }
    }
    if (parser.isSet(sets)) {
        // The parts are trimmed, and duplicates are dropped, keeping first-seen order: "active,
        // permanent,active" gives active then permanent. An empty part, as in "permanent,", is
        // refused.
        for (const QString& set : parser.value(sets).split(QLatin1Char(','))) {
            const QString s = set.trimmed();
            if (s != QLatin1String("permanent") && s != QLatin1String("active"))
                return usageError(tr("--sets takes permanent, active or both, not \"%1\".").arg(s));
            if (!inv.sets.contains(s))
                inv.sets.append(s);
        }
    }
    out.invocation = inv;
    return out;
}
