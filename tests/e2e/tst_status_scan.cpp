// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "common/widgets/ComboSelector.h"
#include "link/QtSerialPort.h"
#include "sim/SimulatorHost.h"
#include "protocol/ModuleTypes.h"
#include "status/widgets/StatusController.h"
#include "track/core/TrackAddress.h"
#include "track/widgets/TrackTab.h"

#include "RecordingMessageBoxes.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Both FastClock and FastWaitPort use this one factor, so a timeout the clock measures and the
// wait the port makes stay in step. For example, a 2000 ms wait on a silent controller takes about
// 200 ms of real time.
constexpr int kSpeedUp = 10;

// Real time sped up tenfold: a controller that stays silent then costs 0.2 s per frame, not 2 s.
class FastClock final : public Clock {
public:
    time_point now() const override
    {
        // Real time passed since construction is multiplied by the factor and added to the start
        // point. For example, 0.3 s of real time reads as 3 s. The result only moves forward,
        // because steady_clock is monotonic.
        return m_start + (std::chrono::steady_clock::now() - m_start) * kSpeedUp;
    }

private:
    // Taken once, when the clock is built, so the first reading equals real time and later
    // readings run ahead of it.
    time_point m_start = std::chrono::steady_clock::now();
};

// The real serial port, waiting a tenth of what it is asked to, in step with FastClock.
class FastWaitPort final : public SerialPort {
public:
    // Every call except waitForReadyRead goes straight to the real port unchanged.
    void setPortName(const QString& device) override { m_port.setPortName(device); }
    QString portName() const override { return m_port.portName(); }
    bool open() override { return m_port.open(); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    qint64 bytesAvailable() const override { return m_port.bytesAvailable(); }
    bool readByte(quint8& byte) override { return m_port.readByte(byte); }
    bool write(const QByteArray& bytes) override { return m_port.write(bytes); }
    bool waitForReadyRead(std::chrono::milliseconds timeout) override
    {
        // The wait is cut to a tenth, but never to less than 1 ms. Millisecond division truncates,
        // so a 5 ms timeout would become 0 ms and give no wait at all.
        return m_port.waitForReadyRead(std::max(timeout / kSpeedUp, std::chrono::milliseconds(1)));
    }
    void clearInput() override { m_port.clearInput(); }
    bool isBroken() const override { return m_port.isBroken(); }
    QString errorString() const override { return m_port.errorString(); }

private:
    // The real port that this wrapper owns and passes every call on to.
    QtSerialPort m_port;
};

using Texts = QMap<QString, QString>;

// The real window over a pty to the virtual controller, with the port open.
struct Rig {
    // The order of these members matters. The host, port, clock and boxes are built before the
    // window that is constructed from them. Members are destroyed in reverse order, so the window
    // goes first.
    SimulatorHost host;
    std::unique_ptr<SerialPort> port;
    std::unique_ptr<Clock> clock;
    RecordingMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;

    // fastClock picks the scaled port and the scaled clock together. Rows where the controller
    // stays silent then finish quickly, and timeouts still agree with the clock.
    Rig(const Scenario& scenario, bool fastClock)
        : host(scenario),
          port(fastClock ? std::unique_ptr<SerialPort>(new FastWaitPort)
                         : std::unique_ptr<SerialPort>(new QtSerialPort)),
          clock(fastClock ? std::unique_ptr<Clock>(new FastClock) : std::unique_ptr<Clock>(new SteadyClock))
    {
        QString error;
        // If the virtual controller cannot be started, the whole test run stops, because no case
        // can work without its device.
        if (!host.start(&error))
            qFatal("cannot start the virtual controller: %s", qPrintable(error));
        // Numbers 1 to 15 get other paths, so only number 16 leads to the virtual controller's
        // device.
        PortTable table;
        for (int n = 1; n <= 15; ++n)
            table.map(n, QStringLiteral("/dev/korvel-test-missing%1").arg(n));
        table.map(16, host.devicePath());
        window = std::make_unique<MainWindow>(*port, *clock, boxes, table);
        window->show();
        // Port 16 is opened before any test acts, so the first scan talks to the virtual
        // controller at once.
        window->ports().open(16);
    }

