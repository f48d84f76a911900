// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupGaps.h"

#include "backup/core/BackupParameters.h"

namespace BackupGaps {

namespace {

// Names a value by its module's name from the snapshot, its set key and its key within the set.
QString place(const SystemSnapshot& s, const ValueRef& ref)
{
    return QStringLiteral("%1, %2 set, %3")
        .arg(s.moduleName(ref.module), BackupParameters::setKey(ref.set), BackupParameters::key(ref));
}

// Built from the key alone, not from the snapshot's module names. A nonzero unit marks the second
// unit of a track module.
QString placeName(const ModuleKey& key)
{
    switch (key.family) {
    case ModuleFamily::Track:
        return key.unit ? QStringLiteral("second unit of track module %1").arg(key.address)
                        : QStringLiteral("track module %1").arg(key.address);
    case ModuleFamily::Gx20:
        return QStringLiteral("GX20 %1").arg(key.address);
    case ModuleFamily::Yq:
        return QStringLiteral("YQ %1").arg(key.address);
    }
    return {};
}

// The singular form is used only for exactly 1; summary() never calls this with 0.
QString count(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

// True only when no value is missing, none is out of range and every place answered. The classic
// view alone does not count as a gap.
bool none(const SystemSnapshot& snapshot)
{
    return snapshot.missingCount() == 0 && snapshot.outOfRange.empty() && snapshot.notKnown.empty();
}

// Lines come in this order: places not known first, then missing values, then values out of range.
QStringList lines(const SystemSnapshot& snapshot)
{
    QStringList out;
    for (const ModuleKey& key : snapshot.notKnown)
        out << QStringLiteral("%1: the status scan got no answer, so whether a module is there is not known")
                   .arg(placeName(key));
    for (const ValueRef& ref : snapshot.missingValues())
        out << place(snapshot, ref) + QStringLiteral(": did not arrive");
    for (const SystemSnapshot::OutOfRange& o : snapshot.outOfRange) {
        out << place(snapshot, o.ref)
                + QStringLiteral(": reported %1, outside %2")
                      .arg(o.reported)
                      .arg(BackupParameters::rangeText(o.ref));
    }
    return out;
}

QString summary(const SystemSnapshot& snapshot)
{
    QStringList parts;
    if (const int n = snapshot.missingCount())
        parts << count(n, "value did not arrive", "values did not arrive");
    if (const auto n = snapshot.outOfRange.size())
        parts << count(qsizetype(n), "value was reported out of range", "values were reported out of range");
    if (const auto n = snapshot.notKnown.size())
        parts << QStringLiteral("the status scan got no answer from %1")
                     .arg(count(qsizetype(n), "place", "places"));
    if (parts.isEmpty())
        return {};
    // Two parts are joined by " and "; three become "a, b and c".
    QString text = parts.size() == 1
        ? parts.front()
        : parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.back();
    // Each part starts in lower case, so only the first letter of the joined text is raised. parts
    // is not empty here, so text[0] exists.
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

QString classicNote(const SystemSnapshot& snapshot)
{
    if (!snapshot.classicView)
        return {};
    return QStringLiteral(
        "The controller offered only the classic status view: it tells a KX60 from a KX-R by "
        "nothing and shows no second units, so the types in this backup may be wrong and "
        "second units are not in it.");
}

} // namespace BackupGaps
