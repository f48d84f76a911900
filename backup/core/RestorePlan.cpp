// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/RestorePlan.h"

#include "backup/core/ModuleNames.h"
#include "backup/core/ValueRequests.h"
#include "protocol/ModuleTypes.h"
#include "track/core/WritableValues.h"

#include <algorithm>

// The mappings start empty, so until map() or mapModule() is called, build() sends each file
// module only to the live module at its own key.
RestorePlan::RestorePlan(SystemSnapshot file, SystemSnapshot live)
    : m_file(std::move(file)), m_live(std::move(live))
{}

// A track module counts only when its record holds values. Otherwise only a Gx20 record at the key
// counts, so any other family, or a key missing from s, gives false.
bool RestorePlan::holdsSettings(const SystemSnapshot& s, const ModuleKey& key) const
{
    if (const auto* m = s.findTrack(key))
        return m->holdsValues();
    return s.findGx20(key) != nullptr;
}

// The families must match first. The last argument is true when either snapshot was read through
// the classic view, so mayBeSameType can allow for a type that view cannot tell apart.
bool RestorePlan::sameType(const ModuleKey& fileModule, const ModuleKey& liveModule) const
{
    if (fileModule.family != liveModule.family)
        return false;
    return WritableValues::mayBeSameType(m_file.trackType(fileModule), m_live.trackType(liveModule),
                                         m_file.classicView || m_live.classicView);
}

// Any non-track module takes the settings of any module of its family. A track module takes them
// when the types match, or when both types read something at all. In that last case addWrites
// later keeps only the parameters the target can write.
bool RestorePlan::canTake(const ModuleKey& fileModule, const ModuleKey& liveModule) const
{
    if (fileModule.family != liveModule.family)
        return false;
    if (fileModule.family != ModuleFamily::Track)
        return true;
    // Settings of one readable type go onto another only as far as the target takes them.
    return sameType(fileModule, liveModule)
        || (ModuleTypes::track(m_file.trackType(fileModule)).readsAnything()
            && ModuleTypes::track(m_live.trackType(liveModule)).readsAnything());
}

// Asks about the live module at the very same key; a module missing from the layout never takes
// its own place.
bool RestorePlan::takesItsOwnPlace(const ModuleKey& fileModule) const
{
    return m_live.contains(fileModule) && sameType(fileModule, fileModule);
}

// A linear reverse lookup. map() refuses a second file module for a live module that is already
// taken, so the first match is the only one.
std::optional<ModuleKey> RestorePlan::mappedFrom(const ModuleKey& liveModule) const
{
    for (const auto& [from, to] : m_mappings) {
        if (to == liveModule)
            return from;
    }
    return std::nullopt;
}

// The checks run in a fixed order, and the first one that fails gives the message; m_mappings
// changes only when every check passes. Mapping a file module again simply repoints its single
// entry.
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
    if (!canTake(fileModule, liveModule)) {
        return QStringLiteral("%1 cannot take the settings of %2: another type of module")
            .arg(liveName, fileName);
    }
    // Mapping a file module again onto the live module it already holds passes, because then other
    // equals fileModule.
    if (const auto other = mappedFrom(liveModule); other && *other != fileModule)
        return QStringLiteral("%1 already takes the settings of %2").arg(liveName, m_file.moduleName(*other));
    m_mappings[fileModule] = liveModule;
    return QString();
}

