// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/ReportDialog.h"

#include "common/widgets/Controls.h"
#include "common/widgets/FixedFont.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const QString& title, const QString& summary, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgReport"));
    setWindowTitle(title);
    resize(640, 420);

    m_lblSummary = Controls::label(QStringLiteral("lblSummary"), summary, this);
    m_lblSummary->setWordWrap(true);
    m_txtReport = new QPlainTextEdit(this);
    m_txtReport->setObjectName(QStringLiteral("txtReport"));
    m_txtReport->setReadOnly(true);
    m_txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtReport->setFont(FixedFont::logFont());
    m_txtReport->setPlainText(text);
    m_txtReport->setAccessibleName(title);

    auto* copy = Controls::button(QStringLiteral("cmdCopy"), QStringLiteral("&Copy"), this);
    auto* close = Controls::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), this);
    close->setDefault(true);
    connect(copy, &QPushButton::clicked, this, &ReportDialog::copyToClipboard);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSummary);
    layout->addWidget(m_txtReport);
    layout->addLayout(buttons);
}

QString ReportDialog::text() const
{
    return m_txtReport->toPlainText();
}

void ReportDialog::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(text());
}
