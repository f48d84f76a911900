// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"

#include "backup/core/BackupFileReader.h"
#include "backup/core/BackupFileWriter.h"
#include "common/FileWriter.h"

#include <QFile>

namespace {

// Stores the message only when the caller asked for one and always returns false, so callers can
// return its result directly.
bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString BackupFile::defaultFileName(const QDateTime& localTime)
{
    // Minutes are the finest part of the name, so two backups made in the same minute get the same
    // default name.
    return QStringLiteral("korvel-backup-%1.json").arg(localTime.toString(QStringLiteral("yyyyMMdd-HHmm")));
}

QByteArray BackupFile::toJson(const SystemSnapshot& snapshot)
{
    return BackupFileWriter::write(snapshot);
}

std::optional<SystemSnapshot> BackupFile::fromJson(const QByteArray& json, QString* error)
{
    return BackupFileReader::read(json, error);
}

bool BackupFile::save(const QString& path, const SystemSnapshot& snapshot, QString* error)
{
    // A snapshot without a valid creation time is refused before anything is written, since the
    // reader rejects a file without one.
    if (!snapshot.created.isValid())
        return failWith(error, QStringLiteral("%1: the backup has no creation time").arg(path));
    FileWriter::Failure failure;
    if (!FileWriter::replace(path, toJson(snapshot), &failure))
        return failWith(error, failure.text());
    return true;
}

std::optional<SystemSnapshot> BackupFile::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failWith(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // A regular file's size is known up front, so an oversized one is refused without being read.
    if (file.size() > kMaxFileSize) {
        failWith(error, QStringLiteral("%1: at %2 bytes too large for a backup").arg(path).arg(file.size()));
        return std::nullopt;
    }
    // A pipe or a device tells no size: what it gives is counted instead.
    // In pieces: a buffer of the largest size for every file would cost more than reading it.
    QByteArray json;
    // Stops once the buffer passes the limit or a read returns nothing; one 64 KiB piece past the
    // limit is enough to prove the source too large.
    for (QByteArray piece; json.size() <= kMaxFileSize && !(piece = file.read(64 * 1024)).isEmpty();)
        json += piece;
    if (json.size() > kMaxFileSize) {
        failWith(
            error,
            QStringLiteral("%1: more than %2 bytes, too large for a backup").arg(path).arg(kMaxFileSize));
        return std::nullopt;
    }
    // An empty read can mean a failure as well as the end, so the device error is checked after
    // the loop.
    if (file.error() != QFileDevice::NoError) {
        failWith(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QString why;
    auto snapshot = fromJson(json, &why);
    if (!snapshot)
        failWith(error, QStringLiteral("%1: %2").arg(path, why));
    return snapshot;
}
