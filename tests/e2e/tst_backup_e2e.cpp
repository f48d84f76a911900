// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/BackupFile.h"
#include "backup/core/ModuleNames.h"
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/CompareDialog.h"
#include "backup/widgets/ReportDialog.h"
#include "backup/widgets/RestorePlanDialog.h"
#include "protocol/ModuleTypes.h"
#include "protocol/TrackProtocol.h"
#include "track/widgets/TrackTab.h"

#include "FakeFileDialogs.h"
#include "FaultRig.h"
#include "OtherValue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>

// Back up, compare and restore through the File menu of the real window, over a pty to the
// virtual controller, with the real progress dialog: the round trip after changes made with the
// track tab, a replaced module at another address, a module of another type, and line faults in
// the middle of a backup and of a restore.
class tst_backup_e2e : public QObject {
    Q_OBJECT

private slots:
    void backUpChangeCompareRestoreCompare();
    void largestSystemRoundTrip();
    void restoreOntoAReplacedModule();
    void moduleOfAnotherTypeIsNotWritten();
    void faultDuringBackUp_data();
    void faultDuringBackUp();
    void faultDuringRestore_data();
    void faultDuringRestore();
};

namespace {

struct Rig : FaultRig {
    FakeFileDialogs files;
    QTemporaryDir dir;

    explicit Rig(const Scenario& scenario = Scenario::defaultScenario()) : FaultRig(scenario)
    {
        window->backup().setFileDialogs(files);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void trigger(const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }
    BackupCommands& commands() { return window->backup(); }

    QString backUp(const QString& name)
    {
        files.saves = {path(name)};
        trigger("mnuBackUp");
        return path(name);
    }
    // The differences the comparison with the backup shows, one "module|set|parameter|file|now" each.
    QStringList compare(const QString& name)
    {
        boxes.clear();
        files.opens = {path(name)};
        trigger("mnuCompare");
        CompareDialog* dialog = commands().compareDialog();
        if (!dialog)
            return {};
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblDifferences"));
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->item(r, c)->text();
            rows << cells.join(u'|');
        }
        dialog->close();
        return rows;
    }
    RestorePlanDialog* openRestore(const QString& name)
    {
        boxes.clear();
        files.opens = {path(name)};
        trigger("mnuRestore");
        return commands().restorePlanDialog();
    }
    // Writes the plan as it stands; the report's text.
    QString write(RestorePlanDialog* plan)
    {
        QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("cmdWrite")), Qt::LeftButton);
        ReportDialog* report = commands().reportDialog();
        return report ? report->text() : QString();
    }
    QString reportSummary() const
    {
        return window->backup().reportDialog()->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
    }

    int value(int unit, int code, bool permanent)
    {
        return model([&](VirtualController& vc) { return int(vc.trackValue(unit, code, permanent)); });
    }
    Scenario::TrackSettings settings(int unit, bool permanent)
    {
        return model([&](VirtualController& vc) {
            const auto& u = vc.scenario().track[std::size_t(unit)];
            return permanent ? u.permanent : u.active;
        });
    }
    void store(int unit, int code, bool permanent, int v)
    {
        host.inspect([&](VirtualController& vc) {
            auto& u = vc.scenario().track[std::size_t(unit)];
            (permanent ? u.permanent : u.active)[std::size_t(code)] = quint8(v);
        });
    }

    // The track tab, as a user sets a value with it.
    template <class T = QWidget> T* tab(const QString& name) { return findIn<T>(window->trackTab(), name); }
    void select(int code)
    {
        auto* cbo = tab<QComboBox>(QStringLiteral("cboKX"));
        const int index = cbo->findData(code);
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
};

// The default scenario with a KX60 at 3 (both units) whose stored settings are all its own.
Scenario withKx60At3()
{
    Scenario s = Scenario::defaultScenario();
    for (int unit : {3, 19}) {
        Scenario::TrackUnit& u = s.addTrackUnit(unit, Scenario::kTypeKx60, 1031);
        u.permanent = {0, 11, 55, 66, 5, 6, 3, 2, 4, 16, 2, 2, 1, 40, 50, 3};
        u.permanent[11] = unit == 3 ? 1 : 2;
    }
    return s;
}

} // namespace

