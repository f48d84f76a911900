// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextTable.h"

#include <QTest>

// Columns as wide as their widest cell, two blanks apart, nothing trailing.
class tst_TextTable : public QObject {
    Q_OBJECT
private slots:
    void render_data();
    void render();
};

using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(Rows)

void tst_TextTable::render_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("rightColumn"); // -1: none
    QTest::addColumn<QString>("text");

    QTest::newRow("header only") << QStringList{"Port", "Device"} << Rows{} << -1 << "Port  Device\n";
    QTest::newRow("cell wider than header")
        << QStringList{"A", "B"} << Rows{{"long cell", "x"}} << -1 << "A          B\nlong cell  x\n";
    QTest::newRow("empty last cell leaves no blanks")
        << QStringList{"Module", "Note"} << Rows{{"kx0", ""}, {"kx1", "odd"}} << -1
        << "Module  Note\nkx0\nkx1     odd\n";
    // The aligned column pads on the left: "1" in the four-wide Port column becomes three blanks
    // then "1".
    QTest::newRow("right-aligned numbers")
        << QStringList{"Port", "Device"} << Rows{{"1", "/dev/ttyS0"}, {"16", "/dev/pts/3"}} << 0
        << "Port  Device\n   1  /dev/ttyS0\n  16  /dev/pts/3\n";
    QTest::newRow("short row padded") << QStringList{"A", "B", "C"} << Rows{{"1"}, {"22", "333", "4"}} << -1
                                      << "A   B    C\n1\n22  333  4\n";
    QTest::newRow("extra cells dropped") << QStringList{"A"} << Rows{{"1", "2"}} << -1 << "A\n1\n";
    QTest::newRow("non-ASCII counts characters")
        << QStringList{"Wert", "X"} << Rows{{"\u00e9\u00e9", "y"}} << -1 << "Wert  X\n\u00e9\u00e9    y\n";
    // clang-format on
}

void tst_TextTable::render()
{
    QFETCH(QStringList, headers);
    QFETCH(Rows, rows);
    QFETCH(int, rightColumn);
    QFETCH(QString, text);
    TextTable table(headers);
    // This is called for every row; -1 means no column is aligned.
    table.alignRight(rightColumn);
    for (const QStringList& row : rows)
        table.addRow(row);
    QCOMPARE(table.render(), text);
    // rowCount counts only added rows, not the header, so "header only" gives 0 and isEmpty is
    // true.
    QCOMPARE(table.rowCount(), int(rows.size()));
    QCOMPARE(table.isEmpty(), rows.isEmpty());
    // The clipboard's tables take the same lines, the header first.
    if (rightColumn < 0) {
        std::vector<QStringList> lines{headers};
        lines.insert(lines.end(), rows.begin(), rows.end());
        QCOMPARE(TextTable::format(lines), text);
    }
}

QTEST_GUILESS_MAIN(tst_TextTable)
#include "tst_TextTable.moc"
