// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/ResultLayout.h"

#include "common/widgets/Controls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Lays the dialog out top to bottom: summary, result, then a foot of stretch, Copy and Close,
// which ReportDialog::addButton expects as the last item. Close is the default and accepts the
// dialog; Copy calls copy, with the dialog as context so the connection ends when the dialog goes.
void layOutResult(QDialog& dialog, QWidget* summary, QWidget* result, const std::function<void()>& copy)
{
    auto* copyButton = Controls::button(QStringLiteral("cmdCopy"),
                                        QCoreApplication::translate("ResultLayout", "&Copy"), &dialog);
    auto* close = Controls::button(QStringLiteral("cmdClose"),
                                   QCoreApplication::translate("ResultLayout", "Close"), &dialog);
    close->setDefault(true);
    QObject::connect(copyButton, &QPushButton::clicked, &dialog, copy);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(summary);
    layout->addWidget(result);
    layout->addLayout(buttons);
}
