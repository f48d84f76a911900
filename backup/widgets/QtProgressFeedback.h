#pragma once

#include "backup/widgets/ProgressFeedback.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// A modal progress dialog with Cancel. Between exchanges it lets the window repaint and takes in
// the click on Cancel; no other command can start while it is up.
class QtProgressFeedback final : public ProgressFeedback {
public:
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
    QString m_text;
    int m_total = -1;
};
