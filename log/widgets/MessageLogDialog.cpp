// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/widgets/MessageLogDialog.h"

#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "common/widgets/Controls.h"
#include "common/widgets/FixedFont.h"
#include "log/LogFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

namespace {

constexpr int kMargin = 8;
constexpr int kRowTop = 472;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 25;
constexpr int kCheckTop = 476;
constexpr int kCheckHeight = 17;
constexpr int kGap = 8;

// Kept as an untranslated source string and passed through tr() where it is used, so the tooltip
// can go back to this text once a recording ends.
const char* const kRecordTip =
    QT_TRANSLATE_NOOP("MessageLogDialog", "Write the log to a file and keep adding every exchange to it");

// Places a check box or label at x with the width its caption needs; returns where the next begins.
int place(QWidget* w, int x)
{
    // The width comes from the widget's size hint, so a longer translated caption pushes the
    // following widgets to the right instead of being cut off; each widget starts kGap after the
    // previous one.
    const int width = w->sizeHint().width();
    w->setGeometry(x, kCheckTop, width, kCheckHeight);
    return x + width + kGap;
}

} // namespace

// A parentless tool window that deletes itself when closed; the model is a member of the dialog,
// so the log and any recording go when the dialog goes.
MessageLogDialog::MessageLogDialog(MessageBoxes& boxes, FileDialogs& files)
    : QDialog(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_boxes(boxes),
      m_files(files)
{
    setObjectName(QStringLiteral("dlgMsgLog"));
    setWindowTitle(tr("Message Log"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setGeometry(QRect(QPoint(186, 250), size())); // places the client area, not the frame

    m_cmdClear = new QPushButton(tr("Clear Log"), this);
    m_cmdClear->setObjectName(QStringLiteral("cmdClear"));
    m_cmdClear->setGeometry(kMargin, kRowTop, kButtonWidth, kButtonHeight);
    m_cmdClear->setAccessibleName(m_cmdClear->text());

    m_txtMsgLog = new QPlainTextEdit(this);
    m_txtMsgLog->setObjectName(QStringLiteral("txtMsgLog"));
    m_txtMsgLog->setGeometry(kMargin, kMargin, kWidth - kMargin - 7, 457);
    m_txtMsgLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMsgLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMsgLog->setUndoRedoEnabled(false); // an undo history would grow with every exchange
    m_txtMsgLog->setAccessibleName(tr("Message Log"));
    m_txtMsgLog->setFont(FixedFont::logFont(9));
    // This cursor is used only for appending, so adding text never moves the user's cursor or
    // selection in the view.
    m_end = QTextCursor(m_txtMsgLog->document());
    // A single-shot timer with a zero interval fires once the event loop next runs, so every piece
    // appended before then goes into the view as one insertion.
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &MessageLogDialog::flush);
    // Turns painting back on after holdPainting turned it off; its interval is set each time it is
    // started.
    m_resumePainting.setSingleShot(true);
    connect(&m_resumePainting, &QTimer::timeout, this, &MessageLogDialog::resumePainting);
    // The view follows the newest line until the user scrolls away from the bottom, and again once
    // they scroll back. The range grows only after the view has laid out what was added.
    QScrollBar* bar = m_txtMsgLog->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { m_follow = value == bar->maximum(); });
    // While the view is following, each growth of the range moves it to the new bottom, and
    // valueChanged then sets m_follow true again.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (m_follow)
            bar->setValue(max);
    });

    buildControlRow();
    connect(m_cmdClear, &QPushButton::clicked, this, &MessageLogDialog::clear);
    // A recording that fails during a write is reported through the model's signal, not through
    // any call the dialog makes.
    connect(&m_model, &MessageLogModel::recordingFailed, this, &MessageLogDialog::onRecordingFailed);
}

