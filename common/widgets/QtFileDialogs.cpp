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
    // Until a file has been picked in this run, dialogs start in the home folder.
    return m_folder.isEmpty() ? QDir::homePath() : m_folder;
}

void QtFileDialogs::remember(const QString& path)
{
    // A cancelled dialog returns an empty path, which leaves the remembered folder as it was.
    if (!path.isEmpty())
        m_folder = QFileInfo(path).absolutePath();
}

QString QtFileDialogs::saveFileName(const QString& title, const QString& suggestedName)
{
    // The suggested name is joined to the start folder, so the dialog opens there with the name
    // filled in; the filter is translated only here because kFilter is just marked for
    // translation.
    const QString path =
        QFileDialog::getSaveFileName(m_parent, title, QDir(startFolder()).filePath(suggestedName),
                                     QCoreApplication::translate("QtFileDialogs", kFilter));
    remember(path);
    return path;
}

QString QtFileDialogs::exportFileName(const QString& title, const QString& suggestedName,
                                      const QString& filters)
{
    QFileDialog dialog(m_parent, title, QDir(startFolder()).filePath(suggestedName), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending takes the one of the kind chosen.
    const auto suffixOf = [](const QString& filter) {
        // The ending is the first pattern after "(*.": "CSV (*.csv *.txt)" gives "csv *.txt)",
        // then "csv *.txt", then "csv"; "All files (*)" has no "(*." and gives no ending.
        return filter.section(QStringLiteral("(*."), 1)
            .section(QLatin1Char(')'), 0, 0)
            .section(QLatin1Char(' '), 0, 0);
    };
    // The default suffix starts from the filter shown when the dialog opens.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    // The connection keeps the suffix in step when the user switches kinds; with the dialog as
    // context it ends with the dialog.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    // Cancel, or an accept with no file, returns an empty name and remembers no folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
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
