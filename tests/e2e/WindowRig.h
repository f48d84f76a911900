// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainWindow.h"
#include "link/PortSelection.h"
#include "link/QtSerialPort.h"
#include "sim/SimulatorHost.h"

#include "RecordingMessageBoxes.h"

#include <QWidget>
#include <memory>
#include <type_traits>

// The real window on the real QSerialPort, with a virtual controller on a pty as port 16 and
// ports 1..15 pointing at devices that do not exist. The window is built but not yet shown.
struct WindowRig {
    static constexpr int kPort = 16;

    SimulatorHost host;
    QtSerialPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;

    explicit WindowRig(const Scenario& scenario = Scenario::defaultScenario()) : host(scenario)
    {
        startHost();
        PortTable table;
        for (int n = PortTable::kFirst; n < kPort; ++n)
            table.map(n, QStringLiteral("/dev/korvel-test-missing%1").arg(n));
        table.map(kPort, host.devicePath());
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
    }

    void startHost()
    {
        QString error;
        if (!host.start(&error))
            qFatal("cannot start the virtual controller: %s", qPrintable(error));
    }

    void pickPort() { window->ports().open(kPort); }

    // Every request frame the controller has taken in so far.
    int framesReceived()
    {
        return model([](VirtualController& vc) { return int(vc.framesReceived()); });
    }

    // Runs f on the controller's model between two requests and hands back its result.
    template <class F> std::invoke_result_t<F, VirtualController&> model(F f)
    {
        std::invoke_result_t<F, VirtualController&> out{};
        host.inspect([&](VirtualController& vc) { out = f(vc); });
        return out;
    }

    // A named control below parent; a test that names a missing one cannot go on.
    template <class T = QWidget> static T* findIn(const QWidget& parent, const QString& name)
    {
        T* w = parent.findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
};
