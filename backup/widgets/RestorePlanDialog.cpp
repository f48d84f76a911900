// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/RestorePlanDialog.h"

#include "backup/core/BackupParameters.h"
#include "backup/widgets/SortableItem.h"
#include "common/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Item data of the "Not restored" entry; candidate entries carry their index in the module's
// candidate list, which starts at 0, so the two never clash.
constexpr int kNotRestored = -1;

// An empty read-only table that selects whole rows; buildModules or refresh fill its rows later.
// Sorting is not turned on here.
QTableWidget* table(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Takes the singular text only for exactly one, e.g. count(3, "value to write", "values to write")
// gives "3 values to write"; the text is translated in the RestorePlanDialog context that the
// QT_TRANSLATE_NOOP calls mark.
QString count(std::size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(
        QCoreApplication::translate("RestorePlanDialog", n == 1 ? one : many));
}

} // namespace

// The dialog works on its own copy of the plan; the checkboxes start from the plan's options, and
// each toggle or choice of target rebuilds the result through refresh.
RestorePlanDialog::RestorePlanDialog(RestorePlan plan, const QString& source, QWidget* parent)
    : QDialog(parent), m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("dlgRestorePlan"));
    setWindowTitle(tr("Restore From Backup"));
    resize(760, 620);

    auto* lblSource = Controls::label(QStringLiteral("lblSource"), source, this);
    lblSource->setWordWrap(true);
    m_tblModules =
        table(QStringLiteral("tblModules"), {tr("In the backup"), tr("Restore onto"), QString()}, this);
    m_tblModules->setAccessibleName(tr("Modules"));
    m_chkPermanent = Controls::checkBox(QStringLiteral("chkPermanent"), tr("&Permanent settings"), this);
    m_chkPermanent->setChecked(m_plan.options.permanent);
    m_chkActive = Controls::checkBox(QStringLiteral("chkActive"), tr("&Active settings"), this);
    m_chkActive->setChecked(m_plan.options.active);
    m_chkAllValues = Controls::checkBox(QStringLiteral("chkAllValues"),
                                        tr("Write all &values, also those that already match"), this);
    // The box asks for all values, so it is the inverse of onlyDifferences.
    m_chkAllValues->setChecked(!m_plan.options.onlyDifferences);
    m_tblWrites = table(QStringLiteral("tblWrites"),
                        {tr("Module"), tr("Set"), tr("Parameter"), tr("Write"), tr("Now")}, this);
    m_tblWrites->setAccessibleName(tr("Values to write"));
    m_tblNotWritten =
        table(QStringLiteral("tblNotWritten"),
              {tr("Module"), tr("Set"), tr("Parameter"), tr("In file"), tr("Not written because")}, this);
    m_tblNotWritten->setAccessibleName(tr("Values not written"));
    m_lblSummary = Controls::label(QStringLiteral("lblSummary"), QString(), this);
    m_lblSummary->setWordWrap(true);
    m_lblUndoFile = Controls::label(QStringLiteral("lblUndoFile"), QString(), this);
    m_lblUndoFile->setWordWrap(true);
    m_lblUndoFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblUndoFile->hide();
    m_cmdWrite = Controls::button(QStringLiteral("cmdWrite"), tr("Write"), this);
    auto* cancel = Controls::button(QStringLiteral("cmdCancel"), tr("Cancel"), this);
    // Cancel, not Write, is the default button, so Enter does not start a restore.
    cancel->setDefault(true);

    for (QCheckBox* box : {m_chkPermanent, m_chkActive, m_chkAllValues})
        connect(box, &QCheckBox::toggled, this, &RestorePlanDialog::refresh);
    connect(m_cmdWrite, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(m_chkPermanent);
    options->addWidget(m_chkActive);
    options->addWidget(m_chkAllValues);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdWrite);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSource);
    // Stretch factors: the write list gets 3 parts of the spare height, the module and not-written
    // tables 2 each.
    layout->addWidget(m_tblModules, 2);
    layout->addLayout(options);
    layout->addWidget(m_tblWrites, 3);
    layout->addWidget(m_tblNotWritten, 2);
    layout->addWidget(m_lblSummary);
    layout->addWidget(m_lblUndoFile);
    layout->addLayout(buttons);

    // buildModules must come first, because refresh writes each module's status into the column-2
    // items it creates.
    buildModules();
    refresh();
}

QComboBox* RestorePlanDialog::targetSelector(const ModuleKey& fileModule) const
{
    // The row is the module's index in m_rows; a module with no candidates has no selector, and it
    // too gives nullptr.
    const auto row = std::find(m_rows.begin(), m_rows.end(), fileModule);
    if (row == m_rows.end())
        return nullptr;
    const auto it = m_selectors.find(std::size_t(row - m_rows.begin()));
    return it == m_selectors.end() ? nullptr : it->second;
}

