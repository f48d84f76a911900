#pragma once

#include <QString>

// Where the File menu asks the user for a file, so that tests can answer without a dialog.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to write, offered under the suggested name; empty when the user cancelled.
    virtual QString saveFileName(const QString& title, const QString& suggestedName) = 0;
    // An existing file to read; empty when the user cancelled.
    virtual QString openFileName(const QString& title) = 0;
};
