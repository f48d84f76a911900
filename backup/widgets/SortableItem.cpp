// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/SortableItem.h"

namespace {

// Only ASCII 0 to 9 start a numeric run. Any other character, including digits of other scripts,
// is compared by its UTF-16 code unit.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

SortableItem::SortableItem(const QString& text) : QTableWidgetItem(text)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

bool SortableItem::operator<(const QTableWidgetItem& other) const
{
    return compare(text(), other.text()) < 0;
}

int SortableItem::compare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype ei = i;
            qsizetype ej = j;
            // Skips leading zeros but always keeps the last digit of the run. For example, "007"
            // starts at "7", and "00" keeps its final "0".
            while (ei < a.size() && a[ei] == QLatin1Char('0') && ei + 1 < a.size() && isDigit(a[ei + 1]))
                ++ei;
            while (ej < b.size() && b[ej] == QLatin1Char('0') && ej + 1 < b.size() && isDigit(b[ej + 1]))
                ++ej;
            qsizetype ni = ei;
            qsizetype nj = ej;
            while (ni < a.size() && isDigit(a[ni]))
                ++ni;
            while (nj < b.size() && isDigit(b[nj]))
                ++nj;
            // More significant digits is a larger number; equal length compares digit by digit.
            if (ni - ei != nj - ej)
                return ni - ei < nj - ej ? -1 : 1;
            // Runs of equal length compare correctly by code unit because ASCII digits are
            // ordered. "007" and "7" compare equal here, so the scan goes on past them.
            if (const int c = QStringView(a).mid(ei, ni - ei).compare(QStringView(b).mid(ej, nj - ej));
                c != 0)
                return c;
            i = ni;
            j = nj;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // When one string runs out, the one with characters left is larger: "a1" is less than "a1b".
    // Strings equal apart from leading zeros give 0.
    return int(a.size() - i > 0) - int(b.size() - j > 0);
}
