// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CtlRun.h"

#include "sim/SimulatorHost.h"

#include <type_traits>

// A virtual controller on a pty that the test holds, so it can look into the model and change it
// between two runs of korvelctl, which talks to it with --port.
struct CtlHost {
    SimulatorHost host;

    explicit CtlHost(const Scenario& scenario = Scenario::defaultScenario()) : host(scenario)
    {
        QString error;
        if (!host.start(&error))
            qFatal("cannot start the virtual controller: %s", qPrintable(error));
    }

    // Runs korvelctl with the words of line (split at blanks) and this controller's port.
    CtlRun ctl(const QString& line, const QByteArray& input = {})
    {
        QStringList args = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        args << QStringLiteral("--port") << host.devicePath();
        return CtlRun::run(args, input);
    }

    // Runs f on the controller's model between two requests and hands back its result.
    template <class F> std::invoke_result_t<F, VirtualController&> model(F f)
    {
        std::invoke_result_t<F, VirtualController&> out{};
        host.inspect([&](VirtualController& vc) { out = f(vc); });
        return out;
    }

    qint64 frames()
    {
        return model([](VirtualController& vc) { return vc.framesReceived(); });
    }
};
