// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/UndoFile.h"

#include "backup/core/BackupFile.h"
#include "common/FileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <set>

namespace {

// Hyphens stand where a time would usually have colons, so names hold no colon; fileName and save
// write this format and namePattern reads it back.
const QString kStamp = QStringLiteral("yyyy-MM-ddTHH-mm-ss");

// An undo file's name: its number and its time, "000042-2026-12-13T20-14-05.json".
const QRegularExpression& namePattern()
{
    // The number has at least six digits, as fileName pads it, and at most 18, so toLongLong
    // cannot overflow a qint64.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{6,18})-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2})\\.json$"));
    return re;
}

// As earlier versions named them, by the time alone and which file of that second it is.
const QRegularExpression& timeOnlyPattern()
{
    // The optional second group is the copy number; placeOf takes a name without it as copy 1.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2})(?:-(\\d+))?\\.json$"));
    return re;
}

// A temporary file of a save that a crash stopped: an earlier version's, or the writer's.
bool isLeftOver(const QString& name)
{
    static const QRegularExpression earlier(QStringLiteral("^\\.undo-[A-Za-z0-9]{6}\\.tmp$"));
    return FileWriter::isTemporaryName(name) || earlier.match(name).hasMatch();
}

// Where a file stands in the history: every file named by its time alone (by that time) comes
// before every numbered one (by its number).
struct Place {
    bool numbered = false;
    qint64 number = 0;
    QString stamp;
    int copy = 1;
    QString path;

