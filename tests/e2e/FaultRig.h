// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/widgets/StatusController.h"

#include "WindowRig.h"

#include <QTest>

// The real window over a pty to a virtual controller that can be made to misbehave on a chosen
// frame, lose its port, and come back on a new one.
struct FaultRig : WindowRig {
    explicit FaultRig(const Scenario& scenario = Scenario::defaultScenario()) : WindowRig(scenario)
    {
        window->show();
        pickPort();
    }

    // What the user does after unplugging: the controller is back (on a new pty), the port is picked again.
    void replugAndPick()
    {
        startHost(); // a vanished controller comes back on a new pty
        window->ports().table().map(kPort, host.devicePath());
        pickPort();
    }

    // The Status button, plain click: the extended view for the default scenario.
    void scan() { window->status().scan(StatusView::Extended); }

    // The fault hits the frame that arrives `offset` frames from now (0: the next one).
    void injectAt(int offset, Fault fault)
    {
        // No tick may slip in between: the offset counts the command's own frames.
        window->link().heartbeat().stop();
        host.inspect([&](VirtualController& vc) {
            vc.scenario().faults.atFrame.insert(int(vc.framesReceived()) + offset, fault);
        });
    }
    // The controller answers nothing from the frame `offset` frames from now on.
    void silenceFrom(int offset)
    {
        window->link().heartbeat().stop();
        host.inspect([&](VirtualController& vc) {
            vc.scenario().faults.silentAfter = int(vc.framesReceived()) + offset;
        });
    }

    // Every injected fault gone: the line and the modules behave again.
    void clearFaults()
    {
        host.inspect([](VirtualController& vc) {
            Scenario& s = vc.scenario();
            s.faults.atFrame.clear();
            s.faults.silentAfter = -1;
            s.faults.everyFrame = Fault::None;
            for (auto& unit : s.track) {
                unit.silent = false;
                unit.inject = Fault::None;
            }
            for (auto& unit : s.gx) {
                unit.silent = false;
                unit.inject = Fault::None;
            }
        });
    }

    template <class T = QWidget> T* find(const QString& name) const { return findIn<T>(*window, name); }
};
