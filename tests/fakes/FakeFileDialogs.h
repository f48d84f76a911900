// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileDialogs.h"

#include <QStringList>
#include <deque>

// Answers the file dialogs with the paths a user would pick, from queues; empty is Cancel, and
// so is a queue that has run dry.
class FakeFileDialogs final : public FileDialogs {
public:
    std::deque<QString> saves;
    std::deque<QString> opens;
    // Every dialog's title, and the names offered for saving, in order.
    QStringList titles;
    QStringList suggestedNames;

    QString saveFileName(const QString& title, const QString& suggestedName) override
    {
        titles << title;
        suggestedNames << suggestedName;
        return next(saves);
    }
    QString openFileName(const QString& title) override
    {
        titles << title;
        return next(opens);
    }

private:
    static QString next(std::deque<QString>& queue)
    {
        if (queue.empty())
            return {};
        QString path = queue.front();
        queue.pop_front();
        return path;
    }
};