void MessageLogDialog::buildControlRow()
{
    m_chkMeaning = Controls::checkBox(QStringLiteral("chkMeaning"), tr("Show meaning"), this);
    m_chkTimestamps = Controls::checkBox(QStringLiteral("chkTimestamps"), tr("Timestamps"), this);
    m_chkPause = Controls::checkBox(QStringLiteral("chkPause"), tr("Pause"), this);
    m_lblSkipped = Controls::label(QStringLiteral("lblSkipped"), tr("Skipped: 0"), this);
    m_chkRecord = Controls::checkBox(QStringLiteral("chkRecord"), tr("Record to file"), this);
    m_cmdSave = Controls::button(QStringLiteral("cmdSave"), tr("Save..."), this);
    m_cmdCopy = Controls::button(QStringLiteral("cmdCopy"), tr("Copy"), this);

    // The row starts to the right of the Clear button, after a double gap: 8 + 81 + 16 = 105. A
    // check box 90 wide placed there leaves the next one at 105 + 90 + 8 = 203.
    int x = kMargin + kButtonWidth + 2 * kGap;
    for (QWidget* w : {static_cast<QWidget*>(m_chkMeaning), static_cast<QWidget*>(m_chkTimestamps),
                       static_cast<QWidget*>(m_chkPause)})
        x = place(w, x);
    // Sized for a seven-digit count, so the label keeps the same width as the count grows.
    const int skippedWidth = m_lblSkipped->fontMetrics().horizontalAdvance(tr("Skipped: 0000000"));
    m_lblSkipped->setGeometry(x, kCheckTop, skippedWidth, kCheckHeight);
    m_lblSkipped->hide(); // shown while paused

    // Save and Copy are aligned to the right edge: Copy at 1100 - 8 - 81 = 1011 and Save at 1011 -
    // 8 - 81 = 922; the record box ends two gaps before Save.
    const int copyX = kWidth - kMargin - kButtonWidth;
    const int saveX = copyX - kGap - kButtonWidth;
    m_cmdCopy->setGeometry(copyX, kRowTop, kButtonWidth, kButtonHeight);
    m_cmdSave->setGeometry(saveX, kRowTop, kButtonWidth, kButtonHeight);
    const int recordWidth = m_chkRecord->sizeHint().width();
    m_chkRecord->setGeometry(saveX - 2 * kGap - recordWidth, kCheckTop, recordWidth, kCheckHeight);

    m_chkMeaning->setToolTip(tr("Show what each exchange means after its bytes"));
    m_chkTimestamps->setToolTip(tr("Start each line with the time of its exchange"));
    m_chkPause->setToolTip(tr("Stop adding lines; a recording goes on"));
    m_chkRecord->setToolTip(tr(kRecordTip));
    m_cmdSave->setToolTip(tr("Write the log as shown to a file"));
    m_cmdCopy->setToolTip(tr("Copy the selection, or the whole log, to the clipboard"));

    // The tab order runs along the row from left to right after the log itself, and focus starts
    // on Clear Log.
    setTabOrder(m_cmdClear, m_txtMsgLog);
    setTabOrder(m_txtMsgLog, m_chkMeaning);
    setTabOrder(m_chkMeaning, m_chkTimestamps);
    setTabOrder(m_chkTimestamps, m_chkPause);
    setTabOrder(m_chkPause, m_chkRecord);
    setTabOrder(m_chkRecord, m_cmdSave);
    setTabOrder(m_cmdSave, m_cmdCopy);
    m_cmdClear->setFocus();

    // Both check boxes change how the model writes its lines, so the view is rebuilt from the
    // model with the new options rather than edited in place; the local name hides the member
    // function, which is why this-> is needed.
    const auto showAgain = [this] {
        m_model.setOptions({m_chkMeaning->isChecked(), m_chkTimestamps->isChecked()});
        this->showAgain();
    };
    connect(m_chkMeaning, &QCheckBox::toggled, this, showAgain);
    connect(m_chkTimestamps, &QCheckBox::toggled, this, showAgain);
    connect(m_chkPause, &QCheckBox::toggled, this, &MessageLogDialog::onPauseToggled);
    connect(m_chkRecord, &QCheckBox::clicked, this, &MessageLogDialog::onRecordClicked);
    connect(m_cmdSave, &QPushButton::clicked, this, &MessageLogDialog::onSaveClicked);
    connect(m_cmdCopy, &QPushButton::clicked, this, &MessageLogDialog::onCopyClicked);
}

void MessageLogDialog::append(const QString& text)
{
    // The model returns the piece with its timestamps added, or an empty string while paused, and
    // in that case nothing reaches the view.
    const QString shown = m_model.appendText(text);
    if (shown.isEmpty())
        return;
    // A hidden window takes no text at all; showEvent later rebuilds the view from the model,
    // which already holds this piece.
    if (!isVisible()) {
        m_viewStale = true;
        return;
    }
    m_pending += shown;
    // Shown when the exchange is over; earlier only if a box lets the window repaint meanwhile.
    if (!m_flush.isActive())
        m_flush.start();
}

void MessageLogDialog::addExchange(const MessageLogModel::Exchange& exchange)
{
    // The model attaches the frames to the line just appended and returns its meaning column,
    // which is empty when there is none.
    const QString column = m_model.addExchange(exchange);
    // A stale view will get the whole line from the model when it is next shown, so nothing is
    // inserted now.
    if (!m_viewStale)
        showExchange(column);
    // While paused, the model counts this exchange as skipped, and the label is updated to show
    // the new count.
    if (m_model.isPaused())
        showSkipped();
}

