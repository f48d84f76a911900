/*
 * Shows the message log as unwrapped plain text in a fixed-size tool window, with a Clear button,
 * and deletes itself when closed. append() writes through one cursor kept on the document,
 * converting "\r\n" to "\n" on the way in. text() converts "\n" back to "\r\n", so callers see
 * "\r\n" line ends in both directions. The view stays at the bottom only if it was already there
 * before the append.
 */
#include "app/MessageLogDialog.h"

#include "common/widgets/FixedFont.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

MessageLogDialog::MessageLogDialog()
    : QDialog(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgMsgLog"));
    setWindowTitle(QStringLiteral("Message Log"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(488, 507);
    setGeometry(QRect(QPoint(186, 250), size())); // places the client area, not the frame

    m_cmdClear = new QPushButton(QStringLiteral("Clear Log"), this);
    m_cmdClear->setObjectName(QStringLiteral("cmdClear"));
    m_cmdClear->setGeometry(8, 472, 81, 25);
    m_cmdClear->setAccessibleName(m_cmdClear->text());

    m_txtMsgLog = new QPlainTextEdit(this);
    m_txtMsgLog->setObjectName(QStringLiteral("txtMsgLog"));
    m_txtMsgLog->setGeometry(8, 8, 473, 457);
    m_txtMsgLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMsgLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMsgLog->setUndoRedoEnabled(false); // an undo history would grow with every exchange
    m_txtMsgLog->setAccessibleName(QStringLiteral("Message Log"));
    m_txtMsgLog->setFont(FixedFont::logFont(9));
    // The cursor is made once and reused by every append(), so no new cursor is built per line.
    m_end = QTextCursor(m_txtMsgLog->document());

    setTabOrder(m_cmdClear, m_txtMsgLog);
    m_cmdClear->setFocus();
    connect(m_cmdClear, &QPushButton::clicked, this, &MessageLogDialog::clear);
}

void MessageLogDialog::append(const QString& text)
{
    QScrollBar* bar = m_txtMsgLog->verticalScrollBar();
    // The view follows new text only if it was scrolled to the bottom. Otherwise it stays where
    // the user left it.
    const bool follow = bar->value() == bar->maximum();
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The cursor is moved to the end before each insert, because clear() or edits in the view can
    // leave it elsewhere.
    m_end.movePosition(QTextCursor::End);
    m_end.insertText(plain);
    if (follow)
        bar->setValue(bar->maximum());
}

QString MessageLogDialog::text() const
{
    QString t = m_txtMsgLog->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void MessageLogDialog::clear()
{
    // Clearing the text leaves the cursor m_end usable on the same document.
    m_txtMsgLog->clear();
}
