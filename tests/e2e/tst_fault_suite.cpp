// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueColour.h"
#include "track/widgets/ParameterPanel.h"
#include "track/widgets/TrackTab.h"

#include "FaultRig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

enum class Command { Scan, Get, MsCheck, GxReport };

// What goes wrong: a line fault on one frame, or a module or controller that stops answering.
enum class Mode {
    NoReply,
    BadChecksum,
    StrayBytes,
    SplitReply,
    SecondHeader,
    SilentModule,
    SilentAfter,
    Vanish
};

constexpr int kHfi = 13; // the HFI level the KX-R at address 0 holds for the Get
constexpr int kGxUnit = 0;

const QString kSummary = QStringLiteral(
    "KX-R 0 is master\r\nKX60  1.0 is slave\r\nKX60  1.1 is slave\r\n\r\nYour master/slave settings are OK");
const QString kFullKxList = QStringLiteral("All_KXxx|All_KX60|All_KX-R|All_WZLA| 0| 1.0| 1.1| 2| 6");

QString timingText(int t)
{
    return (t == 0 ? QStringLiteral("Default") : QStringLiteral("%1ms").arg(t * 100 / 6)).rightJustified(8);
}

// The report of GX20 unit 0 of the default scenario as the user must see it: with or without the
// default-timing line, the first `devices` device lines, and optionally the timing part of the next.
QString gxReport(bool defaultLine, int devices, bool nextTiming)
{
    static const QStringList powers{"Normal", "Low", "High", "Unlimited"};
    const Scenario::GxSettings s = Scenario::defaultScenario().gx[kGxUnit].active;
    QString text = QStringLiteral("GX20#%1 Active settings:\n").arg(kGxUnit);
    if (defaultLine)
        text += QStringLiteral("Default Timing =") + timingText(s.defaultTiming) + u'\n';
    text += QStringLiteral("Device  Timing  Power\n");
    for (int d = 0; d < devices + (nextTiming ? 1 : 0); ++d) {
        text += QString::number(d).rightJustified(6) + timingText(s.timing[std::size_t(d)]);
        if (d < devices)
            text += QStringLiteral("  ") + powers.value(s.power[std::size_t(d)]) + u'\n';
    }
    return text;
}

// What the command left for the user to see, besides its message boxes.
QString shown(FaultRig& rig, Command command)
{
    switch (command) {
    case Command::Scan: {
        auto* cbo = rig.find<QComboBox>(QStringLiteral("cboKX"));
        QStringList items;
        for (int i = 0; i < cbo->count(); ++i)
            items << cbo->itemText(i);
        return items.join(u'|');
    }
    case Command::Get: {
        auto* field = rig.find<QLineEdit>(QStringLiteral("txtHFI"));
        return ValueColour::isMarked(*field) ? field->text() : QString();
    }
    case Command::MsCheck:
        return QString(); // the outcome is a message box
    case Command::GxReport:
        return rig.find<QPlainTextEdit>(QStringLiteral("textGXReport"))->toPlainText();
    }
    return QString();
}

void selectEntry(FaultRig& rig, const QString& selector, int code)
{
    auto* cbo = rig.find<QComboBox>(selector);
    const int index = cbo->findData(code);
    QVERIFY2(index >= 0, "entry missing after the scan");
    cbo->setCurrentIndex(index);
    emit cbo->activated(index);
}

// The tab and the selection each command needs; the Get also starts from a blank, unmarked field.
void prepare(FaultRig& rig, Command command)
{
    auto* tabs = rig.find<QTabWidget>(QStringLiteral("SSTab1"));
    switch (command) {
    case Command::Scan:
        break;
    case Command::Get:
        tabs->setCurrentIndex(0);
        selectEntry(rig, QStringLiteral("cboKX"), 0);
        rig.find<QLineEdit>(QStringLiteral("txtHFI"))->clear();
        rig.window->trackTab().panel(KxParam::HFI).resetColour();
        break;
    case Command::MsCheck:
        tabs->setCurrentIndex(0);
        selectEntry(rig, QStringLiteral("cboKX"), KxItem::AllKXxx);
        break;
    case Command::GxReport:
        tabs->setCurrentIndex(1);
        selectEntry(rig, QStringLiteral("cboGX"), kGxUnit);
        break;
    }
}

