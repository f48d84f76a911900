// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a port would not open or stopped working, as a code: the words of an error text change
// with the language and the system, so no explanation is ever built from them.
enum class PortError {
    None,
    NoDevice,    // the device node does not exist
    Permission,  // the system refused access: a group the user lacks, or another program holds it
    HostUnknown, // the network name does not resolve
    Refused,     // the host answered, but nothing listens on that port
    TimedOut,    // the host did not answer in time
    NoTelnet,    // the other end does not take up RFC 2217 port control
    Lost,        // the line was there and went away
    Flood,       // a network server sent far more than a serial line can carry
    Other,
};
