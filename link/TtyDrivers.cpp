// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TtyDrivers.h"

#include <QFile>

TtyDrivers TtyDrivers::parse(const QByteArray& table)
{
    TtyDrivers out;
    for (const QByteArray& line : table.split('\n')) {
        // simplified() collapses runs of blanks, so split(' ') yields one entry per field; blank
        // lines and lines with fewer than five fields are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        // Counted from the end: the last three fields are fixed, a name could hold a blank.
        const qsizetype n = fields.size();
        const QByteArray& minors = fields[n - 2];
        const qsizetype dash = minors.indexOf('-');
        bool okMajor = false;
        bool okFirst = false;
        bool okLast = false;
        Driver d;
        d.major = fields[n - 3].toUInt(&okMajor);
        // The minor field is either one number or a range: "64-111" gives 64 to 111, and "5" gives
        // 5 to 5.
        d.firstMinor = minors.left(dash < 0 ? minors.size() : dash).toUInt(&okFirst);
        d.lastMinor = dash < 0 ? d.firstMinor : minors.mid(dash + 1).toUInt(&okLast);
        // A line with a number that does not parse, or with a range that runs backward, is skipped
        // while the rest of the table is still used.
        if (!okMajor || !okFirst || (dash >= 0 && !okLast) || d.lastMinor < d.firstMinor)
            continue;
        d.type = fields[n - 1];
        out.m_drivers.push_back(d);
    }
    return out;
}

std::optional<TtyDrivers> TtyDrivers::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A proc file reports size 0: read until it ends.
    return parse(file.readAll());
}

TtyDrivers::Kind TtyDrivers::kind(quint32 major, quint32 minor) const
{
    // The first driver whose major matches and whose range holds the minor decides the result;
    // later lines are not consulted.
    for (const Driver& d : m_drivers) {
        if (d.major != major || minor < d.firstMinor || minor > d.lastMinor)
            continue;
        if (d.type == "serial")
            return Kind::Serial;
        if (d.type == "pty:slave")
            return Kind::PseudoTerminal;
        // A listed driver of any other type is Other; only a device that no line covers is
        // Unknown.
        return Kind::Other;
    }
    return Kind::Unknown;
}
