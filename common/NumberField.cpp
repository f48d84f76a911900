// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NumberField.h"

#include <QLocale>
#include <cmath>
#include <string>

namespace NumberField {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double read(QStringView text)
{
    // Gather the leading number without blanks, then convert it exactly. The conversion must not
    // follow the user's locale: a Dutch desktop would otherwise stop "5.5" at its point.
    std::string number;
    number.reserve(32);
    enum class State { Sign, Integer, Fraction, ExpSign, Exponent } state = State::Sign;
    bool mantissaDigits = false;
    std::string pendingExponent; // "e" or "e-" kept until a digit proves the exponent real

    for (QChar c : text) {
        if (isBlank(c))
            continue;
        const char ch = static_cast<char>(c.unicode() < 128 ? c.unicode() : 0);
        if (state == State::Sign && (ch == '+' || ch == '-')) {
            number += ch;
            state = State::Integer;
            continue;
        }
        if (state == State::Sign)
            state = State::Integer;
        if (isDigit(c)) {
            if (state == State::ExpSign || state == State::Exponent) {
                number += pendingExponent;
                pendingExponent.clear();
                state = State::Exponent;
            } else {
                mantissaDigits = true;
            }
            number += ch;
            continue;
        }
        if (ch == '.' && state == State::Integer) {
            number += ch;
            state = State::Fraction;
            continue;
        }
        if ((ch == 'e' || ch == 'E') && mantissaDigits
            && (state == State::Integer || state == State::Fraction)) {
            pendingExponent.assign(1, 'e');
            state = State::ExpSign;
            continue;
        }
        if ((ch == '+' || ch == '-') && state == State::ExpSign && pendingExponent.size() == 1) {
            pendingExponent += ch;
            continue;
        }
        break;
    }
    if (!mantissaDigits)
        return 0.0;
    // Overflow gives +/-infinity and underflow 0, whatever ok says.
    return QLocale::c().toDouble(QLatin1StringView(number.data(), qsizetype(number.size())));
}

std::optional<qint64> roundHalfEven(double v)
{
    constexpr double limit = 9007199254740992.0; // 2^53: every whole double below is exact
    if (!std::isfinite(v) || std::fabs(v) > limit)
        return std::nullopt;
    const double lower = std::floor(v);
    const double diff = v - lower;
    double result = lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    return static_cast<qint64>(result);
}

Clamped clamp(const QString& text, int lo, int hi)
{
    Clamped out{text, 0};
    if (read(out.text) < lo)
        out.text = QString::number(lo);
    if (read(out.text) > hi)
        out.text = QString::number(hi);
    // In range now, so rounding cannot leave [lo, hi] and always succeeds.
    out.value = static_cast<int>(roundHalfEven(read(out.text)).value_or(lo));
    return out;
}

} // namespace NumberField
