// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortTable.h"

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
    if (number <= 4)
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    if (number <= 12)
        return QStringLiteral("/dev/ttyUSB%1").arg(number - 5);
    return QStringLiteral("/dev/ttyACM%1").arg(number - 13);
#endif
}

QString PortTable::path(int number) const
{
    return m_paths.value(number);
}

void PortTable::map(int number, const QString& device)
{
    if (number >= kFirst && number <= kLast)
        m_paths.insert(number, device);
}

bool PortTable::applyOverrides(const QStringList& overrides, QString* error)
{
    for (const QString& entry : overrides) {
        const qsizetype eq = entry.indexOf(u'=');
        bool ok = false;
        const int number = eq > 0 ? entry.left(eq).trimmed().toInt(&ok) : 0;
        const QString device = eq > 0 ? entry.mid(eq + 1).trimmed() : QString();
        if (!ok || number < kFirst || number > kLast || device.isEmpty()) {
            if (error)
                *error = QStringLiteral("--port expects N=PATH with N from 1 to 16, not \"%1\"").arg(entry);
            return false;
        }
        map(number, device);
    }
    return true;
}
