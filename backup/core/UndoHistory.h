// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

// The restores that can still be undone: the undo files a folder keeps, newest first, each with
// what a person needs to choose one.
class UndoHistory {
public:
    struct Entry {
        QString path;
        QDateTime created; // when the restore read the system (UTC); invalid when the file is unreadable
        QString system;    // the controller's model, "ZB-E"; empty when not known
        int values = 0;    // the values it holds: the most that restoring it writes back
        QString error;     // why it cannot be used; empty when it can
    };

    // Every undo file in `folder`, newest first.
    static std::vector<Entry> list(const QString& folder);
};
