// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/CompareDialog.h"
#include "common/ModuleRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The table of differences: its rows in the system's order, sorting by a column, and copying the
// table as shown.
class tst_CompareDialog : public QObject {
    Q_OBJECT

private slots:
    void rowsInTheSystemsOrder();
    void sortingAndCopyingAsShown();
};

namespace {

// Two snapshots that differ in a KX60's HFI level, a GX20 device's power and a missing value.
std::pair<SystemSnapshot, SystemSnapshot> twoSystems()
{
    SystemSnapshot a;
    a.addTrack(10, 0, KxCode::KX60, 1031);
    a.addTrack(2, 0, KxCode::KXR, 1020);
    a.addGx20(1, 1005);
    for (const ValueRef& ref : a.valueRefs())
        a.setValue(ref, ref.module.family == ModuleFamily::Track && ref.code == 9 ? 8 : 1);
    // b starts as a copy of a, so the three setValue calls below are the only differences between
    // the two snapshots: an active track value, a permanent track value and a GX20 power that b
    // lacks.
    SystemSnapshot b = a;
    b.setValue(ValueRef::track(ModuleKey::track(10), SettingsSet::Active, 1), 12);
    b.setValue(ValueRef::track(ModuleKey::track(2), SettingsSet::Permanent, 10), 2);
    // std::nullopt leaves the value unset in b, which the dialog shows as "missing" in the second
    // value column.
    b.setValue(ValueRef::gx20(ModuleKey::gx20(1), SettingsSet::Active, GxField::Power, 3), std::nullopt);
    return {a, b};
}

// Joins each row's cell texts with '|', one string per row in the table's current display order;
// every cell must hold an item, since item(r, c) is dereferenced unchecked.
QStringList rows(const QTableWidget& t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c)
            cells << t.item(r, c)->text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

void tst_CompareDialog::rowsInTheSystemsOrder()
{
    const auto [a, b] = twoSystems();
    // The title, summary and the two column names are passed in as text and shown as given; the
    // dialog does not count the differences itself.
    CompareDialog dialog(SnapshotComparison(a, b), QStringLiteral("Compare"),
                         QStringLiteral("3 differences."), QStringLiteral("In file"), QStringLiteral("Now"),
                         nullptr);
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
    // The expected order is not the order a added its modules, and a sort indicator of -1 shows
    // that no column sort produced it.
    QCOMPARE(
        rows(*table),
        (QStringList{"KX-R 2|Permanent|OCD mode|1 (Moderate)|2 (Slow)", "KX60 10.0|Active|HFI level|1|12",
                     "GX20 1|Active|Device 3 power|1 (Low)|missing"}));
    QVERIFY(table->isSortingEnabled());
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
             QStringLiteral("3 differences."));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Compare"));
}

void tst_CompareDialog::sortingAndCopyingAsShown()
{
    const auto [a, b] = twoSystems();
    // An empty summary is allowed; the column names here become the clipboard header.
    CompareDialog dialog(SnapshotComparison(a, b), QStringLiteral("Compare"), QString(),
                         QStringLiteral("first.json"), QStringLiteral("second.json"), nullptr);
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
    // Descending on column 0 moves "KX60 10.0" ahead of "KX-R 2", so the copy below can be checked
    // against an order other than the initial one.
    table->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(rows(*table).value(0), QStringLiteral("KX60 10.0|Active|HFI level|1|12"));

    dialog.findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
    // Each column but the last is padded to its widest text plus two spaces: the widest module
    // cell is "KX60 10.0" at 9 characters, so "Module" is padded to 11. The last column is not
    // padded, and the rows follow the sorted order.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Module     Set        Parameter       first.json    second.json\n"
                            "KX60 10.0  Active     HFI level       1             12\n"
                            "KX-R 2     Permanent  OCD mode        1 (Moderate)  2 (Slow)\n"
                            "GX20 1     Active     Device 3 power  1 (Low)       missing\n"));
}

QTEST_MAIN(tst_CompareDialog)
#include "tst_CompareDialog.moc"
