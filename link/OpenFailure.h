// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortError.h"

#include <QString>

// Why a serial device would not open, told so that a user can act on it.
namespace OpenFailure {

// What the file system says about a device node.
struct DeviceFacts {
    bool exists = false;
    bool readWrite = false; // this process may open it for reading and writing
    QString group;          // group owning the node, e.g. "dialout"
    bool userInGroup =
        false; // the user is a member of that group (in the account, not necessarily this login)
    bool groupActive = false; // this process already carries that group
};

// Looks at the device node (Linux and other Unix systems; elsewhere only existence).
DeviceFacts probe(const QString& device);

// The detail text under "Fout bij openen COM poort" for a serial device, built from the port's
// error code and the node's facts; the error text is only quoted when neither tells more.
QString describe(const QString& device, const DeviceFacts& facts, PortError error,
                 const QString& errorString);

// The same for a network target (tcp://, rfc2217://).
QString describeNetwork(const QString& target, PortError error, const QString& errorString);

// The detail text for any target: a network address as such, a device after a look at its node.
QString explain(const QString& target, PortError error, const QString& errorString);

} // namespace OpenFailure
