// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/UucpLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace UucpLock {

namespace {

QString lockName(const QString& path)
{
    QString name = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
    name.replace(u'/', u'_');
    return QStringLiteral("LCK..") + name;
}

// The file name of a process's program, or empty when the system does not tell.
QString programOf(qint64 pid)
{
#ifdef Q_OS_LINUX
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    // A program replaced on disk while it runs.
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    return QFileInfo(target).fileName();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

} // namespace

QStringList defaultDirectories()
{
    // Only where serial programs keep their locks and only they may write: a file in /tmp or
    // /var/tmp could be put there by anyone, to hide a port from the list.
    return {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")};
}

QStringList fileNames(const QString& device)
{
    QStringList names{lockName(device)};
    const QString resolved = QFileInfo(device).canonicalFilePath();
    if (!resolved.isEmpty() && !names.contains(lockName(resolved)))
        names << lockName(resolved);
    return names;
}

Holder parse(const QByteArray& content)
{
    Holder holder;
    // A pid below 2^24 has a zero byte in binary; a text lock has none.
    const bool text = std::all_of(content.begin(), content.end(),
                                  [](char c) { return (c >= ' ' && c <= '~') || c == '\n'; });
    if (content.size() == 4 && !text) {
        qint32 pid = 0;
        std::memcpy(&pid, content.constData(), sizeof pid);
        holder.pid = pid > 0 ? pid : 0;
        return holder;
    }
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return holder;
    holder.pid = pid;
    holder.program = QString::fromUtf8(lines.value(1).trimmed());
    return holder;
}

bool isLive(const Holder& holder)
{
#ifdef Q_OS_UNIX
    if (holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(holder.pid), 0) != 0 && errno != EPERM)
        return false;
    if (holder.program.isEmpty())
        return true;
    // A program we may not look at counts as the one that took the lock.
    const QString running = programOf(holder.pid);
    return running.isEmpty() || running == QFileInfo(holder.program).fileName();
#else
    return holder.pid > 0;
#endif
}

bool isHeld(const QString& device, const QStringList& directories)
{
    const QStringList names = fileNames(device);
    for (const QString& dir : directories) {
        for (const QString& name : names) {
            QFile file(QDir(dir).filePath(name));
            // A lock file larger than a few lines is no lock file.
            if (file.open(QIODevice::ReadOnly) && isLive(parse(file.read(4096))))
                return true;
        }
    }
    return false;
}

} // namespace UucpLock
