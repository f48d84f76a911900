// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "status/widgets/StatusController.h"

#include "WindowRig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Selects which model field stored reads and storeSentinel writes.
enum class Target { Track, GxDefaultTiming, GxDeviceTiming };

// Where the value a Set wrote ends up in the virtual controller.
struct Destination {
    Target target = Target::Track;
    int index = 0; // track: parameter code of the KX-R at 0; GX20 unit 0: device number
};

// The real window over a pty to the virtual controller of the default scenario, after a scan,
// with the KX-R at 0 and GX20 unit 0 selected.
struct Rig : WindowRig {
    // The order matters. The scan started by the status press fills cboKX and cboGX, and select
    // needs those entries.
    Rig()
    {
        window->show();
        pickPort();
        // A left press on Status runs the scan; closeDialogs then removes the result dialogs it
        // opened.
        window->status().onStatusPressed(Qt::LeftButton, {});
        window->status().closeDialogs();
        select(QStringLiteral("cboKX"), 0);
        select(QStringLiteral("cboGX"), 0);
        // Cleared so that the test's last check sees only boxes raised by the Set.
        boxes.clear();
    }

    template <class T = QWidget> T* find(const QString& name) const { return findIn<T>(*window, name); }
    // Picks the entry by its data code rather than by its row. setCurrentIndex alone does not emit
    // activated, so the window's handler runs only because of the explicit emit.
    void select(const QString& selector, int code)
    {
        auto* cbo = find<QComboBox>(selector);
        const int index = cbo->findData(code);
        // On failure QVERIFY2 records it and returns from this helper only.
        QVERIFY2(index >= 0, "entry missing after the scan");
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    int stored(const Destination& d)
    {
        return model([&](VirtualController& vc) {
            switch (d.target) {
            case Target::Track:
                // Reads the set passed as false, which is the set storeSentinel writes through
                // scenario().track[0].active.
                return int(vc.trackValue(0, d.index, false));
            case Target::GxDefaultTiming:
                return int(vc.gxSettings(0, false).defaultTiming);
            case Target::GxDeviceTiming:
                return int(vc.gxSettings(0, false).timing[std::size_t(d.index)]);
            }
            // Never reached for the three enumerators; it keeps the lambda's return type int on
            // every path.
            return -1;
        });
    }
    // A value no row expects, so that a Set that sends nothing cannot pass.
    void storeSentinel(const Destination& d)
    {
        // Writes straight into the scenario inside inspect, with no frame on the line.
        host.inspect([&](VirtualController& vc) {
            Scenario& s = vc.scenario();
            switch (d.target) {
            case Target::Track:
                // 1 differs from every value column (6, 7, 0, 22, 14, 127, 20), so a Set that
                // sends nothing cannot pass.
                s.track[0].active[std::size_t(d.index)] = 1;
                break;
            case Target::GxDefaultTiming:
                s.gx[0].active.defaultTiming = 1;
                break;
            case Target::GxDeviceTiming:
                s.gx[0].active.timing[std::size_t(d.index)] = 1;
                break;
            }
        });
    }
};

} // namespace

Q_DECLARE_METATYPE(Destination)

// Decimals typed into number fields, through the real window to the virtual controller. The
// program is also run under a locale whose decimal separator is ",": the result must not change.
class tst_number_fields_e2e : public QObject {
    Q_OBJECT
private slots:
    void setSendsTheNumberAsTyped_data();
    void setSendsTheNumberAsTyped();
};

void tst_number_fields_e2e::setSendsTheNumberAsTyped_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed"); // "field=text"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field"); // the field checked afterwards
    // Shows whether the field was rewritten: 6.5 stays as typed while 7.5 is shown as 7.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Destination>("destination");
    QTest::addColumn<int>("value");

    // Parameter code 4 of the KX-R at 0, shared by the three switch delay rows.
    const Destination switchOff0{Target::Track, 4};
    // 5.5 and 6.5 both send 6, so halves go to the even neighbour here; the next row shows this.
    QTest::newRow("switch delay 5.5 sends 6") << 0 << QStringList{"txtSW=5.5"} << "cmdSW(0)"
                                              << "txtSW"
                                              << "5.5" << switchOff0 << 6;
    QTest::newRow("switch delay 6.5 stays, sends 6") << 0 << QStringList{"txtSW=6.5"} << "cmdSW(0)"
                                                     << "txtSW"
                                                     << "6.5" << switchOff0 << 6;
    QTest::newRow("switch delay 7.5 becomes 7") << 0 << QStringList{"txtSW=7.5"} << "cmdSW(0)"
                                                << "txtSW"
                                                << "7" << switchOff0 << 7;
    QTest::newRow("DC shift 6.51 sends 7") << 0 << QStringList{"txtDCShift=6.51"} << "cmdDCShift(0)"
                                           << "txtDCShift"
                                           << "6.51" << Destination{Target::Track, 8} << 7;
    // A negative value is sent as 0 and the field shows 0.
    QTest::newRow("HFI -0.4 becomes 0") << 0 << QStringList{"txtHFI=-0.4"} << "cmdHFI(0)"
                                        << "txtHFI"
                                        << "0" << Destination{Target::Track, 1} << 0;
    QTest::newRow("loop current 21.5 sends 22") << 0 << QStringList{"txtLC=21.5"} << "cmdLC(0)"
                                                << "txtLC"
                                                << "21.5" << Destination{Target::Track, 13} << 22;
    QTest::newRow("GX20 time 13.5 sends 14") << 1 << QStringList{"txtGXtime=13.5"} << "cmdTIME"
                                             << "txtGXtime"
                                             << "13.5" << Destination{Target::GxDefaultTiming, 0} << 14;
    // 127.5 is sent and shown as 127, not 128.
    QTest::newRow("GX20 time 127.5 becomes 127") << 1 << QStringList{"txtGXtime=127.5"} << "cmdTIME"
                                                 << "txtGXtime"
                                                 << "127" << Destination{Target::GxDefaultTiming, 0} << 127;
    // The time 20 typed first is what gets stored, and the device field's 5.5 selects device 6 as
    // its destination.
    QTest::newRow("GX20 device 5.5 is device 6")
        << 1 << QStringList{"txtGXtime=20", "txtGXdevice=5.5"} << "cmdDeviceTime"
        << "txtGXdevice"
        << "5.5" << Destination{Target::GxDeviceTiming, 6} << 20;
}

void tst_number_fields_e2e::setSendsTheNumberAsTyped()
{
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(Destination, destination);
    QFETCH(int, value);

    Rig rig;
    // Makes the row's tab current before its fields are typed into, as a user would.
    rig.find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    // Set before the click, so a value equal to the expected one can only come from the Set.
    rig.storeSentinel(destination);
    for (const QString& step : typed)
        rig.find<QLineEdit>(step.section(u'=', 0, 0))->setText(step.section(u'=', 1));
    QTest::mouseClick(rig.find<QPushButton>(button), Qt::LeftButton);

    QCOMPARE(rig.find<QLineEdit>(field)->text(), shown);
    QCOMPARE(rig.stored(destination), value);
    // No box: the typed decimal was accepted, whatever the locale's decimal separator.
    QCOMPARE(rig.boxes.texts(), QStringList());
}

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(tst_number_fields_e2e)
#include "tst_number_fields_e2e.moc"
