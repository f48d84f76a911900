// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/core/ClassicStatusModel.h"
#include "status/core/ExtendedStatusModel.h"
#include "watch/core/ScanComparer.h"

#include <QTest>

namespace {

// The extended view after a scan of a ZB-E with a KX60 (both units) at 1 and a GX20 at 0.
ExtendedStatusModel sampleView()
{
    ExtendedStatusModel m;
    m.reset();
    m.txtSystem = QStringLiteral("OK");
    m.txtSysVer = QStringLiteral("ZB-E 1.01 A");
    m.txtKXstatus.fill(QStringLiteral("Not Found"));
    m.txtKXtype[1] = QStringLiteral("KX60");
    m.txtKXstatus[1] = m.txtKXstatus[17] = QStringLiteral("Active");
    m.txtKXversion[1] = m.txtKXversion[17] = QStringLiteral("1.03 A");
    m.txtKXstatus[17 + 1] = QStringLiteral("-"); // a second unit that was never asked
    m.txtGXstatus.fill(QStringLiteral("Not Found"));
    m.txtGXstatus[0] = QStringLiteral("Active");
    m.txtGXver[0] = QStringLiteral("1.00 E");
    m.txtYQstatus.fill(QStringLiteral("Not Found"));
    return m;
}

QStringList describe(const std::vector<WatchEvent>& events)
{
    QStringList out;
    for (const WatchEvent& e : events)
        out << QStringLiteral("%1 %2 %3>%4").arg(e.module.id(), WatchEvent::kindName(e.kind), e.was, e.now);
    return out;
}

} // namespace

// Two scans in, the events between them out.
class tst_ScanComparer : public QObject {
    Q_OBJECT
private slots:
    void sameScanNoEvents();
    void changes_data();
    void changes();
    void secondUnitFollowsItsPrimary_data();
    void secondUnitFollowsItsPrimary();
    void carryForwardKeepsWhatWasKnown();
    void classicView();
};

void tst_ScanComparer::sameScanNoEvents()
{
    const SystemState s = SystemState::fromExtended(sampleView(), QStringLiteral("ZB-E"));
    QVERIFY(ScanComparer::compare(s, s, 1).empty());
}

void tst_ScanComparer::changes_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("field"); // a field of the extended view, by control name
    QTest::addColumn<QString>("text");  // its new text
    QTest::addColumn<QStringList>("events");
    QTest::newRow("system status") << "txtSystem"
                                   << "Fault+Hold" << QStringList{"controller system status OK>Fault+Hold"};
    QTest::newRow("controller version")
        << "txtSysVer"
        << "ZB-E 1.02" << QStringList{"controller version ZB-E 1.01 A>ZB-E 1.02"};
    QTest::newRow("no controller version") << "txtSysVer"
                                           << "Unknown" << QStringList{};
    QTest::newRow("module goes") << "txtGXstatus(0)"
                                 << "Not Found" << QStringList{"gx0 disappeared Active>Not Found"};
    QTest::newRow("module comes") << "txtGXstatus(5)"
                                  << "Idle" << QStringList{"gx5 appeared Not Found>Idle"};
    QTest::newRow("module's row lost") << "txtGXstatus(0)"
                                       << "-" << QStringList{"gx0 status Active>-"};
    QTest::newRow("row lost where no module is") << "txtGXstatus(3)"
                                                 << "-" << QStringList{};
    QTest::newRow("status") << "txtGXstatus(0)"
                            << "Hold" << QStringList{"gx0 status Active>Hold"};
    QTest::newRow("version") << "txtGXver(0)"
                             << "1.00 F" << QStringList{"gx0 version 1.00 E>1.00 F"};
    QTest::newRow("type") << "txtKXtype(1)"
                          << "KX-R"
                          << QStringList{"kx1 type KX60>KX-R", "kx1.1 disappeared Active>Not Found"};
    QTest::newRow("second unit error") << "txtKXstatus(17)"
                                       << "Error" << QStringList{"kx1.1 status Active>Error"};
    QTest::newRow("YQ comes") << "txtYQstatus(15)"
                              << "Active" << QStringList{"yq15 appeared Not Found>Active"};
    // clang-format on
}

