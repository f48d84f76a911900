#pragma once

#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/Session.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"
#include "ScriptedController.h"

// A link over the scripted port to a scripted controller, on a fake clock, with the port open.
struct ScanRig {
    using V = ScriptedController;

    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    Link link{port, clock, boxes};
    ModuleRegistry registry;
    Dispatcher dispatcher{link, boxes, registry};
    Session session{link, dispatcher, boxes, clock, registry};
    ScriptedController controller;
    RecordingListener listener;

    ScanRig()
    {
        port.openable << QStringLiteral("/dev/fake");
        port.setPortName(QStringLiteral("/dev/fake"));
        port.open();
        controller.attach(port);
    }

    // A track module's primary (X = 32 + a) or second unit (X = a), a peripheral (64 + g), a YQ (96 + y).
    void module(int x, int status, int version = 0)
    {
        controller.table[V::v({1, 11, x})] = V::moduleReply(x, status, version);
    }
};
