// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/SerialPort.h"

#include "link/PortProbe.h"

bool SerialPort::isUsable(const QString& device) const
{
    // A fresh PortProbe with its default places is built on every call.
    return PortProbe().usable(device);
}
