// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Scenario.h"

#include <array>
#include <utility>

namespace {

// The one list of fault names; scenario files, options and help texts all read it.
constexpr std::array<std::pair<Fault, const char*>, 8> kFaultNames{{
    {Fault::None, "none"},
    {Fault::NoReply, "no-reply"},
    {Fault::BadChecksum, "bad-checksum"},
    {Fault::StrayBytes, "stray-bytes"},
    {Fault::SplitReply, "split-reply"},
    {Fault::SecondHeader, "second-header"},
    {Fault::Vanish, "vanish"},
    {Fault::ForeignReply, "foreign-reply"},
}};

} // namespace

namespace FaultNames {

// A linear search over the eight table entries; a Fault value missing from the table comes back as
// "none".
QString name(Fault fault)
{
    for (const auto& [f, n] : kFaultNames) {
        if (f == fault)
            return QLatin1String(n);
    }
    return QStringLiteral("none");
}

// The match is exact and case-sensitive, so "No-Reply" gives nullopt; RequestFaults lowercases its
// text before calling this.
std::optional<Fault> parse(const QString& text)
{
    for (const auto& [f, n] : kFaultNames) {
        if (text == QLatin1String(n))
            return f;
    }
    return std::nullopt;
}

// The table order is kept, and only Fault::None is skipped, leaving seven names.
QStringList injectable()
{
    QStringList names;
    for (const auto& [f, n] : kFaultNames) {
        if (f != Fault::None)
            names << QLatin1String(n);
    }
    return names;
}

} // namespace FaultNames
