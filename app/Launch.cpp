// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Launch.h"

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/QtMessageBoxes.h"
#include "common/Language.h"
#include "decoder/DecodedText.h"
#include "korvel/Version.h"
#include "link/PortAssignments.h"
#include "link/TargetPort.h"
#ifdef KORVEL_SIMULATOR
#include "sim/SimulatedPort.h"
#include "sim/SimulatorHost.h"
#endif

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

int runKorvelConfig(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("KorvelConfig"));
    QCoreApplication::setApplicationVersion(QLatin1String(Korvel::kVersion));

    // The arguments are read before any application object exists, so the language and any --help
    // or --version request can be settled first.
    const QStringList arguments = CommandLine::arguments(argc, argv);
    const QString asked = Language::requested(arguments);
    const QString language = Language::choose(asked, QLocale::system().uiLanguages());
    CommandLine options;
    // Without a display the GUI cannot start; --help and --version must not need one.
    if (options.asksForInformation(arguments)) {
        QCoreApplication core(argc, argv);
        Language::install(language);
        // Built once the catalogue is in, so that the help is in the language too.
        CommandLine translated;
        translated.asksForInformation(arguments);
        translated.answer(core);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("korvelconfig"));
    // The catalogue is installed after QApplication exists and before any window or message text
    // is built.
    Language::install(language);
    DecodedText::setTranslated(!Language::isEnglish());
    // process() runs after QApplication has removed the toolkit's own options. Any option still
    // unknown ends the program here.
    options.process(app);
    // A --language value that is not supported is rejected only after the other options have been
    // checked. The exit code is 2, as for every usage error below.
    if (!asked.isEmpty() && !Language::supported().contains(asked)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(CommandLine::tr("--language takes nl, de or en, not \"%1\".").arg(asked)));
        return 2;
    }

    PortTable ports;
    QString error;
    // A broken assignments file is told about once the window shows; the defaults serve meanwhile.
    QString assignmentsWarning;
    // A failed load leaves only a warning text. It goes to stderr now and into a message box once
    // the window is up.
    ports.loadAssignments(PortAssignments::defaultPath(), &assignmentsWarning);
    if (!assignmentsWarning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(assignmentsWarning));
    // --port mappings are applied on top of the loaded assignments. A malformed one ends the run
    // with code 2.
    if (!ports.applyOverrides(options.portMappings(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

#ifdef KORVEL_SIMULATOR
    // The virtual controller serves from its own thread: every exchange blocks the GUI thread.
    std::unique_ptr<SimulatorHost> simulator;
    if (options.simulate()) {
        // The scenario is resolved before the number is checked, so a bad scenario is reported
        // even when no port is free.
        const std::optional<Scenario> scenario = Scenario::resolve(options.scenario(), &error);
        const int number = SimulatedPort::choose(options.portMappings());
        if (!scenario) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        // A result of 0 means every number is already taken by --port.
        if (number == 0) {
            std::fprintf(stderr,
                         "Every port number is taken by --port; none is left for the virtual controller.\n");
            return 2;
        }
        // The host is declared before the window, so it is destroyed after the window and keeps
        // serving until the window is gone.
        simulator = std::make_unique<SimulatorHost>(*scenario);
        if (!simulator->start(&error)) {
            std::fprintf(stderr, "Cannot start the virtual controller: %s\n", qPrintable(error));
            return 2;
        }
        if (number != SimulatedPort::kPreferred)
            std::fprintf(stderr, "Port %d is taken by --port; the virtual controller gets port %d.\n",
                         SimulatedPort::kPreferred, number);
        ports.map(number, simulator->devicePath());
        // The number is printed and flushed before the event loop starts, so whoever started the
        // program can read it right away.
        std::printf("Virtual controller on port %d (%s)\n", number, qPrintable(simulator->devicePath()));
        std::fflush(stdout);
    }
#endif

    TargetPort port;
    SteadyClock clock;
    QtMessageBoxes boxes;
    MainWindow window(port, clock, boxes, ports);
    // The boxes are parented only once the window exists, so they open over it.
    boxes.setParent(&window);
    window.show();
    if (!assignmentsWarning.isEmpty())
        boxes.show(assignmentsWarning, BoxIcon::Warning, BoxButtons::Ok, QString());
    return app.exec();
}
