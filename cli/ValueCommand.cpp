// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ValueCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "common/TextTable.h"
#include "cli/ValueAccess.h"
#include "common/MessageBoxes.h"

#include <QJsonObject>

int ValueCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    const bool reading = m_invocation.command == QLatin1String("get");
    const QStringList& words = m_invocation.arguments;

    const std::optional<ModuleId> module = ModuleId::parse(words[0]);
    if (!module) {
        boxes.show(
            QStringLiteral("No such module: %1. Track modules are kx0..kx15 (kx3.1 or kx19 for the second "
                           "unit of a KX60), GX20 units gx0..gx7.")
                .arg(words[0]));
        return ExitCode::Usage;
    }
    const std::optional<Setting> setting = Setting::parse(words[1], module->family);
    if (!setting) {
        boxes.show(
            QStringLiteral("%1 has no setting %2. Settings: %3.")
                .arg(module->name(), words[1], Setting::names(module->family).join(QStringLiteral(", "))));
        return ExitCode::Usage;
    }
    int value = 0;
    if (!reading) {
        const std::optional<int> typed = setting->parseValue(words[2]);
        if (!typed || !setting->accepts(*typed)) {
            boxes.show(QStringLiteral("%1 takes %2, not \"%3\".")
                           .arg(setting->name(), setting->rangeText(), words[2]));
            return ExitCode::Usage;
        }
        value = *typed;
    }

    if (const int code = m_session.open())
        return code;
    if (const int code = m_session.scanForRegistry())
        return code;
    // A module that did not show up is a fact of the system; a setting it lacks, a slip of the user.
    const QString absence = ValueAccess::absence(*module, m_session.registry());
    if (!absence.isEmpty()) {
        boxes.show(absence);
        return ExitCode::Line;
    }
    const QString refusal = ValueAccess::refusal(*module, *setting, reading, m_session.registry());
    if (!refusal.isEmpty()) {
        boxes.show(refusal);
        return ExitCode::Usage;
    }

    ValueAccess access(m_session.session());
    if (reading) {
        const ValueAccess::Result result = access.read(*module, *setting, m_invocation.permanent);
        if (result.outcome == ValueAccess::Outcome::Silent)
            boxes.show(QStringLiteral("No answer from module ") + module->name(), BoxIcon::None);
        if (result.outcome != ValueAccess::Outcome::Done)
            return ExitCode::Line;
        value = result.value;
    } else if (access.write(*module, *setting, m_invocation.permanent, value) != ValueAccess::Outcome::Done) {
        return ExitCode::Line;
    }

    const QString set = m_invocation.permanent ? QStringLiteral("permanent") : QStringLiteral("active");
    const QString meaning = setting->meaning(value);
    if (m_output.json()) {
        m_output.document(QJsonObject{{QStringLiteral("module"), module->name()},
                                      {QStringLiteral("set"), set},
                                      {QStringLiteral("parameter"), setting->name()},
                                      {QStringLiteral("value"), value},
                                      {QStringLiteral("meaning"), meaning}});
    } else {
        TextTable table({QStringLiteral("Module"), QStringLiteral("Set"), QStringLiteral("Parameter"),
                             QStringLiteral("Value"), QStringLiteral("Meaning")});
        table.addRow({module->name(), set, setting->name(), QString::number(value), meaning});
        m_output.text(table.render());
    }
    return ExitCode::Success;
}
