// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/RestorePlanDialog.h"
#include "common/ModuleRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The restore plan as the user sees and changes it: where each module of the backup goes, the
// sets and the "all values" choice, and the list of writes they give.
class tst_RestorePlanDialog : public QObject {
    Q_OBJECT

private slots:
    void modulesAndWhereTheyGo();
    void replacementTakesTheSettings();
    void aLiveModuleTakesOneBackupModuleOnly();
    void setsAndAllValues_data();
    void setsAndAllValues();
};

namespace {

const ModuleKey kKxr3 = ModuleKey::track(3);

// A backup: KX-R 3, the KX60 at 5, a WZLA-m at 7, GX20 1 and a YQ module; every value set.
SystemSnapshot backup()
{
    SystemSnapshot s;
    s.addTrack(3, 0, KxCode::KXR, 1020);
    s.addTrack(5, 0, KxCode::KX60, 1031);
    s.addTrack(5, 1, KxCode::KX60, 1031);
    s.addTrack(7, 0, KxCode::WZLAm, 1010);
    s.addGx20(1, 1005);
    s.addYq(0, 1002);
    for (const ValueRef& ref : s.valueRefs())
        s.setValue(ref, ref.module.family == ModuleFamily::Track && ref.code == 9 ? 8 : 1);
    return s;
}

// The layout now: the KX60 has moved to address 9, KX-R 3 has two stored values changed and one
// active value missing.
SystemSnapshot layout()
{
    SystemSnapshot live = backup();
    live.track.erase(live.track.begin() + 1, live.track.begin() + 3);
    live.addTrack(9, 0, KxCode::KX60, 1040);
    live.addTrack(9, 1, KxCode::KX60, 1040);
    for (const ValueRef& ref : live.valueRefs())
        if (!live.value(ref))
            live.setValue(ref, 2);
    live.setValue(ValueRef::track(kKxr3, SettingsSet::Permanent, 1), 7);
    live.setValue(ValueRef::track(kKxr3, SettingsSet::Permanent, 4), 3);
    live.setValue(ValueRef::track(kKxr3, SettingsSet::Active, 2), std::nullopt);
    return live;
}

QStringList column(const QTableWidget& table, int c)
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r)
        out << (table.item(r, c) ? table.item(r, c)->text() : QString());
    return out;
}

QStringList items(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

void choose(QComboBox& combo, const QString& text)
{
    const int i = combo.findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo.setCurrentIndex(i);
    emit combo.activated(i);
}

struct Rig {
    RestorePlanDialog dialog{RestorePlan(backup(), layout()), QStringLiteral("Backup: b.json"), nullptr};
    QTableWidget& modules() { return *dialog.findChild<QTableWidget*>(QStringLiteral("tblModules")); }
    QTableWidget& writes() { return *dialog.findChild<QTableWidget*>(QStringLiteral("tblWrites")); }
    QString summary() { return dialog.findChild<QLabel*>(QStringLiteral("lblSummary"))->text(); }
    QPushButton& write() { return *dialog.findChild<QPushButton*>(QStringLiteral("cmdWrite")); }
    QCheckBox& box(const char* name) { return *dialog.findChild<QCheckBox*>(QLatin1String(name)); }
};

} // namespace

void tst_RestorePlanDialog::modulesAndWhereTheyGo()
{
    Rig rig;
    QCOMPARE(column(rig.modules(), 0),
             (QStringList{"KX-R 3", "KX60 5.0", "KX60 5.1", "WZLA-m 7", "GX20 1", "YQ 0"}));
    QCOMPARE(column(rig.modules(), 2),
             (QStringList{"2 values to write", "not found on the layout", "not found on the layout",
                          "keeps no settings the tool can write", "nothing to write",
                          "keeps no settings the tool can write"}));
    // A module keeps its own place; a module whose place is empty may go to one that takes settings
    // of its kind: a KX60's onto a KX-R too.
    QComboBox* kxr = rig.dialog.targetSelector(kKxr3);
    QVERIFY(kxr);
    QCOMPARE(kxr->currentText(), QStringLiteral("KX-R 3"));
    QComboBox* kx60 = rig.dialog.targetSelector(ModuleKey::track(5));
    QCOMPARE(items(*kx60), (QStringList{"Not restored", "KX-R 3", "KX60 9.0", "KX60 9.1"}));
    QCOMPARE(kx60->currentText(), QStringLiteral("Not restored"));
    QVERIFY(!rig.dialog.targetSelector(ModuleKey::track(7)));
    QVERIFY(!rig.dialog.targetSelector(ModuleKey::yq(0)));
    QCOMPARE(column(rig.modules(), 1).value(3), QStringLiteral("-"));

    // Only the stored set, only what differs; the value missing on the layout is not in it.
    QCOMPARE(column(rig.writes(), 0), (QStringList{"KX-R 3", "KX-R 3"}));
    QCOMPARE(column(rig.writes(), 1), (QStringList{"Permanent", "Permanent"}));
    QCOMPARE(column(rig.writes(), 3), (QStringList{"1", "1"}));
    QCOMPARE(column(rig.writes(), 4), (QStringList{"7", "3"}));
    QCOMPARE(rig.summary(),
             QStringLiteral("2 values to write. 139 values already match and are left alone."));
    QVERIFY(rig.write().isEnabled());
    QCOMPARE(rig.write().text(), QStringLiteral("&Write 2 Values"));
    QVERIFY(rig.box("chkPermanent").isChecked());
    QVERIFY(!rig.box("chkActive").isChecked());
    QVERIFY(!rig.box("chkAllValues").isChecked());
}

