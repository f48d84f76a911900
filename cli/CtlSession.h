// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/core/SystemReader.h"
#include "cli/Invocation.h"
#include "common/Clock.h"
#include "common/ModuleRegistry.h"
#include "link/Dispatcher.h"
#include "link/Link.h"
#include "link/PortSelection.h"
#include "link/Session.h"
#include "link/TargetPort.h"
#include "status/core/ScanRecorder.h"
#include "status/core/StatusScan.h"

#include <QObject>
#include <memory>
#include <optional>

class MessageBoxes;
class SimulatorHost;

// What every command talks through: the port (a serial device or a network address), the link, dispatch and the registry that
// the status scan fills, and the virtual controller when --simulate asks for one.
class CtlSession : public QObject {
    Q_OBJECT
public:
    explicit CtlSession(MessageBoxes& boxes, QObject* parent = nullptr);
    ~CtlSession() override;

    // Takes the user's port assignments and the port mappings and starts the virtual controller: 0
    // when ready, else the exit status. A broken assignments file is named on standard error and
    // left out.
    int prepare(const Invocation& invocation);
    // Opens the port the command line chose: 0, or ExitCode::Line after saying why.
    int open();

    // One status scan; empty when it stopped before asking anything, the user having been told.
    std::optional<StatusView> scan(StatusView requested, ClassicStatusModel& classic,
                                   ExtendedStatusModel& extended);
    // Scans only so that commands know the system's modules: 0, or ExitCode::Line.
    int scanForRegistry();
    // Where a scan's results go: the registry, and the controller's model for the commands.
    ScanListener& scanListener() { return m_scanRecorder; }
    // How the last scan ended: anything but Complete is a line fault.
    ScanEnd lastScanEnd() const { return m_lastScan.end; }
    // What the last scan learnt, and which places it could not tell.
    const ScanNumbers& lastScan() const { return m_lastScan; }
    // The view of the last scanForRegistry(): what the registry can tell depends on it.
    StatusView registryView() const { return m_registryView; }
    // The controller's model as the last scan named it.
    QString controller() const { return m_scanRecorder.controller(); }

    SerialPort& port() { return m_port; }
    Link& link() { return m_link; }
    Session& session() { return m_session; }
    ModuleRegistry& registry() { return m_registry; }
    PortSelection& ports() { return m_ports; }
    MessageBoxes& boxes() { return m_boxes; }
    // The device of the virtual controller; empty without one.
    QString simulatorDevice() const;

    // Exchanges that got no valid reply so far, and whether the line was lost for good.
    int failedExchanges() const { return m_failedExchanges; }
    bool lineFault() const { return m_failedExchanges > 0 || m_port.isBroken(); }

private:
    MessageBoxes& m_boxes;
    TargetPort m_port;
    SteadyClock m_clock;
    ModuleRegistry m_registry;
    Link m_link{m_port, m_clock, m_boxes};
    Dispatcher m_dispatcher{m_link, m_boxes};
    Session m_session{m_link, m_dispatcher, m_boxes, m_clock, m_registry};
    PortSelection m_ports{m_port, m_link, m_boxes};
    ScanRecorder m_scanRecorder;
#ifdef KORVEL_SIMULATOR
    std::unique_ptr<SimulatorHost> m_simulator;
#endif
    QString m_chosen; // the port as given: a number or a device path
    int m_simulatorNumber = 0;
    int m_failedExchanges = 0;
    StatusView m_registryView = StatusView::Extended;
    ScanNumbers m_lastScan;
};
