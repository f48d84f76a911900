// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortsCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "common/MessageBoxes.h"
#include "common/TextTable.h"
#include "link/PortAssignments.h"
#include "link/PortTarget.h"

#include <QCoreApplication>
#include <QJsonArray>

int PortsCommand::run()
{
    // Changes are made before the listing so that it shows the new assignments; a change that
    // fails ends the command without any listing.
    if (!m_invocation.assign.isEmpty() || !m_invocation.reset.isEmpty()) {
        if (const int code = change())
            return code;
    }
    const QString simulator = m_session.simulatorDevice();
    const PortTable& table = m_session.ports().table();
    QJsonArray ports;
    TextTable text({QCoreApplication::translate("PortsCommand", "Port"),
                    QCoreApplication::translate("PortsCommand", "Device"),
                    QCoreApplication::translate("PortsCommand", "Usable"),
                    QCoreApplication::translate("PortsCommand", "Note")});
    text.alignRight(0);
    for (const PortSelection::Probe& p : m_session.ports().probeAll()) {
        // The empty check keeps a probe with an empty device from being taken for the simulator
        // when no simulator is set.
        const bool simulated = !simulator.isEmpty() && p.device == simulator;
        const bool network = PortTarget::isNetwork(p.device);
        const bool assigned = table.source(p.number) == PortTable::Source::Assigned;
        QStringList notes;
        // A port gets at most one of these three notes, with the virtual controller first;
        // "assigned" may be added to any of them.
        if (simulated)
            notes << QCoreApplication::translate("PortsCommand", "virtual controller");
        else if (!p.usable)
            notes << p.error;
        else if (network)
            notes << QCoreApplication::translate("PortsCommand", "network, connected when used");
        if (assigned)
            notes << QCoreApplication::translate("PortsCommand", "assigned");
        // Each flag or error key is added only when it applies, so a missing key means false or no
        // error.
        QJsonObject port{{QStringLiteral("port"), p.number},
                         {QStringLiteral("device"), p.device},
                         {QStringLiteral("usable"), p.usable}};
        if (!p.usable)
            port[QStringLiteral("error")] = p.error;
        if (simulated)
            port[QStringLiteral("virtualController")] = true;
        if (network)
            port[QStringLiteral("network")] = true;
        if (assigned)
            port[QStringLiteral("assigned")] = true;
        ports.append(port);
        text.addRow({QString::number(p.number), p.device,
                     p.usable ? QCoreApplication::translate("PortsCommand", "yes")
                              : QCoreApplication::translate("PortsCommand", "no"),
                     notes.join(QStringLiteral(", "))});
    }
    if (m_output.json()) {
        // The JSON form also names the assignments file, so a script can find the file that
        // --assign and --reset change.
        m_output.document(QJsonObject{{QStringLiteral("ports"), ports},
                                      {QStringLiteral("assignments"), PortAssignments::defaultPath()}});
    } else {
        m_output.text(text.render());
    }
    return ExitCode::Success;
}

int PortsCommand::change()
{
    const QString failed =
        QCoreApplication::translate("PortsCommand", "The port assignments were not changed.");
    PortAssignments assignments;
    QString error;
    // A file that cannot be loaded blocks every change, so nothing is merged into or written over
    // a file in an unknown state.
    if (!assignments.load(&error)) {
        m_session.boxes().show(
            failed, BoxIcon::Warning, BoxButtons::Ok,
            error + QCoreApplication::translate("PortsCommand", "\nCorrect or delete the file."));
        return ExitCode::BadFile;
    }
    // Resets run before assignments, so resetting and assigning the same port in one call leaves
    // it assigned.
    for (const QString& number : m_invocation.reset)
        assignments.reset(number.toInt());
    // The first bad entry stops the command before save, so no part of the request reaches the
    // file, and the exit status is a usage error.
    for (const QString& entry : m_invocation.assign) {
        PortAssignments::Entry e;
        if (!PortAssignments::parseEntry(entry, e, &error)
            || !assignments.assign(e.number, e.target, &error)) {
            m_session.boxes().show(failed, BoxIcon::Warning, BoxButtons::Ok, error);
            return ExitCode::Usage;
        }
    }
    // If the save fails, the live table keeps its old assignments.
    if (!assignments.save(&error)) {
        m_session.boxes().show(failed, BoxIcon::Warning, BoxButtons::Ok, error);
        return ExitCode::BadFile;
    }
    // The live table is updated only after the save succeeds, so the listing that follows matches
    // what the file now holds.
    m_session.ports().table().assign(assignments);
    return ExitCode::Success;
}
