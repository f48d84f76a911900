// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFile.h"

#include <QSaveFile>

namespace LogFile {

bool save(const QString& path, const QString& text, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        const QByteArray bytes = text.toUtf8();
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace LogFile
