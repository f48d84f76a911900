// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SnapshotComparison.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// Every difference between a backup and the system, or between two backups, in a table the user
// can sort and copy.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // The first and second titles head the two value columns ("In file", "Now").
    CompareDialog(const SnapshotComparison& comparison, const QString& title, const QString& summary,
                  const QString& firstTitle, const QString& secondTitle, QWidget* parent);

    // The table as shown, sorted as the user sorted it, as text with aligned columns.
    QString tableText() const;
    void copyToClipboard() const;

private:
    QLabel* m_lblSummary = nullptr;
    QTableWidget* m_table = nullptr;
};
