// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/SheetFile.h"

#include <QFileInfo>
#include <QSaveFile>

bool SheetFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    const QFileInfo info(path);
    // A device, a pipe or a folder is never replaced, nor is a link to one.
    if ((info.exists() || info.isSymLink()) && !QFileInfo(info.canonicalFilePath()).isFile())
        return fail(tr("not a regular file; a sheet replaces only a file"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
