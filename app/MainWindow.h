// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/PortSelection.h"
#include "link/Session.h"
#include "status/core/ScanListener.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class MouseDownButton;
class ControllerTab;
class PeripheralTab;
class StatusController;
class TrackTab;
class MessageLogDialog;
class BackupCommands;
class SheetCommands;
class QtSheetDialogs;
class FileDialogs;
class QtFileDialogs;
class QtProgressFeedback;
class SystemWatchDialog;

// The main window: the menu bar, the top row, the three tabs, the heartbeat, and all state of the run.
class MainWindow : public QMainWindow, public ScanListener {
    Q_OBJECT
public:
    MainWindow(SerialPort& port, const Clock& clock, MessageBoxes& boxes, PortTable ports = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the message log and reveals the controller tab's test panel.
    void showDiagnostics();
    void onPortActivated(int index);
    void refreshPorts();
    // Tells the controller to clear its fault.
    void resetFault();

    // Appends to the message log, creating the window hidden when it does not exist.
    void appendLog(const QString& text);
    // The log window if it exists (it is discarded when the user closes it).
    MessageLogDialog* messageLog() const;
    // Where the log asks for file names; set it before the log opens.
    void setFileDialogs(FileDialogs& dialogs) { m_fileDialogs = &dialogs; }

    Link& link() { return m_link; }
    Session& session() { return m_session; }
    ModuleRegistry& registry() { return m_registry; }
    PortSelection& ports() { return m_ports; }
    TrackTab& trackTab() { return *m_trackTab; }
    PeripheralTab& peripheralTab() { return *m_peripheralTab; }
    ControllerTab& controllerTab() { return *m_controllerTab; }
    StatusController& status() { return *m_status; }
    BackupCommands& backup() { return *m_backup; }
    SheetCommands& sheet() { return *m_sheet; }
    // Tells what the program is.
    void showAbout();
    // Opens the System Watch window, creating it on first use.
    void showSystemWatch();
    // The watch window if it exists.
    SystemWatchDialog* systemWatch() const;
    // Opens Ports...: the line is released first, the list refilled when the dialog saves.
    void showPorts();

    // ScanListener
    void fillTrackSelector(const SelectorFill& fill) override;
    void updateTrackSelection() override;
    void fillPeripheralSelector(const SelectorFill& fill) override;
    void updatePeripheralSelection() override;
    void showControllerPanels(bool showConfig, bool showBaseBits, bool showNewBits) override;
    void showControllerType(const QString& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopRow();
    void buildMenus();
    void closeSecondaryWindows();
    void fillPortList(const std::vector<int>& ports);
    MessageLogDialog& ensureLog();
    void logExchange(const ExchangeRecord& record);
    QString portDescription() const;

    SerialPort& m_port;
    MessageBoxes& m_boxes;
    ModuleRegistry m_registry;
    Link m_link;
    Dispatcher m_dispatcher;
    Session m_session;
    PortSelection m_ports;

    QWidget* m_client = nullptr; // the area below the menu bar that holds every control
    QLabel* m_lblCom = nullptr;
    QComboBox* m_cboPort = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QCheckBox* m_checkStop = nullptr;
    QPushButton* m_cmdReset = nullptr;
    MouseDownButton* m_cmdStatus = nullptr;
    QTabWidget* m_tabs = nullptr;
    TrackTab* m_trackTab = nullptr;
    PeripheralTab* m_peripheralTab = nullptr;
    ControllerTab* m_controllerTab = nullptr;
    std::unique_ptr<StatusController> m_status;
    std::unique_ptr<QtProgressFeedback> m_progress;
    BackupCommands* m_backup = nullptr;
    std::unique_ptr<QtSheetDialogs> m_sheetDialogs;
    SheetCommands* m_sheet = nullptr;
    QList<QAction*> m_commandActions; // the File menu's commands, disabled while one runs
    QPointer<MessageLogDialog> m_log;
    QPointer<SystemWatchDialog> m_watch;
    std::unique_ptr<QtFileDialogs> m_ownFileDialogs;
    FileDialogs* m_fileDialogs = nullptr; // the log's; tests put their own in
};