QString RestorePlan::mapModule(const ModuleKey& fileModule, const ModuleKey& liveModule)
{
    // The copy lets a refusal of the second unit also undo the first unit's mapping, which map()
    // has already stored by then.
    const auto before = m_mappings;
    QString refusal = map(fileModule, liveModule);
    // Unit 1 at the same addresses; it is used only when both given keys are unit 0 of track
    // modules and both second units exist.
    const ModuleKey secondFrom = ModuleKey::track(fileModule.address, 1);
    const ModuleKey secondTo = ModuleKey::track(liveModule.address, 1);
    if (refusal.isEmpty() && fileModule.family == ModuleFamily::Track && fileModule.unit == 0
        && liveModule.unit == 0 && m_file.contains(secondFrom) && m_live.contains(secondTo)) {
        // When the second units share one key, any mapping of the file's second unit is removed,
        // so it goes back to its own place. Example: address 3 onto address 5 also maps unit 1 of
        // 3 onto unit 1 of 5; if that place already takes another module's settings, both mappings
        // are rolled back.
        refusal = secondFrom == secondTo ? (unmap(secondFrom), QString()) : map(secondFrom, secondTo);
    }
    if (!refusal.isEmpty())
        m_mappings = before;
    return refusal;
}

// Erasing a key that has no mapping does nothing; the module then goes back to its own place at
// the next build().
void RestorePlan::unmap(const ModuleKey& fileModule)
{
    m_mappings.erase(fileModule);
}

// Empty for a module without settings; otherwise every live module that passes canTake, in
// m_live.modules() order, including the one at its own key.
std::vector<ModuleKey> RestorePlan::candidates(const ModuleKey& fileModule) const
{
    std::vector<ModuleKey> out;
    if (!holdsSettings(m_file, fileModule))
        return out;
    for (const ModuleKey& live : m_live.modules()) {
        if (canTake(fileModule, live))
            out.push_back(live);
    }
    return out;
}

