// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/OpenFailure.h"

#include "link/NetworkSerialPort.h"
#include "link/PortTarget.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace OpenFailure {

DeviceFacts probe(const QString& device)
{
    DeviceFacts facts;
    const QByteArray path = QFile::encodeName(device);
#ifdef Q_OS_UNIX
    struct stat st {};
    // If stat fails, every fact stays false, so describe reports the device as missing.
    if (::stat(path.constData(), &st) != 0)
        return facts;
    facts.exists = true;
    // access checks the real user and group IDs, not the effective ones.
    facts.readWrite = ::access(path.constData(), R_OK | W_OK) == 0;
    // If the group ID has no name, group stays empty and the membership facts stay false, so
    // describe gives no advice about joining.
    if (const group* g = ::getgrgid(st.st_gid)) {
        facts.group = QString::fromLocal8Bit(g->gr_name);
        // Membership as the account database has it: a user added since login shows up here first.
        if (const passwd* pw = ::getpwuid(::getuid())) {
            // The user's primary group counts as membership, as does a listing among the group's
            // members.
            facts.userInGroup = pw->pw_gid == st.st_gid;
            for (char** m = g->gr_mem; m && *m && !facts.userInGroup; ++m)
                facts.userInGroup = qstrcmp(*m, pw->pw_name) == 0;
        }
        // Called once with 0 to learn the count; the list is used only if the second call fills
        // exactly that many entries.
        const int n = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(n > 0 ? std::size_t(n) : 0);
        if (n > 0 && ::getgroups(n, groups.data()) == n) {
            for (gid_t gid : groups)
                facts.groupActive = facts.groupActive || gid == st.st_gid;
        }
        // The effective group ID also counts as carried, even if it is not in the supplementary
        // list.
        facts.groupActive = facts.groupActive || ::getegid() == st.st_gid;
    }
#else
    // A name without '/', such as COM3, counts as existing; readWrite is assumed, so describe
    // falls through to the error code.
    facts.exists = QFileInfo::exists(device) || !device.contains(u'/');
    facts.readWrite = true;
#endif
    return facts;
}

QString describe(const QString& device, const DeviceFacts& facts, PortError error, const QString& errorString)
{
    // The checks run in order, each returning: missing node, group permission, other permission,
    // device busy, and finally the raw error text.
    if (!facts.exists || error == PortError::NoDevice) {
        return QStringLiteral("%1 does not exist. Is the adapter plugged in? "
                              "Start KorvelConfig with --port N=PATH to give this number another device.")
            .arg(device);
    }
    // A node owned by root or by an unnamed group gets no advice about joining and falls to the
    // plain refusal below.
    if (!facts.readWrite && !facts.group.isEmpty() && facts.group != QLatin1String("root")) {
        // The account database lists the user, but this process lacks the group: only a new login
        // helps.
        if (facts.userInGroup && !facts.groupActive) {
            return QStringLiteral("%1 belongs to the group \"%2\". You were added to it, but this login "
                                  "does not carry it yet: log out and in again.")
                .arg(device, facts.group);
        }
        return QStringLiteral("You may not open %1: it belongs to the group \"%2\", and your user is not "
                              "a member. Join it with\n    sudo usermod -aG %2 $USER\n"
                              "then log out and in again.")
            .arg(device, facts.group);
    }
    if (!facts.readWrite)
        return QStringLiteral("You may not open %1 (%2).").arg(device, errorString);
    // The node lets us in, so the refusal was about the device: busy, or locked by its holder.
    if (error == PortError::Permission) {
        return QStringLiteral("%1 is in use by another program (a terminal program, ModemManager or "
                              "a second KorvelConfig). Close it and pick the port again.")
            .arg(device);
    }
    return QStringLiteral("%1: %2").arg(device, errorString);
}

QString describeNetwork(const QString& target, PortError error, const QString& errorString)
{
    const std::optional<PortTarget> t = PortTarget::parse(target);
    // A target that does not parse as a network address gets the raw text, as unknown errors do
    // below.
    if (!t || !t->isNetwork())
        return QStringLiteral("%1: %2").arg(target, errorString);
    // Quoted in the timeout message so it matches the limit the port actually uses.
    const qint64 seconds = NetworkSerialPort::kConnectTimeout.count();
    switch (error) {
    case PortError::HostUnknown:
        return QStringLiteral("The host \"%1\" is not known. Check the name in %2, or give its IP address.")
            .arg(t->host, target);
    case PortError::Refused:
        return QStringLiteral("%1 refused the connection on port %2: nothing listens there. Is ser2net (or "
                              "the serial bridge) running, and is the port number right?")
            .arg(t->host)
            .arg(t->port);
    case PortError::TimedOut:
        return QStringLiteral("%1 did not answer within %2 seconds. Is it switched on and on the network, "
                              "and is the address right?")
            .arg(t->address())
            .arg(seconds);
    case PortError::NoTelnet:
        return QStringLiteral("%1 does not take up RFC 2217 port control (%2). If it passes the line's bytes "
                              "unchanged, use tcp://%3 instead.")
            .arg(t->address(), errorString, t->address());
    case PortError::Flood:
        // The Flood text set by the port already names the target and the cause.
        return errorString;
    case PortError::Lost:
        return QStringLiteral("%1 closed the connection at once. Is another program connected to it, or can "
                              "the server not open its serial device?")
            .arg(t->address());
    default:
        return QStringLiteral("%1: %2").arg(target, errorString);
    }
}

QString explain(const QString& target, PortError error, const QString& errorString)
{
    // Only device paths are probed; a network target never touches the file system.
    if (PortTarget::isNetwork(target))
        return describeNetwork(target, error, errorString);
    return describe(target, probe(target), error, errorString);
}

} // namespace OpenFailure
