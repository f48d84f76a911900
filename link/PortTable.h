// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class PortAssignments;

// Maps the port numbers 1..16 that the user sees to targets of this system: device paths, or
// network addresses (tcp://HOST:PORT, rfc2217://HOST:PORT).
//
// Linux default: 1-4 /dev/ttyS0-3, 5-12 /dev/ttyUSB0-7, 13-16 /dev/ttyACM0-3.
// Windows: n is COMn. The user's port assignments (PortAssignments) replace defaults for good;
// --port N=TARGET replaces either for one run.
class PortTable {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 16;

    // Where a number's target comes from.
    enum class Source { Default, Assigned, ThisRun };

    // The platform's default table.
    PortTable();

    QString path(int number) const;
    Source source(int number) const { return m_sources.value(number, Source::Default); }
    // Points a number at a target for this run.
    void map(int number, const QString& device);

    // Takes every assignment the user keeps, in place of those taken before; numbers this run
    // pointed elsewhere (map, applyOverrides) keep that.
    void assign(const PortAssignments& assignments);
    // Reads the user's assignments from `file` and takes them; a broken file is left out and
    // `warning` says why.
    void loadAssignments(const QString& file, QString* warning);

    // Applies "N=TARGET" texts; false with a reason when one is malformed or out of range.
    bool applyOverrides(const QStringList& overrides, QString* error = nullptr);

    static QString defaultPath(int number);

private:
    QMap<int, QString> m_paths;
    QMap<int, Source> m_sources;
};