    QDialog* dialog(const QString& name) const { return window->findChild<QDialog*>(name); }
    // Returns every frame the controller has received since the start, not only new ones. Callers
    // that want only recent requests take mid() from a size they noted earlier.
    QList<QByteArray> requests()
    {
        QList<QByteArray> out;
        host.inspect([&](VirtualController& vc) {
            for (const QByteArray& frame : vc.receivedFrames()) {
                QByteArray values;
                // The first and last byte of each frame are dropped and the rest are masked to
                // seven bits. For example, a 4-byte frame gives its 2 middle values. A frame of 2
                // bytes or fewer gives an empty array, and scan() counts these as empty frames.
                for (qsizetype i = 1; i + 1 < frame.size(); ++i)
                    values.append(char(frame[i] & 127));
                out << values;
            }
        });
        return out;
    }
};

// What the extended view shows for systems where nothing answers: absent units "Not Found".
Texts extendedBase()
{
    Texts t;
    // For each address there are 16 first units with type, status and version, and 16 second units
    // at i + 16 with only status and version. There are 16 YQ modules and 8 GX modules.
    for (int i = 0; i < 16; ++i) {
        t[QStringLiteral("txtKXtype(%1)").arg(i)] = "-";
        t[QStringLiteral("txtKXstatus(%1)").arg(i)] = "Not Found";
        t[QStringLiteral("txtKXversion(%1)").arg(i)] = "-";
        t[QStringLiteral("txtKXstatus(%1)").arg(i + 16)] = "-";
        t[QStringLiteral("txtKXversion(%1)").arg(i + 16)] = "-";
        t[QStringLiteral("txtYQstatus(%1)").arg(i)] = "Not Found";
        t[QStringLiteral("txtYQver(%1)").arg(i)] = "-";
    }
    for (int g = 0; g < 8; ++g) {
        t[QStringLiteral("txtGXstatus(%1)").arg(g)] = "Not Found";
        t[QStringLiteral("txtGXver(%1)").arg(g)] = "-";
    }
    return t;
}

// The default scenario: KX-R at 0, KX60 at 1 with both units, WZLA-m at 2, an unknown type at 6,
// GX20s at 0 and 2, a YQ at 0, behind a ZB-E 1.01 A with protocol 3.10 A and DIP switches 5.
Texts extendedDefault()
{
    // insert overwrites the base entries for these keys. Every other field keeps its "Not Found"
    // or "-" value.
    Texts t = extendedBase();
    t.insert({{"txtSystem", "OK"},           {"txtProtVer", "3.10 A"},       {"txtSysVer", "ZB-E 1.01 A"},
              {"txtKXtype(0)", "KX-R"},      {"txtKXstatus(0)", "Active"},   {"txtKXversion(0)", "1.02"},
              {"txtKXtype(1)", "KX60"},      {"txtKXstatus(1)", "Active"},   {"txtKXversion(1)", "1.03 A"},
              {"txtKXstatus(17)", "Active"}, {"txtKXversion(17)", "1.03 A"}, {"txtKXtype(2)", "WZLA-m"},
              {"txtKXstatus(2)", "Active"},  {"txtKXversion(2)", "1.01"},    {"txtKXtype(6)", "Unknown"},
              {"txtKXstatus(6)", "Active"},  {"txtKXversion(6)", "Unknown"}, {"txtGXstatus(0)", "Active"},
              {"txtGXver(0)", "1.00 E"},     {"txtGXstatus(2)", "Active"},   {"txtGXver(2)", "1.00 F"},
              {"txtYQstatus(0)", "Active"},  {"txtYQver(0)", "1.00 B"}});
    return t;
}

// The classic view shows only a status and a type for each track unit and a status for each GX
// module. Its absent text is "Not found", unlike the extended view's "Not Found".
Texts classicBase()
{
    Texts t;
    for (int i = 0; i < 16; ++i) {
        t[QStringLiteral("txtKXstatus(%1)").arg(i)] = "Not found";
        t[QStringLiteral("txtKXtype(%1)").arg(i)] = "N.A.";
    }
    for (int g = 0; g < 8; ++g)
        t[QStringLiteral("txtGXstatus(%1)").arg(g)] = "Not found";
    return t;
}

Texts classicDefault()
{
    // The same default system seen through the classic view. The KX60 at 1 and the unknown type at
    // 6 both show as KX-R, the WZLA-m at 2 shows as KXQP, and the DIP switches appear, but no
    // versions do.
    Texts t = classicBase();
    t.insert({{"txtSystem", "OK"},
              {"txtProtVer", "3.10 A"},
              {"txtSysVer", "ZB-E 1.01 A"},
              {"txtDIP(0)", "Off"},
              {"txtDIP(1)", "On"},
              {"txtDIP(2)", "Off"},
              {"txtDIP(3)", "On"},
              {"txtKXstatus(0)", "OK"},
              {"txtKXtype(0)", "KX-R"},
              {"txtKXstatus(1)", "OK"},
              {"txtKXtype(1)", "KX-R"},
              {"txtKXstatus(2)", "OK"},
              {"txtKXtype(2)", "KXQP"},
              {"txtKXstatus(6)", "OK"},
              {"txtKXtype(6)", "KX-R"},
              {"txtGXstatus(0)", "OK"},
              {"txtGXstatus(2)", "OK"}});
    return t;
}

// The base is taken by value, so the caller's map is left unchanged. Where a key is in both maps,
// the entry from changes wins.
Texts with(Texts base, const Texts& changes)
{
    base.insert(changes);
    return base;
}

using Change = std::function<void(Scenario&)>;

} // namespace