void tst_backup_e2e::backUpChangeCompareRestoreCompare()
{
    Rig rig;
    const QString file = rig.backUp(QStringLiteral("backup.json"));
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The backup is saved in %1.").arg(file)});
    QCOMPARE(rig.compare(QStringLiteral("backup.json")), QStringList());
    QVERIFY(rig.boxes.texts().value(0).startsWith(QStringLiteral("The system matches the backup of ")));

    // Two values changed with the tab: the KX-R's active HFI level and the stored alarm on-delay of
    // the KX60's second unit.
    const int hfi = rig.value(0, 1, false);
    const int alarm = rig.value(17, 3, true);
    const int newHfi = (hfi + 5) % 16;
    const int newAlarm = (alarm + 40) % 128;
    rig.select(0);
    rig.tab<QLineEdit>(QStringLiteral("txtHFI"))->setText(QString::number(newHfi));
    QTest::mouseClick(rig.tab<QPushButton>(QStringLiteral("cmdHFI(0)")), Qt::LeftButton);
    rig.select(17);
    rig.tab<QCheckBox>(QStringLiteral("chkKXperm"))->setChecked(true);
    rig.tab<QRadioButton>(QStringLiteral("optAL(1)"))->setChecked(true);
    rig.tab<QLineEdit>(QStringLiteral("txtAL"))->setText(QString::number(newAlarm));
    QTest::mouseClick(rig.tab<QPushButton>(QStringLiteral("cmdAL(0)")), Qt::LeftButton);
    QCOMPARE(rig.value(0, 1, false), newHfi);
    QCOMPARE(rig.value(17, 3, true), newAlarm);

    QCOMPARE(
        rig.compare(QStringLiteral("backup.json")),
        (QStringList{QStringLiteral("KX-R 0|Active|HFI level|%1|%2").arg(hfi).arg(newHfi),
                     QStringLiteral("KX60 1.1|Permanent|Alarm on-delay|%1|%2").arg(alarm).arg(newAlarm)}));

    RestorePlanDialog* plan = rig.openRestore(QStringLiteral("backup.json"));
    QVERIFY(plan);
    QCOMPARE(int(plan->result().writes.size()), 1); // the stored set only, until asked
    plan->findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(true);
    QCOMPARE(int(plan->result().writes.size()), 2);
    rig.write(plan);
    QCOMPARE(rig.reportSummary(), QStringLiteral("2 written and confirmed."));
    QCOMPARE(rig.boxes.texts(), QStringList{"Write 2 values to the system?"});
    QCOMPARE(rig.value(0, 1, false), hfi);
    QCOMPARE(rig.value(17, 3, true), alarm);

    QCOMPARE(rig.compare(QStringLiteral("backup.json")), QStringList());
    QVERIFY(rig.boxes.texts().value(0).startsWith(QStringLiteral("The system matches the backup of ")));
}

void tst_backup_e2e::largestSystemRoundTrip()
{
    Rig rig(Scenario::largestScenario());
    rig.backUp(QStringLiteral("largest.json"));

    // Every value a module takes changes, in both sets, on every unit and every GX20 device; each
    // change is noted as the comparison table names it.
    const QStringList changed = rig.model([](VirtualController& vc) {
        QStringList out;
        Scenario& s = vc.scenario();
        for (int unit = 0; unit < Scenario::kTrackUnits; ++unit) {
            auto& u = s.track[std::size_t(unit)];
            const ModuleKey key = ModuleKey::trackUnit(unit);
            const int type = ModuleTypes::fromStatusTypeField(u.typeField);
            const ModuleTypes::Capabilities caps = ModuleTypes::track(type);
            for (int code = 1; u.present && code <= TrackProtocol::kLastReportableCode; ++code) {
                if (!caps.canWrite(code) || !caps.canRead(code))
                    continue;
                for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
                    auto& v = (set == SettingsSet::Active ? u.active : u.permanent)[std::size_t(code)];
                    v = otherTrackValue(code, v);
                    out << ModuleNames::module(key, type) + u'|' + BackupParameters::setLabel(set) + u'|'
                            + BackupParameters::label(ValueRef::track(key, set, code));
                }
            }
        }
        for (int g = 0; g < Scenario::kGxUnits; ++g) {
            const ModuleKey key = ModuleKey::gx20(g);
            for (SettingsSet set : {SettingsSet::Active, SettingsSet::Permanent}) {
                auto& v =
                    set == SettingsSet::Active ? s.gx[std::size_t(g)].active : s.gx[std::size_t(g)].permanent;
                v.defaultTiming = quint8((v.defaultTiming + 1) % 128);
                out << QStringLiteral("GX20 %1|%2|Default timing")
                           .arg(g)
                           .arg(BackupParameters::setLabel(set));
                for (int d = 0; d < Scenario::kGxDevices; ++d) {
                    v.timing[std::size_t(d)] = quint8((v.timing[std::size_t(d)] + 1) % 128);
                    v.power[std::size_t(d)] = quint8((v.power[std::size_t(d)] + 1) % 4);
                    out << BackupParameters::label(ValueRef::gx20(key, set, GxField::Timing, d))
                               .prepend(
                                   QStringLiteral("GX20 %1|%2|").arg(g).arg(BackupParameters::setLabel(set)))
                        << BackupParameters::label(ValueRef::gx20(key, set, GxField::Power, d))
                               .prepend(
                                   QStringLiteral("GX20 %1|%2|").arg(g).arg(BackupParameters::setLabel(set)));
                }
            }
        }
        return out;
    });
    QCOMPARE(changed.size(), 16 * 2 * 2 * 8 + 8 * 2 * 129);

    // The comparison names exactly those values: none left out, none more.
    QStringList differences;
    for (const QString& row : rig.compare(QStringLiteral("largest.json")))
        differences << row.section(u'|', 0, 2);
    QCOMPARE(QSet<QString>(differences.begin(), differences.end()),
             QSet<QString>(changed.begin(), changed.end()));
    QCOMPARE(differences.size(), changed.size());

    RestorePlanDialog* plan = rig.openRestore(QStringLiteral("largest.json"));
    QVERIFY(plan);
    plan->findChild<QCheckBox*>(QStringLiteral("chkActive"))->setChecked(true);
    QCOMPARE(int(plan->result().writes.size()), changed.size());
    rig.write(plan);
    QCOMPARE(rig.reportSummary(), QStringLiteral("%1 written and confirmed.").arg(changed.size()));

    QCOMPARE(rig.compare(QStringLiteral("largest.json")), QStringList());
    QVERIFY(rig.boxes.texts().value(0).startsWith(QStringLiteral("The system matches the backup of ")));
}

