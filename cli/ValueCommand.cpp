// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ValueCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Output.h"
#include "cli/ValueAccess.h"
#include "common/MessageBoxes.h"
#include "common/TextTable.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

// Message for a module that gave no answer; both a get and the read-back after a set show it
// without an icon.
QString noAnswerFrom(const ModuleId& module)
{
    return QCoreApplication::translate("ValueCommand", "No answer from module ") + module.name();
}

} // namespace

// The words are checked before the session opens, so a typing slip returns Usage without touching
// the line. The scanned registry then decides three things: whether the module is there (Line if
// not), whether the setting can be reached (Usage if not), and, for an unforced set, whether there
// is doubt (Line). A get prints the value it reads. A set writes, then confirms by reading back
// where it can. Expects words to hold a module and a setting, plus a value for a set.
int ValueCommand::run()
{
    MessageBoxes& boxes = m_session.boxes();
    // Any command other than "get" is handled as a set, so it needs words[2].
    const bool reading = m_invocation.command == QLatin1String("get");
    const QStringList& words = m_invocation.arguments;

    const std::optional<ModuleId> module = ModuleId::parse(words[0]);
    if (!module) {
        boxes.show(QCoreApplication::translate(
                       "ValueCommand",
                       "No such module: %1. Track modules are kx0..kx15 (kx3.1 or kx19 for the second "
                       "unit of a KX60), GX20 units gx0..gx7.")
                       .arg(words[0]));
        return ExitCode::Usage;
    }
    const std::optional<Setting> setting = Setting::parse(words[1], module->family);
    if (!setting) {
        boxes.show(
            QCoreApplication::translate("ValueCommand", "%1 has no setting %2. Settings: %3.")
                .arg(module->name(), words[1], Setting::names(module->family).join(QStringLiteral(", "))));
        return ExitCode::Usage;
    }
    // Stays 0 for a get; only the write uses it.
    int value = 0;
    if (!reading) {
        const std::optional<int> typed = setting->parseValue(words[2]);
        // A value that parses but lies outside the setting's range is refused like one that does
        // not parse. For example, "7" for a setting taking 0..3 is refused with Usage.
        if (!typed || !setting->accepts(*typed)) {
            boxes.show(QCoreApplication::translate("ValueCommand", "%1 takes %2, not \"%3\".")
                           .arg(setting->name(), setting->rangeText(), words[2]));
            return ExitCode::Usage;
        }
        value = *typed;
    }

    // open and scanForRegistry return 0 on success and an exit code otherwise. The scan must
    // follow the open because the absence, refusal and doubt checks all read its registry.
    if (const int code = m_session.open())
        return code;
    if (const int code = m_session.scanForRegistry())
        return code;
    // A module that did not show up is a fact of the system; a setting it lacks, a slip of the user.
    const QString absence = ValueAccess::absence(*module, m_session.registry(), m_session.registryView());
    if (!absence.isEmpty()) {
        boxes.show(absence);
        return ExitCode::Line;
    }
    // Asked only after the absence check, so a module that is missing is reported as missing
    // rather than as refusing the setting.
    const QString refusal = ValueAccess::refusal(*module, *setting, reading, m_session.registry());
    if (!refusal.isEmpty()) {
        boxes.show(refusal);
        return ExitCode::Usage;
    }
    // A doubt is a fact of the system as the scan saw it, not a slip of the user.
    if (!reading && !m_invocation.force) {
        const QString doubt =
            ValueAccess::doubt(*module, *setting, m_session.registry(), m_session.registryView());
        if (!doubt.isEmpty()) {
            boxes.show(doubt);
            return ExitCode::Line;
        }
    }

    ValueAccess access(m_session.session());
    if (reading) {
        const ValueAccess::Result result = access.read(*module, *setting, m_invocation.permanent);
        // Only Silent gets a message here; any other outcome that is not Done returns Line without
        // one.
        if (result.outcome == ValueAccess::Outcome::Silent)
            boxes.show(noAnswerFrom(*module), BoxIcon::None);
        if (result.outcome != ValueAccess::Outcome::Done)
            return ExitCode::Line;
        // A get passes no confirmation, so it prints no Outcome column and no confirmed or
        // readBack fields.
        print(*module, *setting, result.value, std::nullopt);
        return ExitCode::Success;
    }
    // A failed write returns before any read-back and prints nothing.
    if (access.write(*module, *setting, m_invocation.permanent, value) != ValueAccess::Outcome::Done)
        return ExitCode::Line;
    // The result is printed for every confirmation kind, including those that end in Line.
    const Confirmation confirmation = confirm(access, *module, *setting, value);
    print(*module, *setting, value, confirmation);
    switch (confirmation.kind) {
    case Confirmation::Kind::Confirmed:
    case Confirmation::Kind::Sent:
        return ExitCode::Success;
    // For example, writing 2 and reading back 3 prints the outcome "reads back 3", shows this
    // message and exits with Line.
    case Confirmation::Kind::ReadsBackDifferent:
        boxes.show(QCoreApplication::translate(
                       "ValueCommand", "%1 reads back %2 for %3, not %4: the value was not confirmed.")
                       .arg(module->name())
                       .arg(*confirmation.readBack)
                       .arg(setting->name())
                       .arg(value));
        break;
    // A silent read-back already showed its message inside confirm.
    case Confirmation::Kind::NoAnswer:
        break;
    }
    // Reached only by ReadsBackDifferent and NoAnswer.
    return ExitCode::Line;
}

