// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueColour.h"
#include "log/widgets/MessageLogDialog.h"
#include "status/widgets/StatusController.h"
#include "track/widgets/TrackTab.h"

#include "WindowRig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The message log with "Show meaning" on, over a pty to the virtual controller of the default
// scenario: a status scan and a parameter Get read as what they are.
class tst_log_e2e : public QObject {
    Q_OBJECT
private slots:
    void scanAndGetReadWithTheirMeaning();
};

void tst_log_e2e::scanAndGetReadWithTheirMeaning()
{
    WindowRig rig;
    rig.window->show();
    rig.pickPort();
    rig.window->showDiagnostics();
    MessageLogDialog* log = rig.window->messageLog();
    QTest::mouseClick(WindowRig::findIn<QCheckBox>(*log, QStringLiteral("chkMeaning")), Qt::LeftButton);

    rig.window->status().scan(StatusView::Extended);
    rig.window->status().closeDialogs();
    // The KX-R at address 0 is selected after the scan; its HFI level comes back a frame late.
    rig.host.inspect([](VirtualController& vc) { vc.scenario().track[0].active[1] = 11; });
    rig.window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
    QTest::mouseClick(WindowRig::findIn<QPushButton>(rig.window->trackTab(), QStringLiteral("cmdHFI(1)")),
                      Qt::LeftButton);
    auto* hfi = WindowRig::findIn<QLineEdit>(rig.window->trackTab(), QStringLiteral("txtHFI"));
    QTRY_VERIFY(ValueColour::isMarked(*hfi));
    rig.window->link().heartbeat().stop();
    QCOMPARE(hfi->text(), QStringLiteral("11"));
    QCOMPARE(rig.boxes.texts(), QStringList());

    const QStringList lines = log->textView()->toPlainText().split(u'\n');
    const auto lineWith = [&](const QString& meaning) {
        for (const QString& line : lines) {
            if (line.mid(62).startsWith(meaning))
                return line;
        }
        return QString();
    };
    // The scan, line by line as the log shows it: bytes, then what they mean; one line per row.
    // clang-format off
    const QStringList expected = {
        ">> 2A 01 02 53                 << 0C 01 02 19 01 57           get protocol version [toggle 0, Stop] -> protocol version 3.10 A",
        ">> 6A 01 0A 0B                 << 0D 01 0A 02 08 09 55        get controller type and system version [toggle 1, Stop] -> controller ZB-E, system version 1.01 A",
        ">> 2B 01 0B 20 29              << 0E 01 0B 20 08 08 10 26     get status of track 0 [toggle 0, Stop] -> status track 0: KX-R, Active, version 1.02",
        ">> 2B 01 0B 01 48              << 0E 01 0B 01 09 08 19 3B     get status of track 1.1 [toggle 0, Stop] -> status track 1.1: KX60, Active, version 1.03 A",
        ">> 2B 01 0B 23 26              << 0E 01 0B 23 00 00 00 43     get status of track 3 [toggle 0, Stop] -> status track 3: not found",
        ">> 6B 01 0B 42 47              << 0E 01 0B 42 08 08 06 0E     get status of GX20 2 [toggle 1, Stop] -> status GX20 2: Active, version 1.00 F",
        ">> 6B 01 0B 60 29              << 0E 01 0B 60 08 08 02 74     get status of YQ 0 [toggle 1, Stop] -> status YQ 0: Active, version 1.00 B",
    };
    // clang-format on
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line));
    QCOMPARE(lines.indexOf(expected[0]), 0);

    // The Get, and the report that a later empty frame brings back.
    const QString get = lineWith(QStringLiteral("track 0: get HFI level (active) ["));
    QVERIFY2(get.startsWith(QStringLiteral(">> ")) && get.contains(QStringLiteral("  << ")), qPrintable(get));
    const QString report = lineWith(QStringLiteral("heartbeat / poll ["));
    QVERIFY2(report.endsWith(QStringLiteral("-> report track 0: HFI level = 11 (active)")),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("  << 0D 00 20 0A 01 0B 3D ")), qPrintable(report));
    QVERIFY(lines.indexOf(get) < lines.indexOf(report));

    // Unticked, the same log reads as bytes only, as it always has.
    QTest::mouseClick(WindowRig::findIn<QCheckBox>(*log, QStringLiteral("chkMeaning")), Qt::LeftButton);
    for (const QString& line : log->textView()->toPlainText().split(u'\n'))
        QVERIFY2(line.size() <= 60, qPrintable(line));
    QVERIFY(
        log->text().startsWith(QStringLiteral(">> 2A 01 02 53                 << 0C 01 02 19 01 57\r\n")));
}

QTEST_MAIN(tst_log_e2e)
#include "tst_log_e2e.moc"
