// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/core/SheetDocument.h"

#include <QByteArray>
#include <QString>

// A sheet's records as CSV for a spreadsheet: the header, then one line per record, in UTF-8.
// Fields with a comma, a quote or a line break are quoted, a quote doubled.
namespace SheetCsv {

QByteArray write(const SheetDocument& sheet);
QString field(const QString& text);

} // namespace SheetCsv
