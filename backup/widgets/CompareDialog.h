// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SnapshotComparison.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// Every difference between a backup and the system, or between two backups, in a table the user
// can sort and copy; below it, apart, the places one side could not tell.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // The first and second titles head the two value columns ("In file", "Now").
    CompareDialog(const SnapshotComparison& comparison, const QString& title, const QString& summary,
                  const QString& firstTitle, const QString& secondTitle, QWidget* parent);

    // The tables as shown, sorted as the user sorted them, as text with aligned columns.
    QString tableText() const;
    void copyToClipboard() const;

private:
    QTableWidget* table(const QString& name, const std::vector<SnapshotComparison::Row>& rows,
                        const QStringList& headers);

    QLabel* m_lblSummary = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_lblNotKnown = nullptr;
    QTableWidget* m_notKnown = nullptr;
};
