#include "app/Launch.h"

#include "app/QtMessageBoxes.h"
#include "app/frmKorvelConfig.h"
#include "link/QtSerialPort.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int runKorvelConfig(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorvelConfig"));
    QApplication::setApplicationVersion(QStringLiteral("1.31"));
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
    parser.process(app);

    PortTable ports;
    QString error;
    if (!ports.applyOverrides(parser.values(portOption), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    QtSerialPort port;
    SteadyClock clock;
    QtMessageBoxes boxes;
    frmKorvelConfig window(port, clock, boxes, ports);
    boxes.setParent(&window);
    window.show();
    return app.exec();
}
