// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// The long form that addHelpOption() adds next to -h/--help. It is looked up by name because
// addHelpOption() returns only the --help option.
const QString kHelpAll = QStringLiteral("help-all");
}

// The help and version options come from the parser, so m_parser must be declared before the
// option members, as it is. All texts pass through tr() when the object is built, so they are
// translated only if a catalogue is already installed at that moment.
CommandLine::CommandLine()
    : m_help(m_parser.addHelpOption()),
      m_version(m_parser.addVersionOption()),
      m_port(QStringLiteral("port"),
             tr("Map port number N (1-16) to a device path or a network address "
                "(tcp://HOST:PORT, rfc2217://HOST:PORT) for this run; may be repeated."),
             QStringLiteral("N=PATH")),
      m_simulate(QStringLiteral("simulate"),
                 tr("Start a virtual controller with modules and offer it as port 16 "
                    "(or the highest number not given with --port).")),
      m_scenario(QStringLiteral("scenario"),
                 tr("What the virtual controller holds: a scenario file (JSON), or \"default\", "
                    "\"classic\" or \"largest\". Implies --simulate."),
                 QStringLiteral("FILE")),
      m_language(QStringLiteral("language"),
                 tr("The language of the window: nl, de or en. The desktop's language when not given."),
                 QStringLiteral("LANGUAGE"))
{
    m_parser.setApplicationDescription(tr("Configures and diagnoses a Korvel digital model-railway system."));
    m_parser.addOption(m_port);
    m_parser.addOption(m_language);
#ifdef KORVEL_SIMULATOR
    // Without the virtual controller in the build, the options are not offered at all.
    m_parser.addOption(m_simulate);
    // --scenario is registered only in simulator builds, so without them it is an unknown option
    // like any other.
    m_parser.addOption(m_scenario);
#endif
}

// argv[0] is kept and each argument is decoded with the local 8-bit encoding. This lets the parser
// run before any QCoreApplication exists.
QStringList CommandLine::arguments(int argc, char* argv[])
{
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

bool CommandLine::asksForInformation(const QStringList& arguments)
{
    // Options of the GUI toolkit (-platform, -style) are unknown here and do not matter yet.
    m_parser.parse(arguments);
    return m_parser.isSet(m_help) || m_parser.isSet(kHelpAll) || m_parser.isSet(m_version);
}

void CommandLine::answer(QCoreApplication& app)
{
    // Lists the toolkit's own options too, those it has without a display; then ends the program.
    if (m_parser.isSet(kHelpAll))
        m_parser.process(app);
    // When both are given, --help wins. Otherwise the line is the application name, a space, the
    // version and a newline.
    const QString text = m_parser.isSet(m_help)
        ? m_parser.helpText()
        : QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    std::fputs(qPrintable(text), stdout);
    std::fflush(stdout);
}

void CommandLine::process(const QCoreApplication& app)
{
    m_parser.process(app);
}

bool CommandLine::simulate() const
{
#ifdef KORVEL_SIMULATOR
    // --scenario on its own is enough to turn the virtual controller on.
    return m_parser.isSet(m_simulate) || m_parser.isSet(m_scenario);
#else
    return false;
#endif
}

QString CommandLine::scenario() const
{
    return m_parser.isSet(m_scenario) ? m_parser.value(m_scenario) : QStringLiteral("default");
}

QString CommandLine::language() const
{
    // value() returns an empty string when the option was not given.
    return m_parser.value(m_language);
}
