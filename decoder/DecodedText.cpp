// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/DecodedText.h"

#include <algorithm>

DecodedText& DecodedText::number(int n)
{
    // Twelve characters are enough for the ten digits of any int plus a sign. They fill from the
    // end backwards, so digits + i points at the first character.
    char digits[12];
    int i = sizeof digits;
    const bool negative = n < 0;
    // Negating in unsigned arithmetic avoids signed overflow: INT_MIN becomes 2147483648 instead
    // of overflowing.
    unsigned u = negative ? 0u - unsigned(n) : unsigned(n);
    do {
        digits[--i] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negative)
        digits[--i] = '-';
    m_text.append(QLatin1String(digits + i, qsizetype(sizeof digits) - i));
    return *this;
}

DecodedText& DecodedText::hexBytes(QByteArrayView bytes)
{
    // A frame has at most nine bytes; more than that is noise and would only stretch the line.
    constexpr qsizetype kShown = 9;
    static const char hex[] = "0123456789ABCDEF";
    // Only the first nine bytes are shown in hex. Longer input gets the total count appended after
    // an ellipsis.
    const qsizetype shown = std::min(bytes.size(), kShown);
    for (qsizetype i = 0; i < shown; ++i) {
        const auto b = quint8(bytes[i]);
        if (i > 0)
            *this << ' ';
        *this << hex[b >> 4] << hex[b & 15];
    }
    if (bytes.size() > shown) {
        *this << " ... (";
        // The count is capped so it fits number()'s int. Twelve bytes, for example, end as "...
        // (12 bytes)".
        number(int(std::min<qsizetype>(bytes.size(), 1'000'000'000)))
            << QT_TRANSLATE_NOOP("FrameMeaning", " bytes)");
    }
    return *this;
}

DecodedText& DecodedText::valueList(const quint8* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *this << ", ";
        number(values[i]);
    }
    return *this;
}

DecodedText& DecodedText::bitList(quint32 bits, int width)
{
    bool first = true;
    for (int i = 0; i < width;) {
        if (!(bits >> i & 1u)) {
            ++i;
            continue;
        }
        int end = i;
        // Extends the run while the next bit is set. Bits 1, 2, 4, 5 and 6 of width 7 give "1, 2,
        // 4-6": a pair is listed and a run of three collapses.
        while (end + 1 < width && (bits >> (end + 1) & 1u))
            ++end;
        if (!first)
            *this << ", ";
        first = false;
        number(i);
        if (end - i >= 2) {
            *this << '-';
            number(end);
        } else if (end > i) {
            *this << ", ";
            number(end);
        }
        i = end + 1;
    }
    if (first)
        *this << QT_TRANSLATE_NOOP("FrameMeaning", "none");
    return *this;
}

DecodedText& DecodedText::version(int b1, int b2)
{
    // Four digit fields; the thousands and tens fields reach 15, so a version may have five
    // digits, shown here whole ("15.85 G") rather than cut.
    const int v = (b1 / 8) * 1000 + (b1 % 8) * 100 + (b2 / 8) * 10 + b2 % 8;
    // Each input byte holds two three-bit digits, for example b1 = 25 and b2 = 1. v = 3*1000 +
    // 1*100 + 0*10 + 1 = 3101, which gives "3." then "10".
    number(v / 1000) << '.';
    const int hundredths = (v / 10) % 100;
    *this << char('0' + hundredths / 10) << char('0' + hundredths % 10);
    // The last digit is b2 % 8, so the suffix letter can only be A..G. Zero adds no letter.
    if (v % 10 > 0)
        *this << ' ' << char('@' + v % 10);
    return *this;
}

DecodedText& DecodedText::settingsSet(bool permanent)
{
    return *this << (permanent ? QT_TRANSLATE_NOOP("FrameMeaning", " (permanent)")
                               : QT_TRANSLATE_NOOP("FrameMeaning", " (active)"));
}