// Registered so that a std::function can be a QTest data column. Each row's change is applied to
// the default scenario before the rig is built.
Q_DECLARE_METATYPE(Change)

class tst_status_scan : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void statusButtonFillsTheSelectorsAndAdaptsTheTabs();
    void classicViewOffersAKxROnlyWhatAKx60Takes();
};

void tst_status_scan::scan_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("shiftClick");
    QTest::addColumn<bool>("fastClock");
    QTest::addColumn<QString>("dialog"); // empty: none is shown
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("boxes");
    // -1 skips the check of the request order, for rows where the version request sequence is not
    // checked.
    QTest::addColumn<int>("versionWait"); // empty frames between 1, 2 and 1, 10

    const Change none = [](Scenario&) {};
    // A delay of 3 is matched by versionWait 3 in the late-version rows.
    const Change lateVersion = [](Scenario& s) { s.controller.versionDelay = 3; };
    const Change noVersion = [](Scenario& s) { s.controller.versionDelay = 1000; };
    const Change noControllerReply = [](Scenario& s) { s.faults.atFrame[1] = Fault::NoReply; };
    const Change silent = [](Scenario& s) { s.faults.silentAfter = 0; };
    const Change wrongSecondUnit = [](Scenario& s) { s.track[17].typeField = Scenario::kTypeKxR; };
    const Change bitmaps = [](Scenario& s) {
        s.classicPresence = 0x0005; // data byte 3 = 0x25
        s.classicType = 0x0004;     // data byte 3 = 0x44
        s.classicFault = 0x0004;
        s.classicPeripheral = 0x22;
    };
    // Extended: answers end after the track modules (2 + 16 + 1 frames); classic: after the type bitmap.
    const Change silentAfterTrack = [](Scenario& s) { s.faults.silentAfter = 19; };
    const Change silentAfterTypes = [](Scenario& s) { s.faults.silentAfter = 6; };

    const QStringList noBox;
    const QStringList lostOnce{QStringLiteral("Geen antwoord van Korvel")};
    // Two lost replies in a row end the scan. A silent controller therefore gives exactly two
    // boxes.
    const QStringList lostTwice = lostOnce + lostOnce;
    const QStringList noVersionBox{QStringLiteral(
        "The controller did not tell its protocol version, so the status was not read. Press Status again.")};
    const QString classic = QStringLiteral("dlgKorvelStatus");
    const QString extended = QStringLiteral("dlgKorvelStatus60");

    // fastClock is true only in rows where the controller leaves frames unanswered, since those
    // rows wait for timeouts.
    QTest::newRow("every kind, extended")
        << none << false << false << extended << extendedDefault() << noBox << 0;
    QTest::newRow("every kind, classic")
        << none << true << false << classic << classicDefault() << noBox << 0;
    QTest::newRow("late version, extended")
        << lateVersion << false << false << extended << extendedDefault() << noBox << 3;
    QTest::newRow("late version, classic")
        << lateVersion << true << false << classic << classicDefault() << noBox << 3;
    // A version that never comes chooses no view; the classic one only when it was asked for.
    const Texts unknownProtocol = with(classicDefault(), {{"txtProtVer", "Unknown"}});
    // Without a version and with no Shift, no dialog opens and only the box asking to press Status
    // again is shown.
    QTest::newRow("no version, click")
        << noVersion << false << false << QString() << Texts() << noVersionBox << -1;
    // With Shift, the classic view is still shown, with its protocol version field reading
    // "Unknown".
    QTest::newRow("no version, Shift-click")
        << noVersion << true << false << classic << unknownProtocol << noBox << -1;
    QTest::newRow("controller reply lost once, extended")
        << noControllerReply << false << true << extended << extendedDefault() << lostOnce << 0;
    QTest::newRow("controller reply lost once, classic")
        << noControllerReply << true << true << classic << classicDefault() << lostOnce << 0;
    QTest::newRow("silent controller, extended")
        << silent << false << true << QString() << Texts() << lostTwice << -1;
    QTest::newRow("silent controller, classic")
        << silent << true << true << QString() << Texts() << lostTwice << -1;
    QTest::newRow("KX60 second unit of the wrong type, extended")
        << wrongSecondUnit << false << false << extended
        << with(extendedDefault(), {{"txtKXstatus(17)", "Error"}, {"txtKXversion(17)", "-"}}) << noBox << 0;
    QTest::newRow("KX60 second unit of the wrong type, classic")
        << wrongSecondUnit << true << false << classic << classicDefault() << noBox << 0;
    QTest::newRow("classic bitmaps, extended")
        << bitmaps << false << false << extended << extendedDefault() << noBox << 0;
    QTest::newRow("classic bitmaps, classic") << bitmaps << true << false << classic
                                              << with(classicBase(),
                                                      {{"txtSystem", "OK"},
                                                       {"txtProtVer", "3.10 A"},
                                                       {"txtSysVer", "ZB-E 1.01 A"},
                                                       {"txtDIP(0)", "Off"},
                                                       {"txtDIP(1)", "On"},
                                                       {"txtDIP(2)", "Off"},
                                                       {"txtDIP(3)", "On"},
                                                       {"txtKXstatus(0)", "OK"},
                                                       {"txtKXtype(0)", "KX-R"},
                                                       {"txtKXstatus(2)", "Fault"},
                                                       {"txtKXtype(2)", "KXQP"},
                                                       {"txtGXstatus(1)", "OK"},
                                                       {"txtGXstatus(5)", "OK"}})
                                              << noBox << 0;

    // Nothing answers after the track modules, so the YQ and GX fields show "-" instead of the
    // "Not Found" of a completed scan.
    Texts quietExtended = extendedDefault();
    for (int i = 0; i < 16; ++i) {
        quietExtended[QStringLiteral("txtYQstatus(%1)").arg(i)] = "-";
        quietExtended[QStringLiteral("txtYQver(%1)").arg(i)] = "-";
        if (i < 8) {
            quietExtended[QStringLiteral("txtGXstatus(%1)").arg(i)] = "-";
            quietExtended[QStringLiteral("txtGXver(%1)").arg(i)] = "-";
        }
    }
    // Two requests in a row without a reply end the scan: two boxes, however many requests were left.
    QTest::newRow("falls silent mid-scan, extended")
        << silentAfterTrack << false << true << extended << quietExtended << lostTwice << 0;
    // When the classic scan falls silent after the type bitmap, units 0, 1, 2 and 6 read "Active"
    // instead of "OK", and every GX status reads "Unknown".
    Texts quietClassic = classicDefault();
    for (int u : {0, 1, 2, 6})
        quietClassic[QStringLiteral("txtKXstatus(%1)").arg(u)] = "Active";
    for (int g = 0; g < 8; ++g)
        quietClassic[QStringLiteral("txtGXstatus(%1)").arg(g)] = "Unknown";
    QTest::newRow("falls silent mid-scan, classic")
        << silentAfterTypes << true << true << classic << quietClassic << lostTwice << 0;
    // clang-format on
}

