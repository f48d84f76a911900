// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortSelection.h"

#include "common/MessageBoxes.h"
#include "link/Link.h"
#include "link/OpenFailure.h"
#include "link/PortProbe.h"
#include "link/SerialPort.h"

PortSelection::PortSelection(SerialPort& port, Link& link, MessageBoxes& boxes, PortTable table)
    : m_port(port), m_link(link), m_boxes(boxes), m_table(std::move(table))
{}

QString PortSelection::entryText(int number)
{
    return u' ' + QString::number(number);
}

std::vector<int> PortSelection::probe()
{
    if (m_port.isOpen())
        m_port.close();
    // Never by opening: that would reset a board on another port of the machine.
    std::vector<int> usable;
    for (const Probe& p : probeAll()) {
        if (p.usable)
            usable.push_back(p.number);
    }
    return usable;
}

std::vector<PortSelection::Probe> PortSelection::probeAll()
{
    // Never by opening, like probe(): the reason comes from what the file system says.
    std::vector<Probe> probes;
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n) {
        Probe p{n, m_table.path(n), false, QString()};
        p.usable = m_port.isUsable(p.device);
        if (!p.usable)
            p.error = PortProbe::reason(PortProbe().facts(p.device));
        probes.push_back(p);
    }
    return probes;
}

void PortSelection::open(int number)
{
    if (number <= 0) {
        if (m_port.isOpen()) {
            m_port.close();
            m_link.heartbeat().stop();
        }
        return;
    }
    openDevice(m_table.path(number));
}

void PortSelection::openDevice(const QString& device)
{
    if (m_port.isOpen()) {
        m_port.close();
        m_link.heartbeat().stop();
    }
    if (device.isEmpty()) {
        m_boxes.show(Msg::OpenFailed, BoxIcon::Warning);
        return;
    }
    m_port.setPortName(device);
    if (!m_port.open()) {
        m_boxes.show(Msg::OpenFailed, BoxIcon::Warning, BoxButtons::Ok,
                     OpenFailure::explain(device, m_port.failure(), m_port.errorString()));
    }
}

std::vector<int> PortSelection::refresh()
{
    // The heartbeat is left alone: its next tick finds the port closed and stops itself.
    if (m_port.isOpen())
        m_port.close();
    return probe();
}
