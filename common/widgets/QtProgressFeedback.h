// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ProgressFeedback.h"

#include <QElapsedTimer>
#include <QPointer>
#include <chrono>

class QProgressDialog;
class QWidget;

// A modal progress dialog with Cancel. Between exchanges it lets the window repaint and takes in
// the click on Cancel; no other command can start while it is up.
class QtProgressFeedback final : public ProgressFeedback {
public:
    // The bar and the label follow the job this often at most (and at every new step): drawing
    // them after each of thousands of exchanges would cost more than the exchanges.
    static constexpr std::chrono::milliseconds kRefresh{100};

    explicit QtProgressFeedback(QWidget* parent) : m_parent(parent) {}
    ~QtProgressFeedback() override;

    void begin(const QString& title) override;
    void show(const JobProgress& progress) override;
    bool cancelRequested() override;
    void end() override;

    // The dialog while a job runs.
    QProgressDialog* dialog() const;

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_dialog;
    QString m_step;
    int m_total = -1;
    QElapsedTimer m_sinceRefresh;
};
