/*
 * Shows job progress in a modal QProgressDialog that begin creates, show updates and end destroys,
 * while cancelRequested reads its Cancel state. Each show also runs the event loop once, so the
 * window repaints and a click on Cancel is taken in between exchanges.
 */
#include "backup/widgets/QtProgressFeedback.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int kMinimumWidth = 380;
} // namespace

QtProgressFeedback::~QtProgressFeedback()
{
    end();
}

QProgressDialog* QtProgressFeedback::dialog() const
{
    return m_dialog.data();
}

void QtProgressFeedback::begin(const QString& title)
{
    // Any dialog left from an earlier job is closed first, so only one is up at a time.
    end();
    m_dialog = new QProgressDialog(m_parent);
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setLabelText(title);
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // With auto-close and auto-reset off, reaching the maximum neither hides the dialog nor clears
    // its cancelled state; the range 0..0 shows a busy bar until a total arrives.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(kMinimumWidth);
    m_dialog->setRange(0, 0);
    m_text.clear();
    // -1 differs from any total a job reports, so the first show sets the range.
    m_total = -1;
    m_dialog->show();
    QCoreApplication::processEvents();
}

void QtProgressFeedback::show(const JobProgress& progress)
{
    if (!m_dialog)
        return;
    if (progress.total != m_total) {
        m_total = progress.total;
        m_dialog->setRange(0, m_total);
    }
    if (m_total > 0)
        m_dialog->setValue(std::min(progress.done, m_total));
    if (const QString text = progress.text(); text != m_text) {
        m_text = text;
        m_dialog->setLabelText(text);
    }
    // Between two exchanges, never during one: repaint, and take in a click on Cancel.
    QCoreApplication::processEvents();
}

bool QtProgressFeedback::cancelRequested()
{
    return m_dialog && m_dialog->wasCanceled();
}

void QtProgressFeedback::end()
{
    if (!m_dialog)
        return;
    m_dialog->close();
    // Deleting clears the QPointer, so show, cancelRequested and end do nothing until the next
    // begin.
    delete m_dialog.data();
}
