// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace FixedFont {

// "Lucida Console" where it is installed, otherwise the system's fixed-pitch font, otherwise a
// common monospaced family: whichever first draws every character of the log and the report with
// one advance, so that their columns line up.
QFont logFont(int pointSize = 9);

// True when every character the log and the report use takes the same width in font.
bool columnsAlign(const QFont& font);

} // namespace FixedFont
