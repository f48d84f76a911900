// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RestoreCommand.h"

#include "cli/Invocation.h"

#include <QTest>

// What --sets and --all ask a restore to write.
class tst_RestoreCommand : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
};

// Each row pairs the --sets names and the --all flag with the three flags the restore should
// carry. With no sets and no --all, only the permanent set is written and only where it differs.
// --all alone keeps the permanent set but writes every value. Naming both sets together with --all
// writes everything.
void tst_RestoreCommand::options_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("onlyDifferences");

    QTest::newRow("plain: the stored set, differences only")
        << QStringList{} << false << true << false << true;
    QTest::newRow("--all") << QStringList{} << true << true << false << false;
    QTest::newRow("active only") << QStringList{"active"} << false << false << true << true;
    QTest::newRow("permanent only") << QStringList{"permanent"} << false << true << false << true;
    QTest::newRow("both, everything") << QStringList{"active", "permanent"} << true << true << true << false;
    // clang-format on
}

void tst_RestoreCommand::options()
{
    QFETCH(QStringList, sets);
    QFETCH(bool, all);
    QFETCH(bool, permanent);
    QFETCH(bool, active);
    QFETCH(bool, onlyDifferences);
    Invocation inv;
    inv.sets = sets;
    inv.all = all;
    // Only sets and all are filled in, so options() is expected to derive its result from those
    // two fields alone; every other Invocation field keeps its default.
    const RestoreOptions o = RestoreCommand::options(inv);
    QCOMPARE(o.permanent, permanent);
    QCOMPARE(o.active, active);
    QCOMPARE(o.onlyDifferences, onlyDifferences);
}

QTEST_GUILESS_MAIN(tst_RestoreCommand)
#include "tst_RestoreCommand.moc"
