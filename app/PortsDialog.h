// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortAssignments.h"
#include "link/PortTable.h"
#include "link/PortTarget.h"

#include <QDialog>
#include <optional>

class Clock;
class MessageBoxes;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SerialPort;

// Ports...: what each port number 1..16 points at, and the assignments the user keeps: a stable
// adapter name, a network address, or the default device again. A choice is tried on the port
// before it is kept; Save writes the assignments file.
class PortsDialog : public QDialog {
    Q_OBJECT
public:
    // `port` is the window's own, closed while the dialog is open; `table` what this run uses.
    PortsDialog(SerialPort& port, const Clock& clock, MessageBoxes& boxes, const PortTable& table,
                QWidget* parent = nullptr);

    // The assignments as Save wrote them.
    const PortAssignments& assignments() const { return m_assignments; }

private:
    void onRowChanged();
    void onTestClicked();
    void onAssignClicked();
    void onResetClicked();
    void onSaveClicked();
    int selectedNumber() const;
    void showRow(int number);
    // Tries the target and shows the outcome; true when the controller answered.
    bool tryTarget(int number, const QString& target);
    // The target typed in, or nothing, with the reason shown.
    std::optional<PortTarget> enteredTarget(int number);

    SerialPort& m_port;
    const Clock& m_clock;
    MessageBoxes& m_boxes;
    PortTable m_table;
    PortAssignments m_assignments;
    bool m_fileBroken = false;

    QTableWidget* m_tblPorts = nullptr;
    QComboBox* m_cboTarget = nullptr;
    QLabel* m_lblResult = nullptr;
    QPushButton* m_cmdSave = nullptr;
};
