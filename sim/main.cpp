// SPDX-License-Identifier: GPL-3.0-or-later
// korvel-sim: a virtual Korvel controller on a pseudo-terminal, for trying the tool without a layout.
#include "korvel/Version.h"
#include "sim/RecordLine.h"
#include "sim/SimOptions.h"
#include "sim/SimulatorHost.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <mutex>

namespace {

// Prints the message with the program's prefix and gives exit status 2, which main returns at
// once, so every bad option, unreadable scenario or failed start ends the process with 2, while a
// normal stop ends it with 0.
int fail(const QString& text)
{
    std::fprintf(stderr, "korvel-sim: %s\n", qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Block the stop signals before any thread starts, so only sigtimedwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // The mask set here belongs to the calling thread, and threads started later take it over, so
    // this must come before QCoreApplication and host.start(); otherwise a serving thread could
    // take a signal with its default action and end the process without host.stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel-sim"));
    QCoreApplication::setApplicationVersion(QLatin1String(Korvel::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A virtual Korvel controller with its modules, served on a pseudo-terminal.\n"
                       "Prints the device path on the first line, then serves until stopped (Ctrl+C)."));
    parser.addHelpOption();
    parser.addVersionOption();
    // With the default value "default", parser.value(scenario) gives a name even when the option
    // is absent, so resolve always gets something to look up.
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral(
            "Scenario file (JSON), or \"default\", \"classic\" or \"largest\" for a built-in one."),
        QStringLiteral("FILE"), QStringLiteral("default"));
    const QCommandLineOption baud(
        QStringLiteral("baud"),
        QStringLiteral("Take as long as a real 19200-baud line: 10 bits per byte both ways."));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral("Append every received frame, its reply as hex and what they mean to FILE "
                       "(\"-\" for stdout)."),
        QStringLiteral("FILE"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("Inject a fault: KIND on every frame, or KIND@N on frame N only (from 0). "
                       "KIND is one of: %1. May be repeated.")
            .arg(SimOptions::faultNames()),
        QStringLiteral("KIND[@N]"));
    const QCommandLineOption moduleFault(
        QStringLiteral("module-fault"),
        QStringLiteral("A fault on every frame addressed to one module, or \"silent\" for a module "
                       "that never answers. MODULE is kx0..kx31 (16..31: second KX60 units), gx0..gx7 "
                       "or yq0..yq15. May be repeated."),
        QStringLiteral("MODULE=KIND"));
    const QCommandLineOption requestFault(
        QStringLiteral("request-fault"),
        QStringLiteral("A fault on the requests with the given data values (\"1,2\", or \"empty\" for an "
                       "empty frame): on every one, or with @N only on the one at index N among them "
                       "(from 0), wherever it falls. May be repeated."),
        QStringLiteral("REQUEST=KIND[@N]"));
    const QCommandLineOption delay(
        QStringLiteral("delay"),
        QStringLiteral("Hand back a module's answers N frames after its request. May be repeated."),
        QStringLiteral("MODULE=N"));
    const QCommandLineOption unansweredReads(
        QStringLiteral("unanswered-reads"),
        QStringLiteral("Leave the first N reads of a track unit's parameter unanswered, in each set "
                       "(kx1:pwmMultiplier=3). May be repeated."),
        QStringLiteral("MODULE:PARAMETER=N"));
    const QCommandLineOption silentAfter(QStringLiteral("silent-after"),
                                         QStringLiteral("Answer only the first N frames, then nothing more."),
                                         QStringLiteral("N"));
    const QCommandLineOption change(
        QStringLiteral("change"),
        QStringLiteral("A change AT seconds after serving starts: a module that comes or goes "
                       "(kx3:present=false), a fault bit (kx1:fault=true, controller:hold=true), a "
                       "version, or a controller that falls silent (controller:silent=true). May be "
                       "repeated; the scenario file's \"script\" does the same."),
        QStringLiteral("AT:MODULE:PROPERTY=VALUE"));
    const QCommandLineOption dump(QStringLiteral("dump-scenario"),
                                  QStringLiteral("Print the scenario, options applied, as JSON and exit."));
    parser.addOptions(
        {scenario, baud, record, fault, moduleFault, requestFault, delay, unansweredReads, silentAfter, change, dump});
    // Handles --help, --version and unknown options itself and leaves the program there, before
    // any scenario is loaded.
    parser.process(app);

    QString error;
    // On failure resolve gives nullopt and fills error, which fail prints.
    std::optional<Scenario> s = Scenario::resolve(parser.value(scenario), &error);
    if (!s)
        return fail(error);
    // Options are applied in a fixed order: faults, module faults, request faults, delays,
    // unanswered reads, changes, then silent-after; the repeated values of one option go in the
    // order given, and the first one rejected stops everything.
    for (const QString& value : parser.values(fault)) {
        if (!SimOptions::applyFault(*s, value, &error))
            return fail(error);
    }
    for (const QString& value : parser.values(moduleFault)) {
        if (!SimOptions::applyModuleFault(*s, value, &error))
            return fail(error);
    }
    for (const QString& value : parser.values(requestFault)) {
        if (!SimOptions::applyRequestFault(*s, value, &error))
            return fail(error);
    }
    for (const QString& value : parser.values(delay)) {
        if (!SimOptions::applyDelay(*s, value, &error))
            return fail(error);
    }
    for (const QString& value : parser.values(unansweredReads)) {
        if (!SimOptions::applyUnansweredReads(*s, value, &error))
            return fail(error);
    }
    for (const QString& value : parser.values(change)) {
        if (!SimOptions::applyChange(*s, value, &error))
            return fail(error);
    }
    if (parser.isSet(silentAfter)) {
        bool ok = false;
        // "abc" leaves ok false and "-1" converts but is negative, so both are refused; "0" is
        // accepted.
        s->faults.silentAfter = parser.value(silentAfter).toInt(&ok);
        if (!ok || s->faults.silentAfter < 0)
            return fail(QStringLiteral("--silent-after wants a frame count"));
    }
    // Comes after every option is applied, so the JSON shows them, and before the record file is
    // opened, so a dump never creates or appends to that file.
    if (parser.isSet(dump)) {
        std::fputs(s->toJson().constData(), stdout);
        return 0;
    }

    QFile recordFile;
    if (parser.isSet(record)) {
        const QString path = parser.value(record);
        bool opened = false;
        if (path == QLatin1String("-")) {
            // "-" wraps the process's stdout, which also carries the device path printed below.
            opened = recordFile.open(stdout, QIODevice::WriteOnly | QIODevice::Text);
        } else {
            recordFile.setFileName(path);
            // Append keeps the lines of earlier runs in the same file.
            opened = recordFile.open(QIODevice::Append | QIODevice::Text);
        }
        if (!opened)
            return fail(QStringLiteral("%1: %2").arg(path, recordFile.errorString()));
    }

    SimulatorHost host(*s);
    host.setWireTiming(parser.isSet(baud));
    // While frames are served, the main thread waits in sigtimedwait, so the observer runs on the
    // host's side; the lock keeps each line's write and flush together.
    std::mutex recordLock;
    if (recordFile.isOpen()) {
        // The lambda holds references to recordFile and recordLock; host.stop() before return ends
        // serving while both still exist.
        host.setFrameObserver([&](const QByteArray& request, const QByteArray& reply) {
            std::lock_guard guard(recordLock);
            recordFile.write(RecordLine::text(request, reply).toLatin1());
            // Flushing after each line means a reader following the file, or a killed process,
            // loses no frame already answered.
            recordFile.flush();
        });
    }
    if (!host.start(&error))
        return fail(error);
    // The path goes out on the first line and is flushed at once, so a script reading through a
    // pipe gets it without waiting for a full buffer.
    std::printf("%s\n", qPrintable(host.devicePath()));
    std::fflush(stdout);

    // Serve until a stop signal comes or the port has vanished by a fault.
    const timespec tick{0, 200'000'000};
    while (host.isServing()) {
        // A positive result is the number of a caught stop signal; a timeout gives -1, and so does
        // an interruption, both of which just loop again.
        if (sigtimedwait(&stopSignals, nullptr, &tick) > 0)
            break;
    }
    // Read before stop(): a signal breaks out while still serving, so only a port that vanished
    // leaves this true.
    const bool vanished = !host.isServing();
    host.stop();
    if (vanished)
        std::fprintf(stderr, "korvel-sim: the port has vanished as asked; stopping\n");
    // A stop by signal and a vanished port both count as success.
    return 0;
}
