#pragma once

#include "common/FileDialogs.h"

// The platform's save dialog over the active window, for text files.
class QtFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString& caption, const QString& suggestedPath) override;
};