void RestorePlanDialog::setUndoFile(const QString& path)
{
    // Shown with the platform's path separators; an empty path hides the label.
    m_lblUndoFile->setText(path.isEmpty() ? QString()
                                          : tr("Before the first write, the values replaced are saved in %1")
                                                .arg(QDir::toNativeSeparators(path)));
    m_lblUndoFile->setVisible(!path.isEmpty());
}

void RestorePlanDialog::buildModules()
{
    // One row per module in the file: its name, its target (a combo or "-") and a status cell that
    // refresh fills.
    m_rows = m_plan.file().modules();
    m_tblModules->setRowCount(int(m_rows.size()));
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const ModuleKey& key = m_rows[row];
        m_tblModules->setItem(int(row), 0, new SortableItem(m_plan.file().moduleName(key)));
        m_tblModules->setItem(int(row), 2, new SortableItem(QString()));
        const std::vector<ModuleKey> candidates = m_plan.candidates(key);
        // With no live module to take it, the row shows "-" and gets no selector, so the user
        // cannot place it.
        if (candidates.empty()) {
            m_tblModules->setItem(int(row), 1, new SortableItem(QStringLiteral("-")));
            continue;
        }
        // A module keeps its own place unless the user picks another live module of its type.
        auto* combo = new QComboBox(m_tblModules);
        combo->setObjectName(QStringLiteral("cboTarget(%1)").arg(row));
        combo->setAccessibleName(tr("Restore %1 onto").arg(m_plan.file().moduleName(key)));
        // Its own place by default only when a module of its type is there; another type only by choice.
        const bool ownPlace = m_plan.takesItsOwnPlace(key);
        // Only a module that does not take its own place offers "Not restored", which is then the
        // first item and so the one selected.
        if (!ownPlace)
            combo->addItem(tr("Not restored"), kNotRestored);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            combo->addItem(m_plan.live().moduleName(candidates[i]), int(i));
        if (ownPlace)
            combo->setCurrentIndex(combo->findData(
                int(std::find(candidates.begin(), candidates.end(), key) - candidates.begin())));
        // activated fires only on a user's choice, not on setCurrentIndex, so syncSelectors does
        // not call back into chooseTarget.
        connect(combo, &QComboBox::activated, this, [this, row](int item) { chooseTarget(row, item); });
        m_candidates[row] = candidates;
        m_selectors[row] = combo;
        m_tblModules->setCellWidget(int(row), 1, combo);
    }
    m_tblModules->resizeColumnsToContents();
}

void RestorePlanDialog::chooseTarget(std::size_t row, int item)
{
    // Three cases follow. "Not restored" removes the module's mapping. Picking its own place when
    // it takes it also removes the mapping, for a Track module's unit 0 that of unit 1 at the same
    // address as well, so the default applies. Any other pick asks the plan to map and keeps the
    // plan's refusal text, if any.
    const ModuleKey fileModule = m_rows[row];
    const int choice = m_selectors.at(row)->itemData(item).toInt();
    const ModuleKey secondUnit = ModuleKey::track(fileModule.address, 1);
    const bool wholeModule = fileModule.family == ModuleFamily::Track && fileModule.unit == 0;
    const ModuleKey target = choice == kNotRestored ? fileModule : m_candidates.at(row)[std::size_t(choice)];
    if (choice == kNotRestored) {
        m_plan.unmap(fileModule);
    } else if (target == fileModule && m_plan.takesItsOwnPlace(fileModule)) {
        m_plan.unmap(fileModule);
        if (wholeModule)
            m_plan.unmap(secondUnit);
    } else {
        // A KX60's first unit takes its second unit along, as a whole module does on the command line.
        const QString refusal =
            wholeModule ? m_plan.mapModule(fileModule, target) : m_plan.map(fileModule, target);
        if (!refusal.isEmpty())
            m_refusal = refusal;
    }
    // A mapping can move other modules too, so every selector is reset from the plan before the
    // tables are rebuilt.
    syncSelectors();
    refresh();
}

void RestorePlanDialog::syncSelectors()
{
    // A selector shows the module's mapping when it has one, else its own place when it takes it,
    // else "Not restored".
    for (const auto& [row, combo] : m_selectors) {
        const ModuleKey& fileModule = m_rows[row];
        const auto mapped = m_plan.mappings().find(fileModule);
        const auto& candidates = m_candidates.at(row);
        auto at = candidates.end();
        if (mapped != m_plan.mappings().end())
            at = std::find(candidates.begin(), candidates.end(), mapped->second);
        else if (m_plan.takesItsOwnPlace(fileModule))
            at = std::find(candidates.begin(), candidates.end(), fileModule);
        combo->setCurrentIndex(
            combo->findData(at == candidates.end() ? kNotRestored : int(at - candidates.begin())));
    }
}

