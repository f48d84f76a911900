// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortsDialog.h"

#include "common/MessageBoxes.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "link/PortTarget.h"
#include "link/PortTest.h"
#include "link/SerialById.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column 0 holds the port number and column 1 what that number points at.
constexpr int kNumberColumn = 0;
constexpr int kTargetColumn = 1;

} // namespace

// The live table is only read, to show overrides for this run. Edits go to m_assignments, and the
// caller reads them after Save.
PortsDialog::PortsDialog(SerialPort& port, const Clock& clock, MessageBoxes& boxes, const PortTable& table,
                         QWidget* parent)
    : QDialog(parent), m_port(port), m_clock(clock), m_boxes(boxes), m_table(table)
{
    setObjectName(QStringLiteral("dlgPorts"));
    setWindowTitle(tr("Ports"));
    auto* layout = new QVBoxLayout(this);

    QString error;
    // If the assignments file cannot be read, the dialog keeps Save disabled for as long as it is
    // open. The problem is shown at the top.
    if (!m_assignments.load(&error)) {
        m_fileBroken = true;
        auto* problem = Controls::label(QStringLiteral("lblFileProblem"),
                                        tr("The port assignments are ignored: %1.\nCorrect or "
                                           "delete the file; until then nothing can be saved.")
                                            .arg(error),
                                        this);
        problem->setWordWrap(true);
        layout->addWidget(problem);
    }

    // There is one row per port number from kFirst to kLast; a number's row is the number minus
    // kFirst.
    m_tblPorts = new QTableWidget(PortTable::kLast - PortTable::kFirst + 1, 2, this);
    m_tblPorts->setObjectName(QStringLiteral("tblPorts"));
    m_tblPorts->setHorizontalHeaderLabels({tr("Port"), tr("Points at")});
    m_tblPorts->verticalHeader()->hide();
    m_tblPorts->horizontalHeader()->setStretchLastSection(true);
    m_tblPorts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tblPorts->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblPorts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n) {
        auto* number = new QTableWidgetItem(QString::number(n));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tblPorts->setItem(n - PortTable::kFirst, kNumberColumn, number);
        m_tblPorts->setItem(n - PortTable::kFirst, kTargetColumn, new QTableWidgetItem);
        // showRow() writes into the items created just above, so it must come after them.
        showRow(n);
    }
    m_tblPorts->resizeColumnToContents(kNumberColumn);
    layout->addWidget(m_tblPorts);

    auto* editor = new QGridLayout;
    editor->addWidget(Controls::label(QStringLiteral("lblTarget"), tr("Points at:"), this), 0, 0);
    m_cboTarget = new QComboBox(this);
    m_cboTarget->setObjectName(QStringLiteral("cboTarget"));
    m_cboTarget->setEditable(true);
    m_cboTarget->setAccessibleName(tr("Points at"));
    m_cboTarget->setToolTip(tr("A device, a stable name from /dev/serial/by-id, tcp://HOST:PORT or "
                               "rfc2217://HOST:PORT"));
    editor->addWidget(m_cboTarget, 0, 1, 1, 3);
    QPushButton* test = Controls::button(QStringLiteral("cmdTest"), tr("&Test"), this);
    QPushButton* assign = Controls::button(QStringLiteral("cmdAssign"), tr("&Assign"), this);
    QPushButton* reset = Controls::button(QStringLiteral("cmdReset"), tr("Reset to &Default"), this);
    editor->addWidget(test, 1, 1);
    editor->addWidget(assign, 1, 2);
    editor->addWidget(reset, 1, 3);
    layout->addLayout(editor);

    m_lblResult = Controls::label(QStringLiteral("lblResult"), QString(), this);
    m_lblResult->setWordWrap(true);
    layout->addWidget(m_lblResult);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdSave = Controls::button(QStringLiteral("cmdSave"), tr("&Save"), this);
    m_cmdSave->setEnabled(!m_fileBroken);
    QPushButton* cancel = Controls::button(QStringLiteral("cmdCancel"), tr("Cancel"), this);
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_tblPorts, &QTableWidget::itemSelectionChanged, this, &PortsDialog::onRowChanged);
    connect(test, &QPushButton::clicked, this, &PortsDialog::onTestClicked);
    connect(assign, &QPushButton::clicked, this, &PortsDialog::onAssignClicked);
    connect(reset, &QPushButton::clicked, this, &PortsDialog::onResetClicked);
    connect(m_cmdSave, &QPushButton::clicked, this, &PortsDialog::onSaveClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(560, 520);
    // Selecting the first row fires itemSelectionChanged. It was connected above, so the target
    // box gets filled for that row.
    m_tblPorts->selectRow(0);
}

