#pragma once

#include <QDialog>
#include <QTextCursor>

class QPlainTextEdit;
class QPushButton;

// The message log: every exchange with the controller, one line each.
class MessageLogDialog : public QDialog {
    Q_OBJECT
public:
    MessageLogDialog();

    // Adds text at the end; "\r\n" ends a line. Costs the same however long the log is.
    void append(const QString& text);
    // The whole log, lines separated by "\r\n".
    QString text() const;
    void clear();

    // The text area that shows the log.
    QPlainTextEdit* textView() const { return m_txtMsgLog; }

private:
    QPlainTextEdit* m_txtMsgLog = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QTextCursor m_end;
};