ValueCommand::Confirmation ValueCommand::confirm(ValueAccess& access, const ModuleId& module,
                                                 const Setting& setting, int value)
{
    // A Set has no answer: only reading the value again shows that the module took it.
    if (!ValueAccess::refusal(module, setting, true, m_session.registry()).isEmpty())
        return {Confirmation::Kind::Sent, std::nullopt};
    // Reads from the same set, active or permanent, that the write used, so the comparison is
    // against the set just written.
    const ValueAccess::Result back = access.read(module, setting, m_invocation.permanent);
    switch (back.outcome) {
    case ValueAccess::Outcome::Done:
        // Compares the value read with the value written. For example, writing 5 and reading 5
        // gives Confirmed; reading 4 gives ReadsBackDifferent with readBack 4.
        if (back.value == value)
            return {Confirmation::Kind::Confirmed, back.value};
        return {Confirmation::Kind::ReadsBackDifferent, back.value};
    case ValueAccess::Outcome::Silent:
        m_session.boxes().show(noAnswerFrom(module), BoxIcon::None);
        break;
    case ValueAccess::Outcome::LineFault:
        break; // the link has said so
    }
    // Both Silent and LineFault end here as NoAnswer, with no read-back value; only Silent adds
    // its own message.
    return {Confirmation::Kind::NoAnswer, std::nullopt};
}

// readBack is dereferenced only for ReadsBackDifferent, which confirm always builds with a value.
QString ValueCommand::outcomeText(const Confirmation& confirmation)
{
    switch (confirmation.kind) {
    case Confirmation::Kind::Confirmed:
        return QCoreApplication::translate("ValueCommand", "confirmed");
    case Confirmation::Kind::Sent:
        return QCoreApplication::translate("ValueCommand", "sent, cannot be read back");
    case Confirmation::Kind::ReadsBackDifferent:
        return QCoreApplication::translate("ValueCommand", "reads back %1").arg(*confirmation.readBack);
    case Confirmation::Kind::NoAnswer:
        return QCoreApplication::translate("ValueCommand", "sent, no answer to the read-back");
    }
    // Reached only by a kind outside the four handled above.
    return QString();
}

void ValueCommand::print(const ModuleId& module, const Setting& setting, int value,
                         const std::optional<Confirmation>& confirmation)
{
    // Named from the same permanent flag that the read and write used.
    const QString set = m_invocation.permanent ? QStringLiteral("permanent") : QStringLiteral("active");
    const QString meaning = setting.meaning(value);
    // JSON output gives one document with fixed English keys; text output gives a one-row table
    // with translated headers.
    if (m_output.json()) {
        QJsonObject o{{QStringLiteral("module"), module.name()},
                      {QStringLiteral("set"), set},
                      {QStringLiteral("parameter"), setting.name()},
                      {QStringLiteral("value"), value},
                      {QStringLiteral("meaning"), meaning}};
        if (confirmation) {
            // True only for Confirmed; Sent, NoAnswer and ReadsBackDifferent all give false.
            // readBack is null unless the read-back returned a value.
            o[QStringLiteral("confirmed")] = confirmation->kind == Confirmation::Kind::Confirmed;
            o[QStringLiteral("readBack")] =
                confirmation->readBack ? QJsonValue(*confirmation->readBack) : QJsonValue();
        }
        m_output.document(o);
        return;
    }
    QStringList header{QCoreApplication::translate("ValueCommand", "Module"),
                       QCoreApplication::translate("ValueCommand", "Set"),
                       QCoreApplication::translate("ValueCommand", "Parameter"),
                       QCoreApplication::translate("ValueCommand", "Value"),
                       QCoreApplication::translate("ValueCommand", "Meaning")};
    QStringList row{module.name(), set, setting.name(), QString::number(value), meaning};
    // Only a set passes a confirmation, so a get's table has five columns and a set's has six.
    if (confirmation) {
        header.append(QCoreApplication::translate("ValueCommand", "Outcome"));
        row.append(outcomeText(*confirmation));
    }
    TextTable table(header);
    table.addRow(row);
    m_output.text(table.render());
}
