#include "app/Launch.h"

#include "app/MainWindow.h"
#include "app/QtMessageBoxes.h"
#include "korvel/Version.h"
#include "link/QtSerialPort.h"
#ifdef KORVEL_SIMULATOR
#include "sim/SimulatedPort.h"
#include "sim/SimulatorHost.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

int runKorvelConfig(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorvelConfig"));
    QApplication::setApplicationVersion(QLatin1String(Korvel::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("korvelconfig"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configures and diagnoses a Korvel digital model-railway system."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("Map port number N (1-16) to a device path for this run; may be repeated."),
        QStringLiteral("N=PATH"));
    parser.addOption(portOption);
#ifdef KORVEL_SIMULATOR
    const QCommandLineOption simulateOption(
        QStringLiteral("simulate"),
        QStringLiteral("Start a virtual controller with modules and offer it as port 16 "
                       "(or the highest number not given with --port)."));
    const QCommandLineOption scenarioOption(
        QStringLiteral("scenario"),
        QStringLiteral("What the virtual controller holds: a scenario file (JSON), or \"default\", "
                       "\"classic\" or \"largest\". Implies --simulate."),
        QStringLiteral("FILE"));
    parser.addOption(simulateOption);
    parser.addOption(scenarioOption);
#endif
    parser.process(app);

    PortTable ports;
    QString error;
    if (!ports.applyOverrides(parser.values(portOption), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

#ifdef KORVEL_SIMULATOR
    // The virtual controller serves from its own thread: every exchange blocks the GUI thread.
    std::unique_ptr<SimulatorHost> simulator;
    if (parser.isSet(simulateOption) || parser.isSet(scenarioOption)) {
        const QString name =
            parser.isSet(scenarioOption) ? parser.value(scenarioOption) : QStringLiteral("default");
        const std::optional<Scenario> scenario = Scenario::resolve(name, &error);
        const int number = SimulatedPort::choose(parser.values(portOption));
        if (!scenario) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        if (number == 0) {
            std::fprintf(stderr,
                         "Every port number is taken by --port; none is left for the virtual controller.\n");
            return 2;
        }
        simulator = std::make_unique<SimulatorHost>(*scenario);
        if (!simulator->start(&error)) {
            std::fprintf(stderr, "Cannot start the virtual controller: %s\n", qPrintable(error));
            return 2;
        }
        if (number != SimulatedPort::kPreferred)
            std::fprintf(stderr, "Port %d is taken by --port; the virtual controller gets port %d.\n",
                         SimulatedPort::kPreferred, number);
        ports.map(number, simulator->devicePath());
        std::printf("Virtual controller on port %d (%s)\n", number, qPrintable(simulator->devicePath()));
        std::fflush(stdout);
    }
#endif

    QtSerialPort port;
    SteadyClock clock;
    QtMessageBoxes boxes;
    MainWindow window(port, clock, boxes, ports);
    boxes.setParent(&window);
    window.show();
    return app.exec();
}
