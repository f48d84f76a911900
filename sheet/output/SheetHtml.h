// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/core/SheetDocument.h"

#include <QString>

// A sheet as one self-contained HTML file: its styles inline, nothing fetched from elsewhere. The
// same text is laid out for print, so what is written here uses only what a browser and Qt's
// text document both understand. It is also well-formed XML, so a program can read it back.
namespace SheetHtml {

QString write(const SheetDocument& sheet);

} // namespace SheetHtml
