// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortsCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "common/TextTable.h"

#include <QJsonArray>

int PortsCommand::run()
{
    const QString simulator = m_session.simulatorDevice();
    QJsonArray ports;
    TextTable table(
        {QStringLiteral("Port"), QStringLiteral("Device"), QStringLiteral("Usable"), QStringLiteral("Note")});
    table.alignRight(0);
    for (const PortSelection::Probe& p : m_session.ports().probeAll()) {
        const bool simulated = !simulator.isEmpty() && p.device == simulator;
        const QString note = simulated ? QStringLiteral("virtual controller") : p.error;
        QJsonObject port{{QStringLiteral("port"), p.number},
                         {QStringLiteral("device"), p.device},
                         {QStringLiteral("usable"), p.usable}};
        if (!p.usable)
            port[QStringLiteral("error")] = p.error;
        if (simulated)
            port[QStringLiteral("virtualController")] = true;
        ports.append(port);
        table.addRow({QString::number(p.number), p.device,
                      p.usable ? QStringLiteral("yes") : QStringLiteral("no"), note});
    }
    if (m_output.json())
        m_output.document(QJsonObject{{QStringLiteral("ports"), ports}});
    else
        m_output.text(table.render());
    return ExitCode::Success;
}
