// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;

// Asks which sheet to make: one choice per line, the one given first selected.
class SheetSourceDialog : public QDialog {
    Q_OBJECT
public:
    SheetSourceDialog(const QString& title, const QStringList& choices, int preselected,
                      QWidget* parent = nullptr);

    // The choice selected, -1 for none.
    int choice() const;

private:
    QButtonGroup* m_group = nullptr;
};
