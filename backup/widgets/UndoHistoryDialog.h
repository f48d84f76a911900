// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/UndoHistory.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// File › Undo an Earlier Restore...: the undo files kept, newest first, with when each restore
// read the system, which system and how many values the file holds. The one chosen is restored
// through the usual plan and question.
class UndoHistoryDialog : public QDialog {
    Q_OBJECT
public:
    UndoHistoryDialog(std::vector<UndoHistory::Entry> entries, QWidget* parent = nullptr);

    // The file of the restore chosen; empty when none is.
    QString chosenPath() const;

private:
    void refresh();

    std::vector<UndoHistory::Entry> m_entries;
    QTableWidget* m_tblUndoFiles = nullptr;
    QPushButton* m_cmdUndo = nullptr;
};
