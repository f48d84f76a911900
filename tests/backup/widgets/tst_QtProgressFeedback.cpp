// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/SystemReader.h"
#include "common/widgets/QtProgressFeedback.h"

#include "../JobRig.h"

#include <QPaintEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The progress dialog of a long job: modal, what it shows, the window repainting between
// exchanges, and Cancel taking effect before the next exchange.
class tst_QtProgressFeedback : public QObject {
    Q_OBJECT

private slots:
    void showsWhatTheJobDoes();
    void repaintsAndCancelsBetweenExchanges();
};

namespace {

// Counts its paint events.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

void tst_QtProgressFeedback::showsWhatTheJobDoes()
{
    QWidget window;
    QtProgressFeedback progress(&window);
    QVERIFY(!progress.dialog());
    progress.begin(QStringLiteral("Back Up System"));
    QProgressDialog* dialog = progress.dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Back Up System"));
    QCOMPARE(dialog->maximum(), 0); // busy until the job knows how much there is

    progress.show({QStringLiteral("Reading GX20 2, active set"), 300, 588, std::chrono::seconds(12)});
    QCOMPARE(dialog->maximum(), 588);
    QCOMPARE(dialog->value(), 300);
    QCOMPARE(dialog->labelText(), QStringLiteral("Reading GX20 2, active set\n300 of 588\nAbout 12 s left"));
    QVERIFY(!progress.cancelRequested());

    // Within the refresh time only a new step is drawn at once; the count waits.
    progress.show({QStringLiteral("Reading GX20 2, active set"), 301, 588, std::chrono::seconds(12)});
    QCOMPARE(dialog->value(), 300);
    progress.show({QStringLiteral("Reading GX20 2, permanent set"), 302, 588, std::nullopt});
    QCOMPARE(dialog->value(), 302);
    QCOMPARE(dialog->labelText(), QStringLiteral("Reading GX20 2, permanent set\n302 of 588"));
    QTest::qWait(int(QtProgressFeedback::kRefresh.count()) + 20);
    progress.show({QStringLiteral("Reading GX20 2, permanent set"), 303, 588, std::nullopt});
    QCOMPARE(dialog->value(), 303);

    dialog->findChild<QPushButton*>()->click();
    QVERIFY(progress.cancelRequested());
    progress.end();
    QVERIFY(!progress.dialog());
    QVERIFY(!progress.cancelRequested());
}

void tst_QtProgressFeedback::repaintsAndCancelsBetweenExchanges()
{
    JobRig rig(Scenario::defaultScenario());
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtProgressFeedback progress(&window);
    const int paintsBefore = window.paints;
    int paintsAtClick = -1;
    constexpr int kClickAtFrame = 100;

    // Something asks the window to repaint during the job, and the user clicks Cancel while the
    // hundredth frame is on the line.
    const auto respond = rig.port.responder;
    rig.port.responder = [&](FakeSerialPort& p, const QByteArray& written) {
        respond(p, written);
        window.update();
        if (int(p.writes.size()) == kClickAtFrame) {
            QTimer::singleShot(0, [&] {
                paintsAtClick = window.paints;
                progress.dialog()->findChild<QPushButton*>()->click();
            });
        }
    };
    progress.begin(QStringLiteral("Back Up System"));
    const auto result = SystemReader(rig.session, rig.listener, progress.hooks()).read();
    progress.end();

    QCOMPARE(result.outcome, JobOutcome::Cancelled);
    QCOMPARE(int(rig.port.writes.size()), kClickAtFrame);
    QVERIFY2(paintsAtClick > paintsBefore, "the window repainted while the job ran");
}

QTEST_MAIN(tst_QtProgressFeedback)
#include "tst_QtProgressFeedback.moc"
