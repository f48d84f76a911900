// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BackupSummary.h"

#include "backup/core/ModuleNames.h"
#include "cli/ModuleId.h"
#include "common/TextTable.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <map>

namespace {

// Tallies for one module. A value reported out of range counts as outOfRange and never as missing.
struct Count {
    int values = 0;
    int missing = 0;
    int outOfRange = 0;
};

// Builds the tallies by module. Every module of the snapshot gets an entry, even one with no
// values, because out[key] default-constructs its Count. A value ref of a module not in modules()
// gets an entry too. The std::map yields the rows in ModuleKey order.
std::map<ModuleKey, Count> counts(const SystemSnapshot& s)
{
    std::map<ModuleKey, Count> out;
    for (const ModuleKey& key : s.modules())
        out[key];
    for (const ValueRef& ref : s.valueRefs()) {
        Count& c = out[ref.module];
        ++c.values;
        // An out-of-range report takes precedence, whether or not a value is present. Only a value
        // that is neither reported out of range nor present counts as missing.
        if (s.reportedOutOfRange(ref))
            ++c.outOfRange;
        else if (!s.value(ref))
            ++c.missing;
    }
    return out;
}

// The module's version is looked for among tracks, then GX20 units, then YQ modules. The result is
// nullopt when the key is in none of them.
std::optional<int> versionOf(const SystemSnapshot& s, const ModuleKey& key)
{
    if (const auto* t = s.findTrack(key))
        return t->version;
    if (const auto* g = s.findGx20(key))
        return g->version;
    if (const auto* y = s.findYq(key))
        return y->version;
    return std::nullopt;
}

// GX20 and YQ have fixed type names. A Track falls out of the switch and is named by the track
// type the snapshot records for it.
QString typeOf(const SystemSnapshot& s, const ModuleKey& key)
{
    switch (key.family) {
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20");
    case ModuleFamily::Yq:
        return QStringLiteral("YQ");
    case ModuleFamily::Track:
        break;
    }
    return ModuleNames::trackType(s.trackType(key));
}

} // namespace

QString BackupSummary::text(const SystemSnapshot& s, const QString& path)
{
    TextTable table({QCoreApplication::translate("BackupSummary", "Module"),
                     QCoreApplication::translate("BackupSummary", "Type"),
                     QCoreApplication::translate("BackupSummary", "Version"),
                     QCoreApplication::translate("BackupSummary", "Values"),
                     QCoreApplication::translate("BackupSummary", "Missing")});
    // The indices are zero-based, so the Values and Missing columns are the ones aligned right.
    table.alignRight(3);
    table.alignRight(4);
    int values = 0;
    int missing = 0;
    for (const auto& [key, c] : counts(s)) {
        table.addRow({ModuleId::nameOf(key), typeOf(s, key), ModuleNames::version(versionOf(s, key)),
                      QString::number(c.values), QString::number(c.missing)});
        values += c.values;
        missing += c.missing;
    }
    QString out = table.render();
    // rowCount is the number of modules tallied, for example "b.kbk: 3 modules, 120 values".
    out += QStringLiteral("\n%1: %2 modules, %3 values").arg(path).arg(table.rowCount()).arg(values);
    // Parts with a count of zero are left out of the line altogether.
    if (missing)
        out += QStringLiteral(", %1 missing").arg(missing);
    // This count comes from the snapshot's own outOfRange list, not from the tallies summed by
    // module.
    if (!s.outOfRange.empty())
        out += QStringLiteral(", %1 out of range").arg(s.outOfRange.size());
    if (!s.notKnown.empty())
        out += QStringLiteral(", %1 %2 not known")
                   .arg(s.notKnown.size())
                   .arg(s.notKnown.size() == 1 ? "place" : "places");
    return out + QStringLiteral(".\n");
}

// Holds the same figures as text, plus each module's name and out-of-range count. version is JSON
// null when versionOf finds none, and created is written as UTC in ISO form.
QJsonObject BackupSummary::json(const SystemSnapshot& s, const QString& path)
{
    QJsonArray modules;
    int values = 0;
    int missing = 0;
    for (const auto& [key, c] : counts(s)) {
        const std::optional<int> version = versionOf(s, key);
        modules.append(QJsonObject{{QStringLiteral("id"), ModuleId::nameOf(key)},
                                   {QStringLiteral("module"), s.moduleName(key)},
                                   {QStringLiteral("type"), typeOf(s, key)},
                                   {QStringLiteral("version"), version ? QJsonValue(*version) : QJsonValue()},
                                   {QStringLiteral("values"), c.values},
                                   {QStringLiteral("missing"), c.missing},
                                   {QStringLiteral("outOfRange"), c.outOfRange}});
        values += c.values;
        missing += c.missing;
    }
    QJsonArray notKnown;
    for (const ModuleKey& key : s.notKnown)
        notKnown.append(ModuleId::nameOf(key));
    return QJsonObject{
        {QStringLiteral("file"), path},
        {QStringLiteral("created"), s.created.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("view"), s.classicView ? QStringLiteral("classic") : QStringLiteral("extended")},
        {QStringLiteral("modules"), modules},
        {QStringLiteral("values"), values},
        {QStringLiteral("missing"), missing},
        {QStringLiteral("outOfRange"), int(s.outOfRange.size())},
        {QStringLiteral("notKnown"), notKnown}};
}
