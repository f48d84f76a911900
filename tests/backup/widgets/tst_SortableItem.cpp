// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/SortableItem.h"

#include <QTableWidget>
#include <QTest>

// Table cells sort as people count, whatever the desktop's language.
class tst_SortableItem : public QObject {
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void sortsATable();
};

void tst_SortableItem::compare_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // Runs of digits compare as numbers, so 2 sorts before 10 although "1" is less than "2" as
    // text.
    QTest::newRow("units before tens") << "KX60 2.0"
                                       << "KX60 10.0" << -1;
    QTest::newRow("second unit after the first") << "KX60 3.0"
                                                 << "KX60 3.1" << -1;
    QTest::newRow("values with their meaning") << "8 (Moderate)"
                                               << "16" << -1;
    QTest::newRow("equal") << "GX20 2"
                           << "GX20 2" << 0;
    // Leading zeros do not change a number's value, so "007" and "7" compare equal.
    QTest::newRow("leading zeros count as the number") << "007"
                                                       << "7" << 0;
    QTest::newRow("prefix first") << "Device 5"
                                  << "Device 5 timing" << -1;
    QTest::newRow("letters as they are") << "Active"
                                         << "Permanent" << -1;
    // The empty string sorts before any text, even "0".
    QTest::newRow("empty first") << ""
                                 << "0" << -1;
    // clang-format on
}

void tst_SortableItem::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int ab = SortableItem::compare(a, b);
    const int ba = SortableItem::compare(b, a);
    // Only the sign of compare's result is checked, folded to -1, 0 or 1.
    QCOMPARE((ab > 0) - (ab < 0), sign);
    // Swapping the arguments must flip the sign, which keeps the order consistent for sorting.
    QCOMPARE((ba > 0) - (ba < 0), -sign);
}

void tst_SortableItem::sortsATable()
{
    QTableWidget table(4, 1);
    const QStringList texts{"KX60 10.0", "KX-R 3", "KX60 2.1", "KX60 2.0"};
    for (int r = 0; r < 4; ++r)
        table.setItem(r, 0, new SortableItem(texts[r]));
    // SortableItem cells come without Qt::ItemIsEditable.
    QVERIFY(!(table.item(0, 0)->flags() & Qt::ItemIsEditable));
    // An ascending sort on column 0 must go through SortableItem's comparison: the expected order
    // puts 2.0 and 2.1 before 10.0, where plain text order would not.
    table.sortItems(0);
    QStringList sorted;
    for (int r = 0; r < 4; ++r)
        sorted << table.item(r, 0)->text();
    QCOMPARE(sorted, (QStringList{"KX-R 3", "KX60 2.0", "KX60 2.1", "KX60 10.0"}));
}

QTEST_MAIN(tst_SortableItem)
#include "tst_SortableItem.moc"
