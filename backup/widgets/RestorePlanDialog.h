// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/RestorePlan.h"

#include <QDialog>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The plan of a restore, before anything is sent: which live module takes the settings of each
// module in the file (the user may pick a replacement of the same type), which sets are written,
// and the list of writes. "Write" accepts the dialog; nothing is sent here.
class RestorePlanDialog : public QDialog {
    Q_OBJECT
public:
    RestorePlanDialog(RestorePlan plan, const QString& source, QWidget* parent);

    const RestorePlan& plan() const { return m_plan; }
    // The writes and skipped modules for the choices as they stand.
    const RestorePlan::Result& result() const { return m_result; }
    // Where the settings of a module in the file go; nullptr for a module that has no choice.
    QComboBox* targetSelector(const ModuleKey& fileModule) const;
    // Names the file that keeps what the restore replaces; empty when none is kept.
    void setUndoFile(const QString& path);

private:
    void buildModules();
    void chooseTarget(std::size_t row, int item);
    // Every module's selector shows where the plan now puts it.
    void syncSelectors();
    void refresh();
    QString moduleStatus(const ModuleKey& fileModule) const;
    QString summary() const;

    RestorePlan m_plan;
    RestorePlan::Result m_result;
    std::vector<ModuleKey> m_rows; // the file's modules, one per row of the module table
    std::map<std::size_t, std::vector<ModuleKey>> m_candidates;
    std::map<std::size_t, QComboBox*> m_selectors;
    QString m_refusal;

    QTableWidget* m_tblModules = nullptr;
    QTableWidget* m_tblWrites = nullptr;
    QTableWidget* m_tblNotWritten = nullptr;
    QCheckBox* m_chkPermanent = nullptr;
    QCheckBox* m_chkActive = nullptr;
    QCheckBox* m_chkAllValues = nullptr;
    QLabel* m_lblSummary = nullptr;
    QLabel* m_lblUndoFile = nullptr;
    QPushButton* m_cmdWrite = nullptr;
};
