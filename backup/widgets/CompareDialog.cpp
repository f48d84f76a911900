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
#include <QVBoxLayout>

namespace {

// Builds the rows for TextTable::format: the header captions first, then each row's cell texts in
// the order the table holds them now, so a sort the user applied carries into the copy.
QString textOf(const QTableWidget& table)
{
    std::vector<QStringList> lines;
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c)
        header << table.horizontalHeaderItem(c)->text();
    lines.push_back(header);
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text();
        lines.push_back(cells);
    }
    return TextTable::format(lines);
}

} // namespace

// The differences table always goes into the tables widget; the not-known label and table are
// added only when the comparison has not-known rows, and then the differences table is hidden if
// it has no rows of its own.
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

    // Both tables get the same headers, so their columns match in the copied text.
    const QStringList headers = SnapshotComparison::headers(firstTitle, secondTitle);
    auto* tables = new QWidget(this);
    auto* layout = new QVBoxLayout(tables);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = table(QStringLiteral("tblDifferences"), comparison.rows(), headers);
    m_table->setAccessibleName(tr("Differences"));
    layout->addWidget(m_table);
    // Not known is no difference: it gets a table of its own, and no differences table when alone.
    if (!comparison.notKnown().empty()) {
        m_table->setVisible(!comparison.rows().empty());
        m_lblNotKnown =
            Controls::label(QStringLiteral("lblNotKnown"), SnapshotComparison::notKnownHeading(), this);
        m_lblNotKnown->setWordWrap(true);
        m_notKnown = table(QStringLiteral("tblNotKnown"), comparison.notKnown(), headers);
        m_notKnown->setAccessibleName(tr("Not known"));
        layout->addWidget(m_lblNotKnown);
        layout->addWidget(m_notKnown);
    }

    // Summary on top, the tables beneath, and Copy wired to copyToClipboard.
    layOutResult(*this, m_lblSummary, tables, [this] { copyToClipboard(); });
}

QTableWidget* CompareDialog::table(const QString& name, const std::vector<SnapshotComparison::Row>& rows,
                                   const QStringList& headers)
{
    // One row per comparison row; each cell is passed through BackupParameters::shown and kept in
    // a SortableItem.
    auto* t = new QTableWidget(int(rows.size()), int(headers.size()), this);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    int r = 0;
    for (const SnapshotComparison::Row& row : rows) {
        const QStringList cells = SnapshotComparison::cells(row);
        for (int c = 0; c < cells.size(); ++c)
            t->setItem(r, c, new SortableItem(BackupParameters::shown(cells[c])));
        ++r;
    }
    t->resizeColumnsToContents();
    t->horizontalHeader()->setStretchLastSection(true);
    // The rows come in the order of the system (controller, then module by module) until the
    // user sorts by a column.
    t->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting is turned on only after every item is set, since with sorting on QTableWidget would
    // move rows while they are being filled.
    t->setSortingEnabled(true);
    return t;
}

// Without a not-known table only the differences come out. Otherwise the not-known heading and
// table follow the differences after a newline, and the differences are left out when they have no
// rows, just as the dialog hides them.
QString CompareDialog::tableText() const
{
    if (!m_notKnown)
        return textOf(*m_table);
    const QString notKnown = m_lblNotKnown->text() + QLatin1Char('\n') + textOf(*m_notKnown);
    return m_table->rowCount() == 0 ? notKnown : textOf(*m_table) + QLatin1Char('\n') + notKnown;
}

void CompareDialog::copyToClipboard() const
{
    // Copies exactly what tableText returns.
    QGuiApplication::clipboard()->setText(tableText());
}
