// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A text report the user can read and copy, such as the account of a restore.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const QString& title, const QString& summary, const QString& text, QWidget* parent);

    QString text() const;
    void copyToClipboard() const;
    // A further command beside Copy and Close.
    QPushButton* addButton(const QString& name, const QString& caption);

private:
    QLabel* m_lblSummary = nullptr;
    QPlainTextEdit* m_txtReport = nullptr;
};
