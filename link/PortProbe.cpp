// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortProbe.h"

#include "link/TtyDrivers.h"
#include "link/UucpLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <QSerialPortInfo>
#endif

namespace {

#ifdef Q_OS_UNIX
// A legacy ttyS node with no UART behind it reports type 0 ("unknown") in sysfs; opening it
// would fail, so it is no port.
bool hasNoUart(const QString& charDevices, dev_t device)
{
    QFile type(QStringLiteral("%1/%2:%3/type").arg(charDevices).arg(major(device)).arg(minor(device)));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0";
}
#endif

} // namespace

PortProbe::Facts PortProbe::facts(const QString& device) const
{
    Facts facts;
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    struct stat st {};
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return facts;
    facts.exists = true;
    if (S_ISCHR(st.st_mode)) {
        // Without a driver table (systems other than Linux) every character device may be a port.
        const std::optional<TtyDrivers> drivers = TtyDrivers::read(m_places.ttyDrivers);
        const TtyDrivers::Kind kind =
            drivers ? drivers->kind(major(st.st_rdev), minor(st.st_rdev)) : TtyDrivers::Kind::Serial;
        facts.serial = kind == TtyDrivers::Kind::PseudoTerminal
            || (kind == TtyDrivers::Kind::Serial && !hasNoUart(m_places.charDevices, st.st_rdev));
    }
    facts.readWrite = ::access(path.constData(), R_OK | W_OK) == 0;
    facts.locked = m_places.lockDirectories.isEmpty() ? UucpLock::isHeld(device)
                                                      : UucpLock::isHeld(device, m_places.lockDirectories);
#else
    // The system lists its ports without opening them; whether one is in use shows when it opens.
    facts.exists = !QSerialPortInfo(device).isNull();
    facts.serial = facts.exists;
    facts.readWrite = facts.exists;
#endif
    return facts;
}

QString PortProbe::reason(const Facts& facts)
{
    if (!facts.exists)
        return QStringLiteral("No such device");
    if (!facts.serial)
        return QStringLiteral("Not a serial port");
    if (!facts.readWrite)
        return QStringLiteral("Permission denied");
    if (facts.locked)
        return QStringLiteral("In use by another program");
    return QString();
}
