// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ValueAccess.h"

#include "common/ModuleRegistry.h"
#include "protocol/ModuleTypes.h"
#include "track/core/TrackAddress.h"

#include <QCoreApplication>

namespace {

QString typeName(int code)
{
    // Both the unrecognised and the empty type codes are worded alike as an unknown type.
    return code == KxCode::Unrecognised || code == KxCode::None
        ? QCoreApplication::translate("ValueAccess", "of an unknown type")
        : ModuleTypes::displayName(code);
}

QString what(const ModuleId& module, const ModuleRegistry& registry)
{
    // Gives the module's name with its type in brackets, the type looked up by unit number in the
    // registry.
    return QStringLiteral("%1 (%2)").arg(module.name(), typeName(registry.kxType[std::size_t(module.unit)]));
}

} // namespace

ValueRef ValueAccess::ref(const ModuleId& module, const Setting& s, bool permanent)
{
    // permanent selects the permanent set, otherwise the active one; the same mapping serves
    // reads, writes and reply matching.
    const SettingsSet set = permanent ? SettingsSet::Permanent : SettingsSet::Active;
    const ModuleKey key = module.key();
    switch (s.kind) {
    case Setting::Kind::Track:
        return ValueRef::track(key, set, s.code());
    case Setting::Kind::DeviceTiming:
        return ValueRef::gx20(key, set, GxField::Timing, s.device);
    case Setting::Kind::DevicePower:
        return ValueRef::gx20(key, set, GxField::Power, s.device);
    // DefaultTiming leaves the switch and is built after it, with no device argument.
    case Setting::Kind::DefaultTiming:
        break;
    }
    return ValueRef::gx20(key, set, GxField::DefaultTiming);
}

QString ValueAccess::absence(const ModuleId& module, const ModuleRegistry& registry, StatusView view)
{
    if (module.family == ModuleId::Family::Gx20) {
        // A GX20 unit counts as found only when its presence entry is exactly 1.
        if (registry.gxPresent[std::size_t(module.unit)] != 1)
            return QCoreApplication::translate("ValueAccess", "The status scan found no GX20 unit %1.")
                .arg(module.name());
        return QString();
    }
    // Units in the upper half of TrackAddress::kUnits are second units; in the classic view they
    // are reported missing whatever the registry holds, and otherwise a negative type entry means
    // the module was not found.
    const QString notFound =
        QCoreApplication::translate("ValueAccess", "The status scan found no track module %1")
            .arg(module.name());
    // A classic scan leaves the second units' entries as an earlier scan left them.
    if (view == StatusView::Classic && module.unit >= TrackAddress::kUnits / 2)
        return notFound
            + QCoreApplication::translate("ValueAccess", ": the classic view cannot see second units.");
    if (registry.kxType[std::size_t(module.unit)] < 0)
        return notFound + QLatin1Char('.');
    return QString();
}

QString ValueAccess::refusal(const ModuleId& module, const Setting& setting, bool reading,
                             const ModuleRegistry& registry)
{
    // Checked always against the extended view and the active set, so a Doubtful result, the
    // classic view's concern, yields no refusal here and is left to doubt().
    const ModuleValue::Check check =
        ModuleValue::check(ref(module, setting, false), reading, registry, StatusView::Extended);
    switch (check.refusal) {
    case ModuleValue::Refusal::ReadsNothing:
        return QCoreApplication::translate("ValueAccess",
                                           "The settings of %1 cannot be read; only a KX-R or KX60 answers.")
            .arg(what(module, registry));
    case ModuleValue::Refusal::NotTaken:
        // Reading and writing get different wording, both naming the module with its type and the
        // setting.
        return (reading ? QCoreApplication::translate("ValueAccess", "%1 cannot report %2.")
                        : QCoreApplication::translate("ValueAccess", "%1 cannot take %2."))
            .arg(what(module, registry), setting.name());
    case ModuleValue::Refusal::Doubtful:
    case ModuleValue::Refusal::None:
        break;
    }
    return QString();
}

QString ValueAccess::doubt(const ModuleId& module, const Setting& setting, const ModuleRegistry& registry,
                           StatusView view)
{
    // Checked as a write in the view given; only a Doubtful result yields a message, with the
    // check's reason and the --force hint.
    const ModuleValue::Check check = ModuleValue::check(ref(module, setting, false), false, registry, view);
    if (check.refusal != ModuleValue::Refusal::Doubtful)
        return QString();
    return QCoreApplication::translate("ValueAccess", "%1 is not sent %2: %3. --force sends it all the same.")
        .arg(what(module, registry), setting.name(), check.why);
}

std::optional<int> ValueAccess::match(const Reply& reply, const ModuleId& module, const Setting& setting,
                                      bool permanent)
{
    // ref() builds the same value reference that read and write use, so a reply is matched to the
    // value asked for.
    return ModuleValue::match(reply, ref(module, setting, permanent));
}

ValueAccess::Result ValueAccess::read(const ModuleId& module, const Setting& setting, bool permanent)
{
    // Reading and writing are ModuleValue's own; only the reference is built here.
    return m_value.read(ref(module, setting, permanent));
}

ValueAccess::Outcome ValueAccess::write(const ModuleId& module, const Setting& setting, bool permanent,
                                        int value)
{
    return m_value.write(ref(module, setting, permanent), value);
}
