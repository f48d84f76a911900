// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/QtFileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const char* const kFilter = QT_TRANSLATE_NOOP("QtFileDialogs", "Korvel backups (*.json);;All files (*)");
} // namespace

QString QtFileDialogs::startFolder() const
{
    return m_folder.isEmpty() ? QDir::homePath() : m_folder;
}

void QtFileDialogs::remember(const QString& path)
{
    if (!path.isEmpty())
        m_folder = QFileInfo(path).absolutePath();
}

QString QtFileDialogs::saveFileName(const QString& title, const QString& suggestedName)
{
    const QString path =
        QFileDialog::getSaveFileName(m_parent, title, QDir(startFolder()).filePath(suggestedName),
                                     QCoreApplication::translate("QtFileDialogs", kFilter));
    remember(path);
    return path;
}

QString QtFileDialogs::openFileName(const QString& title)
{
    const QString path = QFileDialog::getOpenFileName(m_parent, title, startFolder(),
                                                      QCoreApplication::translate("QtFileDialogs", kFilter));
    remember(path);
    return path;
}
