// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

class QCoreApplication;

// The program's options. --help and --version are answered before any window exists, so that they
// work without a display: over ssh, in scripts, in packaging checks.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    CommandLine();

    // The arguments as Qt reads them, for a look before the application object exists.
    static QStringList arguments(int argc, char* argv[]);
    // Whether the arguments ask for --help, --help-all or --version, whatever else they hold.
    bool asksForInformation(const QStringList& arguments);
    // Prints the help or the version asked for; needs an application object for the program's name.
    void answer(QCoreApplication& app);

    // Reads the options of a run, once the GUI has taken out its own; ends the program with a
    // message on an unknown option.
    void process(const QCoreApplication& app);

    QStringList portMappings() const { return m_parser.values(m_port); }
    bool simulate() const;
    // The scenario asked for, "default" when none was.
    QString scenario() const;
    // The language asked for with --language, empty when none was.
    QString language() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_port;
    QCommandLineOption m_simulate;
    QCommandLineOption m_scenario;
    QCommandLineOption m_language;
};
