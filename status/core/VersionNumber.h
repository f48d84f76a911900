// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Version numbers as controllers and modules send them, and as the status views show them.
namespace VersionNumber {

// Two 7-bit data values carry four digit fields: b1 div 8, b1 mod 8, b2 div 8, b2 mod 8.
// The thousands and tens fields reach 15, so the result lies in 0..15857.
int fromBytes(quint8 b1, quint8 b2);

// "1.01 A" for 1011: the first digit, a point, the next two digits of the zero-padded number,
// then a blank and a letter (A for 1 ... G for 7) when the units digit is not 0. version >= 0.
QString text(int version);

} // namespace VersionNumber
