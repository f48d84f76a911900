// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lock files that serial programs take on a device ("LCK..ttyUSB0" in /var/lock, UUCP style;
// QSerialPort writes the same kind), read so that a port another program holds is left out of the
// list without opening it.
namespace UucpLock {

// The directories serial programs put their locks in, most common first: /var/lock and /run/lock.
QStringList defaultDirectories();

// Lock file names for a device: by the name it was given and by the device it resolves to, as
// "LCK.." and the path below /dev with "/" turned into "_" ("/dev/pts/3" gives "LCK..pts_3").
QStringList fileNames(const QString& device);

// Who a lock file names: the process id, and the program's name when the lock records one.
struct Holder {
    qint64 pid = 0; // 0: the file names no process
    QString program;
};
// Reads the pid as text ("1234\n", ten characters right-aligned, or Qt's "pid\nprogram\nhost\n...")
// or as the four binary bytes of old lockers.
Holder parse(const QByteArray& content);

// Whether the process a lock names still runs; a lock left by a process that died, or whose
// pid now belongs to another program, is stale.
bool isLive(const Holder& holder);

// Whether a live lock in any of the directories names the device.
bool isHeld(const QString& device, const QStringList& directories = defaultDirectories());

} // namespace UucpLock
