// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The detail text under "Fout bij openen COM poort".
QString describe(const QString& device, const DeviceFacts& facts, const QString& errorString);

} // namespace OpenFailure