void tst_status_scan::scan()
{
    QFETCH(Change, change);
    QFETCH(bool, shiftClick);
    QFETCH(bool, fastClock);
    QFETCH(QString, dialog);
    QFETCH(Texts, texts);
    QFETCH(QStringList, boxes);
    QFETCH(int, versionWait);
    Scenario scenario = Scenario::defaultScenario();
    // The change goes into the scenario before the rig exists, so the controller starts with it.
    change(scenario);
    Rig rig(scenario, fastClock);

    // The classic view is asked for with the left button and Shift. The plain case uses the right
    // button with no modifier, so it does not rely on the left button.
    rig.window->status().onStatusPressed(shiftClick ? Qt::LeftButton : Qt::RightButton,
                                         shiftClick ? Qt::ShiftModifier : Qt::NoModifier);

    // The message boxes are compared in the order they were shown, before anything else is
    // checked.
    QCOMPARE(rig.boxes.texts(), boxes);
    // Trace for versionWait 3: sent[0] is 1,2, sent[1] to sent[3] are empty, and sent[4] is 1,10.
    // The size check first makes sure index versionWait + 1 exists.
    if (versionWait >= 0) {
        const QList<QByteArray> sent = rig.requests();
        QVERIFY(sent.size() >= versionWait + 2);
        QCOMPARE(sent.front(), QByteArray("\x01\x02"));
        for (int i = 1; i <= versionWait; ++i)
            QCOMPARE(sent[i], QByteArray());
        QCOMPARE(sent[versionWait + 1], QByteArray("\x01\x0A"));
    }
    // Each dialog name is checked, so only the expected view exists. When it is shown, it must be
    // modeless and visible.
    for (const QString& name : {QStringLiteral("dlgKorvelStatus"), QStringLiteral("dlgKorvelStatus60")}) {
        QDialog* shown = rig.dialog(name);
        QCOMPARE(shown != nullptr, name == dialog);
        if (shown)
            QVERIFY(shown->isVisible() && !shown->isModal());
    }
    // When no dialog is expected, there are no field texts to check.
    if (dialog.isEmpty())
        return;
    QDialog* shown = rig.dialog(dialog);
    const QList<QLineEdit*> fields = shown->findChildren<QLineEdit*>();
    // Requiring equal counts, plus a match for each field, means there is no missing or extra
    // field. An unlisted field compares against "<not expected>" and fails.
    QCOMPARE(fields.size(), texts.size());
    QStringList wrong;
    // Every mismatch is collected so that one failure reports all of the wrong fields together.
    for (QLineEdit* field : fields) {
        if (field->text() != texts.value(field->objectName(), QStringLiteral("<not expected>")))
            wrong << QStringLiteral("%1: '%2' (expected '%3')")
                         .arg(field->objectName(), field->text(), texts.value(field->objectName()));
    }
    QCOMPARE(wrong, QStringList());
}

