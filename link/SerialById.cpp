// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/SerialById.h"

#include <QDir>
#include <QFileInfo>

namespace SerialById {

std::vector<Name> list(const QString& folder)
{
    std::vector<Name> names;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        // canonicalFilePath() is empty for a link whose target is gone, so dangling links are left
        // out; a missing folder yields no entries and an empty list.
        const QString device = entry.canonicalFilePath();
        if (!device.isEmpty())
            names.push_back({entry.absoluteFilePath(), device});
    }
    return names;
}

} // namespace SerialById