// Through the real controls, as the user would.
void run(FaultRig& rig, Command command)
{
    switch (command) {
    case Command::Scan: {
        auto* status = rig.find<QPushButton>(QStringLiteral("cmdStatus"));
        QTest::mousePress(status, Qt::LeftButton);
        QTest::mouseRelease(status, Qt::LeftButton);
        break;
    }
    case Command::Get:
        QTest::mouseClick(rig.find<QPushButton>(QStringLiteral("cmdHFI(1)")), Qt::LeftButton);
        break;
    case Command::MsCheck:
        QTest::mouseClick(rig.find<QPushButton>(QStringLiteral("cmdMS(1)")), Qt::LeftButton);
        break;
    case Command::GxReport:
        QTest::mouseClick(rig.find<QPushButton>(QStringLiteral("cmdGetGXConfig")), Qt::LeftButton);
        break;
    }
}

void inject(FaultRig& rig, Command command, Mode mode, int at)
{
    static const QMap<Mode, Fault> lineFaults{
        {Mode::NoReply, Fault::NoReply},           {Mode::BadChecksum, Fault::BadChecksum},
        {Mode::StrayBytes, Fault::StrayBytes},     {Mode::SplitReply, Fault::SplitReply},
        {Mode::SecondHeader, Fault::SecondHeader}, {Mode::Vanish, Fault::Vanish}};
    if (mode == Mode::SilentAfter) {
        rig.silenceFrom(at);
    } else if (mode == Mode::SilentModule) {
        rig.host.inspect([&](VirtualController& vc) {
            Scenario& s = vc.scenario();
            switch (command) {
            case Command::Scan:
                s.track[1].silent = true;
                break; // its status still comes from the controller
            case Command::Get:
                s.track[0].silent = true;
                break;
            case Command::MsCheck:
                s.track[17].silent = true;
                break;
            case Command::GxReport:
                s.gx[kGxUnit].silent = true;
                break;
            }
        });
    } else {
        rig.injectAt(at, lineFaults.value(mode));
    }
}

// What the command gives on a healthy line.
QStringList cleanBoxes(Command command)
{
    return command == Command::MsCheck ? QStringList{kSummary} : QStringList{};
}

