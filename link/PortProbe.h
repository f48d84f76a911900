// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Tells whether a device can serve as a port without opening it: opening a tty raises DTR and
// RTS, and many USB boards (every Arduino-class board) reset when DTR rises.
class PortProbe {
public:
    // Where the probe looks; tests point these at files of their own.
    struct Places {
        QString ttyDrivers = QStringLiteral("/proc/tty/drivers");
        QString charDevices = QStringLiteral("/sys/dev/char"); // per device number: its sysfs entry
        QStringList lockDirectories;                           // empty: the usual ones
    };

    // What the file system says about a device.
    struct Facts {
        bool exists = false;
        bool serial = false;    // a serial port with hardware behind it, or a pseudo-terminal
        bool readWrite = false; // this process may open it for reading and writing
        bool locked = false;    // a running program holds a lock on it
    };

    PortProbe() = default;
    explicit PortProbe(Places places) : m_places(std::move(places)) {}

    Facts facts(const QString& device) const;
    bool usable(const QString& device) const { return usable(facts(device)); }
    static bool usable(const Facts& facts)
    {
        return facts.exists && facts.serial && facts.readWrite && !facts.locked;
    }
    // Why a device cannot serve as a port, for people; empty when it can.
    static QString reason(const Facts& facts);

private:
    Places m_places;
};