// Each file module is checked in turn and ends up in skipped or goes to addWrites. A mapping
// bypasses both the not-known check and the type check, because map() checked the pair when the
// user made it.
RestorePlan::Result RestorePlan::build() const
{
    Result result;
    for (const ModuleKey& source : m_file.modules()) {
        const QString name = m_file.moduleName(source);
        const auto skip = [&](SkipReason reason, const QString& why) {
            result.skipped.push_back({source, reason, QStringLiteral("%1: %2").arg(name, why)});
        };
        const auto mapped = m_mappings.find(source);
        // Nothing is written where the reading could not tell what is there, nor said to be missing.
        if (mapped == m_mappings.end() && m_live.isNotKnown(source)) {
            skip(SkipReason::NotKnown,
                 QStringLiteral("not known: the status scan got no answer from its place, even when asked "
                                "again"));
            continue;
        }
        // This comes after the not-known check, so a module without settings at an unknown place
        // is reported as NotKnown.
        if (!holdsSettings(m_file, source)) {
            skip(SkipReason::NoSettings, QStringLiteral("keeps no settings the tool can write"));
            continue;
        }
        ModuleKey target = source;
        if (mapped != m_mappings.end()) {
            // The user's own choice, checked when it was made: another type may take what it can.
            target = mapped->second;
        } else if (const auto other = mappedFrom(source)) {
            skip(SkipReason::Replaced,
                 QStringLiteral("%1 takes the settings of %2 instead")
                     .arg(m_live.moduleName(source), m_file.moduleName(*other)));
            continue;
        }
        // For an unmapped module the target is its own key. m_live is set only by the constructor,
        // so a mapped target still exists.
        if (!m_live.contains(target)) {
            skip(SkipReason::MissingOnLayout, QStringLiteral("not found on the layout"));
            continue;
        }
        // Only unmapped modules need the exact type; mapped ones passed canTake instead.
        if (mapped == m_mappings.end() && !sameType(source, target)) {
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

// Every value of each chosen set ends in exactly one place: missingInFile, unchanged, notWritten
// or writes. The label names the file module as well when the settings go to another place.
void RestorePlan::addWrites(const ModuleKey& source, const ModuleKey& target, Result& result) const
{
    QString moduleName = m_live.moduleName(target);
    if (source != target)
        moduleName += QStringLiteral(" (from %1)").arg(m_file.moduleName(source));
    const int targetType = m_live.trackType(target);
    const ModuleTypes::Capabilities targetTakes = m_live.trackCapabilities(target);
    // The stored set first: it is what a module falls back to, and what the user most wants back.
    for (SettingsSet set : {SettingsSet::Permanent, SettingsSet::Active}) {
        if (!(set == SettingsSet::Permanent ? options.permanent : options.active))
            continue;
        for (const ValueRef& ref : fileValues(source, set)) {
            const auto value = m_file.value(ref);
            ValueRef live = ref;
            live.module = target;
            // A non-track target takes every value; a track target takes only the codes its live
            // capabilities can write.
            const bool takes = target.family != ModuleFamily::Track || targetTakes.canWrite(ref.code);
            // A value the file lacks is listed as missing only when the target could have taken
            // it.
            if (!value) {
                if (takes)
                    result.missingInFile.push_back(ref);
                continue;
            }
            // Both sides are optional; since value is set here, now == value holds only when the
            // live value exists and is equal.
            const auto now = m_live.value(live);
            // Never send a module a setting its type does not take, whatever the file holds; say so
            // unless the module holds that value already.
            if (!takes) {
                if (now == value) {
                    ++result.unchanged;
                    continue;
                }
                const QString why = WritableValues::whyNotWritable(targetType, m_live.classicView, ref.code);
                result.notWritten.push_back({ref, target, *value, moduleName, why});
                continue;
            }
            // With onlyDifferences off, values that already match are written anyway.
            if (options.onlyDifferences && now == value) {
                ++result.unchanged;
                continue;
            }
            // The request and its read-back are both built from the live ref, so they address the
            // target module even when the settings are mapped from elsewhere.
            result.writes.push_back({source, live, *value, now, ValueRequests::write(live, *value),
                                     ValueRequests::read(live), moduleName});
            // Marks that a master/slave mode is among the writes; the plan's result records this
            // as the restore ending with the master/slave summary.
            if (target.family == ModuleFamily::Track && ref.code == TrackProtocol::MsMode)
                result.writesMsMode = true;
        }
    }
}

std::vector<ValueRef> RestorePlan::fileValues(const ModuleKey& source, SettingsSet set) const
{
    // What the source reports, and any other value the file holds (an older file kept every
    // parameter for every module that reports some).
    std::vector<ValueRef> refs;
    // The refs the file stores for this set come first, in the order the file gives them.
    for (const ValueRef& ref : m_file.valueRefs(source)) {
        if (ref.set == set)
            refs.push_back(ref);
    }
    if (source.family == ModuleFamily::Track) {
        const ModuleTypes::Capabilities reports = m_file.trackCapabilities(source);
        // The range runs from kFirstCode to kTrackParameters, both ends included. A code is added
        // only when the module's capabilities do not list it as readable but the file still holds
        // a value for it.
        for (int code = TrackProtocol::kFirstCode; code <= BackupParameters::kTrackParameters; ++code) {
            const ValueRef ref = ValueRef::track(source, set, code);
            if (!reports.canRead(code) && m_file.value(ref))
                refs.push_back(ref);
        }
        // Only track modules are sorted by code; refs of the other families keep the file's order.
        std::sort(refs.begin(), refs.end(),
                  [](const ValueRef& a, const ValueRef& b) { return a.code < b.code; });
    }
    return refs;
}

QStringList RestorePlan::NotWritten::cells() const
{
    // The columns match the header's order; the value is the one in the file, formatted for its
    // own parameter.
    return {moduleName, BackupParameters::setLabel(source.set), BackupParameters::label(source),
            BackupParameters::valueText(source, value), why};
}

QStringList RestorePlan::Write::cells() const
{
    // An empty now, meaning the live side had no value, shows as "missing".
    return {moduleName, BackupParameters::setLabel(target.set), BackupParameters::label(target),
            BackupParameters::valueText(target, value),
            now ? BackupParameters::valueText(target, *now) : QStringLiteral("missing")};
}
