// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/ReportDialog.h"

#include "backup/widgets/ResultLayout.h"
#include "common/widgets/Controls.h"
#include "common/widgets/FixedFont.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// A summary above a read-only, unwrapped, fixed-font text of the report, named for screen readers
// by the title; Copy puts that text on the clipboard.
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

    layOutResult(*this, m_lblSummary, m_txtReport, [this] { copyToClipboard(); });
}

QPushButton* ReportDialog::addButton(const QString& name, const QString& caption)
{
    auto* button = Controls::button(name, caption, this);
    // The foot's buttons are the last row of the result's layout, after a stretch.
    auto* rows = layout();
    // layOutResult leaves the foot as stretch, Copy, Close; inserting at index 1 puts the new
    // button after the stretch, left of Copy. Without a layout the button is made but not placed.
    if (auto* foot = rows ? rows->itemAt(rows->count() - 1)->layout() : nullptr)
        static_cast<QBoxLayout*>(foot)->insertWidget(1, button);
    return button;
}

QString ReportDialog::text() const
{
    // The text as shown, which copyToClipboard sends to the clipboard.
    return m_txtReport->toPlainText();
}

void ReportDialog::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(text());
}