    bool operator<(const Place& other) const
    {
        // Time-only files sort first: a file comes before another when it is the one without a
        // number.
        if (numbered != other.numbered)
            return !numbered;
        if (numbered)
            return number != other.number ? number < other.number : path < other.path;
        // Within one second the copy number decides: "...-05.json" is copy 1 and comes before
        // "...-05-2.json".
        return stamp != other.stamp ? stamp < other.stamp : copy < other.copy;
    }
};

std::optional<Place> placeOf(const QFileInfo& info)
{
    const QString name = info.fileName();
    if (const QRegularExpressionMatch m = namePattern().match(name); m.hasMatch())
        return Place{true, m.captured(1).toLongLong(), m.captured(2), 1, info.filePath()};
    if (const QRegularExpressionMatch m = timeOnlyPattern().match(name); m.hasMatch())
        return Place{false, 0, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(),
                     info.filePath()};
    // Any other name, such as a temporary file or the lock file, is not an undo file and places
    // skips it.
    return std::nullopt;
}

std::vector<Place> places(const QString& folder)
{
    std::vector<Place> out;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (auto place = placeOf(info))
            out.push_back(std::move(*place));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The number the next file takes: one past the highest there.
qint64 nextNumber(const QString& folder)
{
    // Time-only files count as number 0, so an empty folder, or one with only those, gives 1.
    qint64 highest = 0;
    for (const Place& p : places(folder))
        highest = std::max(highest, p.number);
    return highest + 1;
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
    // A word of only these characters goes out bare; any other is wrapped in single quotes.
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Each ' becomes '\'' (close, escaped quote, reopen), so it's gives 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString UndoFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/korvelconfig/before-restore");
}

QString UndoFile::fileName(qint64 number, const QDateTime& localTime)
{
    // The number is padded to six digits, and longer numbers keep all of theirs: 42 gives
    // "000042-" before the stamp, and 1234567 keeps all seven digits.
    return QStringLiteral("%1-%2.json").arg(number, 6, 10, QLatin1Char('0')).arg(localTime.toString(kStamp));
}

SystemSnapshot UndoFile::contents(const RestorePlan& planner, const RestorePlan::Result& plan)
{
    const SystemSnapshot& live = planner.live();
    // Keys of the modules the plan writes to; the set drops duplicates when several writes go to
    // one module.
    std::set<ModuleKey> targets;
    for (const RestorePlan::Write& w : plan.writes) {
        targets.insert(w.target.module);
        // A file holds a KX60's second unit only beside its first.
        if (w.target.module.family == ModuleFamily::Track && w.target.module.unit == 1)
            targets.insert(ModuleKey::track(w.target.module.address, 0));
    }
    SystemSnapshot s;
    // The header fields are copied whole from the live snapshot; only the module lists and
    // out-of-range values are filtered.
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
    // Index 0 is the permanent set, index 1 the active one.
    bool sent[2] = {false, false};
    bool planned[2] = {false, false};
    for (const RestoreReport::Entry& e : report.entries()) {
        const int set = e.write.target.set == SettingsSet::Permanent ? 0 : 1;
        planned[set] = true;
        if (e.outcome != RestoreReport::Outcome::NotWritten)
            sent[set] = true;
    }
    // Sent sets win, and the planned ones are used only when nothing went out: if every entry was
    // NotWritten and the plan wrote only to the active set, the result is the active key alone.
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
    // The path is shown with the platform's separators and is quoted for the shell only when
    // needed.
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
    // Counting starts at nextNumber and moves up past every name already present; a dangling
    // symlink counts as present, which QFileInfo::exists alone would miss because it follows the
    // link.
    for (qint64 number = nextNumber(m_folder);; ++number) {
        const QString path = dir.filePath(fileName(number, localTime));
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
    // Saves of the window and of korvelctl take turns, so that a temporary file found meanwhile is
    // one a crash left, and the numbers count on from the same highest one.
    QLockFile lock(QDir(m_folder).filePath(QStringLiteral(".lock")));
    // The lock file lies in the same folder, and the wait is kLockWait in milliseconds; lock is
    // released when it goes out of scope.
    const bool locked =
        lock.tryLock(int(std::chrono::duration_cast<std::chrono::milliseconds>(kLockWait).count()));
    if (locked) {
        // Left-overs are removed only while the lock is held; without it, a temporary file may
        // belong to a save that is still running.
        for (const QFileInfo& info : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (isLeftOver(info.fileName()))
                QFile::remove(info.filePath());
        }
    }
    const QFileInfo wanted(path);
    const std::optional<Place> planned = placeOf(wanted);
    // When the wanted name is an undo file's name, its stamp is reused, so fallback names keep the
    // time the plan showed; otherwise the current local time is used.
    const QString stamp = planned ? planned->stamp : QDateTime::currentDateTime().toString(kStamp);
    // The number is counted after the lock and the clean-up, so it includes files that another
    // save finished meanwhile.
    const qint64 next = nextNumber(m_folder);
    // Attempt 1 tries the wanted name, and each later attempt numbers on from next: with next 43,
    // attempt 2 gives 000043 and attempt 3 gives 000044, both with the same stamp.
    const auto nameFor = [&](int attempt) {
        if (attempt == 1)
            return wanted.fileName();
        return QStringLiteral("%1-%2.json").arg(next + attempt - 2, 6, 10, QLatin1Char('0')).arg(stamp);
    };
    FileWriter::Failure failure;
    const QString written =
        FileWriter::create(wanted.absolutePath(), BackupFile::toJson(snapshot), nameFor, &failure);
    if (written.isEmpty())
        failWith(error, failure.text());
    return written;
}

QStringList UndoFile::files() const
{
    QStringList out;
    for (const Place& p : places(m_folder))
        out << p.path;
    return out;
}

void UndoFile::prune(const QString& kept) const
{
    const std::vector<Place> all = places(m_folder);
    // Files are compared as QFileInfo rather than as strings, so kept may be given with another
    // spelling of the same path.
    const auto keptAt = std::find_if(all.begin(), all.end(),
                                     [&](const Place& p) { return QFileInfo(p.path) == QFileInfo(kept); });
    // Only files before the one just written may go; a newer one is another restore's.
    const auto end = keptAt == all.end() ? all.begin() : keptAt;
    qsizetype excess = qsizetype(all.size()) - kKept;
    // Files go oldest first until excess is used up or end is reached: with 53 files and kept the
    // newest, the three oldest go; with kept second, only the first can go.
    for (auto it = all.begin(); it != end && excess > 0; ++it, --excess)
        QFile::remove(it->path);
}
