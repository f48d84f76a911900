#include "link/PortSelection.h"

#include "common/MessageBoxes.h"
#include "link/Link.h"
#include "link/OpenFailure.h"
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
    for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n) {
        if (m_port.isUsable(m_table.path(n)))
            usable.push_back(n);
    }
    return usable;
}

void PortSelection::open(int number)
{
    if (m_port.isOpen()) {
        m_port.close();
        m_link.heartbeat().stop();
    }
    if (number <= 0)
        return;
    const QString device = m_table.path(number);
    if (device.isEmpty()) {
        m_boxes.show(Msg::OpenFailed, BoxIcon::Warning);
        return;
    }
    m_port.setPortName(device);
    if (!m_port.open()) {
        const QString reason = m_port.errorString();
        m_boxes.show(Msg::OpenFailed, BoxIcon::Warning, BoxButtons::Ok,
                     OpenFailure::describe(device, OpenFailure::probe(device), reason));
    }
}

std::vector<int> PortSelection::refresh()
{
    // The heartbeat is left alone: its next tick finds the port closed and stops itself.
    if (m_port.isOpen())
        m_port.close();
    return probe();
}
