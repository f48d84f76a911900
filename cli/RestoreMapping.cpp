// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreMapping.h"

#include "backup/core/RestorePlan.h"
#include "cli/ModuleId.h"

QString RestoreMapping::formError(const QString& map)
{
    const QStringList sides = map.split(QLatin1Char('='));
    // Anything but exactly one '=' makes sides a size other than 2, so both sides stay empty and
    // the FROM=TO message comes back; "kx3=kx5=kx6" is refused this way.
    const auto from = sides.size() == 2 ? ModuleId::parse(sides[0].trimmed()) : std::nullopt;
    const auto to = sides.size() == 2 ? ModuleId::parse(sides[1].trimmed()) : std::nullopt;
    if (!from || !to)
        return QStringLiteral("--map %1: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.").arg(map);
    if (from->family != to->family)
        return QStringLiteral("--map %1: a track module and a GX20 unit cannot stand in for each other.")
            .arg(map);
    // Both sides must agree on naming one unit: "kx3.1=kx5" mixes a unit with a whole module and
    // is refused.
    if (ModuleId::namesOneUnit(sides[0].trimmed()) != ModuleId::namesOneUnit(sides[1].trimmed()))
        return QStringLiteral("--map %1: name two whole modules or two units.").arg(map);
    return QString();
}

QString RestoreMapping::apply(const QStringList& maps, RestorePlan& plan)
{
    for (const QString& map : maps) {
        if (const QString error = formError(map); !error.isEmpty())
            return error;
        const QStringList sides = map.split(QLatin1Char('='));
        // formError has already proved that both sides parse, so these dereferences cannot meet an
        // empty optional.
        const ModuleId from = *ModuleId::parse(sides[0].trimmed());
        const ModuleId to = *ModuleId::parse(sides[1].trimmed());
        // A whole KX60 brings its second unit along.
        const QString refusal = ModuleId::namesOneUnit(sides[0].trimmed())
            ? plan.map(from.key(), to.key())
            : plan.mapModule(from.key(), to.key());
        // The first refusal ends the loop, so later mappings are not tried.
        if (!refusal.isEmpty())
            return QStringLiteral("--map %1: %2.").arg(map, refusal);
    }
    return QString();
}
