// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFile.h"

#include "common/FileWriter.h"

namespace LogFile {

bool save(const QString& path, const QString& text, QString* error)
{
    FileWriter::Failure failure;
    if (FileWriter::replace(path, text.toUtf8(), &failure))
        return true;
    // `error` may be null, and then only the false result reports the failure.
    if (error)
        *error = failure.reason;
    return false;
}

} // namespace LogFile