void MessageLogDialog::showExchange(const QString& column)
{
    if (!column.isEmpty()) {
        // If the line is still pending, its newline is the last character, so the column goes just
        // before it: pending 01 02 plus a newline, with column " on", becomes 01 02 on plus a
        // newline.
        if (m_pending.endsWith(u'\n')) {
            m_pending.insert(m_pending.size() - 1, column);
        } else {
            // The line reached the view before its exchange was over.
            QTextCursor line(m_txtMsgLog->document()->lastBlock().previous());
            line.movePosition(QTextCursor::EndOfBlock);
            line.insertText(column);
        }
    }
    // Flushing here puts the finished line on screen without waiting for the timer.
    flush();
}

void MessageLogDialog::flush()
{
    // Stopping the timer keeps a flush forced by showExchange or a button from being followed by
    // an empty one.
    m_flush.stop();
    if (m_pending.isEmpty())
        return;
    // Painting may be held before the insertion, so a burst of lines is laid out as it comes but
    // painted at most once per kRepaintInterval.
    holdPainting();
    m_end.movePosition(QTextCursor::End);
    m_end.insertText(m_pending);
    m_pending.clear();
    // Trimming after every insertion keeps the view close to the model's line limit.
    trim();
}

void MessageLogDialog::holdPainting()
{
    // Painting goes on if nothing has been painted yet or if the last paint is at least
    // kRepaintInterval old; restarting the clock marks this paint.
    if (!m_painted.isValid() || m_painted.elapsed() >= kRepaintInterval.count()) {
        m_painted.start();
        return;
    }
    // Painting is already held, and the running timer will resume it.
    if (m_resumePainting.isActive())
        return;
    m_txtMsgLog->setUpdatesEnabled(false);
    // Painting resumes once the interval since the last paint is over: if the last paint was 15 ms
    // ago and the interval is 40 ms, it resumes in 25 ms.
    m_resumePainting.start(kRepaintInterval - std::chrono::milliseconds(m_painted.elapsed()));
}

void MessageLogDialog::resumePainting()
{
    // Enabling updates repaints everything that was added while painting was held, and this paint
    // starts the next interval.
    m_txtMsgLog->setUpdatesEnabled(true);
    m_painted.start();
}

void MessageLogDialog::trim()
{
    QTextDocument* doc = m_txtMsgLog->document();
    const int lines = doc->blockCount() - 1; // the last block is the line still open
    // Nothing is removed until a whole batch has built up: 21000 closed lines stay, and a 21001st
    // line triggers trimming.
    if (lines <= MessageLogModel::kLineLimit + MessageLogModel::kTrimBatch)
        return;
    // By position: moving a cursor block by block would lay out every block it passes.
    QTextCursor oldest(doc);
    // The selection runs from the start to the first block that is kept. With 21001 closed lines,
    // block 1001 begins the kept part, so blocks 0 to 1000 are removed and 20000 closed lines
    // remain, plus the open one.
    oldest.setPosition(doc->findBlockByNumber(lines - MessageLogModel::kLineLimit).position(),
                       QTextCursor::KeepAnchor);
    oldest.removeSelectedText();
}

