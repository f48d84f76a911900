// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Every file dialog of the program goes through this, so tests can name a file without a window.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to write, offered under the suggested name; empty when the user cancelled.
    virtual QString saveFileName(const QString& title, const QString& suggestedName) = 0;
    // A file to write of another kind than a backup, offered under the suggested name with the
    // filters as Qt's dialogs take them ("PDF (*.pdf);;CSV (*.csv)"); a name typed without an
    // ending gets the chosen filter's. Empty when the user cancelled.
    virtual QString exportFileName(const QString& title, const QString& suggestedName, const QString& filters)
    {
        Q_UNUSED(filters);
        return saveFileName(title, suggestedName);
    }
    // An existing file to read; empty when the user cancelled.
    virtual QString openFileName(const QString& title) = 0;
};
