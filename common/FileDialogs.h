// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every file dialog of the program goes through this, so tests can name a file without a window.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to write, offered under the suggested name; empty when the user cancelled.
    virtual QString saveFileName(const QString& title, const QString& suggestedName) = 0;
    // An existing file to read; empty when the user cancelled.
    virtual QString openFileName(const QString& title) = 0;
};
