// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Completion.h"

#include "cli/CommandLine.h"
#include "cli/ModuleId.h"
#include "cli/Setting.h"
#include "link/PortAssignments.h"
#include "link/PortTable.h"
#include "link/SerialById.h"

namespace Completion {

namespace {

// Each loop probes ModuleId::parse with rising numbers and stops at the first one it rejects. The
// count therefore follows what parse accepts, and the spelling comes from name().
QStringList modules()
{
    QStringList out;
    // Track units first by address, then the second units; GX20 units last.
    for (int unit = 0; ModuleId::parse(QStringLiteral("kx%1").arg(unit)); ++unit)
        out << ModuleId{ModuleId::Family::Track, unit}.name();
    for (int address = 0; ModuleId::parse(QStringLiteral("gx%1").arg(address)); ++address)
        out << ModuleId{ModuleId::Family::Gx20, address}.name();
    return out;
}

// A module that does not parse yields nothing. Track modules get every name. Gx20 names are kept
// only if Setting::parse takes them for Gx20.
QStringList settings(const QString& module)
{
    const std::optional<ModuleId> id = ModuleId::parse(module);
    if (!id)
        return {};
    if (id->family == ModuleId::Family::Track)
        return Setting::names(ModuleId::Family::Track);
    QStringList out;
    for (const QString& name : Setting::names(ModuleId::Family::Gx20)) {
        if (Setting::parse(name, ModuleId::Family::Gx20))
            out << name;
    }
    // The device values, as many as the unit has devices.
    for (const char* field : {"timing", "power"}) {
        // The loop stops at the first device index parse rejects. If device0.timing and
        // device1.timing parse but device2.timing does not, two timing names are listed before the
        // power names.
        for (int device = 0;; ++device) {
            const QString name = QStringLiteral("device%1.%2").arg(device).arg(QLatin1String(field));
            if (!Setting::parse(name, ModuleId::Family::Gx20))
                break;
            out << name;
        }
    }
    return out;
}

QStringList values(const QString& module, const QString& name)
{
    const std::optional<ModuleId> id = ModuleId::parse(module);
    const std::optional<Setting> setting = id ? Setting::parse(name, id->family) : std::nullopt;
    if (!setting)
        return {};
    QStringList out;
    // A value that has a name the setting reads back is one to offer.
    for (int value = 0; value <= 127; ++value) {
        const QString meaning = setting->meaning(value).toLower();
        if (setting->accepts(value) && !meaning.isEmpty() && setting->parseValue(meaning) == value)
            out << meaning;
    }
    return out;
}

// A file that fails to load gives an empty map, so completion offers no assigned targets and
// reports nothing.
QMap<int, QString> assigned()
{
    PortAssignments assignments;
    return assignments.load() ? assignments.targets() : QMap<int, QString>();
}

} // namespace

// request.value() returns an empty string past the end, so a missing COMMAND, MODULE or SETTING
// reaches the helpers as empty. For example, "settings" alone gives an empty list.
QStringList words(const QStringList& request)
{
    const QString kind = request.value(0);
    if (kind == QLatin1String("commands"))
        return CommandLine::commands();
    if (kind == QLatin1String("options")) {
        QStringList out;
        for (const QString& option : CommandLine::optionsOf(request.value(1)))
            out << QStringLiteral("--") + option;
        return out;
    }
    if (kind == QLatin1String("modules"))
        return modules();
    if (kind == QLatin1String("settings"))
        return settings(request.value(1));
    if (kind == QLatin1String("values"))
        return values(request.value(1), request.value(2));
    if (kind == QLatin1String("ports")) {
        QStringList out;
        for (int n = PortTable::kFirst; n <= PortTable::kLast; ++n)
            out << QString::number(n);
        // The numbers come first, then the targets in key order. These are not deduplicated.
        return out + assigned().values();
    }
    if (kind == QLatin1String("assigned")) {
        QStringList out;
        for (int n : assigned().keys())
            out << QString::number(n);
        return out;
    }
    if (kind == QLatin1String("targets")) {
        QStringList out;
        for (const SerialById::Name& name : SerialById::list())
            out << name.path;
        for (const QString& target : assigned())
            out << target;
        // removeDuplicates keeps the first occurrence, so a target that is also an adapter's name
        // stays where the adapter list put it.
        out.removeDuplicates();
        return out;
    }
    return {};
}

} // namespace Completion
