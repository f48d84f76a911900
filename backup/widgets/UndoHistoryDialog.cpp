// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/UndoHistoryDialog.h"

#include "backup/core/SnapshotComparison.h"
#include "common/widgets/Controls.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order of the header labels and of the setItem calls must match these indexes. ColumnCount
// sizes the table.
enum Column { Time, System, Values, File, ColumnCount };

QTableWidgetItem* cell(const QString& text, bool usable)
{
    auto* item = new QTableWidgetItem(text);
    // Qt::NoItemFlags makes an unreadable entry's cells unselectable and greyed, so a click cannot
    // pick that row.
    item->setFlags(usable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
    return item;
}

} // namespace

UndoHistoryDialog::UndoHistoryDialog(std::vector<UndoHistory::Entry> entries, QWidget* parent)
    : QDialog(parent), m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("dlgUndoHistory"));
    setWindowTitle(tr("Undo an Earlier Restore"));
    resize(640, 360);

    auto* lblExplain = Controls::label(
        QStringLiteral("lblUndoHistory"),
        tr("Before it writes, every restore keeps the values it replaces. Choose the restore to undo: "
           "its values are restored as from any backup, with the plan shown first."),
        this);
    lblExplain->setWordWrap(true);
    m_tblUndoFiles = new QTableWidget(0, ColumnCount, this);
    m_tblUndoFiles->setObjectName(QStringLiteral("tblUndoFiles"));
    m_tblUndoFiles->setHorizontalHeaderLabels({tr("When"), tr("System"), tr("Values"), tr("File")});
    m_tblUndoFiles->setAccessibleName(tr("Restores that can be undone"));
    m_tblUndoFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblUndoFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tblUndoFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblUndoFiles->verticalHeader()->hide();
    m_tblUndoFiles->horizontalHeader()->setStretchLastSection(true);
    m_cmdUndo = Controls::button(QStringLiteral("cmdUndo"), tr("&Undo..."), this);
    auto* cancel = Controls::button(QStringLiteral("cmdCancel"), tr("Cancel"), this);

    // Rows are inserted in the order of m_entries, so a row number is also the index into
    // m_entries, which chosenPath relies on.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const UndoHistory::Entry& e = m_entries[i];
        const int row = int(i);
        // An entry with an error keeps its row and file name. Its time and value count are left
        // blank, and the System cell shows the error instead.
        const bool usable = e.error.isEmpty();
        m_tblUndoFiles->insertRow(row);
        m_tblUndoFiles->setItem(row, Time,
                                cell(usable ? SnapshotComparison::dateText(e.created) : QString(), usable));
        m_tblUndoFiles->setItem(row, System,
                                cell(usable ? (e.system.isEmpty() ? tr("not known") : e.system)
                                            : tr("cannot be read: %1").arg(e.error),
                                     usable));
        m_tblUndoFiles->setItem(row, Values, cell(usable ? QString::number(e.values) : QString(), usable));
        m_tblUndoFiles->setItem(row, File,
                                cell(QDir::toNativeSeparators(QFileInfo(e.path).fileName()), usable));
    }
    m_tblUndoFiles->resizeColumnsToContents();
    // The newest restore that can be undone is the usual choice.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // If no entry is usable, nothing is selected and Undo stays disabled.
        if (m_entries[i].error.isEmpty()) {
            m_tblUndoFiles->selectRow(int(i));
            break;
        }
    }

    // This is connected after the initial selection, so the explicit refresh() at the end sets the
    // first state of Undo.
    connect(m_tblUndoFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UndoHistoryDialog::refresh);
    // A double-click accepts only when the selection names a readable entry. Otherwise the dialog
    // stays open.
    connect(m_tblUndoFiles, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!chosenPath().isEmpty())
            accept();
    });
    // Undo is enabled only by refresh(), so accepting through it follows a usable selection.
    connect(m_cmdUndo, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdUndo);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblExplain);
    layout->addWidget(m_tblUndoFiles, 1);
    layout->addLayout(buttons);
    refresh();
}

QString UndoHistoryDialog::chosenPath() const
{
    // With SelectRows and SingleSelection, every selected item belongs to the same row, so the
    // first one is enough.
    const QList<QTableWidgetItem*> chosen = m_tblUndoFiles->selectedItems();
    if (chosen.isEmpty())
        return {};
    const UndoHistory::Entry& entry = m_entries[std::size_t(chosen.front()->row())];
    // An error entry yields an empty path, so callers treat it as no choice.
    return entry.error.isEmpty() ? entry.path : QString();
}

void UndoHistoryDialog::refresh()
{
    // The button follows chosenPath, which is empty for no selection or an unreadable entry.
    m_cmdUndo->setEnabled(!chosenPath().isEmpty());
}