void tst_status_scan::statusButtonFillsTheSelectorsAndAdaptsTheTabs()
{
    Rig rig(Scenario::defaultScenario(), false);
    QWidget& w = *rig.window;
    auto* status = w.findChild<QPushButton*>(QStringLiteral("cmdStatus"));
    auto* cboKX = w.findChild<QComboBox*>(QStringLiteral("cboKX"));
    auto* cboGX = w.findChild<QComboBox*>(QStringLiteral("cboGX"));
    QVERIFY(status && cboKX && cboGX);
    // Before any scan, the track selector holds no entries.
    QCOMPARE(cboKX->count(), 0);

    // Any button starts a scan: the right one, held with Shift, still gives the extended view.
    QTest::mousePress(status, Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseRelease(status, Qt::RightButton, Qt::ShiftModifier);

    QVERIFY(rig.boxes.boxes.empty());
    QVERIFY(rig.dialog(QStringLiteral("dlgKorvelStatus60")));
    QVERIFY(!rig.dialog(QStringLiteral("dlgKorvelStatus")));
    // The KX60 at 1 has two entries, " 1.0" with code 1 and " 1.1" with code 17, which is its
    // second unit at 1 + 16.
    QCOMPARE(ComboSelector::contents(*cboKX),
             (SelectorFill{{{"All_KXxx", -1},
                            {"All_KX60", -4},
                            {"All_KX-R", -2},
                            {"All_WZLA", -3},
                            {" 0", 0},
                            {" 1.0", 1},
                            {" 1.1", 17},
                            {" 2", 2},
                            {" 6", 6}},
                           4}));
    // Only GX modules 0 and 2 answered, so they follow the "All" entry.
    QCOMPARE(ComboSelector::contents(*cboGX), (SelectorFill{{{"All", -1}, {" 0", 0}, {" 2", 2}}, 0}));
    // Each tab adapted: the track tab to its first module, the GX20 tab to "All", the controller tab to a ZB-E.
    auto* lblKXtype = w.findChild<QLabel*>(QStringLiteral("lblKXtype"));
    QCOMPARE(lblKXtype->text(), QStringLiteral("KX-R"));
    QVERIFY(!lblKXtype->isHidden());
    QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdGetGXConfig"))->isHidden());
    auto* lblZBtype = w.findChild<QLabel*>(QStringLiteral("lblZBtype"));
    QCOMPARE(lblZBtype->text(), QStringLiteral("ZB-E"));
    QVERIFY(!lblZBtype->isHidden());
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("frmConfig"))->isHidden());
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("frmOPT"))->isHidden());

    // Shift with the left button: the classic view opens beside the extended one.
    QTest::mousePress(status, Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseRelease(status, Qt::LeftButton, Qt::ShiftModifier);

    QDialog* classic = rig.dialog(QStringLiteral("dlgKorvelStatus"));
    QVERIFY(classic && classic->isVisible());
    QVERIFY(rig.dialog(QStringLiteral("dlgKorvelStatus60"))->isVisible());
    // The classic scan replaces the selector contents. The KX60 at 1 becomes a single " 1" entry,
    // and the All_KXxx and All_KX60 entries are gone.
    QCOMPARE(
        ComboSelector::contents(*cboKX),
        (SelectorFill{{{"All_KX-R", -2}, {"All_WZLA", -3}, {" 0", 0}, {" 1", 1}, {" 2", 2}, {" 6", 6}}, 2}));
    // The classic view names the WZLA-m at address 2 a KXQP.
    QCOMPARE(classic->findChild<QLineEdit*>(QStringLiteral("txtKXtype(2)"))->text(), QStringLiteral("KXQP"));

    // Closing the main window closes both.
    w.close();
    QVERIFY(!rig.dialog(QStringLiteral("dlgKorvelStatus"))->isVisible());
    QVERIFY(!rig.dialog(QStringLiteral("dlgKorvelStatus60"))->isVisible());
}

