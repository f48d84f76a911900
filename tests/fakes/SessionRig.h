// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/Session.h"

#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

// What every tab and core works with, on a scripted port and a fake clock, with the port open.
struct SessionRig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    ModuleRegistry registry;
    Link link{port, clock, boxes};
    Dispatcher dispatcher{link, boxes};
    Session session{link, dispatcher, boxes, clock, registry};

    explicit SessionRig(const QString& device = QStringLiteral("/dev/fake"))
    {
        port.openable << device;
        port.setPortName(device);
        port.open();
    }
};
