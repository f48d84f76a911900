// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The kernel's table of tty drivers (/proc/tty/drivers on Linux): tells by its device numbers
// whether a character device is a serial port, a pseudo-terminal or some other tty (a console,
// a virtual terminal), without opening it.
class TtyDrivers {
public:
    enum class Kind { Serial, PseudoTerminal, Other, Unknown };

    // One driver per line: name, device, major, minor or minor range, type.
    static TtyDrivers parse(const QByteArray& table);
    // Empty when the table cannot be read, as on systems that have none.
    static std::optional<TtyDrivers> read(const QString& path);

    Kind kind(quint32 major, quint32 minor) const;

private:
    struct Driver {
        quint32 major = 0;
        quint32 firstMinor = 0;
        quint32 lastMinor = 0;
        QByteArray type;
    };
    std::vector<Driver> m_drivers;
};
