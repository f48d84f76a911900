// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleId.h"

#include "peripheral/core/GxAddress.h"
#include "track/core/TrackAddress.h"

namespace {

// Registry indexes below kAddresses are first units at that address, and index address +
// kAddresses is the second unit there; if kUnits is 32, kAddresses is 16 and kx3.1 becomes index
// 19.
constexpr int kAddresses = TrackAddress::kUnits / 2;

// Plain decimal digits only: "+3", " 3" or "03x" are no module numbers.
std::optional<int> digits(QStringView text)
{
    // Two digits at most, so "100" or an empty rest ("gx", "kx.1") fails here; the caller still
    // checks the upper bound.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // With two digits at most, n stays below 100 and cannot overflow.
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

std::optional<ModuleId> ModuleId::parse(QStringView text)
{
    // Lowercased first, so "KX3" and "Gx2" parse as "kx3" and "gx2".
    const QString lower = text.toString().toLower();
    if (lower.startsWith(QLatin1String("gx"))) {
        // A GX20 name takes no unit suffix: "gx2.1" fails because '.' is not a digit.
        const auto n = digits(QStringView(lower).mid(2));
        if (!n || *n >= GxAddress::kUnits)
            return std::nullopt;
        return ModuleId{Family::Gx20, *n};
    }
    if (!lower.startsWith(QLatin1String("kx")))
        return std::nullopt;
    const QStringView rest = QStringView(lower).mid(2);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        const auto n = digits(rest);
        // Without a dot the number is the registry index itself, so with 16 addresses "kx19" names
        // the same unit as "kx3.1".
        if (!n || *n >= TrackAddress::kUnits)
            return std::nullopt;
        return ModuleId{Family::Track, *n};
    }
    const auto address = digits(rest.left(dot));
    const QStringView unit = rest.mid(dot + 1);
    // The unit must be exactly "0" or "1", so "kx3.01" and "kx3." are refused.
    if (!address || *address >= kAddresses || (unit != u"0" && unit != u"1"))
        return std::nullopt;
    // "kx3.0" gives index 3, the same as "kx3"; "kx3.1" gives 3 + kAddresses.
    return ModuleId{Family::Track, *address + (unit == u"1" ? kAddresses : 0)};
}

bool ModuleId::namesOneUnit(QStringView text)
{
    const std::optional<ModuleId> id = parse(text);
    // The dot form always counts as one unit, even "kx3.0", whose index equals that of "kx3";
    // without a dot only an index at or above kAddresses counts.
    return id && id->family == Family::Track && (text.contains(QLatin1Char('.')) || id->unit >= kAddresses);
}

QString ModuleId::name() const
{
    if (family == Family::Gx20)
        return QStringLiteral("gx%1").arg(unit);
    // Second units come out in dot form, so "kx19" prints as "kx3.1", and "kx3.0" prints as "kx3".
    if (unit >= kAddresses)
        return QStringLiteral("kx%1.1").arg(unit - kAddresses);
    return QStringLiteral("kx%1").arg(unit);
}

ModuleKey ModuleId::key() const
{
    return family == Family::Gx20 ? ModuleKey::gx20(unit) : ModuleKey::trackUnit(unit);
}

QString ModuleId::nameOf(const ModuleKey& key)
{
    // Yq keys get a name here, although parse accepts no "yq" name.
    switch (key.family) {
    case ModuleFamily::Gx20:
        return QStringLiteral("gx%1").arg(key.address);
    case ModuleFamily::Yq:
        return QStringLiteral("yq%1").arg(key.address);
    case ModuleFamily::Track:
        break;
    }
    // Track keys go through their registry index and name(), so they get the same dot form as
    // parsed names.
    return ModuleId{Family::Track, key.registryIndex()}.name();
}
