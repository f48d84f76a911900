// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/SnapshotComparison.h"

#include "backup/core/ModuleNames.h"
#include "common/ModuleRegistry.h"
#include "common/TextTable.h"
#include "track/core/WritableValues.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>

// These texts stand in a cell where no value can be shown.
const QString SnapshotComparison::kMissing = QStringLiteral("missing");
const QString SnapshotComparison::kAbsent = QStringLiteral("absent");
const QString SnapshotComparison::kNotKnown = QStringLiteral("not known");

namespace {

const QString kController = QStringLiteral("Controller");
const QString kModule = QStringLiteral("Module");

// An empty type gives kMissing; a number that ModuleNames does not know as a model, 42 say, gives
// "type 42".
QString controllerTypeText(std::optional<int> type)
{
    if (!type)
        return SnapshotComparison::kMissing;
    const QString model = ModuleNames::controllerModel(*type);
    return model.isEmpty() ? QStringLiteral("type %1").arg(*type) : model;
}

QString versionText(std::optional<int> version)
{
    return version ? ModuleNames::version(version) : SnapshotComparison::kMissing;
}

// What a module is, for a row about the module as a whole: "KX60, version 1.03 A".
QString moduleText(const ModuleKey& key, const SystemSnapshot& s)
{
    // Looks for a track record first, then Gx20, then YQ. With no record at all the text is empty,
    // and the version is added only when one is known.
    QString type;
    std::optional<int> version;
    if (const auto* m = s.findTrack(key)) {
        type = ModuleNames::trackType(m->type);
        version = m->version;
    } else if (const auto* g = s.findGx20(key)) {
        type = QStringLiteral("GX20");
        version = g->version;
    } else if (const auto* y = s.findYq(key)) {
        type = QStringLiteral("YQ");
        version = y->version;
    }
    return version ? QStringLiteral("%1, version %2").arg(type, ModuleNames::version(version)) : type;
}

} // namespace

// Controller rows come first. Then each key found on either side, as a module or as not known, is
// compared once; std::set removes the duplicates and sets the order of the module rows.
SnapshotComparison::SnapshotComparison(const SystemSnapshot& first, const SystemSnapshot& second)
{
    compareController(first.controller, second.controller);
    std::set<ModuleKey> keys;
    for (const SystemSnapshot* s : {&first, &second}) {
        for (const ModuleKey& k : s->modules())
            keys.insert(k);
        keys.insert(s->notKnown.begin(), s->notKnown.end());
    }
    for (const ModuleKey& k : keys)
        compareModule(k, first, second);
}

// The order is the row's position in m_rows. Rows about places that are not known skip add() and
// are numbered by their own list instead.
void SnapshotComparison::add(Row row)
{
    row.order = int(m_rows.size());
    m_rows.push_back(std::move(row));
}

void SnapshotComparison::compareController(const SystemSnapshot::Controller& a,
                                           const SystemSnapshot::Controller& b)
{
    // A row is added only when the texts differ; the raw numbers go along with it for callers that
    // need them.
    const auto row = [&](const char* parameter, const QString& first, const QString& second,
                         std::optional<int> firstNumber, std::optional<int> secondNumber) {
        if (first != second)
            add({Kind::Controller, 0, std::nullopt, std::nullopt, kController, QString(),
                 QLatin1String(parameter), first, second, firstNumber, secondNumber});
    };
    row("Type", controllerTypeText(a.type), controllerTypeText(b.type), a.type, b.type);
    row("Protocol version", versionText(a.protocolVersion), versionText(b.protocolVersion), a.protocolVersion,
        b.protocolVersion);
    row("System version", versionText(a.systemVersion), versionText(b.systemVersion), a.systemVersion,
        b.systemVersion);
}