QString cleanShown(Command command)
{
    switch (command) {
    case Command::Scan:
        return kFullKxList;
    case Command::Get:
        return QString::number(kHfi);
    case Command::MsCheck:
        return QString();
    case Command::GxReport:
        return gxReport(true, 64, false);
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Mode)

// Every fault of the line, the modules and the port during each command that waits for answers,
// against the virtual controller over a pty: what the user sees, and that nothing stays stuck.
class tst_fault_suite : public QObject {
    Q_OBJECT
private slots:
    void faultLeavesNoStuckState_data();
    void faultLeavesNoStuckState();
};

void tst_fault_suite::faultLeavesNoStuckState_data()
{
    // clang-format off: one row per line
    QTest::addColumn<Command>("command");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("at"); // the faulty frame, counted from the command's first
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("sent"); // frames the command sent; -1 when it polls for a time
    QTest::addColumn<bool>("heartbeat");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("shown");

    const QStringList none;
    const QStringList once{Msg::NoAnswer};
    const QStringList twice{Msg::NoAnswer, Msg::NoAnswer};

    // Scan: frame 3 asks the KX60 at address 1; frames 42 and 43 are the last YQ request and the
    // closing empty frame. A lost module reply is asked once more and costs nothing but a frame.
    QTest::newRow("scan, no reply") << Command::Scan << Mode::NoReply << 3 << once << 45 << true << true
                                    << kFullKxList;
    QTest::newRow("scan, bad checksum")
        << Command::Scan << Mode::BadChecksum << 3 << once << 45 << true << true << kFullKxList;
    QTest::newRow("scan, stray bytes")
        << Command::Scan << Mode::StrayBytes << 3 << none << 44 << true << true << kFullKxList;
    QTest::newRow("scan, split reply")
        << Command::Scan << Mode::SplitReply << 3 << none << 44 << true << true << kFullKxList;
    QTest::newRow("scan, second header")
        << Command::Scan << Mode::SecondHeader << 3 << none << 44 << true << true << kFullKxList;
    QTest::newRow("scan, silent module")
        << Command::Scan << Mode::SilentModule << 0 << none << 44 << true << true << kFullKxList;
    QTest::newRow("scan, controller falls silent")
        << Command::Scan << Mode::SilentAfter << 42 << twice << 44 << false << true << kFullKxList;
    QTest::newRow("scan, port vanishes") << Command::Scan << Mode::Vanish << 3 << once << 4 << false << false
                                         << QStringLiteral("All_KXxx|All_KX-R| 0");

    // Get: opening empty frame, the request (1), the closing empty frame (2) whose reply carries the report.
    const QString hfi = QString::number(kHfi);
    QTest::newRow("Get, no reply") << Command::Get << Mode::NoReply << 1 << once << 2 << false << true
                                   << QString();
    QTest::newRow("Get, bad checksum")
        << Command::Get << Mode::BadChecksum << 1 << once << 2 << false << true << QString();
    QTest::newRow("Get, stray bytes")
        << Command::Get << Mode::StrayBytes << 2 << none << 3 << true << true << hfi;
    QTest::newRow("Get, split reply")
        << Command::Get << Mode::SplitReply << 2 << none << 3 << true << true << hfi;
    QTest::newRow("Get, second header")
        << Command::Get << Mode::SecondHeader << 2 << none << 3 << true << true << hfi;
    QTest::newRow("Get, silent module")
        << Command::Get << Mode::SilentModule << 0 << none << 3 << true << true << QString();
    QTest::newRow("Get, controller falls silent")
        << Command::Get << Mode::SilentAfter << 1 << once << 2 << false << true << QString();
    QTest::newRow("Get, port vanishes")
        << Command::Get << Mode::Vanish << 1 << once << 2 << false << false << QString();

    // MS check: KX-R 0 answers in frame 2; the KX60 at 1 is asked in frame 3 and answers in frame 5.
    QTest::newRow("MS check, no reply")
        << Command::MsCheck << Mode::NoReply << 3 << once << 4 << false << true << QString();
    QTest::newRow("MS check, bad checksum")
        << Command::MsCheck << Mode::BadChecksum << 3 << once << 4 << false << true << QString();
    QTest::newRow("MS check, stray bytes") << Command::MsCheck << Mode::StrayBytes << 5
                                           << QStringList{kSummary} << 10 << true << true << QString();
    QTest::newRow("MS check, split reply") << Command::MsCheck << Mode::SplitReply << 5
                                           << QStringList{kSummary} << 10 << true << true << QString();
    QTest::newRow("MS check, second header") << Command::MsCheck << Mode::SecondHeader << 5
                                             << QStringList{kSummary} << 10 << true << true << QString();
    QTest::newRow("MS check, silent module")
        << Command::MsCheck << Mode::SilentModule << 0
        << QStringList{QStringLiteral("No answer from module 17")} << -1 << true << true << QString();
    QTest::newRow("MS check, controller falls silent")
        << Command::MsCheck << Mode::SilentAfter << 3 << once << 4 << false << true << QString();
    QTest::newRow("MS check, port vanishes")
        << Command::MsCheck << Mode::Vanish << 3 << once << 4 << false << false << QString();

    // GX20 report: frame 1 asks the default timing, frames 2 + 2d and 3 + 2d device d's timing and
    // power; frame 13 is the power request of device 5. The closing poll is frame 130.
    const QString full = gxReport(true, 64, false);
    const QString cut = gxReport(true, 5, true);
    QTest::newRow("GX20 report, no reply")
        << Command::GxReport << Mode::NoReply << 13 << once << 14 << false << true << cut;
    QTest::newRow("GX20 report, bad checksum")
        << Command::GxReport << Mode::BadChecksum << 13 << once << 14 << false << true << cut;
    QTest::newRow("GX20 report, stray bytes")
        << Command::GxReport << Mode::StrayBytes << 13 << none << 131 << true << true << full;
    QTest::newRow("GX20 report, split reply")
        << Command::GxReport << Mode::SplitReply << 13 << none << 131 << true << true << full;
    QTest::newRow("GX20 report, second header")
        << Command::GxReport << Mode::SecondHeader << 13 << none << 131 << true << true << full;
    // Two seconds of waiting for the default timing, then ten of final polling.
    QTest::newRow("GX20 report, silent module") << Command::GxReport << Mode::SilentModule << 0 << none << -1
                                                << true << true << gxReport(false, 0, false);
    QTest::newRow("GX20 report, controller falls silent")
        << Command::GxReport << Mode::SilentAfter << 13 << once << 14 << false << true << cut;
    QTest::newRow("GX20 report, port vanishes")
        << Command::GxReport << Mode::Vanish << 13 << once << 14 << false << false << cut;
    // clang-format on
}

void tst_fault_suite::faultLeavesNoStuckState()
{
    QFETCH(Command, command);
    QFETCH(Mode, mode);
    QFETCH(int, at);
    QFETCH(QStringList, boxes);
    QFETCH(int, sent);
    QFETCH(bool, heartbeat);
    QFETCH(bool, portOpen);
    QFETCH(QString, shown);

    FaultRig rig;
    rig.host.inspect([](VirtualController& vc) {
        vc.scenario().track[0].active[1] = quint8(kHfi);
        vc.scenario().faults.splitPauseMs = 20; // long enough that the reply really comes in pieces
    });
    rig.scan();
    rig.window->status().closeDialogs();
    // Window activation settles now, not in the middle of the command's outcome.
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QCOMPARE(rig.boxes.texts(), QStringList());
    prepare(rig, command);

    inject(rig, command, mode, at);
    const int before = rig.framesReceived();
    run(rig, command);

    QCOMPARE(rig.boxes.texts(), boxes);
    for (const auto& box : rig.boxes.boxes) {
        if (box.text == Msg::NoAnswer)
            QCOMPARE(box.icon, BoxIcon::Warning);
    }
    if (sent >= 0)
        QCOMPARE(rig.framesReceived() - before, sent);
    QCOMPARE(rig.window->link().heartbeat().isActive(), heartbeat);
    QCOMPARE(rig.port.isOpen(), portOpen);
    QCOMPARE(::shown(rig, command), shown);
    if (command == Command::Get && heartbeat) {
        // A report could still come with a later heartbeat: give it a few.
        QTRY_VERIFY(rig.framesReceived() >= before + sent + 5);
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtHFI"))->text(), shown);
    }
    // A failed exchange is told once; the stopped heartbeat does not repeat it.
    QTest::qWait(0);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(boxes.size()));

    // Nothing stays stuck: with the fault gone the same command works in full.
    rig.boxes.clear();
    rig.clearFaults();
    if (!portOpen) {
        run(rig, command);
        QCOMPARE(rig.boxes.texts(), QStringList{Msg::SelectPort});
        rig.boxes.clear();
        rig.replugAndPick();
        QVERIFY(rig.port.isOpen());
    }
    prepare(rig, command);
    run(rig, command);
    QCOMPARE(rig.boxes.texts(), cleanBoxes(command));
    QCOMPARE(::shown(rig, command), cleanShown(command));
    QVERIFY(rig.window->link().heartbeat().isActive());
    const int after = rig.framesReceived();
    QTRY_VERIFY(rig.framesReceived() >= after + 3); // the heartbeat beats again
    QCOMPARE(rig.boxes.texts(), cleanBoxes(command));
}

QTEST_MAIN(tst_fault_suite)
#include "tst_fault_suite.moc"
