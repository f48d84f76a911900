// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/SelectorFills.h"

#include <QTest>

namespace {

// "3:3 19:3 5:1" sets kxType[3] = 3, kxType[19] = 3, kxType[5] = 1; every other entry is -1
// (as after a scan's reset) unless `rest` says otherwise.
template <std::size_t N> std::array<qint16, N> table(const QString& entries, qint16 rest = -1)
{
    // Filled before any entry is parsed, so every index the string leaves out holds `rest`. With
    // the default -1, an empty string yields a table of all -1.
    std::array<qint16, N> out;
    out.fill(rest);
    // SkipEmptyParts makes the empty string and doubled spaces add no entries. Each entry must be
    // index:code with an index below N, and a repeated index keeps its last code.
    for (const QString& entry : entries.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':');
        out[parts[0].toInt()] = qint16(parts[1].toInt());
    }
    return out;
}

// Items as "text|code", e.g. " 3.1|19".
QStringList describe(const SelectorFill& fill)
{
    QStringList out;
    // One string per item in list order, so comparing the lists also checks group order and
    // address order.
    for (const SelectorItem& item : fill.items)
        out << item.text + u'|' + QString::number(item.code);
    return out;
}

} // namespace

// Each table-driven slot is paired with its _data slot, which QTest runs first to supply the rows.
class tst_SelectorFills : public QObject {
    Q_OBJECT
private slots:
    void kxFill_data();
    void kxFill();
    void gxFill_data();
    void gxFill();
    void kxSelection_data();
    void kxSelection();
};

// Group items carry negative codes (All_KXxx -1, All_KX-R -2, All_WZLA -3, All_KX60 -4), and
// address items carry their table index as code. selected is a position in items. The rows list
// kxType code 1 under KX-R, 2 under WZLA, 3 under KX60 and 0 under no group, always with groups
// first and addresses in ascending index order.
void tst_SelectorFills::kxFill_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("kx");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");

    QTest::newRow("classic, nothing answered") << false << "" << QStringList{} << -1;
    // Entries given as 9 then 4 still list 4 before 9, and two groups put the first address at
    // position 2.
    QTest::newRow("classic, KX-R and WZLA-m")
        << false << "9:2 4:1" << QStringList{"All_KX-R|-2", "All_WZLA|-3", " 4|4", " 9|9"} << 2;
    QTest::newRow("classic, address 15 has no leading zero")
        << false << "15:1" << QStringList{"All_KX-R|-2", " 15|15"} << 1;
    QTest::newRow("classic, only WZLA-m") << false << "0:2" << QStringList{"All_WZLA|-3", " 0|0"} << 1;
    // Classic lists neither index 19 nor index 32, leaving only address 3 under KX-R.
    QTest::newRow("classic ignores second units and index 32")
        << false << "19:3 32:1 3:1" << QStringList{"All_KX-R|-2", " 3|3"} << 1;
    QTest::newRow("classic lists a code 0 unit without a group")
        << false << "6:0" << QStringList{" 6|6"} << 0;

    QTest::newRow("extended, nothing answered") << true << "" << QStringList{} << -1;
    // Trace: 3 and 19 both carry code 3, so KX60 is listed and index 19 (16 + 3) appears as " 3.1"
    // with code 19 right after " 3.0". Index 5 brings KX-R, and three groups put the first address
    // at position 3.
    QTest::newRow("extended, KX60 with both units and a KX-R")
        << true << "3:3 19:3 5:1"
        << QStringList{"All_KXxx|-1", "All_KX60|-4", "All_KX-R|-2", " 3.0|3", " 3.1|19", " 5|5"} << 3;
    QTest::newRow("extended, KX60 whose second unit did not answer")
        << true << "3:3" << QStringList{"All_KXxx|-1", "All_KX60|-4", " 3.0|3"} << 2;
    QTest::newRow("extended, only WZLA-m")
        << true << "2:2 7:2" << QStringList{"All_WZLA|-3", " 2|2", " 7|7"} << 1;
    QTest::newRow("extended, unrecognised type belongs to no group")
        << true << "4:0 8:1" << QStringList{"All_KXxx|-1", "All_KX-R|-2", " 4|4", " 8|8"} << 2;
    QTest::newRow("extended, only unrecognised types") << true << "1:0" << QStringList{" 1|1"} << 0;
    // Index 20 sits where unit 4's second unit would be, but index 4 is -1, so neither an item nor
    // a group appears and selected is -1.
    QTest::newRow("extended, a second unit alone lists nothing") << true << "20:3" << QStringList{} << -1;
    QTest::newRow("extended, every group")
        << true << "0:1 1:3 17:3 2:2 15:3 31:3"
        << QStringList{"All_KXxx|-1", "All_KX60|-4", "All_KX-R|-2", "All_WZLA|-3", " 0|0",
                       " 1.0|1",      " 1.1|17",     " 2|2",        " 15.0|15",    " 15.1|31"}
        << 4;
    QTest::newRow("extended ignores index 32") << true << "32:3" << QStringList{} << -1;
    // clang-format on
}

