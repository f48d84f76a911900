// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Invocation.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

// Reads korvelctl's command line into an Invocation: the command, its words and its options,
// checked for form (which options a command takes, how many words, port numbers and mappings).
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    struct Parsed {
        std::optional<Invocation> invocation; // empty for help, version and usage errors
        bool help = false;
        bool version = false;
        QString error; // a usage error, for standard error
    };

    // arguments[0] is the program's name, as QCoreApplication::arguments() gives it.
    static Parsed parse(const QStringList& arguments);

    // The text of --help.
    static QString helpText();
    // The synopsis alone, for a usage error.
    static QString usageText();
    // Whether this build carries the virtual controller (and so --simulate and --scenario).
    static bool hasSimulator();

    // The commands, and the options a command takes (its own and the common ones, without "--"),
    // for the shell's completion.
    static QStringList commands();
    static QStringList optionsOf(const QString& command);
};