void tst_backup_e2e::restoreOntoAReplacedModule()
{
    Rig rig(withKx60At3());
    rig.backUp(QStringLiteral("backup.json"));
    const auto old3 = rig.settings(3, true);
    const auto old19 = rig.settings(19, true);
    // The KX60 at 3 is replaced by a new one, set to address 5.
    rig.host.inspect([](VirtualController& vc) {
        vc.scenario().track[3].present = false;
        vc.scenario().track[19].present = false;
        vc.scenario().addTrackUnit(5, Scenario::kTypeKx60, 1040);
        vc.scenario().addTrackUnit(21, Scenario::kTypeKx60, 1040);
    });
    QVERIFY(rig.settings(5, true) != old3);

    RestorePlanDialog* plan = rig.openRestore(QStringLiteral("backup.json"));
    QVERIFY(plan);
    QCOMPARE(int(plan->result().writes.size()), 0);
    QComboBox* first = plan->targetSelector(ModuleKey::track(3));
    QComboBox* second = plan->targetSelector(ModuleKey::track(3, 1));
    QVERIFY(first && second);
    QCOMPARE(first->currentText(), QStringLiteral("Not restored"));
    QCOMPARE(second->currentText(), QStringLiteral("Not restored"));
    // Picking the new KX60 for the first unit takes the second unit along.
    const int i = first->findText(QStringLiteral("KX60 5.0"));
    first->setCurrentIndex(i);
    emit first->activated(i);
    QCOMPARE(second->currentText(), QStringLiteral("KX60 5.1"));
    QVERIFY(!plan->result().writes.empty());
    const QString report = rig.write(plan);
    // The old modules' MS modes differ from the new one's, and a KX60 takes none.
    QVERIFY2(rig.reportSummary().endsWith(QStringLiteral(
                 "written and confirmed, 2 values not written, as the module does not take them.")),
             qPrintable(rig.reportSummary()));
    QVERIFY(report.contains(QStringLiteral("KX60 5.0 (from KX60 3.0), Permanent, ")));
    // Every stored parameter a KX60 takes is now the old module's; its MS mode stays its own.
    const auto new5 = rig.settings(5, true);
    const auto new21 = rig.settings(21, true);
    for (int code = 1; code <= 12; ++code) {
        const bool takes = ModuleTypes::track(KxCode::KX60).canWrite(code);
        if (takes) {
            QCOMPARE(new5[std::size_t(code)], old3[std::size_t(code)]);
            QCOMPARE(new21[std::size_t(code)], old19[std::size_t(code)]);
        }
    }
    QCOMPARE(new5[11], quint8(0));
    // No master/slave mode went out: no summary of the check follows.
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
}

