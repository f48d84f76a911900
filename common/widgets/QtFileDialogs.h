// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileDialogs.h"

class QWidget;

// The desktop's file dialogs, for backup files; they start where the last file was picked.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}

    QString saveFileName(const QString& title, const QString& suggestedName) override;
    QString exportFileName(const QString& title, const QString& suggestedName,
                           const QString& filters) override;
    QString openFileName(const QString& title) override;

private:
    QString startFolder() const;
    void remember(const QString& path);

    QWidget* m_parent;
    QString m_folder; // for this run only: the tool keeps no settings
};