int PortsDialog::selectedNumber() const
{
    const int row = m_tblPorts->currentRow();
    // With no current row the result is 0, which is never a port number.
    return row < 0 ? 0 : row + PortTable::kFirst;
}

void PortsDialog::showRow(int number)
{
    const QString assigned = m_assignments.target(number);
    // No assignment means the number's default path, marked as the default.
    QString text = assigned.isEmpty() ? PortTable::defaultPath(number) + tr(" (default)") : assigned;
    // A --port option or the virtual controller points the number elsewhere for this run only.
    if (m_table.source(number) == PortTable::Source::ThisRun)
        text += tr("; this run: ") + m_table.path(number);
    m_tblPorts->item(number - PortTable::kFirst, kTargetColumn)->setText(text);
}

void PortsDialog::onRowChanged()
{
    const int number = selectedNumber();
    if (number == 0)
        return;
    // The default device, the adapters plugged in by their stable names, and what is assigned.
    m_cboTarget->clear();
    m_cboTarget->addItem(PortTable::defaultPath(number));
    for (const SerialById::Name& name : SerialById::list()) {
        m_cboTarget->addItem(name.path);
        m_cboTarget->setItemData(m_cboTarget->count() - 1, tr("now %1").arg(name.device), Qt::ToolTipRole);
    }
    for (const QString& target : m_assignments.targets()) {
        if (m_cboTarget->findText(target) < 0)
            m_cboTarget->addItem(target);
    }
    const QString assigned = m_assignments.target(number);
    // The box starts at the assigned target, or at the default path when nothing is assigned.
    m_cboTarget->setCurrentText(assigned.isEmpty() ? PortTable::defaultPath(number) : assigned);
    m_lblResult->clear();
}

bool PortsDialog::tryTarget(int number, const QString& target)
{
    PortTest::Result result;
    {
        // The busy cursor shows only while the test runs and is gone before the result is written.
        BusyCursor busy;
        result = PortTest(m_port, m_clock).run(target);
    }
    m_lblResult->setText(tr("Port %1: %2").arg(number).arg(result.text));
    // Only an Answered outcome counts as success. The result text is shown whatever the outcome.
    return result.outcome == PortTest::Outcome::Answered;
}

std::optional<PortTarget> PortsDialog::enteredTarget(int number)
{
    QString why;
    std::optional<PortTarget> target = PortTarget::parse(m_cboTarget->currentText(), &why);
    // A target that does not parse is never tested or assigned. The reason is shown with the port
    // number.
    if (!target)
        m_lblResult->setText(tr("Port %1: %2.").arg(number).arg(why));
    return target;
}

void PortsDialog::onTestClicked()
{
    const int number = selectedNumber();
    if (const std::optional<PortTarget> target = enteredTarget(number))
        tryTarget(number, target->text());
}

void PortsDialog::onAssignClicked()
{
    const int number = selectedNumber();
    const std::optional<PortTarget> target = enteredTarget(number);
    if (!target)
        return;
    // Assigning the default path is handled as Reset, so no assignment equal to the default is
    // stored.
    if (target->text() == PortTable::defaultPath(number)) {
        onResetClicked();
        return;
    }
    // An adapter that is not plugged in yet may still be kept, once the user says so.
    if (!tryTarget(number, target->text())
        && m_boxes.show(tr("Assign %1 to port %2 anyway?").arg(target->text()).arg(number), BoxIcon::Warning,
                        BoxButtons::OkCancel, m_lblResult->text())
            != BoxAnswer::Ok) {
        return;
    }
    m_assignments.assign(number, target->text());
    showRow(number);
}

void PortsDialog::onResetClicked()
{
    const int number = selectedNumber();
    // Resetting drops the number's assignment and points it back at its default device.
    m_assignments.reset(number);
    showRow(number);
    m_cboTarget->setCurrentText(PortTable::defaultPath(number));
    m_lblResult->setText(tr("Port %1 points at its default device again.").arg(number));
}

void PortsDialog::onSaveClicked()
{
    QString error;
    // If saving fails, the dialog stays open with the edits intact. On success, accept() emits
    // accepted, which the caller uses to take the assignments over.
    if (!m_assignments.save(&error)) {
        m_boxes.show(tr("The port assignments were not saved."), BoxIcon::Warning, BoxButtons::Ok, error);
        return;
    }
    accept();
}