void tst_ScanComparer::changes()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    const ExtendedStatusModel before = sampleView();
    ExtendedStatusModel after = before;
    // Write the field by its control name, as the dialog names it.
    bool written = false;
    const auto write = [&](const char* name, auto& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, QString>) {
            if (field == QLatin1String(name)) {
                target = text;
                written = true;
            }
        } else {
            for (std::size_t i = 0; i < target.size(); ++i) {
                if (field == QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)) {
                    target[i] = text;
                    written = true;
                }
            }
        }
    };
    write("txtSystem", after.txtSystem);
    write("txtSysVer", after.txtSysVer);
    write("txtKXtype", after.txtKXtype);
    write("txtKXstatus", after.txtKXstatus);
    write("txtGXstatus", after.txtGXstatus);
    write("txtGXver", after.txtGXver);
    write("txtYQstatus", after.txtYQstatus);
    QVERIFY2(written, qPrintable(field));
    const auto out = ScanComparer::compare(SystemState::fromExtended(before, QStringLiteral("ZB-E")),
                                           SystemState::fromExtended(after, QStringLiteral("ZB-E")), 42);
    QCOMPARE(describe(out), events);
    for (const WatchEvent& e : out)
        QCOMPARE(e.time, qint64(42));
}

void tst_ScanComparer::secondUnitFollowsItsPrimary_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("second"); // what the watch takes the second unit to be
    QTest::newRow("KX60 answers") << "Active"
                                  << "KX60"
                                  << "Active";
    QTest::newRow("primary lost") << "-"
                                  << "-"
                                  << "-";
    QTest::newRow("primary gone") << "Not Found"
                                  << "-"
                                  << "Not Found";
    QTest::newRow("no longer a KX60") << "Active"
                                      << "KX-R"
                                      << "Not Found";
    // clang-format on
}

void tst_ScanComparer::secondUnitFollowsItsPrimary()
{
    QFETCH(QString, primary);
    QFETCH(QString, type);
    QFETCH(QString, second);
    ExtendedStatusModel m = sampleView();
    m.txtKXstatus[1] = primary;
    m.txtKXtype[1] = type;
    if (type != QLatin1String("KX60"))
        m.txtKXstatus[17] = QStringLiteral("-"); // the scan did not ask
    const SystemState s = SystemState::fromExtended(m, QStringLiteral("ZB-E"));
    QCOMPARE(s.at(WatchModule::track(17)).status, second);
}

void tst_ScanComparer::carryForwardKeepsWhatWasKnown()
{
    const SystemState before = SystemState::fromExtended(sampleView(), QStringLiteral("ZB-E"));
    ExtendedStatusModel m = sampleView();
    m.txtSysVer = QStringLiteral("Unknown");
    m.txtGXstatus[3] = QStringLiteral("-"); // nothing there before either
    m.txtGXstatus[0] = QStringLiteral("-"); // a module's lost row is news
    const SystemState kept =
        ScanComparer::carryForward(before, SystemState::fromExtended(m, QStringLiteral("ZB-E")));
    QCOMPARE(kept.at(WatchModule::controller()).version, QStringLiteral("ZB-E 1.01 A"));
    QCOMPARE(kept.at(WatchModule::gx20(3)).status, QStringLiteral("Not Found"));
    QCOMPARE(kept.at(WatchModule::gx20(0)).status, QStringLiteral("-"));
    // Back from "-" to "Not Found" is a disappearance, told once.
    m.txtGXstatus[0] = QStringLiteral("Not Found");
    const auto out = ScanComparer::compare(kept, SystemState::fromExtended(m, QStringLiteral("ZB-E")), 7);
    QCOMPARE(describe(out), QStringList{"gx0 disappeared ->Not Found"});
}

void tst_ScanComparer::classicView()
{
    ClassicStatusModel m;
    m.reset();
    m.txtSystem = QStringLiteral("OK");
    m.txtKXstatus.fill(QStringLiteral("Not found"));
    m.txtKXstatus[0] = QStringLiteral("OK");
    m.txtKXtype[0] = QStringLiteral("KX-R");
    m.txtGXstatus.fill(QStringLiteral("Not found"));
    ClassicStatusModel after = m;
    after.txtKXstatus[0] = QStringLiteral("Fault");
    after.txtKXstatus[3] = QStringLiteral("OK");
    const SystemState a = SystemState::fromClassic(m, QStringLiteral("ZB-E"));
    const SystemState b = SystemState::fromClassic(after, QStringLiteral("ZB-E"));
    QCOMPARE(describe(ScanComparer::compare(a, b, 1)),
             (QStringList{"kx0 status OK>Fault", "kx3 appeared Not found>OK"}));
    // The classic view has no second units and no YQ modules to tell about.
    QCOMPARE(a.at(WatchModule::track(16)).status, QString());
    QCOMPARE(a.at(WatchModule::yq(0)).status, QString());
}

QTEST_GUILESS_MAIN(tst_ScanComparer)
#include "tst_ScanComparer.moc"