QString RestorePlanDialog::moduleStatus(const ModuleKey& fileModule) const
{
    // A skipped module shows the skip text after its first ": ". Otherwise it shows the number of
    // writes from it and, if any, of values it does not take, e.g. "3 values to write, 1 value it
    // does not take".
    for (const RestorePlan::Skipped& s : m_result.skipped) {
        if (s.module == fileModule)
            return s.text.mid(s.text.indexOf(QStringLiteral(": ")) + 2);
    }
    const auto n = std::count_if(m_result.writes.begin(), m_result.writes.end(),
                                 [&](const RestorePlan::Write& w) { return w.source == fileModule; });
    const auto refused =
        std::count_if(m_result.notWritten.begin(), m_result.notWritten.end(),
                      [&](const RestorePlan::NotWritten& w) { return w.source.module == fileModule; });
    QString status = n == 0 ? tr("nothing to write")
                            : count(std::size_t(n), QT_TRANSLATE_NOOP("RestorePlanDialog", "value to write"),
                                    QT_TRANSLATE_NOOP("RestorePlanDialog", "values to write"));
    if (refused > 0)
        status += QStringLiteral(", ")
            + count(std::size_t(refused), QT_TRANSLATE_NOOP("RestorePlanDialog", "value it does not take"),
                    QT_TRANSLATE_NOOP("RestorePlanDialog", "values it does not take"));
    return status;
}

QString RestorePlanDialog::summary() const
{
    // Sentences in a fixed order, joined with spaces: a refusal from the last target choice, the
    // write count, values left alone because they match or because the backup lacks them, and
    // values no module takes.
    QStringList parts;
    if (!m_refusal.isEmpty())
        parts << m_refusal + QLatin1Char('.');
    if (m_result.writes.empty())
        parts << tr("Nothing to write.");
    else
        parts << count(m_result.writes.size(), QT_TRANSLATE_NOOP("RestorePlanDialog", "value to write."),
                       QT_TRANSLATE_NOOP("RestorePlanDialog", "values to write."));
    if (m_result.unchanged > 0)
        parts << count(std::size_t(m_result.unchanged),
                       QT_TRANSLATE_NOOP("RestorePlanDialog", "value already matches and is left alone."),
                       QT_TRANSLATE_NOOP("RestorePlanDialog", "values already match and are left alone."));
    if (!m_result.missingInFile.empty())
        parts << count(m_result.missingInFile.size(),
                       QT_TRANSLATE_NOOP("RestorePlanDialog", "value the backup lacks is left alone."),
                       QT_TRANSLATE_NOOP("RestorePlanDialog", "values the backup lacks are left alone."));
    if (!m_result.notWritten.empty())
        parts << count(
            m_result.notWritten.size(),
            QT_TRANSLATE_NOOP("RestorePlanDialog", "value is not written: its module does not take it."),
            QT_TRANSLATE_NOOP("RestorePlanDialog",
                              "values are not written: their modules do not take them."));
    return parts.join(QLatin1Char(' '));
}

void RestorePlanDialog::refresh()
{
    // The aggregate order is permanent, active, onlyDifferences; the whole result is rebuilt from
    // the plan on every change.
    m_plan.options = {m_chkPermanent->isChecked(), m_chkActive->isChecked(), !m_chkAllValues->isChecked()};
    m_result = m_plan.build();

    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_tblModules->item(int(row), 2)->setText(moduleStatus(m_rows[row]));

    m_tblWrites->setSortingEnabled(false);
    // The row count is reset to the new number of writes, and every cell is replaced.
    m_tblWrites->setRowCount(int(m_result.writes.size()));
    for (std::size_t r = 0; r < m_result.writes.size(); ++r) {
        const QStringList cells = m_result.writes[r].cells();
        for (int c = 0; c < cells.size(); ++c)
            m_tblWrites->setItem(int(r), c, new SortableItem(BackupParameters::shown(cells[c])));
    }
    m_tblWrites->resizeColumnsToContents();

    m_tblNotWritten->setRowCount(int(m_result.notWritten.size()));
    for (std::size_t r = 0; r < m_result.notWritten.size(); ++r) {
        const QStringList cells = m_result.notWritten[r].cells();
        for (int c = 0; c < cells.size(); ++c)
            m_tblNotWritten->setItem(int(r), c, new SortableItem(BackupParameters::shown(cells[c])));
    }
    m_tblNotWritten->resizeColumnsToContents();
    // The not-written table is shown only when it has rows.
    m_tblNotWritten->setVisible(!m_result.notWritten.empty());

    m_lblSummary->setText(summary());
    // The refusal is shown once, in this summary, and is gone at the next refresh.
    m_refusal.clear();
    // Write is enabled only when there is something to write; its caption counts the values, e.g.
    // "&Write 1 Value" or "&Write 4 Values".
    m_cmdWrite->setEnabled(!m_result.writes.empty());
    m_cmdWrite->setText(m_result.writes.size() == 1 ? tr("&Write 1 Value")
                                                    : tr("&Write %1 Values").arg(m_result.writes.size()));
}
