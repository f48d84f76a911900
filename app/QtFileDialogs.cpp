/*
 * Shows the platform's save dialog over the active window, offering text files first and all files
 * as a fallback.
 */
#include "app/QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileDialogs::saveFileName(const QString& caption, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath,
                                        QStringLiteral("Text files (*.txt);;All files (*)"));
}