QString MessageLogDialog::text() const
{
    // While the view is stale it lacks lines the model has, so the model's text is used; otherwise
    // the view plus the pending text makes up the whole log.
    QString t = m_viewStale ? m_model.shownText() : m_txtMsgLog->toPlainText() + m_pending;
    // Both sources separate lines with a plain newline; the result uses a carriage return and
    // newline, the log's own line end.
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void MessageLogDialog::clear()
{
    // The pending text and the stale mark are dropped along with the view, so no old line can
    // reach the cleared view later.
    m_flush.stop();
    m_pending.clear();
    m_viewStale = false;
    m_txtMsgLog->clear();
    m_model.clear();
    // The skipped label shows the model's count as it is after clearing.
    showSkipped();
}

void MessageLogDialog::showEvent(QShowEvent* event)
{
    // Rebuilding before the base handler runs means the window's first paint already shows the
    // current log.
    if (m_viewStale)
        showAgain();
    QDialog::showEvent(event);
}

void MessageLogDialog::showAgain()
{
    m_viewStale = false;
    m_flush.stop();
    m_pending.clear(); // the model's text holds it
    m_txtMsgLog->setPlainText(m_model.shownText());
    // A new cursor for appending at the end of the rebuilt text.
    m_end = QTextCursor(m_txtMsgLog->document());
    // After a rebuild the view shows the newest line and follows again, whatever position the user
    // had scrolled to.
    m_follow = true;
    m_txtMsgLog->verticalScrollBar()->setValue(m_txtMsgLog->verticalScrollBar()->maximum());
}

void MessageLogDialog::onPauseToggled(bool paused)
{
    m_model.setPaused(paused);
    // The skipped count only matters while paused, so the label is shown only then.
    m_lblSkipped->setVisible(paused);
    showSkipped();
}

void MessageLogDialog::showSkipped()
{
    m_lblSkipped->setText(tr("Skipped: ") + QString::number(m_model.skipped()));
}

QString MessageLogDialog::header(const QString& title) const
{
    // The port name comes from the source set with setPortSource, or "none" if no source was set.
    return LogFormat::header(title, m_model.now(), m_port ? m_port() : QStringLiteral("none"));
}

void MessageLogDialog::onSaveClicked()
{
    // The file dialog starts in the home folder with a file name that the log format derives from
    // the current time; an empty path means the user cancelled.
    const QString path = m_files.saveFileName(tr("Save Message Log"),
                                              QDir::home().filePath(LogFormat::fileName(m_model.now())));
    if (path.isEmpty())
        return;
    flush(); // the heartbeat may have logged while the dialog was open
    QString error;
    // The file gets a header followed by the view's text, so it holds the log as shown with the
    // current options; on failure the box names the path and the error text from LogFile.
    if (!LogFile::save(path, header(QStringLiteral("message log")) + m_txtMsgLog->toPlainText(), &error))
        m_boxes.show(tr("The message log could not be saved."), BoxIcon::Warning, BoxButtons::Ok,
                     path + QStringLiteral(": ") + error);
}

// Connected to clicked, which passes the box's new state: true asks to start a recording and false
// asks to end it.
void MessageLogDialog::onRecordClicked(bool start)
{
    if (!start) {
        endRecording();
        return;
    }
    const QString path = m_files.saveFileName(tr("Record Message Log"),
                                              QDir::home().filePath(LogFormat::fileName(m_model.now())));
    // The click has already checked the box, so a cancelled file dialog has to uncheck it.
    if (path.isEmpty()) {
        setRecordChecked(false);
        return;
    }
    flush();
    // The recording starts with a header and the lines already shown; after that, the model adds
    // each exchange's line using the options it has at this moment.
    const QString text = header(QStringLiteral("message log recording")) + m_txtMsgLog->toPlainText();
    if (!m_model.startRecording(path, text)) {
        setRecordChecked(false);
        m_boxes.show(tr("The message log could not be recorded."), BoxIcon::Warning, BoxButtons::Ok,
                     path + QStringLiteral(": ") + m_model.recordingError());
        return;
    }
    setRecordChecked(true);
}

void MessageLogDialog::onRecordingFailed(const QString& path, const QString& error)
{
    // Unchecking brings the box in line with the stopped recording, and setRecordChecked also
    // restores the general tooltip.
    setRecordChecked(false);
    m_boxes.show(tr("Recording of the message log has stopped."), BoxIcon::Warning, BoxButtons::Ok,
                 path + QStringLiteral(": ") + error);
}

void MessageLogDialog::endRecording()
{
    // Returning early when nothing is recording lets done and closeEvent both call this for the
    // same close without harm.
    if (!m_model.isRecording())
        return;
    // The path is read before stopping so that a failure can be reported with it.
    const QString path = m_model.recordingPath();
    const bool stopped = m_model.stopRecording();
    setRecordChecked(false);
    // A stop that could not get the last lines to disk is reported the same way as a failed write.
    if (!stopped)
        onRecordingFailed(path, m_model.recordingError());
}

void MessageLogDialog::done(int result)
{
    // done covers accept and reject, while closeEvent covers the window's close button; both end
    // the recording before the dialog closes.
    endRecording();
    QDialog::done(result);
}

void MessageLogDialog::closeEvent(QCloseEvent* event)
{
    endRecording();
    QDialog::closeEvent(event);
}

void MessageLogDialog::setRecordChecked(bool checked)
{
    m_chkRecord->setChecked(checked);
    // While recording, the tooltip names the file; otherwise it goes back to the general text.
    m_chkRecord->setToolTip(checked ? tr("Recording to ") + m_model.recordingPath() : tr(kRecordTip));
}

void MessageLogDialog::onCopyClicked()
{
    // Flushing first means a copy of the whole log includes lines that are still pending.
    flush();
    const QTextCursor selection = m_txtMsgLog->textCursor();
    QString text = selection.hasSelection() ? selection.selectedText() : m_txtMsgLog->toPlainText();
    text.replace(QChar::ParagraphSeparator, u'\n'); // how a selection marks its line breaks
    QGuiApplication::clipboard()->setText(text);
}
