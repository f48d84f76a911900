// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TargetPort.h"

#include "link/PortTarget.h"

void TargetPort::setPortName(const QString& target)
{
    // An open carrier is closed before switching, so the one no longer in use keeps no connection.
    if (m_active->isOpen())
        m_active->close();
    // The cast gives both arms of the conditional the common type SerialPort*.
    m_active = PortTarget::isNetwork(target) ? static_cast<SerialPort*>(&m_network) : &m_serial;
    m_active->setPortName(target);
}

bool TargetPort::isUsable(const QString& target) const
{
    return PortTarget::isNetwork(target) ? m_network.isUsable(target) : m_serial.isUsable(target);
}
