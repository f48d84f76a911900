// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/UndoFile.h"

#include "backup/core/BackupFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <set>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-ddTHH-mm-ss");

// An undo file's name: its time, and which file of that second it is.
const QRegularExpression& namePattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2})(?:-(\\d+))?\\.json$"));
    return re;
}

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A word the shell takes as it is, quoted only when it has to be.
QString shellWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,+-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString UndoFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/korvelconfig/before-restore");
}

QString UndoFile::fileName(const QDateTime& localTime, int copy)
{
    const QString stamp = localTime.toString(kStamp);
    return copy <= 1 ? stamp + QStringLiteral(".json") : QStringLiteral("%1-%2.json").arg(stamp).arg(copy);
}

SystemSnapshot UndoFile::contents(const RestorePlan& planner, const RestorePlan::Result& plan)
{
    const SystemSnapshot& live = planner.live();
    std::set<ModuleKey> targets;
    for (const RestorePlan::Write& w : plan.writes) {
        targets.insert(w.target.module);
        // A file holds a KX60's second unit only beside its first.
        if (w.target.module.family == ModuleFamily::Track && w.target.module.unit == 1)
            targets.insert(ModuleKey::track(w.target.module.address, 0));
    }
    SystemSnapshot s;
    s.created = live.created;
    s.tool = live.tool;
    s.controller = live.controller;
    s.classicView = live.classicView;
    s.notKnown = live.notKnown;
    for (const auto& m : live.track) {
        if (targets.count(m.key()))
            s.track.push_back(m);
    }
    for (const auto& m : live.gx20) {
        if (targets.count(m.key()))
            s.gx20.push_back(m);
    }
    for (const auto& o : live.outOfRange) {
        if (targets.count(o.ref.module))
            s.outOfRange.push_back(o);
    }
    return s;
}

QStringList UndoFile::setsWritten(const RestoreReport& report)
{
    bool sent[2] = {false, false};
    bool planned[2] = {false, false};
    for (const RestoreReport::Entry& e : report.entries()) {
        const int set = e.write.target.set == SettingsSet::Permanent ? 0 : 1;
        planned[set] = true;
        if (e.outcome != RestoreReport::Outcome::NotWritten)
            sent[set] = true;
    }
    const bool* which = (sent[0] || sent[1]) ? sent : planned;
    QStringList sets;
    if (which[0])
        sets << BackupParameters::setKey(SettingsSet::Permanent);
    if (which[1])
        sets << BackupParameters::setKey(SettingsSet::Active);
    return sets;
}

QString UndoFile::undoCommand(const QString& path, const QStringList& sets)
{
    QString command = QStringLiteral("korvelctl restore ") + shellWord(QDir::toNativeSeparators(path));
    if (!sets.isEmpty())
        command += QStringLiteral(" --sets ") + sets.join(QLatin1Char(','));
    return command;
}

QString UndoFile::reportText(const QString& path, const QString& command)
{
    return QCoreApplication::translate("UndoFile",
                                       "The values replaced are saved in %1\nTo undo this restore: %2\n")
        .arg(QDir::toNativeSeparators(path), command);
}

QString UndoFile::freePath(const QDateTime& localTime) const
{
    const QDir dir(m_folder);
    for (int copy = 1;; ++copy) {
        const QString path = dir.filePath(fileName(localTime, copy));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

QString UndoFile::save(const QString& path, const SystemSnapshot& snapshot, QString* error) const
{
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (!QDir().mkpath(m_folder)) {
        failWith(error, QCoreApplication::translate("UndoFile", "the folder %1 cannot be made").arg(folder));
        return {};
    }
    QTemporaryFile temporary(QDir(m_folder).filePath(QStringLiteral(".undo-XXXXXX.tmp")));
    if (!temporary.open()) {
        failWith(error, QStringLiteral("%1: %2").arg(folder, temporary.errorString()));
        return {};
    }
    const QByteArray text = BackupFile::toJson(snapshot);
    bool written = temporary.write(text) == text.size() && temporary.flush();
#ifdef Q_OS_UNIX
    // On disk before the first write goes out, not just in the page cache.
    written = written && ::fsync(temporary.handle()) == 0;
#endif
    if (!written) {
        failWith(error, QStringLiteral("%1: %2").arg(temporary.fileName(), temporary.errorString()));
        return {};
    }
    // QFile::rename never replaces an existing file: a name taken meanwhile moves on to the next.
    const QFileInfo wanted(path);
    const QRegularExpressionMatch match = namePattern().match(wanted.fileName());
    const QDateTime stamp = match.hasMatch() ? QDateTime::fromString(match.captured(1), kStamp) : QDateTime();
    QString target = path;
    for (int copy = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();; ++copy) {
        if (QFile::rename(temporary.fileName(), target)) {
            temporary.setAutoRemove(false);
            return target;
        }
        if (!stamp.isValid() || !(QFileInfo::exists(target) || QFileInfo(target).isSymLink())) {
            failWith(error,
                     QCoreApplication::translate("UndoFile", "%1 cannot be written")
                         .arg(QDir::toNativeSeparators(target)));
            return {};
        }
        target = wanted.dir().filePath(fileName(stamp, copy + 1));
    }
}

QStringList UndoFile::files() const
{
    struct Entry {
        QString stamp;
        int copy;
        QString path;
    };
    std::vector<Entry> entries;
    const QDir dir(m_folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = namePattern().match(info.fileName());
        if (m.hasMatch())
            entries.push_back(
                {m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(), info.filePath()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.copy < b.copy;
    });
    QStringList out;
    for (const Entry& e : entries)
        out << e.path;
    return out;
}

void UndoFile::prune() const
{
    const QStringList all = files();
    for (qsizetype i = 0; i + kKept < all.size(); ++i)
        QFile::remove(all[i]);
}
