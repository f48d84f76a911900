// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A table as plain text for the clipboard: columns padded to line up in a fixed-pitch font, two
// blanks between them, no trailing blanks.
namespace TextTable {
QString format(const std::vector<QStringList>& lines);
} // namespace TextTable
