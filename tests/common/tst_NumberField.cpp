// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NumberField.h"

#include <QTest>
#include <cmath>
#include <limits>

// The one reader behind every number field: what it reads, how it clamps and how it rounds.
class tst_NumberField : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void roundHalfEven_data();
    void roundHalfEven();
    void clamp_data();
    void clamp();
};

// Rows show how the reader works: blanks and tabs are skipped wherever they stand, then one
// optional sign, digits with at most one point and an optional exponent are taken, and reading
// stops at the first character that does not fit. Text with no digit at all reads as 0. For
// example, "\t- 3 .5" reads as -3.5 and "2,5" stops at the comma, giving 2.
void tst_NumberField::read_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("trailing letters") << "42abc" << 42.0;
    QTest::newRow("blanks anywhere") << " 1 2" << 12.0;
    QTest::newRow("tab and blank") << "\t- 3 .5" << -3.5;
    QTest::newRow("decimals") << "6.5" << 6.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("negative fraction") << "-0.4" << -0.4;
    QTest::newRow("plus sign") << "+9" << 9.0;
    QTest::newRow("double sign") << "--5" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // An exponent mark with no digits after it is dropped rather than refused, so "3e" and "3e-x"
    // both keep the 3 read before it.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e-x" << 3.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("huge integer") << "99999999999999999999" << 1e20;
    // Values too large for a double come back as signed infinity, and "1e-400" comes back as 0,
    // instead of being refused.
    QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << "-1e400" << -std::numeric_limits<double>::infinity();
    QTest::newRow("underflow") << "1e-400" << 0.0;
    // Only ASCII digits count, so this Arabic-Indic three reads as no number and gives 0.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << 0.0;
    QTest::newRow("comma is not a point") << "2,5" << 2.0;
    // clang-format on
}

void tst_NumberField::read()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumberField::read(text), value);
}

// Exact halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. That holds for
// negatives too: -0.5 gives 0 and -2.5 gives -2. Anything past the half, such as 6.51, goes up.
// The 2^53 row checks that a whole number at the edge of exact doubles passes through unchanged.
void tst_NumberField::roundHalfEven_data()
{
    // clang-format off: one row per line
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("12.5") << 12.5 << qint64(12);
    QTest::newRow("13.5") << 13.5 << qint64(14);
    QTest::newRow("5.5") << 5.5 << qint64(6);
    QTest::newRow("6.5") << 6.5 << qint64(6);
    QTest::newRow("6.51") << 6.51 << qint64(7);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("-1.5") << -1.5 << qint64(-2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("0.49999") << 0.49999 << qint64(0);
    QTest::newRow("2^53") << 9007199254740992.0 << qint64(9007199254740992LL);
    // clang-format on
}

void tst_NumberField::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    // roundHalfEven returns an optional. Every row here expects a value, so an empty result fails
    // the comparison.
    QCOMPARE(NumberField::roundHalfEven(value), std::optional<qint64>(rounded));
}

// clamp gives back the text the field should show and the value to send. The range test uses the
// value as read, before rounding. In-range text stays as typed even when it has a fraction: 6.5 in
// 0..7 keeps "6.5" and sends 6. Out-of-range text is replaced by the bound: -0.4 is below 0, so it
// shows "0" even though it would round to 0. Empty or unreadable text reads as 0 and keeps its
// text only when 0 lies in range.
void tst_NumberField::clamp_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("in range stays as typed") << "6.5" << 0 << 7 << "6.5" << 6;
    QTest::newRow("7.5 above 7") << "7.5" << 0 << 7 << "7" << 7;
    QTest::newRow("5.5 sends 6") << "5.5" << 0 << 7 << "5.5" << 6;
    QTest::newRow("300 in 0..127") << "300" << 0 << 127 << "127" << 127;
    QTest::newRow("-3 in 20..70") << "-3" << 20 << 70 << "20" << 20;
    QTest::newRow("empty in 0..15 stays empty") << "" << 0 << 15 << "" << 0;
    QTest::newRow("empty in 20..70") << "" << 20 << 70 << "20" << 20;
    QTest::newRow("abc keeps its text") << "abc" << 0 << 127 << "abc" << 0;
    QTest::newRow("-0.4 is below 0") << "-0.4" << 0 << 15 << "0" << 0;
    QTest::newRow("1e400") << "1e400" << 0 << 127 << "127" << 127;
    QTest::newRow("-1e400") << "-1e400" << 0 << 127 << "0" << 0;
    QTest::newRow("twenty nines") << "99999999999999999999" << 0 << 63 << "63" << 63;
    QTest::newRow("' 1 2' reads 12") << " 1 2" << 0 << 15 << " 1 2" << 12;
    QTest::newRow("12.5 to even") << "12.5" << 0 << 127 << "12.5" << 12;
    QTest::newRow("13.5 to even") << "13.5" << 0 << 127 << "13.5" << 14;
    QTest::newRow("64 in 0..63") << "64" << 0 << 63 << "63" << 63;
    QTest::newRow("19.6 below 20") << "19.6" << 20 << 70 << "20" << 20;
    // clang-format on
}

void tst_NumberField::clamp()
{
    QFETCH(QString, text);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(QString, field);
    QFETCH(int, value);
    const NumberField::Clamped c = NumberField::clamp(text, lo, hi);
    QCOMPARE(c.text, field);
    QCOMPARE(c.value, value);
}

QTEST_GUILESS_MAIN(tst_NumberField)
#include "tst_NumberField.moc"
