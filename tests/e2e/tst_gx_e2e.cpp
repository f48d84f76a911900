// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "peripheral/widgets/PeripheralTab.h"
#include "status/widgets/StatusController.h"

#include "WindowRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The GX20 tab of the real window, over a pty to the virtual controller of the default scenario
// (GX20 units at 0, answering at once, and at 2, answering two frames late).
struct Rig : WindowRig {
    // Selects the second tab, opens the port, then runs an extended scan. The scan needs the open
    // port and is what fills cboGX with the units it finds.
    Rig()
    {
        window->show();
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        pickPort();
        window->status().scan(StatusView::Extended);
    }

    template <class T> T* find(const QString& name) const { return findIn<T>(window->peripheralTab(), name); }
    void click(const QString& name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void setText(const QString& name, const QString& text) { find<QLineEdit>(name)->setText(text); }
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand for the tab's handlers to run. A code not in the list gives index -1.
    void pickUnit(int code)
    {
        QComboBox* cbo = find<QComboBox>(QStringLiteral("cboGX"));
        const int index = cbo->findData(code);
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    // Reads the settings straight from the virtual controller's model, apart from anything the
    // window shows.
    Scenario::GxSettings settings(int unit, bool permanent)
    {
        return model([&](VirtualController& vc) { return vc.gxSettings(unit, permanent); });
    }
    // Reports for the chosen set; the text is split on '\n' so that it can be compared with
    // expectedReport line by line.
    QStringList report(bool permanent)
    {
        find<QCheckBox>(QStringLiteral("chkGXperm"))->setChecked(permanent);
        click(QStringLiteral("cmdGetGXConfig"));
        return find<QPlainTextEdit>(QStringLiteral("textGXReport"))->toPlainText().split(u'\n');
    }
};

// Turns a timing step into milliseconds with integer division: 30 gives 3000/6 = 500 ("500ms"), 45
// gives 750, and 127 gives 12700/6 = 2116 after truncation. Zero reads as "Default".
QString timingText(int t)
{
    return t == 0 ? QStringLiteral("Default") : QStringLiteral("%1ms").arg(t * 100 / 6);
}

// The report as it must read for the unit's settings in the model.
QStringList expectedReport(int unit, bool permanent, const Scenario::GxSettings& s)
{
    // Power codes 0 to 3 index this list; any other code reads "Invalid setting" through value().
    static const QStringList powers{"Normal", "Low", "High", "Unlimited"};
    // The timing field is right-aligned to width 8, so 500ms becomes "Default Timing =   500ms".
    QStringList lines{
        QStringLiteral("GX20#%1 %2 settings:").arg(unit).arg(permanent ? "Permanent" : "Active"),
        QStringLiteral("Default Timing =%1").arg(timingText(s.defaultTiming), 8),
        QStringLiteral("Device  Timing  Power")};
    // Each of the 64 device rows is the device number at width 6, the timing at width 8, two
    // spaces and the power. For example, device 5 at 200ms with High reads "     5   200ms  High".
    for (int d = 0; d < 64; ++d)
        lines << QStringLiteral("%1%2  %3")
                     .arg(d, 6)
                     .arg(timingText(s.timing[d]), 8)
                     .arg(powers.value(s.power[d], "Invalid setting"));
    // The empty last entry matches the one split leaves after the report's final newline.
    lines << QString();
    return lines;
}

} // namespace

class tst_gx_e2e : public QObject {
    Q_OBJECT
private slots:
    void scanOffersTheUnitsFound()
    {
        Rig rig;
        QComboBox* cbo = rig.find<QComboBox>(QStringLiteral("cboGX"));
        QStringList codes;
        for (int i = 0; i < cbo->count(); ++i)
            codes << cbo->itemData(i).toString();
        // Code -1 comes first and is selected by default; the other entries are the units the scan
        // found at 0 and 2.
        QCOMPARE(codes, (QStringList{"-1", "0", "2"}));
        QCOMPARE(cbo->currentIndex(), 0);
        // With -1 chosen the Get button is hidden, and choosing a single unit shows it.
        QVERIFY(!rig.find<QPushButton>(QStringLiteral("cmdGetGXConfig"))->isVisible());
        rig.pickUnit(2);
        QVERIFY(rig.find<QPushButton>(QStringLiteral("cmdGetGXConfig"))->isVisible());
        QVERIFY(rig.boxes.boxes.empty());
    }

