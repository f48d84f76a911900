// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileWriter.h"

#include "common/FileFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace FileWriter {

namespace {

// Pattern for create()'s temporary files; isTemporaryName matches the same shape with six letters
// or digits in place of the Xs.
const QString kTemporaryTemplate = QStringLiteral(".korvel-XXXXXX.tmp");

// Always returns false so callers can return it directly. An empty reason becomes the system's I/O
// error text, so a Failure always carries a reason.
bool fail(Failure* failure, const QString& path, const QString& reason)
{
    if (failure)
        *failure = {path, reason.isEmpty() ? qt_error_string(EIO) : reason};
    return false;
}

// Returns true when the coming rename is to fail; the rename itself is left to the caller.
bool renameFault(QString& reason)
{
    if (const auto fault = FileFaults::next(FileFaults::Operation::Rename)) {
        reason = FileFaults::reason(*fault);
        return true;
    }
    return false;
}

} // namespace

QString Failure::text() const
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

bool writeAll(QIODevice& device, const QByteArray& bytes, QString& reason)
{
    // An injected ShortWrite leaves half the bytes in the device before failing; for example, 10
    // of 20.
    if (const auto fault = FileFaults::next(FileFaults::Operation::Write)) {
        // A disk that fills in the middle of a write keeps what fitted.
        if (*fault == FileFaults::Kind::ShortWrite)
            device.write(bytes.left(bytes.size() / 2));
        reason = FileFaults::reason(*fault);
        return false;
    }
    // A write that stops short says why only when the rest is tried.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            reason = device.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

bool flush(QFileDevice& file, QString& reason)
{
    if (const auto fault = FileFaults::next(FileFaults::Operation::Flush)) {
        reason = FileFaults::reason(*fault);
        return false;
    }
    if (!file.flush()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool sync(QFileDevice& file, QString& reason)
{
    if (const auto fault = FileFaults::next(FileFaults::Operation::Sync)) {
        reason = FileFaults::reason(*fault);
        return false;
    }
#ifdef Q_OS_UNIX
    // On disk, not just in the page cache; a device or a pipe has nothing to sync.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        reason = qt_error_string(errno);
        return false;
    }
#endif
    return true;
}

bool replace(const QString& path, const QByteArray& bytes, Failure* failure)
{
    QSaveFile file(path);
    // Unbuffered, so the bytes writeAll passes go to the file without a Qt buffer in between, and
    // the flush and sync cover them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(failure, path, file.errorString());
    QString reason;
    // Checked in this order, stopping at the first failure. The rename fault is asked only after
    // the data is synced, just before commit.
    if (!writeAll(file, bytes, reason) || !flush(file, reason) || !sync(file, reason)
        || renameFault(reason)) {
        // Drops the temporary file, so the file at path keeps its former contents.
        file.cancelWriting();
        return fail(failure, path, reason);
    }
    if (!file.commit())
        return fail(failure, path, file.errorString());
    return true;
}

QString create(const QString& folder, const QByteArray& bytes, const std::function<QString(int)>& nameFor,
               Failure* failure)
{
    const QDir dir(folder);
    // Failures before any rename are reported under the first name.
    const QString first = dir.filePath(nameFor(1));
    // The temporary file is made in the target folder, so the later rename stays within that
    // folder.
    QTemporaryFile temporary(dir.filePath(kTemporaryTemplate));
    if (!temporary.open()) {
        fail(failure, first, temporary.errorString());
        return {};
    }
    QString reason;
    if (!writeAll(temporary, bytes, reason) || !flush(temporary, reason) || !sync(temporary, reason)) {
        fail(failure, first, reason);
        return {};
    }
    // A rename never replaces a file here: a name taken meanwhile moves on to the next.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString target = dir.filePath(nameFor(attempt));
        if (renameFault(reason)) {
            fail(failure, target, reason);
            return {};
        }
        QFile moved(temporary.fileName());
        // QFile::rename does not overwrite an existing file, so a name already taken fails here
        // and the loop moves on to the next.
        if (moved.rename(target)) {
            // Keeps the QTemporaryFile from trying to remove, on destruction, the name it was
            // renamed away from.
            temporary.setAutoRemove(false);
            return target;
        }
        // A failed rename to a name that neither exists nor is a link is a real failure, not a
        // taken name, and ends the loop. isSymLink also catches a link whose target is missing,
        // which exists() reports as absent.
        if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
            fail(failure, target, moved.errorString());
            return {};
        }
    }
    // All 1000 names were taken; the temporary file is removed when it goes out of scope.
    fail(failure, first, QCoreApplication::translate("FileWriter", "every name is taken"));
    return {};
}

bool isTemporaryName(const QString& fileName)
{
    // Anchored at both ends, so only a whole file name matches.
    static const QRegularExpression re(QStringLiteral("^\\.korvel-[A-Za-z0-9]{6}\\.tmp$"));
    return re.match(fileName).hasMatch();
}

QString standardOutputName()
{
    return QCoreApplication::translate("FileWriter", "standard output");
}

bool toStream(std::FILE* stream, const QByteArray& bytes, Failure* failure)
{
    const auto size = std::size_t(bytes.size());
    // Same fault handling as writeAll, applied to a C stream.
    if (const auto fault = FileFaults::next(FileFaults::Operation::Write)) {
        if (*fault == FileFaults::Kind::ShortWrite)
            std::fwrite(bytes.constData(), 1, size / 2, stream);
        return fail(failure, standardOutputName(), FileFaults::reason(*fault));
    }
    // Cleared first so the reason comes from this fwrite and not from an earlier call.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size, stream) != size)
        return fail(failure, standardOutputName(), qt_error_string(errno));
    if (const auto fault = FileFaults::next(FileFaults::Operation::Flush))
        return fail(failure, standardOutputName(), FileFaults::reason(*fault));
    // Pushes the stream's buffer to the system, so a full disk or pipe is found here rather than
    // later.
    if (std::fflush(stream) != 0)
        return fail(failure, standardOutputName(), qt_error_string(errno));
    return true;
}

} // namespace FileWriter
