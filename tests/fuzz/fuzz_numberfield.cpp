// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text into the number-field reader: it never fails, and clamping always yields a value
// within the range and a field text that reads back within it (or unchanged when it already was).

#include "common/NumberField.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int lo = data[0] % 64;
    const int hi = lo + data[1] % 128;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const double v = NumberField::read(text);
    if (std::isnan(v))
        std::abort();
    NumberField::roundHalfEven(v);

    const NumberField::Clamped c = NumberField::clamp(text, lo, hi);
    if (c.value < lo || c.value > hi)
        std::abort();
    // A text stays as typed only when it reads in range; a corrected text is the bound itself.
    const double back = NumberField::read(c.text);
    if (back < lo || back > hi)
        std::abort();
    if (c.text != text && c.text != QString::number(lo) && c.text != QString::number(hi))
        std::abort();
    return 0;
}
