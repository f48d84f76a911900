// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileDialogs.h"

#include <QStringList>
#include <deque>

// Records every file dialog instead of showing it, and answers from a queue (cancelled when it
// runs dry).
class RecordingFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString& caption, const QString& suggestedPath) override
    {
        captions << caption;
        suggested << suggestedPath;
        if (answers.empty())
            return {};
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }

    // The message log only saves; an open dialog is never expected of it.
    QString openFileName(const QString& caption) override
    {
        captions << caption;
        return {};
    }

    QStringList captions;
    QStringList suggested;
    std::deque<QString> answers;
};
