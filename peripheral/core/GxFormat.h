// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Text pieces of the GX20 configuration report; the columns line up in a fixed-pitch font.
namespace GxFormat {

// The decimal text of n, blank-padded on the left to width characters (at most nine blanks).
QString rightAligned(quint8 n, quint8 width);

// A timing value in eight characters: " Default" for 0, else the time in whole milliseconds.
QString timingText(quint8 t);

// "Normal", "Low", "High", "Unlimited", or "Invalid setting" for any other level.
QString powerText(quint8 level);

} // namespace GxFormat
