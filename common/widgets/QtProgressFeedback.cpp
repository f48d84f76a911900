// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/QtProgressFeedback.h"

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
    // Any dialog still up from an earlier job is closed first, so at most one is shown.
    end();
    m_dialog = new QProgressDialog(m_parent);
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setLabelText(title);
    m_dialog->setCancelButtonText(QCoreApplication::translate("QtProgressFeedback", "Cancel"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // With auto-close and auto-reset off, reaching the maximum neither closes nor resets the
    // dialog; only end() closes it.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(kMinimumWidth);
    // A range of 0 to 0 shows a busy bar until the job reports a total.
    m_dialog->setRange(0, 0);
    m_step.clear();
    // The cleared step, the total of -1 and the invalid timer make the first show() redraw.
    m_total = -1;
    m_sinceRefresh.invalidate();
    m_dialog->show();
    // Processing events once paints the dialog before the job starts blocking the window.
    QCoreApplication::processEvents();
}

void QtProgressFeedback::show(const JobProgress& progress)
{
    if (!m_dialog)
        return;
    // A redraw is due on the first call, after kRefresh has passed, or when the step or total
    // changes; a call 30 ms after the last with the same step and total redraws nothing.
    const bool due = !m_sinceRefresh.isValid() || m_sinceRefresh.elapsed() >= kRefresh.count()
        || progress.step != m_step || progress.total != m_total;
    if (due) {
        if (progress.total != m_total) {
            m_total = progress.total;
            m_dialog->setRange(0, m_total);
        }
        // With no positive total the bar stays busy; a done count beyond the total is held at the
        // maximum.
        if (m_total > 0)
            m_dialog->setValue(std::min(progress.done, m_total));
        m_step = progress.step;
        m_dialog->setLabelText(progress.text());
        m_sinceRefresh.start();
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
    // Deleting it makes the QPointer null, so later calls, the destructor's end() among them, see
    // no dialog.
    delete m_dialog.data();
}
