// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/widgets/SheetSourceDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// One radio button is added per choice, each with the group id of its index in `choices`, so the
// id checked at the end is the index the caller hands back. A `preselected` outside 0..size-1,
// such as -1, leaves every option unchecked.
SheetSourceDialog::SheetSourceDialog(const QString& title, const QStringList& choices, int preselected,
                                     QWidget* parent)
    : QDialog(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("dlgSheetSource"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(tr("Which settings should the sheet show?"), this);
    question->setObjectName(QStringLiteral("lblSheetSource"));
    layout->addWidget(question);
    for (int i = 0; i < choices.size(); ++i) {
        auto* option = new QRadioButton(choices[i], this);
        // The index is part of the object name, e.g. "optSheetSource(2)" for the third choice, so
        // each option can be found by name.
        option->setObjectName(QStringLiteral("optSheetSource(%1)").arg(i));
        option->setChecked(i == preselected);
        // The group is exclusive by default, so checking one option unchecks the others.
        m_group->addButton(option, i);
        layout->addWidget(option);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("cmdSheetSource"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int SheetSourceDialog::choice() const
{
    // checkedId() gives -1 while no option is checked, as when nothing was preselected and the
    // user picked none.
    return m_group->checkedId();
}