void tst_backup_e2e::moduleOfAnotherTypeIsNotWritten()
{
    Rig rig;
    rig.backUp(QStringLiteral("backup.json"));
    // A KX60 now sits where the KX-R was; another value changed elsewhere.
    rig.host.inspect([](VirtualController& vc) {
        vc.scenario().addTrackUnit(0, Scenario::kTypeKx60, 1040);
        vc.scenario().addTrackUnit(16, Scenario::kTypeKx60, 1040);
    });
    const int dc = rig.value(1, 8, true);
    rig.store(1, 8, true, (dc + 1) % 8);
    const auto before0 = rig.settings(0, true);
    const auto before16 = rig.settings(16, true);

    RestorePlanDialog* plan = rig.openRestore(QStringLiteral("backup.json"));
    QVERIFY(plan);
    // A KX60 could take a KX-R's settings, but only when the user says so.
    QCOMPARE(plan->targetSelector(ModuleKey::track(0))->currentText(), QStringLiteral("Not restored"));
    const auto& skipped = plan->result().skipped;
    QVERIFY(std::any_of(skipped.begin(), skipped.end(), [](const RestorePlan::Skipped& s) {
        return s.text == QStringLiteral("KX-R 0: type differs: KX-R in the backup, KX60 on the layout");
    }));
    QCOMPARE(int(plan->result().writes.size()), 1);
    const QString report = rig.write(plan);
    QVERIFY(report.contains(QStringLiteral("Modules not restored:\n  KX-R 0: type differs")));
    QCOMPARE(rig.value(1, 8, true), dc);
    QCOMPARE(rig.settings(0, true), before0);
    QCOMPARE(rig.settings(16, true), before16);
}

void tst_backup_e2e::faultDuringBackUp_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("frame"); // from the start of the backup
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("frames"); // in a row
    QTest::addColumn<QString>("message");
    // One lost reply costs one answer at most; two in a row stop the backup.
    QTest::newRow("no reply twice in the scan")
        << 10 << Fault::NoReply << 2
        << "The backup stopped: no reply from the controller. No file was written.";
    QTest::newRow("no reply to two reads")
        << 300 << Fault::NoReply << 2
        << "The backup stopped: no reply from the controller. No file was written.";
    QTest::newRow("port vanishes") << 400 << Fault::Vanish << 1
                                   << "The backup stopped: the serial port was lost. No file was written.";
    // clang-format on
}

void tst_backup_e2e::faultDuringBackUp()
{
    QFETCH(int, frame);
    QFETCH(int, frames);
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    Rig rig;
    for (int i = 0; i < frames; ++i)
        rig.injectAt(frame + i, fault);
    const QString file = rig.backUp(QStringLiteral("backup.json"));
    QCOMPARE(rig.boxes.texts(), QStringList{message});
    QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!rig.commands().isBusy());
    QCOMPARE(rig.port.isOpen(), fault != Fault::Vanish);
}

void tst_backup_e2e::faultDuringRestore_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>(
        "frame"); // after the click on Write: 0 the opening frame, 1..4 the writes, 5..8 the reads
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("changed"); // values the controller took
    QTest::newRow("no reply to the third write")
        << 3 << Fault::NoReply
        << "The restore stopped: no reply from the controller. 2 written but not confirmed, 1 perhaps "
           "written (the line failed), 1 not written."
        << 3;
    QTest::newRow("port vanishes at the second write")
        << 2 << Fault::Vanish
        << "The restore stopped: the serial port was lost. 1 written but not confirmed, 1 perhaps written "
           "(the line failed), 2 not written."
        << 1;
    QTest::newRow("port vanishes while reading back")
        << 6 << Fault::Vanish << "The restore stopped: the serial port was lost. 4 written but not confirmed."
        << 4;
    // clang-format on
}

void tst_backup_e2e::faultDuringRestore()
{
    QFETCH(int, frame);
    QFETCH(Fault, fault);
    Rig rig;
    rig.backUp(QStringLiteral("backup.json"));
    // Four stored values of the KX-R changed since.
    std::array<int, 4> saved{};
    for (int code = 1; code <= 4; ++code) {
        saved[std::size_t(code - 1)] = rig.value(0, code, true);
        rig.store(0, code, true, (saved[std::size_t(code - 1)] + 1) % 8);
    }
    RestorePlanDialog* plan = rig.openRestore(QStringLiteral("backup.json"));
    QVERIFY(plan);
    QCOMPARE(int(plan->result().writes.size()), 4);
    rig.injectAt(frame, fault);
    const QString report = rig.write(plan);

    QTEST(rig.reportSummary(), "summary");
    // The account matches the controller: what it took is written (or perhaps written), the rest is not.
    int took = 0;
    for (int code = 1; code <= 4; ++code)
        took += rig.value(0, code, true) == saved[std::size_t(code - 1)];
    QTEST(took, "changed");
    QCOMPARE(rig.boxes.texts(), (QStringList{"Write 4 values to the system?", "Geen antwoord van Korvel"}));
    QVERIFY(!report.contains(QStringLiteral("Written and confirmed:")));
    QVERIFY(report.contains(QStringLiteral("Written, not confirmed:\n  KX-R 0, Permanent, HFI level: ")));
}

QTEST_MAIN(tst_backup_e2e)
#include "tst_backup_e2e.moc"
