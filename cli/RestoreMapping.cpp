// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreMapping.h"

#include "backup/core/RestorePlan.h"
#include "cli/ModuleId.h"

namespace {

// "kx3" names a whole module; "kx3.0", "kx3.1" and kx16..kx31 name one unit of it.
bool namesOneUnit(const QString& text, const ModuleId& id)
{
    return text.contains(QLatin1Char('.'))
        || (id.family == ModuleId::Family::Track && id.unit >= ModuleKey::kTrackAddresses);
}

} // namespace

QString RestoreMapping::apply(const QStringList& maps, RestorePlan& plan)
{
    for (const QString& map : maps) {
        const QStringList sides = map.split(QLatin1Char('='));
        const auto from = sides.size() == 2 ? ModuleId::parse(sides[0].trimmed()) : std::nullopt;
        const auto to = sides.size() == 2 ? ModuleId::parse(sides[1].trimmed()) : std::nullopt;
        if (!from || !to)
            return QStringLiteral("--map %1: give FROM=TO, two modules such as kx3=kx5 or gx0=gx1.").arg(map);
        if (from->family != to->family)
            return QStringLiteral("--map %1: a track module and a GX20 unit cannot stand in for each other.")
                .arg(map);
        if (namesOneUnit(sides[0], *from) != namesOneUnit(sides[1], *to))
            return QStringLiteral("--map %1: name two whole modules or two units.").arg(map);

        // A whole KX60 brings its second unit along.
        const QString refusal = namesOneUnit(sides[0], *from) ? plan.map(from->key(), to->key())
                                                              : plan.mapModule(from->key(), to->key());
        if (!refusal.isEmpty())
            return QStringLiteral("--map %1: %2.").arg(map, refusal);
    }
    return QString();
}
