// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/CompareDialog.h"

#include "backup/core/BackupParameters.h"
#include "backup/widgets/ResultLayout.h"
#include "backup/widgets/SortableItem.h"
#include "common/TextTable.h"
#include "common/widgets/Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

CompareDialog::CompareDialog(const SnapshotComparison& comparison, const QString& title,
                             const QString& summary, const QString& firstTitle, const QString& secondTitle,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCompare"));
    setWindowTitle(title);
    resize(720, 480);

    m_lblSummary = Controls::label(QStringLiteral("lblSummary"), summary, this);
    m_lblSummary->setWordWrap(true);

    const QStringList headers = SnapshotComparison::headers(firstTitle, secondTitle);
    m_table = new QTableWidget(int(comparison.rows().size()), int(headers.size()), this);
    m_table->setObjectName(QStringLiteral("tblDifferences"));
    m_table->setAccessibleName(tr("Differences"));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    int r = 0;
    for (const SnapshotComparison::Row& row : comparison.rows()) {
        const QStringList cells = SnapshotComparison::cells(row);
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(r, c, new SortableItem(BackupParameters::shown(cells[c])));
        ++r;
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The rows come in the order of the system (controller, then module by module) until the
    // user sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);

    layOutResult(*this, m_lblSummary, m_table, [this] { copyToClipboard(); });
}

QString CompareDialog::tableText() const
{
    std::vector<QStringList> lines;
    QStringList header;
    for (int c = 0; c < m_table->columnCount(); ++c)
        header << m_table->horizontalHeaderItem(c)->text();
    lines.push_back(header);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_table->columnCount(); ++c)
            cells << m_table->item(r, c)->text();
        lines.push_back(cells);
    }
    return TextTable::format(lines);
}

void CompareDialog::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(tableText());
}