void tst_status_scan::classicViewOffersAKxROnlyWhatAKx60Takes()
{
    // The default system has a KX60 at address 1, which the classic view calls a "KX-R".
    Rig rig(Scenario::defaultScenario(), false);
    MainWindow& w = *rig.window;
    TrackTab& tab = w.trackTab();
    auto* status = w.findChild<QPushButton*>(QStringLiteral("cmdStatus"));
    auto* cboKX = w.findChild<QComboBox*>(QStringLiteral("cboKX"));
    auto* lblKXtype = w.findChild<QLabel*>(QStringLiteral("lblKXtype"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. It is emitted
    // here by hand so the tab adapts as it would after a pick.
    const auto pick = [&](int code) {
        const int index = cboKX->findData(code);
        QVERIFY(index >= 0);
        cboKX->setCurrentIndex(index);
        emit cboKX->activated(index);
    };
    // A control is reachable when it is visible relative to the tab, even if the tab is not on
    // screen. A control that does not exist counts as unreachable.
    const auto reachable = [&](const char* name) {
        auto* control = tab.findChild<QWidget*>(QString::fromLatin1(name));
        return control && control->isVisibleTo(&tab);
    };

    QTest::mousePress(status, Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseRelease(status, Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(rig.dialog(QStringLiteral("dlgKorvelStatus")));
    // Both the single unit and the All_KX-R group must hide power control, MS mode and bank 1 on
    // panel 0. The tooltip must mark the type as uncertain.
    for (int code : {1, int(KxItem::AllKXR)}) {
        pick(code);
        QCOMPARE(lblKXtype->text(), QStringLiteral("KX-R"));
        QVERIFY(!lblKXtype->toolTip().isEmpty());
        QVERIFY(!reachable("cmdPC(0)"));
        QVERIFY(!reachable("cmdMS(0)"));
        QVERIFY(!reachable("optBank(1)"));
        QVERIFY(reachable("cmdHFI(0)") && reachable("cmdSW(0)"));
    }

    // Every button the user can reach for module 1 asks only what a KX60 takes and reports.
    pick(1);
    QVERIFY(reachable("cmdHFI(1)") && reachable("cmdMS(1)"));
    // The count taken here lets the check below look only at the requests these clicks caused.
    const qsizetype before = rig.requests().size();
    for (QPushButton* button : tab.findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        // Only visible buttons whose names end in (0) or (1) are clicked, so the scan button and
        // other tabs are left alone.
        if (button->isVisibleTo(&tab) && (name.endsWith(QLatin1String("(0)")) || name.endsWith(QLatin1String("(1)"))))
            button->click();
    }
    const ModuleTypes::Capabilities kx60 = ModuleTypes::track(KxCode::KX60);
    int asked = 0;
    for (const QByteArray& values : rig.requests().mid(before)) {
        // Requests shorter than 4 values, or sent to another address, are skipped. The code is the
        // fourth value masked to six bits, and a first value of 3 counts as a Set.
        if (values.size() < 4 || quint8(values[1]) != TrackAddress::addressByte(1))
            continue;
        ++asked;
        const int code = values[3] & 63;
        const bool set = values[0] == 3;
        QVERIFY2(set ? kx60.canWrite(code) : kx60.canRead(code),
                 qPrintable(QStringLiteral("%1 of parameter %2").arg(set ? "a Set" : "a Get").arg(code)));
    }
    // At least ten requests must have gone to module 1, so the check cannot pass with nothing
    // sent.
    QVERIFY(asked >= 10);

    // The extended view tells the types apart again: the KX-R at 0 gets all of its panels back.
    QTest::mousePress(status, Qt::RightButton);
    QTest::mouseRelease(status, Qt::RightButton);
    pick(0);
    QCOMPARE(lblKXtype->text(), QStringLiteral("KX-R"));
    // The tooltip that marked the type as uncertain is gone once the type is known.
    QVERIFY(lblKXtype->toolTip().isEmpty());
    QVERIFY(reachable("cmdPC(0)") && reachable("cmdMS(0)") && reachable("optBank(1)"));
}

QTEST_MAIN(tst_status_scan)
#include "tst_status_scan.moc"
