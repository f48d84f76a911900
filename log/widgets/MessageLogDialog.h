// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/MessageLogModel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <functional>

class FileDialogs;
class MessageBoxes;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The message log: every exchange with the controller, one line each, optionally with its time
// and its meaning; it can pause, be saved, be recorded to a file as it grows, and be copied.
class MessageLogDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 1100; // room for the meaning column beside the bytes
    static constexpr int kHeight = 507;
    // Lines of a burst of exchanges are painted together at most this often: painting the view
    // after each one would cost more than the exchange, and nobody reads faster.
    static constexpr std::chrono::milliseconds kRepaintInterval{40};

    MessageLogDialog(MessageBoxes& boxes, FileDialogs& files);

    // Adds text at the end; "\r\n" ends a line. Costs the same however long the log is. The text
    // view shows it once its exchange is reported or the event loop runs (a box is open); while
    // the window is hidden, only when it is shown again.
    void append(const QString& text);
    // The exchange whose text was appended last: its line goes to the view with its meaning.
    void addExchange(const MessageLogModel::Exchange& exchange);
    // The whole log as shown, lines separated by "\r\n".
    QString text() const;
    void clear();

    // What a saved or recorded log names as its port.
    void setPortSource(std::function<QString()> port) { m_port = std::move(port); }

    // The text area that shows the log.
    QPlainTextEdit* textView() const { return m_txtMsgLog; }
    MessageLogModel& model() { return m_model; }

    // Closing the window ends a recording; one that could not put its last lines on disk says so.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControlRow();
    // Puts the line of the exchange just reported, with its meaning column, into the view.
    void showExchange(const QString& column);
    void flush();
    void trim();
    void holdPainting();
    void resumePainting();
    void showAgain();
    void onPauseToggled(bool paused);
    void onSaveClicked();
    void onRecordClicked(bool start);
    void onCopyClicked();
    void onRecordingFailed(const QString& path, const QString& error);
    void setRecordChecked(bool checked);
    void endRecording();
    void showSkipped();
    QString header(const QString& title) const;

    MessageBoxes& m_boxes;
    FileDialogs& m_files;
    MessageLogModel m_model;
    std::function<QString()> m_port;
    QPlainTextEdit* m_txtMsgLog = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QCheckBox* m_chkMeaning = nullptr;
    QCheckBox* m_chkTimestamps = nullptr;
    QCheckBox* m_chkPause = nullptr;
    QLabel* m_lblSkipped = nullptr;
    QCheckBox* m_chkRecord = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QTextCursor m_end;
    // Text appended but not yet in the view: a text view takes a whole line far faster than a
    // line in pieces or a line changed afterwards.
    QString m_pending;
    QTimer m_flush;
    QElapsedTimer m_painted;
    QTimer m_resumePainting;
    bool m_follow = true;
    // Lines came while the window was hidden: the view is built again from the model when it
    // shows, as laying out each line of a long command nobody watches costs more than the exchange.
    bool m_viewStale = false;
};
