// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Maps the port numbers 1..16 that the user sees to device paths of this system.
//
// Linux default: 1-4 /dev/ttyS0-3, 5-12 /dev/ttyUSB0-7, 13-16 /dev/ttyACM0-3.
// Windows: n is COMn. Any number can be pointed at another device for one run (--port N=PATH).
class PortTable {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 16;

    // The platform's default table.
    PortTable();

    QString path(int number) const;
    void map(int number, const QString& device);

    // Applies "N=PATH" texts; false with a reason when one is malformed or out of range.
    bool applyOverrides(const QStringList& overrides, QString* error = nullptr);

    static QString defaultPath(int number);

private:
    QMap<int, QString> m_paths;
};