void SnapshotComparison::compareModule(const ModuleKey& key, const SystemSnapshot& a, const SystemSnapshot& b)
{
    const bool inA = a.contains(key);
    const bool inB = b.contains(key);
    // A place counts as not known only on a side that lacks the module there.
    const bool unknownA = !inA && a.isNotKnown(key);
    const bool unknownB = !inB && b.isNotKnown(key);
    if (unknownA || unknownB) {
        // Not known on both sides is no more than a value missing on both sides.
        if (unknownA && unknownB)
            return;
        const auto text = [&](const SystemSnapshot& s, bool unknown) {
            // Each side shows the module it holds, "not known" where the scan had no answer, or
            // "absent".
            return s.contains(key) ? moduleText(key, s) : unknown ? kNotKnown : kAbsent;
        };
        // These rows go to m_notKnown, apart from m_rows, so text() can print them under their own
        // heading. The name comes from the side that holds the module, or from b when neither
        // does.
        m_notKnown.push_back({Kind::ModuleNotKnown, int(m_notKnown.size()), key, std::nullopt,
                              (inA ? a : b).moduleName(key), QString(), kModule, text(a, unknownA),
                              text(b, unknownB), std::nullopt, std::nullopt});
        return;
    }
    // The module is on one side only; the row says which, and its other cell reads "absent".
    if (!inA || !inB) {
        const SystemSnapshot& holder = inA ? a : b;
        add({inA ? Kind::ModuleOnlyFirst : Kind::ModuleOnlySecond, 0, key, std::nullopt,
             holder.moduleName(key), QString(), kModule, inA ? moduleText(key, a) : kAbsent,
             inB ? moduleText(key, b) : kAbsent});
        return;
    }
    // The extended view's name where one side saw the module only through the classic view.
    const QString name = (a.classicView && !b.classicView ? b : a).moduleName(key);
    const int type = a.trackType(key);
    const int typeB = b.trackType(key);
    // Through the classic view a KX60 reads as a KX-R: that alone is no change of module.
    if (!WritableValues::mayBeSameType(type, typeB, a.classicView || b.classicView)) {
        add({Kind::Type, 0, key, std::nullopt, name, QString(), QStringLiteral("Type"),
             ModuleNames::trackType(type), ModuleNames::trackType(typeB), std::nullopt, std::nullopt});
        return;
    }
    const auto versionOf = [&](const SystemSnapshot& s) {
        if (const auto* m = s.findTrack(key))
            return m->version;
        if (const auto* g = s.findGx20(key))
            return g->version;
        return s.findYq(key)->version;
    };
    // Each differing version gives one row, apart from any value rows added below it.
    if (versionOf(a) != versionOf(b)) {
        add({Kind::Version, 0, key, std::nullopt, name, QString(), QStringLiteral("Version"),
             versionText(versionOf(a)), versionText(versionOf(b)), versionOf(a), versionOf(b)});
    }
    // The values both sides report. A value reported out of range compares by what was reported;
    // one that never arrived on either side is no difference.
    const std::vector<ValueRef> refsB = b.valueRefs(key);
    // Only refs that both sides report are compared, each found by a linear search; a ref reported
    // by one side alone gives no row.
    for (const ValueRef& ref : a.valueRefs(key)) {
        if (std::find(refsB.begin(), refsB.end(), ref) == refsB.end())
            continue;
        const auto va = a.value(ref);
        const auto vb = b.value(ref);
        // An out-of-range report is used only when no valid value arrived on that side.
        const auto ra = va ? std::nullopt : a.reportedOutOfRange(ref);
        const auto rb = vb ? std::nullopt : b.reportedOutOfRange(ref);
        // Missing on both sides with no report on either gives no row.
        if (va == vb && ra == rb)
            continue;
        const bool knownA = va || ra;
        const bool knownB = vb || rb;
        // Example: a value of 3 in a, with nothing and no report in b, gives MissingSecond, shown
        // as "3" against "missing".
        const Kind kind = knownA && knownB ? Kind::Value : knownA ? Kind::MissingSecond : Kind::MissingFirst;
        const auto text = [&](const SystemSnapshot::Value& v, const std::optional<int>& reported) {
            if (v)
                return BackupParameters::valueText(ref, *v);
            return reported ? QStringLiteral("reported %1").arg(*reported) : kMissing;
        };
        add({kind, 0, key, ref, name, BackupParameters::setLabel(ref.set), BackupParameters::label(ref),
             text(va, ra), text(vb, rb), va, vb});
    }
}

QStringList SnapshotComparison::headers(const QString& firstTitle, const QString& secondTitle)
{
    // The same order as cells(): module, set, parameter, then one column for each side.
    return {QCoreApplication::translate("SnapshotComparison", "Module"),
            QCoreApplication::translate("SnapshotComparison", "Set"),
            QCoreApplication::translate("SnapshotComparison", "Parameter"), firstTitle, secondTitle};
}

QStringList SnapshotComparison::cells(const Row& row)
{
    return {row.moduleName, row.set, row.parameter, row.first, row.second};
}

QString SnapshotComparison::kindName(Kind kind)
{
    // Stable machine names, one for each kind; the empty string after the switch covers a value
    // outside the enum.
    switch (kind) {
    case Kind::Controller:
        return QStringLiteral("controller");
    case Kind::ModuleOnlyFirst:
        return QStringLiteral("moduleOnlyFirst");
    case Kind::ModuleOnlySecond:
        return QStringLiteral("moduleOnlySecond");
    case Kind::Type:
        return QStringLiteral("type");
    case Kind::Version:
        return QStringLiteral("version");
    case Kind::Value:
        return QStringLiteral("value");
    case Kind::MissingFirst:
        return QStringLiteral("missingFirst");
    case Kind::MissingSecond:
        return QStringLiteral("missingSecond");
    case Kind::ModuleNotKnown:
        return QStringLiteral("moduleNotKnown");
    }
    return QString();
}

QString SnapshotComparison::text(const QString& firstTitle, const QString& secondTitle) const
{
    const auto table = [&](const std::vector<Row>& rows) {
        std::vector<QStringList> lines{headers(firstTitle, secondTitle)};
        for (const Row& row : rows)
            lines.push_back(cells(row));
        return TextTable::format(lines);
    };
    // Without not-known rows this is a single table, which still has its header when it has no
    // rows.
    if (m_notKnown.empty())
        return table(m_rows);
    const QString notKnown = notKnownHeading() + QLatin1Char('\n') + table(m_notKnown);
    // The not-known table, under its heading, follows the main table, and stands alone when there
    // are no other rows.
    return m_rows.empty() ? notKnown : table(m_rows) + QLatin1Char('\n') + notKnown;
}

QString SnapshotComparison::notKnownHeading()
{
    return QCoreApplication::translate(
        "SnapshotComparison",
        "Not known: the status scan got no answer from these places, even when asked again.");
}

QString SnapshotComparison::dateText(const QDateTime& time)
{
    // Local time to the minute, as the matches messages show it.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString SnapshotComparison::systemMatches(const QDateTime& created)
{
    return QCoreApplication::translate("SnapshotComparison", "The system matches the backup of %1")
        .arg(dateText(created));
}

QString SnapshotComparison::backupsMatch(const QDateTime& first, const QDateTime& second)
{
    return QCoreApplication::translate("SnapshotComparison", "The backup of %1 matches the backup of %2")
        .arg(dateText(first), dateText(second));
}
