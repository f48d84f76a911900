// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CtlSession.h"

#include "cli/ExitCode.h"
#include "common/MessageBoxes.h"
#include "link/PortAssignments.h"

#ifdef KORVEL_SIMULATOR
#include "sim/SimulatedPort.h"
#include "sim/SimulatorHost.h"

#include <QCoreApplication>
#endif

// m_link, m_dispatcher, m_session and m_ports are built in declaration order from members declared
// above them. Every exchange without an answer raises the count that lineFault() reads.
CtlSession::CtlSession(MessageBoxes& boxes, QObject* parent) : QObject(parent), m_boxes(boxes)
{
    connect(&m_link, &Link::exchanged, this, [this](const ExchangeRecord& record) {
        if (!record.answered)
            ++m_failedExchanges;
    });
}

CtlSession::~CtlSession()
{
    if (m_port.isOpen())
        m_port.close();
}

QString CtlSession::simulatorDevice() const
{
#ifdef KORVEL_SIMULATOR
    // Empty unless prepare() created the host under --simulate.
    return m_simulator ? m_simulator->devicePath() : QString();
#else
    return QString();
#endif
}

// The order matters: assignments, then --port mappings, then the virtual controller. The
// controller's number must avoid every mapped number, and its mapping and m_chosen must come last
// to override --port.
int CtlSession::prepare(const Invocation& invocation)
{
    QString error;
    // Success is judged by the error text, not by a return value. An unreadable file is only a
    // warning, and the table goes on without it.
    m_ports.table().loadAssignments(PortAssignments::defaultPath(), &error);
    if (!error.isEmpty()) {
        m_boxes.show(error, BoxIcon::Warning);
        // Cleared so that a later failure reports only its own message, not the warning's text as
        // well.
        error.clear();
    }
    if (!m_ports.table().applyOverrides(invocation.portMappings, &error)) {
        m_boxes.show(error);
        return ExitCode::Usage;
    }
    m_chosen = invocation.port;
#ifdef KORVEL_SIMULATOR
    if (!invocation.simulate)
        return ExitCode::Success;
    const std::optional<Scenario> scenario = Scenario::resolve(invocation.scenario, &error);
    if (!scenario) {
        m_boxes.show(error);
        return ExitCode::BadFile;
    }
    // choose() returns 0 when no number is free; that case is a usage error.
    m_simulatorNumber = SimulatedPort::choose(invocation.portMappings);
    if (m_simulatorNumber == 0) {
        m_boxes.show(
            QCoreApplication::translate("CtlSession",
                                        "Every port number is taken by --port; none is left for the virtual "
                                        "controller."));
        return ExitCode::Usage;
    }
    // It serves from a thread of its own while this one blocks in every exchange.
    m_simulator = std::make_unique<SimulatorHost>(*scenario);
    if (!m_simulator->start(&error)) {
        m_boxes.show(QCoreApplication::translate("CtlSession", "Cannot start the virtual controller: ")
                     + error);
        return ExitCode::Line;
    }
    // The device is mapped only after start() succeeds. m_chosen then names its number, so open()
    // reaches the virtual controller whatever --port said.
    m_ports.table().map(m_simulatorNumber, m_simulator->devicePath());
    m_chosen = QString::number(m_simulatorNumber);
#endif
    return ExitCode::Success;
}

int CtlSession::open()
{
    if (m_chosen.isEmpty()) {
        m_boxes.show(
            Msg::SelectPort, BoxIcon::Warning, BoxButtons::Ok,
            QCoreApplication::translate("CtlSession", "Name the port with --port N (1-16) or --port PATH."));
        return ExitCode::Line;
    }
    bool isNumber = false;
    // For example, "3" parses and opens table entry 3, while "/dev/ttyUSB0" is opened as a device
    // path. The result is read from m_port.isOpen() afterwards.
    const int number = m_chosen.toInt(&isNumber);
    if (isNumber)
        m_ports.open(number);
    else
        m_ports.openDevice(m_chosen);
    return m_port.isOpen() ? ExitCode::Success : ExitCode::Line;
}

std::optional<StatusView> CtlSession::scan(StatusView requested, ClassicStatusModel& classic,
                                           ExtendedStatusModel& extended)
{
    StatusScan scan(m_session, m_scanRecorder);
    const std::optional<StatusView> view = scan.run(requested, classic, extended);
    // The numbers are stored even when the view is empty, so lastScanEnd() always describes the
    // latest attempt.
    m_lastScan = scan.numbers();
    return view;
}

int CtlSession::scanForRegistry()
{
    ClassicStatusModel classic;
    ExtendedStatusModel extended;
    const std::optional<StatusView> view = scan(StatusView::Extended, classic, extended);
    // A reply lost once was asked again; only a scan that stopped leaves the registry in doubt.
    if (!view || m_lastScan.end != ScanEnd::Complete)
        return ExitCode::Line;
    // This keeps the view the scan actually delivered, which may differ from the Extended that was
    // requested.
    m_registryView = *view;
    return ExitCode::Success;
}