void tst_SelectorFills::kxFill()
{
    QFETCH(bool, extended);
    QFETCH(QString, kx);
    ModuleRegistry registry;
    // 33 entries, as the rows label them: 0 to 15 for units, 16 to 31 for their ".1" units, and
    // index 32.
    registry.kxType = table<33>(kx);
    const SelectorFill fill =
        extended ? SelectorFills::fillKxExtended(registry) : SelectorFills::fillKxClassic(registry);
    QTEST(describe(fill), "items");
    QTEST(fill.selected, "selected");
}

void tst_SelectorFills::gxFill_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("gx");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");

    QTest::newRow("none") << "" << QStringList{} << -1;
    // Any listed unit brings the All item (-1) first, and the selection stays on it (0) rather
    // than on a unit.
    QTest::newRow("units 2 and 6") << "2:1 6:1" << QStringList{"All|-1", " 2|2", " 6|6"} << 0;
    QTest::newRow("unit 0 only") << "0:1" << QStringList{"All|-1", " 0|0"} << 0;
    QTest::newRow("all eight") << "0:1 1:1 2:1 3:1 4:1 5:1 6:1 7:1"
                               << QStringList{"All|-1", " 0|0", " 1|1", " 2|2", " 3|3",
                                              " 4|4",   " 5|5", " 6|6", " 7|7"}
                               << 0;
    // Only entries equal to 1 are listed; 0 and 2 are left out like -1.
    QTest::newRow("only 1 means found") << "1:0 3:2 5:1" << QStringList{"All|-1", " 5|5"} << 0;
    // gxPresent has 9 entries, but only indices 0 to 7 are ever listed.
    QTest::newRow("index 8 is never listed") << "8:1" << QStringList{} << -1;
    // clang-format on
}

void tst_SelectorFills::gxFill()
{
    QFETCH(QString, gx);
    ModuleRegistry registry;
    registry.gxPresent = table<9>(gx);
    const SelectorFill fill = SelectorFills::fillGx(registry);
    QTEST(describe(fill), "items");
    QTEST(fill.selected, "selected");
}

// kxSelection takes the group count and the whole list length. It gives -1 for an empty list,
// otherwise the first address at position groups, or the last group (groups - 1) when the list
// holds only groups.
void tst_SelectorFills::kxSelection_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");

    QTest::newRow("empty list") << 0 << 0 << -1;
    QTest::newRow("addresses only") << 0 << 3 << 0;
    QTest::newRow("first address after the groups") << 2 << 5 << 2;
    QTest::newRow("groups without addresses: the last group") << 3 << 3 << 2;
    // clang-format on
}

void tst_SelectorFills::kxSelection()
{
    QFETCH(int, groups);
    QFETCH(int, count);
    QTEST(SelectorFills::kxSelection(groups, count), "selected");
}

// The tests need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_SelectorFills)
#include "tst_SelectorFills.moc"
