// SPDX-License-Identifier: GPL-3.0-or-later
#include "SnapshotSamples.h"
#include "backup/core/RestoreReport.h"

#include <QTest>

// The account of a restore: each write's outcome, the summary and the text, also when it stops.
class tst_RestoreReport : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void stoppedRestoreSaysWhatWentOut();
    void msSummaryOnlyWhenAModeWentOut();
    void nothingToWrite();
};

using Outcome = RestoreReport::Outcome;
using Step = std::function<void(RestoreReport&)>;
// Each Step row drives the report's events for write 0 only. The other two writes stay not
// written.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Step)

namespace {

constexpr auto P = SettingsSet::Permanent;

// Three writes: KX-R 3 OCD mode and MS mode, GX20 2 device 9 power, all permanent; GX20 0 is
// gone; the MS mode of KX60 5.1, which a KX60 does not take, differs too.
RestorePlan::Result plan()
{
    SystemSnapshot file = SnapshotSamples::full();
    SystemSnapshot live = file;
    live.setValue(ValueRef::track(ModuleKey::track(3), P, 10), 0);
    live.setValue(ValueRef::track(ModuleKey::track(3), P, 11), 2);
    live.setValue(ValueRef::track(ModuleKey::track(5, 1), P, 11), 0);
    live.setValue(ValueRef::gx20(ModuleKey::gx20(2), P, GxField::Power, 9), 0);
    // Erasing the first GX20 takes GX20 0 off the layout, so it becomes the one skipped module.
    live.gx20.erase(live.gx20.begin());
    return RestorePlan(file, live).build();
}

} // namespace

void tst_RestoreReport::outcomes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Step>("step");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("line");
    // With no events all three writes stay not written, so outcomes() expects 3 for NotWritten and
    // 1 for any other outcome.
    QTest::newRow("not sent") << Step([](RestoreReport&) {}) << Outcome::NotWritten << "Not written:";
    QTest::newRow("confirmed") << Step([](RestoreReport& r) {
        r.written(0);
        // The read-back is compared with the value written, 2. Equal confirms the write, and 1
        // makes it read back different.
        r.readBack(0, 2);
    }) << Outcome::Confirmed << "Written and confirmed:\n  KX-R 3, Permanent, OCD mode: 2 (Slow)";
    QTest::newRow("reads back different") << Step([](RestoreReport& r) {
        r.written(0);
        r.readBack(0, 1);
    }) << Outcome::ReadsBackDifferent
                                          << "Written, but reads back different:\n  KX-R 3, Permanent, OCD "
                                             "mode: wrote 2 (Slow), reads 1 (Moderate)";
    QTest::newRow("no answer to the read")
        << Step([](RestoreReport& r) {
               r.written(0);
               // std::nullopt stands for no answer, so the write stays Written and the line notes
               // that it is not confirmed.
               r.readBack(0, std::nullopt);
           })
        << Outcome::Written
        << "Written, not confirmed:\n  KX-R 3, Permanent, OCD mode: 2 (Slow) (no answer when read back)";
    QTest::newRow("line failed during the write")
        << Step([](RestoreReport& r) {
               // writeFailed makes the write Uncertain, and a read-back that matches afterwards
               // does not confirm it.
               r.writeFailed(0);
               r.readBack(0, 2);
           })
        << Outcome::Uncertain
        << "Perhaps written (no reply from the controller):\n  KX-R 3, Permanent, OCD mode: 2 (Slow)";
    QTest::newRow("a read back before the write counts for nothing")
        << Step([](RestoreReport& r) { r.readBack(0, 2); }) << Outcome::NotWritten << "Not written:";
    // clang-format on
}

void tst_RestoreReport::outcomes()
{
    QFETCH(Step, step);
    QFETCH(Outcome, outcome);
    QFETCH(QString, line);
    const RestorePlan::Result p = plan();
    RestoreReport report(p.writes, p.skipped);
    step(report);
    // The entries keep the order of the writes, so entry 0 is KX-R 3's OCD mode.
    QCOMPARE(report.entries()[0].outcome, outcome);
    QCOMPARE(report.count(outcome), outcome == Outcome::NotWritten ? 3 : 1);
    QVERIFY2(report.text().contains(line), qPrintable(report.text()));
}

void tst_RestoreReport::stoppedRestoreSaysWhatWentOut()
{
    const RestorePlan::Result p = plan();
    QCOMPARE(int(p.writes.size()), 3);
    // Two writes went out before the stop and the third did not. The stop reason is appended to
    // each line, and the summary also counts the untaken value and the skipped module.
    RestoreReport report(p.writes, p.skipped, p.notWritten);
    report.written(0);
    report.written(1);
    report.stop(QStringLiteral("cancelled"));
    QCOMPARE(
        report.summary(),
        QStringLiteral("2 written but not confirmed, 1 not written, 1 value not written, as the module does "
                       "not take it, 1 module not restored."));
    QCOMPARE(report.text(),
             QStringLiteral(
                 "2 written but not confirmed, 1 not written, 1 value not written, as the module does "
                 "not take it, 1 module not restored.\n"
                 "\n"
                 "Written, not confirmed:\n"
                 "  KX-R 3, Permanent, OCD mode: 2 (Slow) (not read back: cancelled)\n"
                 "  KX-R 3, Permanent, MS mode: 0 (Auto) (not read back: cancelled)\n"
                 "\n"
                 "Not written:\n"
                 "  GX20 2, Permanent, Device 9 power: 3 (Unlimited) (cancelled)\n"
                 "\n"
                 "Not written, the module does not take it:\n"
                 "  KX60 5.1, Permanent, MS mode: 1 (Master) (a KX60's MS mode can be read but not written)\n"
                 "\n"
                 "Modules not restored:\n"
                 "  GX20 0: not found on the layout\n"));
}

void tst_RestoreReport::msSummaryOnlyWhenAModeWentOut()
{
    const RestorePlan::Result p = plan();
    QVERIFY(p.writesMsMode);
    // Entry 1 is KX-R 3's MS mode. Writing only entry 0 and then stopping leaves msModeWritten
    // false. A failed write of entry 1 counts as written because it may have gone out.
    RestoreReport report(p.writes);
    report.written(0);
    report.stop(QStringLiteral("the line failed"));
    QVERIFY(!report.msModeWritten());
    RestoreReport uncertain(p.writes);
    uncertain.writeFailed(1);
    QVERIFY(uncertain.msModeWritten());
    RestoreReport done(p.writes);
    for (std::size_t i = 0; i < 3; ++i) {
        // Reading back each write's own value confirms all three.
        done.written(i);
        done.readBack(i, done.entries()[i].write.value);
    }
    QVERIFY(done.msModeWritten());
    QCOMPARE(done.summary(), QStringLiteral("3 written and confirmed."));
}

void tst_RestoreReport::nothingToWrite()
{
    const RestorePlan::Result p = RestorePlan(SnapshotSamples::full(), SnapshotSamples::full()).build();
    const RestoreReport report(p.writes, p.skipped); // modules without settings are not news
    QCOMPARE(report.summary(), QStringLiteral("Nothing to write."));
    QCOMPARE(report.text(), QStringLiteral("Nothing to write.\n"));
}

QTEST_GUILESS_MAIN(tst_RestoreReport)
#include "tst_RestoreReport.moc"
