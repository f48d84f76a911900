// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/UndoHistory.h"

#include "backup/core/BackupFile.h"
#include "backup/core/ModuleNames.h"
#include "backup/core/UndoFile.h"

std::vector<UndoHistory::Entry> UndoHistory::list(const QString& folder)
{
    std::vector<Entry> out;
    const QStringList files = UndoFile(folder).files();
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        Entry entry;
        entry.path = *it;
        // Read with every check, as a restore of it would be: what cannot be restored says why.
        const auto snapshot = BackupFile::load(*it, &entry.error);
        if (snapshot) {
            entry.error.clear();
            entry.created = snapshot->created;
            if (snapshot->controller.type)
                entry.system = ModuleNames::controllerModel(*snapshot->controller.type);
            for (const auto& ref : snapshot->valueRefs())
                entry.values += snapshot->value(ref).has_value();
        }
        out.push_back(std::move(entry));
    }
    return out;
}
