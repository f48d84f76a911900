#pragma once

#include <QString>

// Every file dialog of the program goes through this, so tests can name a file without a window.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks where to write a file, starting at `suggestedPath`; empty when the user cancelled.
    virtual QString saveFileName(const QString& caption, const QString& suggestedPath) = 0;
};
