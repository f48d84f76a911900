// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

// One text field of a status dialog: its control name, e.g. "txtKXstatus(5)", and its text.
struct StatusField {
    QString name;
    QString text;
    bool operator==(const StatusField&) const = default;
};

namespace StatusFields {

template <std::size_t N> std::array<QString, N> filled(const QString& text)
{
    std::array<QString, N> out;
    out.fill(text);
    return out;
}

// Appends "name" or, for a control array, "name(i)" per entry.
void add(std::vector<StatusField>& out, const char* name, const QString& text);
template <std::size_t N>
void add(std::vector<StatusField>& out, const char* name, const std::array<QString, N>& texts)
{
    for (std::size_t i = 0; i < N; ++i)
        out.push_back({QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i), texts[i]});
}

} // namespace StatusFields
