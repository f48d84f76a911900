// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// How every number field of the tool is read: the leading number, never an error.
namespace NumberField {

// The number at the start of the text. Blanks anywhere are skipped ("1 2" reads 12); a sign,
// decimals and an exponent are understood; a text that does not start with a number reads 0.
// Overflow gives +/-infinity, which callers clamp like any other out-of-range value.
double read(QStringView text);

// Nearest whole number, exact halves to the even neighbour; empty when |v| is too large to hold.
std::optional<qint64> roundHalfEven(double v);

struct Clamped {
    QString text;  // what the field shows afterwards: unchanged unless it was out of range
    int value = 0; // the whole number to send, always within [lo, hi]
};

// Corrects a field into [lo, hi] by writing the bound into it, then rounds what it reads to send.
Clamped clamp(const QString& text, int lo, int hi);

} // namespace NumberField
