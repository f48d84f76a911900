// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestorePlan.h"

#include "backup/core/ModuleNames.h"
#include "backup/core/ValueRequests.h"

namespace {
constexpr int kMsModeCode = 11;
} // namespace

RestorePlan::RestorePlan(SystemSnapshot file, SystemSnapshot live)
    : m_file(std::move(file)), m_live(std::move(live))
{}

bool RestorePlan::holdsSettings(const SystemSnapshot& s, const ModuleKey& key) const
{
    if (const auto* m = s.findTrack(key))
        return m->holdsValues();
    return s.findGx20(key) != nullptr;
}

bool RestorePlan::sameType(const ModuleKey& fileModule, const ModuleKey& liveModule) const
{
    return fileModule.family == liveModule.family
        && m_file.trackType(fileModule) == m_live.trackType(liveModule);
}

std::optional<ModuleKey> RestorePlan::mappedFrom(const ModuleKey& liveModule) const
{
    for (const auto& [from, to] : m_mappings) {
        if (to == liveModule)
            return from;
    }
    return std::nullopt;
}

QString RestorePlan::map(const ModuleKey& fileModule, const ModuleKey& liveModule)
{
    const QString fileName = m_file.moduleName(fileModule);
    const QString liveName = m_live.moduleName(liveModule);
    if (!m_file.contains(fileModule))
        return QStringLiteral("%1 is not in the backup").arg(fileName);
    if (!holdsSettings(m_file, fileModule))
        return QStringLiteral("%1 keeps no settings to restore").arg(fileName);
    if (!m_live.contains(liveModule))
        return QStringLiteral("%1 is not on the layout").arg(liveName);
    if (!sameType(fileModule, liveModule)) {
        return QStringLiteral("%1 cannot take the settings of %2: another type of module")
            .arg(liveName, fileName);
    }
    if (const auto other = mappedFrom(liveModule); other && *other != fileModule)
        return QStringLiteral("%1 already takes the settings of %2").arg(liveName, m_file.moduleName(*other));
    m_mappings[fileModule] = liveModule;
    return QString();
}

void RestorePlan::unmap(const ModuleKey& fileModule)
{
    m_mappings.erase(fileModule);
}

std::vector<ModuleKey> RestorePlan::candidates(const ModuleKey& fileModule) const
{
    std::vector<ModuleKey> out;
    if (!holdsSettings(m_file, fileModule))
        return out;
    for (const ModuleKey& live : m_live.modules()) {
        if (sameType(fileModule, live))
            out.push_back(live);
    }
    return out;
}

RestorePlan::Result RestorePlan::build() const
{
    Result result;
    for (const ModuleKey& source : m_file.modules()) {
        const QString name = m_file.moduleName(source);
        const auto skip = [&](SkipReason reason, const QString& why) {
            result.skipped.push_back({source, reason, QStringLiteral("%1: %2").arg(name, why)});
        };
        if (!holdsSettings(m_file, source)) {
            skip(SkipReason::NoSettings, QStringLiteral("keeps no settings the tool can write"));
            continue;
        }
        ModuleKey target = source;
        if (const auto it = m_mappings.find(source); it != m_mappings.end()) {
            target = it->second;
        } else if (const auto other = mappedFrom(source)) {
            skip(SkipReason::Replaced,
                 QStringLiteral("%1 takes the settings of %2 instead")
                     .arg(m_live.moduleName(source), m_file.moduleName(*other)));
            continue;
        }
        if (!m_live.contains(target)) {
            skip(SkipReason::MissingOnLayout, QStringLiteral("not found on the layout"));
            continue;
        }
        if (!sameType(source, target)) {
            skip(SkipReason::TypeDiffers,
                 QStringLiteral("type differs: %1 in the backup, %2 on the layout")
                     .arg(ModuleNames::trackType(m_file.trackType(source)),
                          ModuleNames::trackType(m_live.trackType(target))));
            continue;
        }
        addWrites(source, target, result);
    }
    return result;
}

void RestorePlan::addWrites(const ModuleKey& source, const ModuleKey& target, Result& result) const
{
    QString moduleName = m_live.moduleName(target);
    if (source != target)
        moduleName += QStringLiteral(" (from %1)").arg(m_file.moduleName(source));
    // The stored set first: it is what a module falls back to, and what the user most wants back.
    for (SettingsSet set : {SettingsSet::Permanent, SettingsSet::Active}) {
        if (!(set == SettingsSet::Permanent ? options.permanent : options.active))
            continue;
        for (const ValueRef& ref : SystemSnapshot::valueRefs(source, m_file.trackType(source))) {
            if (ref.set != set)
                continue;
            const auto value = m_file.value(ref);
            if (!value) {
                result.missingInFile.push_back(ref);
                continue;
            }
            ValueRef live = ref;
            live.module = target;
            const auto now = m_live.value(live);
            if (options.onlyDifferences && now == value) {
                ++result.unchanged;
                continue;
            }
            result.writes.push_back({source, live, *value, now, ValueRequests::write(live, *value),
                                     ValueRequests::read(live), moduleName});
            if (target.family == ModuleFamily::Track && ref.code == kMsModeCode)
                result.writesMsMode = true;
        }
    }
}

QStringList RestorePlan::Write::cells() const
{
    return {moduleName, BackupParameters::setLabel(target.set), BackupParameters::label(target),
            BackupParameters::valueText(target, value),
            now ? BackupParameters::valueText(target, *now) : QStringLiteral("missing")};
}
