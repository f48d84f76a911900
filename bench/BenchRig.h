// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainWindow.h"
#include "common/MessageBoxes.h"
#include "link/TargetPort.h"
#include "sim/SimulatorHost.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// A message box during a measured run means the run did not go as a user's would.
class CountingBoxes final : public MessageBoxes {
public:
    int shown = 0;
    BoxAnswer show(const QString& text, BoxIcon, BoxButtons, const QString&) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        ++shown;
        return BoxAnswer::Ok;
    }
};

// The real window on the real port, over a pty to a virtual controller on port 16 (or whatever
// `route` puts between them, such as a network serial server), with every frame of both directions
// counted on the controller's side.
struct BenchRig {
    SimulatorHost host;
    std::atomic<long> frames{0};
    std::atomic<long> bytes{0};
    TargetPort port;
    SteadyClock clock;
    CountingBoxes boxes;
    std::unique_ptr<MainWindow> window;

    BenchRig(const Scenario& scenario, bool wireTiming,
             const std::function<QString(const QString& pty)>& route = {})
        : host(scenario)
    {
        host.setWireTiming(wireTiming, SimulatorHost::kDefaultBaud);
        host.setFrameObserver([this](const QByteArray& request, const QByteArray& reply) {
            ++frames;
            bytes += request.size() + reply.size();
        });
        QString error;
        if (!host.start(&error)) {
            std::fprintf(stderr, "cannot start the virtual controller: %s\n", qPrintable(error));
            std::exit(1);
        }
        PortTable table;
        for (int n = PortTable::kFirst; n < 16; ++n)
            table.map(n, QStringLiteral("/dev/korvel-bench-missing%1").arg(n));
        table.map(16, route ? route(host.devicePath()) : host.devicePath());
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
        window->ports().open(16);
    }

    void resetCounts()
    {
        frames = 0;
        bytes = 0;
    }
    // The time the counted bytes occupy the line at the emulated rate.
    double wireSeconds() const { return std::chrono::duration<double>(host.wireTime(int(bytes))).count(); }
};
