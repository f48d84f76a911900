// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/widgets/TrackTab.h"

#include "FaultRig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

enum class Command { Scan, MsCheck, GxReport, GroupSet, Erase, GxAllTime, GxAllErase };

const QString kEraseKx =
    QStringLiteral("Warning! This will permanently erase all settings of all selected KX-units");
const QString kEraseGx =
    QStringLiteral("Warning! This will permanently erase all settings of all selected GX20-units");

void select(FaultRig& rig, const QString& selector, int code)
{
    auto* cbo = rig.find<QComboBox>(selector);
    const int index = cbo->findData(code);
    QVERIFY2(index >= 0, "entry missing after the scan");
    cbo->setCurrentIndex(index);
    emit cbo->activated(index);
}

// The tab, the selection and the field each command needs.
void prepare(FaultRig& rig, Command command)
{
    auto* tabs = rig.find<QTabWidget>(QStringLiteral("SSTab1"));
    switch (command) {
    case Command::Scan:
        break;
    case Command::MsCheck:
    case Command::Erase:
        tabs->setCurrentIndex(0);
        select(rig, QStringLiteral("cboKX"), KxItem::AllKXxx);
        break;
    case Command::GroupSet:
        tabs->setCurrentIndex(0);
        select(rig, QStringLiteral("cboKX"), KxItem::AllKXxx);
        rig.find<QLineEdit>(QStringLiteral("txtHFI"))->setText(QStringLiteral("3"));
        break;
    case Command::GxReport:
        tabs->setCurrentIndex(1);
        select(rig, QStringLiteral("cboGX"), 0);
        break;
    case Command::GxAllTime:
    case Command::GxAllErase:
        tabs->setCurrentIndex(1);
        select(rig, QStringLiteral("cboGX"), -1);
        break;
    }
}

void run(FaultRig& rig, Command command)
{
    static const QMap<Command, QString> buttons{
        {Command::MsCheck, "cmdMS(1)"},   {Command::GxReport, "cmdGetGXConfig"},
        {Command::GroupSet, "cmdHFI(0)"}, {Command::Erase, "cmdErase"},
        {Command::GxAllTime, "cmdTIME"},  {Command::GxAllErase, "cmdGXerase"}};
    if (command == Command::Scan) {
        auto* status = rig.find<QPushButton>(QStringLiteral("cmdStatus"));
        QTest::mousePress(status, Qt::LeftButton);
        QTest::mouseRelease(status, Qt::LeftButton);
        return;
    }
    QTest::mouseClick(rig.find<QPushButton>(buttons.value(command)), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Command)

// The controller is switched off in the middle of each command that sends several requests, over
// a pty to the virtual controller: at most two "Geen antwoord van Korvel" boxes, at most two
// unanswered requests (each a reply time of waiting), and then quiet until the user acts.
class tst_silent_controller : public QObject {
    Q_OBJECT
private slots:
    void silenceEndsTheCommand_data();
    void silenceEndsTheCommand();
};

void tst_silent_controller::silenceEndsTheCommand_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("versionWait"); // the version reply is late: the scan waits for it
    QTest::addColumn<int>("at");   // the first frame, counted from the command's first, that gets no reply
    QTest::addColumn<int>("sent"); // frames the command sends in all
    QTest::addColumn<int>("lost"); // of those, unanswered ones; each shows a box

    // Scan of the default scenario: frame 0 the version, 1 the controller, 2..18 the track
    // modules (with the KX60's second unit), 19..26 the GX20 units, 27..42 YQ, 43 the closing frame.
    // Every request is asked once more after a lost reply; the second loss in a row ends the scan.
    QTest::newRow("scan, silent from its first request") << Command::Scan << false << 0 << 2 << 2;
    QTest::newRow("scan, silent from the controller request") << Command::Scan << false << 1 << 3 << 2;
    QTest::newRow("scan, silent among the track modules") << Command::Scan << false << 10 << 12 << 2;
    QTest::newRow("scan, silent among the GX20 units") << Command::Scan << false << 20 << 22 << 2;
    QTest::newRow("scan, silent for the closing frame") << Command::Scan << false << 43 << 45 << 2;
    QTest::newRow("scan, silent while waiting for the version") << Command::Scan << true << 3 << 5 << 2;

    // The others stop at their first unanswered frame.
    QTest::newRow("MS check, opening frame") << Command::MsCheck << false << 0 << 1 << 1;
    QTest::newRow("MS check, polling for module 0") << Command::MsCheck << false << 2 << 3 << 1;
    QTest::newRow("MS check, closing frame") << Command::MsCheck << false << 9 << 10 << 1;
    QTest::newRow("GX20 report, opening frame") << Command::GxReport << false << 0 << 1 << 1;
    QTest::newRow("GX20 report, device 34") << Command::GxReport << false << 70 << 71 << 1;
    QTest::newRow("GX20 report, closing poll") << Command::GxReport << false << 130 << 131 << 1;
    QTest::newRow("group Set, second unit") << Command::GroupSet << false << 2 << 3 << 1;
    QTest::newRow("group Set, closing frame") << Command::GroupSet << false << 4 << 5 << 1;
    QTest::newRow("erase, first unit") << Command::Erase << false << 1 << 2 << 1;
    QTest::newRow("GX20 All, Set Default Time, unit 3") << Command::GxAllTime << false << 4 << 5 << 1;
    QTest::newRow("GX20 All, Set Default Time, closing frame") << Command::GxAllTime << false << 9 << 10 << 1;
    QTest::newRow("GX20 All, erase, opening frame") << Command::GxAllErase << false << 0 << 1 << 1;
}

void tst_silent_controller::silenceEndsTheCommand()
{
    QFETCH(Command, command);
    QFETCH(bool, versionWait);
    QFETCH(int, at);
    QFETCH(int, sent);
    QFETCH(int, lost);

    FaultRig rig;
    rig.scan();
    rig.window->status().closeDialogs();
    QCOMPARE(rig.boxes.texts(), QStringList());
    prepare(rig, command);
    if (versionWait)
        rig.host.inspect([](VirtualController& vc) { vc.scenario().controller.versionDelay = 50; });

    rig.silenceFrom(at);
    const int before = rig.framesReceived();
    run(rig, command);

    QStringList expected;
    if (command == Command::Erase)
        expected << kEraseKx;
    if (command == Command::GxAllErase)
        expected << kEraseGx;
    expected += QStringList(lost, Msg::NoAnswer);
    QCOMPARE(rig.boxes.texts(), expected);
    QCOMPARE(rig.framesReceived() - before, sent);
    QVERIFY(rig.port.isOpen());

    // The heartbeat stays off: no further frame and no further box until the user acts.
    QVERIFY(!rig.window->link().heartbeat().isActive());
    QTest::qWait(300);
    QCOMPARE(rig.framesReceived() - before, sent);
    QCOMPARE(rig.boxes.texts(), expected);
}

QTEST_MAIN(tst_silent_controller)
#include "tst_silent_controller.moc"
