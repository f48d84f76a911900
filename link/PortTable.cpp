// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortTable.h"

#include "link/PortAssignments.h"
#include "link/PortTarget.h"

// Every number from kFirst to kLast gets its platform default, so path() is never empty for an
// in-range number; m_sources starts empty, so source() reports Default for all of them.
PortTable::PortTable()
{
    for (int n = kFirst; n <= kLast; ++n)
        m_paths.insert(n, defaultPath(n));
}

QString PortTable::defaultPath(int number)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    // On Linux the three ranges count from 0 within their own family: 2 gives /dev/ttyS1, 7 gives
    // 7 - 5 = /dev/ttyUSB2, 14 gives 14 - 13 = /dev/ttyACM1.
    if (number <= 4)
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    if (number <= 12)
        return QStringLiteral("/dev/ttyUSB%1").arg(number - 5);
    return QStringLiteral("/dev/ttyACM%1").arg(number - 13);
#endif
}

QString PortTable::path(int number) const
{
    // A number outside 1..16 yields an empty string, which openDevice() answers with an OpenFailed
    // box.
    return m_paths.value(number);
}

void PortTable::map(int number, const QString& device)
{
    // Numbers outside 1..16 are dropped without a word.
    if (number >= kFirst && number <= kLast) {
        m_paths.insert(number, device);
        m_sources.insert(number, Source::ThisRun);
    }
}

void PortTable::assign(const PortAssignments& assignments)
{
    // In place of what was assigned before; what this run chose stays on top.
    for (int n = kFirst; n <= kLast; ++n) {
        // Returning earlier assignments to their defaults first means a number removed from the
        // file no longer keeps its old target.
        if (source(n) == Source::Assigned) {
            m_paths.insert(n, defaultPath(n));
            m_sources.remove(n);
        }
    }
    const QMap<int, QString>& targets = assignments.targets();
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        // A ThisRun entry is skipped here, so a command-line override outlives any reload of the
        // file.
        if (it.key() >= kFirst && it.key() <= kLast && source(it.key()) != Source::ThisRun) {
            m_paths.insert(it.key(), it.value());
            m_sources.insert(it.key(), Source::Assigned);
        }
    }
}

void PortTable::loadAssignments(const QString& file, QString* warning)
{
    PortAssignments assignments(file);
    QString error;
    // On a broken or unreadable file assign() is not reached, so the assignments taken before stay
    // in force.
    if (!assignments.load(&error)) {
        if (warning)
            *warning = QStringLiteral("The port assignments are ignored: %1.").arg(error);
        return;
    }
    assign(assignments);
}

bool PortTable::applyOverrides(const QStringList& overrides, QString* error)
{
    for (const QString& entry : overrides) {
        const qsizetype eq = entry.indexOf(u'=');
        bool ok = false;
        // eq > 0 rejects a text starting with '='; for "5 = /dev/ttyUSB0", eq is 2, the number is
        // 5 and the device is "/dev/ttyUSB0".
        const int number = eq > 0 ? entry.left(eq).trimmed().toInt(&ok) : 0;
        const QString device = eq > 0 ? entry.mid(eq + 1).trimmed() : QString();
        if (!ok || number < kFirst || number > kLast || device.isEmpty()) {
            if (error)
                *error = QStringLiteral("--port expects N=PATH with N from 1 to 16, not \"%1\"").arg(entry);
            return false;
        }
        QString why;
        // A text without "://" passes as a device path; only tcp and rfc2217 addresses are checked
        // further.
        if (!PortTarget::parse(device, &why)) {
            if (error)
                *error = QStringLiteral("--port %1: %2").arg(entry, why);
            return false;
        }
        // Entries are mapped one at a time, so those before a malformed one stay applied when
        // false is returned.
        map(number, device);
    }
    return true;
}