    void reportShowsWhatTheSettingsWrote()
    {
        Rig rig;
        rig.pickUnit(0);
        rig.setText(QStringLiteral("txtGXtime"), QStringLiteral("30"));
        rig.click(QStringLiteral("cmdTIME"));
        rig.setText(QStringLiteral("txtGXdevice"), QStringLiteral("7"));
        rig.setText(QStringLiteral("txtGXtime"), QStringLiteral("45"));
        rig.click(QStringLiteral("cmdDeviceTime"));
        rig.find<QRadioButton>(QStringLiteral("optGXpower(3)"))->setChecked(true);
        rig.click(QStringLiteral("cmdDevicePower"));

        rig.find<QCheckBox>(QStringLiteral("chkGXperm"))->setChecked(true);
        rig.setText(QStringLiteral("txtGXtime"), QStringLiteral("200"));
        rig.click(QStringLiteral("cmdTIME"));
        // 200 is written as 127, and the field is rewritten to show the value actually sent.
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtGXtime"))->text(), QStringLiteral("127"));
        rig.setText(QStringLiteral("txtGXdevice"), QStringLiteral("70"));
        rig.setText(QStringLiteral("txtGXtime"), QStringLiteral("0"));
        rig.click(QStringLiteral("cmdDeviceTime"));
        rig.find<QRadioButton>(QStringLiteral("optGXpower(1)"))->setChecked(true);
        rig.click(QStringLiteral("cmdDevicePower"));

        const Scenario::GxSettings active = rig.settings(0, false);
        QCOMPARE(active.defaultTiming, quint8(30));
        QCOMPARE(active.timing[7], quint8(45));
        QCOMPARE(active.power[7], quint8(3));
        const Scenario::GxSettings permanent = rig.settings(0, true);
        QCOMPARE(permanent.defaultTiming, quint8(127));
        // Device 70 was entered, yet device 63 holds the write.
        QCOMPARE(permanent.timing[63], quint8(0));
        QCOMPARE(permanent.power[63], quint8(1));

        const QStringList activeReport = rig.report(false);
        QCOMPARE(activeReport, expectedReport(0, false, active));
        QCOMPARE(activeReport[1], QStringLiteral("Default Timing =   500ms"));
        // Device rows start after the three header lines, hence the 3 + device index.
        QCOMPARE(activeReport[3 + 5], QStringLiteral("     5   200ms  High"));
        QCOMPARE(activeReport[3 + 7], QStringLiteral("     7   750ms  Unlimited"));

        const QStringList permanentReport = rig.report(true);
        QCOMPARE(permanentReport, expectedReport(0, true, permanent));
        QCOMPARE(permanentReport[1], QStringLiteral("Default Timing =  2116ms"));
        QCOMPARE(permanentReport[3 + 63], QStringLiteral("    63 Default  Low"));
        QVERIFY(rig.boxes.boxes.empty());
    }

    void lateUnitIsReportedInFull()
    {
        Rig rig;
        rig.pickUnit(2);
        // Unit 2 answers two frames late, yet all 64 rows must still arrive.
        QCOMPARE(rig.report(false), expectedReport(2, false, rig.settings(2, false)));
        QVERIFY(rig.boxes.boxes.empty());
    }

    void allReachesEveryUnitAndEraseNeedsConsent()
    {
        Rig rig;
        // With -1 selected after the scan, the timing write that follows goes to both units.
        QCOMPARE(rig.find<QComboBox>(QStringLiteral("cboGX"))->currentData().toInt(), -1);
        rig.setText(QStringLiteral("txtGXtime"), QStringLiteral("20"));
        rig.click(QStringLiteral("cmdTIME"));
        QCOMPARE(rig.settings(0, false).defaultTiming, quint8(20));
        QCOMPARE(rig.settings(2, false).defaultTiming, quint8(20));

        // A queued Cancel answers the erase confirmation; no frame may go out and the timing must
        // keep its value of 20.
        const int before = rig.framesReceived();
        rig.boxes.answers.push_back(BoxAnswer::Cancel);
        rig.click(QStringLiteral("cmdGXerase"));
        QCOMPARE(rig.boxes.texts().last(), QStringLiteral("Operation Cancelled"));
        QCOMPARE(rig.framesReceived(), before);
        QCOMPARE(rig.settings(0, false).defaultTiming, quint8(20));

        // With no answer queued, this erase is carried out: default timing returns to 12 on both
        // units.
        rig.click(QStringLiteral("cmdGXerase"));
        QCOMPARE(rig.settings(0, false).defaultTiming, quint8(12));
        QCOMPARE(rig.settings(2, false).defaultTiming, quint8(12));
        QCOMPARE(rig.settings(0, true).power[5], quint8(2)); // the factory set is back
        QCOMPARE(rig.boxes.boxes.size(), std::size_t(3));    // two confirmations, one cancellation
    }
};

// QTEST_MAIN builds the application object the window and pty rig need, then runs each private
// slot in turn.
QTEST_MAIN(tst_gx_e2e)
#include "tst_gx_e2e.moc"
