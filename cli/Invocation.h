// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One run of korvelctl as its command line asks for it, checked for form but not yet carried out.
struct Invocation {
    QString
        command; // "ports", "status", "backup", "compare", "restore", "monitor", "watch", "timeline", "get", "set"
    QStringList arguments; // the words after the command: files ("-" for standard output), module, ...

    QStringList portMappings; // "N=TARGET", as --port gives them
    QString port;             // the port to talk to: a number 1..16, a device path or a network address
    bool simulate = false;
    QString scenario = QStringLiteral("default");
    bool json = false;

    bool classic = false;       // status
    bool meaning = false;       // monitor
    std::optional<int> seconds; // monitor: stop after this many seconds
    bool permanent = false;     // get, set
    QStringList maps;           // restore: "FROM=TO"
    QStringList sets;           // restore: "permanent", "active"
    bool all = false;           // restore
    bool yes = false;           // restore
    bool dryRun = false;        // restore: show the plan, send nothing
    bool noUndoFile = false;    // restore: keep nothing of what it replaces
    bool force = false;         // backup: replace an existing file; set: send despite the classic view
    QStringList assign;         // ports: "N=TARGET" to keep in the assignments file
    QStringList reset;          // ports: numbers whose assignment goes

    // watch: seconds between scans (--seconds ends it, as it ends monitor), and a file for the events
    std::optional<int> interval;
    QString log;
    // watch --serve: where the read-only page listens, as given ("8080", "0.0.0.0:8080")
    QString serve;

    // timeline: the picture to write (.png or .svg), the span to draw (milliseconds since the
    // epoch; the whole log when not given) and whether only modules that changed get a lane
    QString output;
    std::optional<qint64> from;
    std::optional<qint64> to;
    bool onlyChanged = false;

    // True when the port is a number 1..16 rather than a device path, which always holds a "/".
    bool portIsNumber() const { return !port.isEmpty() && !port.contains(QLatin1Char('/')); }
};
