// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/BackupOutput.h"
#include "sheet/core/SheetDocument.h"

#include <QObject>
#include <functional>
#include <optional>

class BackupCommands;
class FileDialogs;
class MessageBoxes;
class SheetDialogs;

// The File menu's system sheet. Print System Sheet... and Export System Sheet... ask which
// settings to show (the last backup, the last comparison, a backup file or a fresh reading of
// the system), then print the sheet through the print dialog or write it as PDF, HTML or CSV.
class SheetCommands : public QObject {
    Q_OBJECT
public:
    // What the question offers, in this order; a choice is left out while there is nothing for it.
    enum class Source { LastBackup, LastComparison, BackupFile, FreshReading };

    SheetCommands(BackupCommands& backup, MessageBoxes& boxes, FileDialogs& files, SheetDialogs& dialogs,
                  QObject* parent = nullptr);
    ~SheetCommands() override;

    void setFileDialogs(FileDialogs& files) { m_files = &files; }
    void setSheetDialogs(SheetDialogs& dialogs) { m_dialogs = &dialogs; }
    // How the window names the open port: "5 (/dev/ttyUSB0)".
    void setPortSource(std::function<QString()> source) { m_portSource = std::move(source); }

    void printSheet();
    void exportSheet();

    // The choices the question offers now, in order.
    std::vector<Source> sources() const;

private:
    struct LastBackup;
    struct LastComparison;

    std::optional<SheetDocument> chooseSheet(const QString& title);
    std::optional<SheetDocument> make(Source source, const QString& title);
    QString choiceText(Source source) const;
    QString portText() const;
    void keepBackup(const SystemSnapshot& snapshot, const QString& path);
    void keepComparison(const SystemSnapshot& first, const SystemSnapshot& second,
                        const BackupOutput::ComparisonSides& sides);

    BackupCommands& m_backup;
    MessageBoxes& m_boxes;
    FileDialogs* m_files;
    SheetDialogs* m_dialogs;
    std::function<QString()> m_portSource;
    std::unique_ptr<LastBackup> m_lastBackup;
    std::unique_ptr<LastComparison> m_lastComparison;
};
