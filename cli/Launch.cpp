// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Launch.h"

#include "cli/BackupCommand.h"
#include "cli/CommandLine.h"
#include "cli/CompareCommand.h"
#include "cli/Completion.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/MonitorCommand.h"
#include "cli/Output.h"
#include "cli/PortsCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/StatusCommand.h"
#include "cli/StderrMessageBoxes.h"
#include "cli/Terminal.h"
#include "cli/TerminalProgress.h"
#include "cli/TimelineCommand.h"
#include "cli/ValueCommand.h"
#include "cli/WatchCommand.h"
#include "common/FileWriter.h"
#include "common/Language.h"
#include "common/MessageBoxes.h"
#include "decoder/DecodedText.h"
#include "korvel/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

namespace {

void printTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Help, the version and the shell's words on standard output: exit 4 when they did not arrive.
int printResult(const QString& text)
{
    FileWriter::Failure failure;
    if (FileWriter::toStream(stdout, text.toLocal8Bit(), &failure))
        return ExitCode::Success;
    printTo(stderr,
            QStringLiteral("korvelctl: %1\n")
                .arg(CommandLine::tr("Cannot write the result to %1").arg(failure.text())));
    return ExitCode::BadFile;
}

StderrMessageBoxes::Questions questionsFor(const Invocation& invocation)
{
    if (invocation.yes)
        return StderrMessageBoxes::Questions::Confirm;
    // A question needs someone to read it and someone to type the answer.
    if (Terminal::isTerminal(stdin) && Terminal::isTerminal(stderr))
        return StderrMessageBoxes::Questions::Ask;
    return StderrMessageBoxes::Questions::Refuse;
}

// Drawing text needs fonts, and fonts need a GUI application; korvelctl never shows a window, so
// it draws offscreen, with or without a display.
std::unique_ptr<QCoreApplication> application(int& argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    // The page's timeline is a picture too.
    if (parsed.invocation
        && (parsed.invocation->command == QLatin1String("timeline") || !parsed.invocation->serve.isEmpty())) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

namespace {

int runCommand(const Invocation& invocation, CtlSession& session, Output& output, TerminalProgress& progress)
{
    const QString& command = invocation.command;
    if (command == QLatin1String("ports"))
        return PortsCommand(invocation, session, output).run();
    if (command == QLatin1String("status"))
        return StatusCommand(invocation, session, output).run();
    if (command == QLatin1String("monitor"))
        return MonitorCommand(invocation, session, output).run();
    if (command == QLatin1String("watch"))
        return WatchCommand(invocation, session, output).run();
    if (command == QLatin1String("timeline"))
        return TimelineCommand(invocation, session.boxes(), output).run();
    if (command == QLatin1String("get") || command == QLatin1String("set"))
        return ValueCommand(invocation, session, output).run();
    if (command == QLatin1String("backup"))
        return BackupCommand(invocation, session, output, progress).run();
    if (command == QLatin1String("compare"))
        return CompareCommand(invocation, session, output, progress).run();
    if (command == QLatin1String("restore")) {
        const bool canAsk = questionsFor(invocation) == StderrMessageBoxes::Questions::Ask;
        return RestoreCommand(invocation, session, output, progress, canAsk).run();
    }
    // The command line lets through only commands it knows; one without its own line here must
    // not end up in another command, least of all in one that writes.
    session.boxes().show(CommandLine::tr("Unknown command: %1").arg(command));
    return ExitCode::Usage;
}

} // namespace

int dispatch(const Invocation& invocation, CtlSession& session, Output& output, TerminalProgress& progress)
{
    const int code = runCommand(invocation, session, output, progress);
    // A result that never arrived is no success, nor a difference a script could act on; a usage
    // error or a line fault says more about the run and stays.
    if (const auto& failure = output.failure()) {
        session.boxes().show(CommandLine::tr("Cannot write the result to %1").arg(failure->text()),
                             BoxIcon::Critical);
        if (code == ExitCode::Success || code == ExitCode::Differences)
            return ExitCode::BadFile;
    }
    return code;
}

int runKorvelctl(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvelctl"));
    QCoreApplication::setApplicationVersion(QLatin1String(Korvel::kVersion));

    // The shell's completion asks here; the option is for the completion script, not for people.
    if (QCoreApplication::arguments().value(1) == QLatin1String("--complete")) {
        const QStringList words = Completion::words(QCoreApplication::arguments().mid(2));
        return printResult(words.isEmpty() ? QString() : words.join(u'\n') + u'\n');
    }
    // Before the command line is read, so that its errors and --help are in the language too; a
    // value we do not have is the command line's error to report, in the desktop's language.
    Language::install(Language::choose(Language::requested(QCoreApplication::arguments()),
                                       QLocale::system().uiLanguages()));
    DecodedText::setTranslated(!Language::isEnglish());
    const CommandLine::Parsed parsed = CommandLine::parse(QCoreApplication::arguments());
    if (parsed.help) {
        return printResult(CommandLine::helpText());
    }
    if (parsed.version) {
        return printResult(QStringLiteral("korvelctl %1\n").arg(QLatin1String(Korvel::kVersion)));
    }
    if (!parsed.invocation) {
        printTo(stderr, QStringLiteral("korvelctl: %1\n%2").arg(parsed.error, CommandLine::usageText()));
        return ExitCode::Usage;
    }
    const Invocation& invocation = *parsed.invocation;

    StderrMessageBoxes boxes(stderr, stdin, questionsFor(invocation));
    // Progress is for a person watching; a log file or a pipe gets the messages alone.
    TerminalProgress progress(stderr, Terminal::isTerminal(stderr));
    boxes.setBeforeWrite([&progress] { progress.clear(); });
    CtlSession session(boxes);
    if (const int code = session.prepare(invocation))
        return code;
    Output output(stdout, invocation.json);
    return dispatch(invocation, session, output, progress);
}