void tst_RestorePlanDialog::replacementTakesTheSettings()
{
    Rig rig;
    // The first unit takes the second along, as a whole module does on the command line.
    choose(*rig.dialog.targetSelector(ModuleKey::track(5)), QStringLiteral("KX60 9.0"));
    QCOMPARE(rig.dialog.targetSelector(ModuleKey::track(5, 1))->currentText(), QStringLiteral("KX60 9.1"));

    // Eight values each; the MS mode, which a KX60 does not take, differs and is listed apart.
    QCOMPARE(column(rig.modules(), 2).mid(1, 2),
             (QStringList{"8 values to write, 1 value it does not take",
                          "8 values to write, 1 value it does not take"}));
    const QStringList modules = column(rig.writes(), 0);
    QCOMPARE(modules.count(QStringLiteral("KX60 9.0 (from KX60 5.0)")), 8);
    QCOMPARE(modules.count(QStringLiteral("KX60 9.1 (from KX60 5.1)")), 8);
    const auto& writes = rig.dialog.result().writes;
    QCOMPARE(int(writes.size()), 18);
    QVERIFY(writes[2].target == ValueRef::track(ModuleKey::track(9), SettingsSet::Permanent, 1));
    QCOMPARE(writes[2].data, (std::vector<quint8>{0, 41, 8, 65, 1}));
    QCOMPARE(rig.write().text(), QStringLiteral("&Write 18 Values"));
    auto* refused = rig.dialog.findChild<QTableWidget*>(QStringLiteral("tblNotWritten"));
    QCOMPARE(column(*refused, 4),
             (QStringList(2, QStringLiteral("a KX60's MS mode can be read but not written"))));

    choose(*rig.dialog.targetSelector(ModuleKey::track(5, 1)), QStringLiteral("Not restored"));
    QCOMPARE(int(rig.dialog.result().writes.size()), 10);
    QCOMPARE(column(rig.modules(), 2).value(2), QStringLiteral("not found on the layout"));
}

void tst_RestorePlanDialog::aLiveModuleTakesOneBackupModuleOnly()
{
    Rig rig;
    choose(*rig.dialog.targetSelector(ModuleKey::track(5)), QStringLiteral("KX60 9.0"));
    QComboBox* second = rig.dialog.targetSelector(ModuleKey::track(5, 1));
    choose(*second, QStringLiteral("KX60 9.0"));
    QCOMPARE(second->currentText(), QStringLiteral("KX60 9.1"));
    QVERIFY2(rig.summary().startsWith(
                 QStringLiteral("KX60 9.0 already takes the settings of KX60 5.0. 18 values")),
             qPrintable(rig.summary()));
    QCOMPARE(rig.dialog.plan().mappings().size(), std::size_t(2));
}

void tst_RestorePlanDialog::setsAndAllValues_data()
{
    // clang-format off: one row per line
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QString>("summary");
    // KX-R 3 differs in two stored values; its active set matches but for one value the layout lacks.
    QTest::newRow("permanent") << true << false << false << 2
                               << "2 values to write. 139 values already match and are left alone.";
    QTest::newRow("active") << false << true << false << 1
                            << "1 value to write. 140 values already match and are left alone.";
    QTest::newRow("both") << true << true << false << 3
                          << "3 values to write. 279 values already match and are left alone.";
    QTest::newRow("all stored values") << true << false << true << 141 << "141 values to write.";
    QTest::newRow("neither") << false << false << false << 0 << "Nothing to write.";
    // clang-format on
}

void tst_RestorePlanDialog::setsAndAllValues()
{
    QFETCH(bool, permanent);
    QFETCH(bool, active);
    QFETCH(bool, all);
    QFETCH(int, writes);
    Rig rig;
    rig.box("chkPermanent").setChecked(permanent);
    rig.box("chkActive").setChecked(active);
    rig.box("chkAllValues").setChecked(all);
    QCOMPARE(int(rig.dialog.result().writes.size()), writes);
    QCOMPARE(rig.writes().rowCount(), writes);
    QTEST(rig.summary(), "summary");
    QCOMPARE(rig.write().isEnabled(), writes > 0);
}

QTEST_MAIN(tst_RestorePlanDialog)
#include "tst_RestorePlanDialog.moc"
