// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/FixedFont.h"

#include "LogWindowRig.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// The log window's view and its controls, each one clicked, over the real link on a scripted port;
// saving and recording are in tst_MessageLogFiles.
class tst_MessageLogDialog : public QObject {
    Q_OBJECT
private slots:
    void windowKeepsItsPlaceAndGrowsOnlyWider();
    void controlsInARowBesideClearLog_data();
    void controlsInARowBesideClearLog();
    void byDefaultTheTextIsTheBytes();
    void showMeaning();
    void meaningOfAFailedExchangeComesAfterItsBox();
    void aRequestStillWaitingShowsWhenTheWindowRepaints();
    void timestamps();
    void pause();
    void copy();
    void viewFollowsTheNewestLineUntilScrolledAway();
    void oldestLinesLeaveAtTheLimit();
    void aHiddenWindowShowsEveryLineWhenShownAgain();
    void aBurstOfExchangesIsPaintedTogether();
};

// The log window has a fixed size and position, and a fixed focus and tab order: Clear Log first,
// then the text view.
void tst_MessageLogDialog::windowKeepsItsPlaceAndGrowsOnlyWider()
{
    LogWindowRig rig;
    QCOMPARE(rig.log->windowTitle(), QStringLiteral("Message Log"));
    QCOMPARE(rig.log->size(), QSize(1100, 507));
    QCOMPARE(rig.log->minimumSize(), rig.log->maximumSize()); // a fixed border
    QCOMPARE(rig.log->geometry().topLeft(), QPoint(186, 250));
    QCOMPARE(rig.find("cmdClear")->geometry(), QRect(8, 472, 81, 25));
    QPlainTextEdit* text = rig.log->textView();
    QCOMPARE(text->geometry(), QRect(8, 8, 1085, 457));
    QCOMPARE(text->font(), FixedFont::logFont(9));
    // Focus is checked only when the window is active, since some platforms never activate it.
    QVERIFY(rig.find("cmdClear")->hasFocus() || !rig.log->isActiveWindow());
    QCOMPARE(rig.find("cmdClear")->nextInFocusChain(), text);
}

void tst_MessageLogDialog::controlsInARowBesideClearLog_data()
{
    // There is one row per control in Clear Log's row. lblSkipped starts hidden and appears only
    // while paused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("chkMeaning") << "chkMeaning"
                                << "Show meaning" << true;
    QTest::newRow("chkTimestamps") << "chkTimestamps"
                                   << "Timestamps" << true;
    QTest::newRow("chkPause") << "chkPause"
                              << "Pause" << true;
    QTest::newRow("lblSkipped") << "lblSkipped"
                                << "Skipped: 0" << false;
    QTest::newRow("chkRecord") << "chkRecord"
                               << "Record to file" << true;
    QTest::newRow("cmdSave") << "cmdSave"
                             << "Save..." << true;
    QTest::newRow("cmdCopy") << "cmdCopy"
                             << "Copy" << true;
}

void tst_MessageLogDialog::controlsInARowBesideClearLog()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    LogWindowRig rig;
    QWidget* w = rig.find(name.toLatin1().constData());
    const QString text = qobject_cast<QAbstractButton*>(w) ? static_cast<QAbstractButton*>(w)->text()
                                                           : qobject_cast<QLabel*>(w)->text();
    QCOMPARE(text, caption);
    QCOMPARE(w->isVisible(), visible);
    if (auto* check = qobject_cast<QCheckBox*>(w))
        QVERIFY(!check->isChecked());
    // In the row of "Clear Log", right of it, inside the window, wide enough for its caption.
    const QRect g = w->geometry();
    // The control must lie within Clear Log's band, from y 472 down to 497.
    QVERIFY2(g.top() >= 472 && g.bottom() <= 472 + 25, qPrintable(name));
    // It must start right of Clear Log, whose right edge is 8 + 81 = 89.
    QVERIFY(g.left() > 8 + 81);
    // The right limit matches the text view's edge. For example, with a width of 1100 the
    // control's right must stay below 1093, which is 8 + 1085.
    QVERIFY(g.right() < rig.log->width() - 7);
    // lblSkipped is exempt from the width check because its text grows with the skip count.
    QVERIFY(g.width() >= w->sizeHint().width() || name == QStringLiteral("lblSkipped"));
    // No other control of the row overlaps it.
    for (QWidget* other : rig.log->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The text view is left out of the comparison; the loop checks every other direct child.
        if (other != w && other != rig.log->textView())
            QVERIFY2(!other->geometry().intersects(g), qPrintable(name + " overlaps " + other->objectName()));
    }
}

void tst_MessageLogDialog::byDefaultTheTextIsTheBytes()
{
    LogWindowRig rig;
    rig.exchange();
    rig.silent = true;
    // The silent exchange gets no reply, so its line holds only the padded request.
    rig.exchange();
    QCOMPARE(rig.log->text(), kAnswered + "\r\n>> 6A 01 00 15               \r\n");
}

void tst_MessageLogDialog::showMeaning()
{
    LogWindowRig rig;
    rig.exchange();
    // Turning meaning on rebuilds the text from the stored exchanges, so lines logged before the
    // click get their meaning too.
    rig.click("chkMeaning");
    const QString first = kAnswered + meaning(kAnswered, "reset fault [toggle 0, Stop] -> empty");
    QCOMPARE(rig.log->text(), first + "\r\n");
    rig.exchange();
    // The second request's bytes differ from the first, and the meaning below reads "toggle 1"
    // where the first reads "toggle 0".
    const QString second = QStringLiteral(">> 6A 01 00 15                 << 08 78");
    const QString both =
        first + "\r\n" + second + meaning(second, "reset fault [toggle 1, Stop] -> empty") + "\r\n";
    QCOMPARE(rig.log->text(), both);
    // The meaning column starts at the same place on every line.
    const QStringList lines = rig.log->textView()->toPlainText().split(u'\n');
    QCOMPARE(lines[0].indexOf(QStringLiteral("reset")), lines[1].indexOf(QStringLiteral("reset")));

    rig.click("chkMeaning");
    // Turning meaning off again gives back the plain bytes for both lines.
    QCOMPARE(rig.log->text(), kAnswered + "\r\n" + second + "\r\n");
}

void tst_MessageLogDialog::meaningOfAFailedExchangeComesAfterItsBox()
{
    LogWindowRig rig;
    rig.click("chkMeaning");
    rig.silent = true;
    // While the box is open the request stands alone, as it always has.
    QString duringBox;
    // onShow captures the text at the moment the box appears, which is before the failed exchange
    // is completed.
    rig.boxes.onShow = [&](const RecordingMessageBoxes::Box&) { duringBox = rig.log->text(); };
    rig.exchange();
    QCOMPARE(duringBox, kUnanswered);
    // Once the box is gone, the failed line gets its meaning ending in "no reply".
    QCOMPARE(rig.log->text(),
             kUnanswered + meaning(kUnanswered, "reset fault [toggle 0, Stop] -> no reply") + "\r\n");
}

void tst_MessageLogDialog::aRequestStillWaitingShowsWhenTheWindowRepaints()
{
    LogWindowRig rig;
    rig.click("chkMeaning");
    const QByteArray request = FrameCodec::encodeRequest(std::vector<quint8>{1, 0}, true, 0);
    // The raw request is appended as it goes out, before its exchange is known.
    rig.log->append(kUnanswered);
    QCOMPARE(rig.log->text(), kUnanswered);
    // A box open during the wait runs the event loop: the request appears on its own.
    QCoreApplication::processEvents();
    // Running the event loop, as an open box does, paints the waiting request into the view
    // without any exchange.
    QCOMPARE(rig.log->textView()->toPlainText(), kUnanswered);
    rig.log->append(QStringLiteral("\r\n"));
    // Completing the exchange with an empty reply turns the line into a full one with its meaning.
    // The view's plain text ends lines with a newline rather than CRLF.
    rig.log->addExchange({request, {}, kUnanswered + QStringLiteral("\r\n")});
    QCOMPARE(rig.log->textView()->toPlainText(),
             kUnanswered + meaning(kUnanswered, "reset fault [toggle 0, Stop] -> no reply") + u'\n');
}

void tst_MessageLogDialog::timestamps()
{
    LogWindowRig rig;
    rig.exchange();
    // Timestamps switched on later still apply to the earlier line, so each exchange keeps its own
    // time from the fake clock, here 250 ms apart.
    rig.click("chkTimestamps");
    rig.exchange();
    QCOMPARE(rig.log->text(),
             "14:03:22.917 " + kAnswered + "\r\n14:03:23.167 >> 6A 01 00 15                 << 08 78\r\n");
    rig.click("chkMeaning");
    QVERIFY(rig.log->text().startsWith(
        "14:03:22.917 " + kAnswered + meaning(kAnswered, "reset fault [toggle 0, Stop] -> empty") + "\r\n"));
    // Switching both options off, one after the other, brings back the bare lines.
    rig.click("chkTimestamps");
    rig.click("chkMeaning");
    QVERIFY(rig.log->text().startsWith(kAnswered + "\r\n"));
}

void tst_MessageLogDialog::pause()
{
    LogWindowRig rig;
    rig.exchange();
    rig.click("chkPause");
    auto* skipped = rig.find<QLabel>("lblSkipped");
    QVERIFY(skipped->isVisible());
    QCOMPARE(skipped->text(), QStringLiteral("Skipped: 0"));
    rig.exchange();
    // link().exchange({}) is called here, and the heartbeat is then stopped so that only the two
    // rig exchanges reach the skip count.
    rig.window->link().exchange({}); // an empty reply to a heartbeat logs nothing, so skips nothing
    rig.window->link().heartbeat().stop();
    rig.exchange();
    // Two exchanges were skipped, and the window still shows only the line logged before the
    // pause.
    QCOMPARE(skipped->text(), QStringLiteral("Skipped: 2"));
    QCOMPARE(rig.log->text(), kAnswered + "\r\n");

    // Unpausing hides the label and does not bring back the skipped lines; only new lines appear.
    rig.click("chkPause");
    QVERIFY(!skipped->isVisible());
    rig.exchange();
    QCOMPARE(rig.log->text(), kAnswered + "\r\n>> 2A 01 00 55                 << 08 78\r\n");
}

void tst_MessageLogDialog::copy()
{
    LogWindowRig rig;
    rig.exchange();
    rig.exchange();
    rig.click("cmdCopy");
    // With nothing selected, Copy puts the whole text on the clipboard: two lines, two newlines.
    QCOMPARE(QGuiApplication::clipboard()->text(), rig.log->textView()->toPlainText());
    QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 2);

    // With a selection, the selection only: here the first line and its line break.
    QTextCursor c(rig.log->textView()->document());
    // The cursor is anchored at the start of the document, and moving it to the next block selects
    // the first line together with its break.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    rig.log->textView()->setTextCursor(c);
    rig.click("cmdCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), kAnswered + "\n");
}

void tst_MessageLogDialog::viewFollowsTheNewestLineUntilScrolledAway()
{
    LogWindowRig rig;
    QScrollBar* bar = rig.log->textView()->verticalScrollBar();
    for (int i = 0; i < 60; ++i)
        rig.exchange();
    // Sixty exchanges fill the view past its height. The scroll follows later, so both checks
    // wait.
    QTRY_VERIFY(bar->maximum() > 20);
    QTRY_COMPARE(bar->value(), bar->maximum());

    bar->setValue(3); // the user reads an older line
    for (int i = 0; i < 5; ++i)
        rig.exchange();
    // The short wait lets any pending scroll happen, so the check below sees the view truly left
    // alone.
    QTest::qWait(20);
    QCOMPARE(bar->value(), 3);

    bar->setValue(bar->maximum()); // and comes back to the end
    for (int i = 0; i < 5; ++i)
        rig.exchange();
    QTRY_COMPARE(bar->value(), bar->maximum());
    // There are 71 blocks: 60 + 5 + 5 lines, plus the empty line being written.
    QCOMPARE(rig.log->textView()->document()->blockCount(), 71);
}

void tst_MessageLogDialog::oldestLinesLeaveAtTheLimit()
{
    LogWindowRig rig;
    const int limit = MessageLogModel::kLineLimit;
    const int full = limit + MessageLogModel::kTrimBatch;
    const QByteArray request = FrameCodec::encodeRequest(std::vector<quint8>{1, 0}, true, 0);
    const auto line = [&](int i) {
        // Each line is just its own number, so the first and last blocks show which lines
        // survived.
        const QString text = QString::number(i) + QStringLiteral("\r\n");
        rig.log->append(text);
        rig.log->addExchange({request, {}, text});
    };
    for (int i = 0; i < full; ++i)
        line(i);
    QTextDocument* doc = rig.log->textView()->document();
    QCOMPARE(doc->blockCount(), full + 1); // the lines and the empty line being written
    line(full);
    QCOMPARE(doc->blockCount(), limit + 1);
    QCOMPARE(doc->firstBlock().text(), QString::number(full + 1 - limit));
    QCOMPARE(doc->lastBlock().previous().text(), QString::number(full));
    QCOMPARE(rig.log->model().lines().size(), std::size_t(limit));
    // Shown again with an option, the window holds the same lines.
    rig.click("chkTimestamps");
    QCOMPARE(doc->blockCount(), limit + 1);
    QCOMPARE(doc->firstBlock().text(), "14:03:22.917 " + QString::number(full + 1 - limit));
}

void tst_MessageLogDialog::aHiddenWindowShowsEveryLineWhenShownAgain()
{
    // The same exchanges, one window watched throughout and one hidden in between.
    LogWindowRig watched;
    LogWindowRig hidden;
    // Both rigs get the same clicks and exchanges, so their texts can be compared line for line.
    for (LogWindowRig* rig : {&watched, &hidden}) {
        rig->click("chkMeaning");
        rig->exchange();
    }
    hidden.log->hide();
    for (LogWindowRig* rig : {&watched, &hidden}) {
        rig->exchange();
        rig->silent = true;
        rig->exchange();
        rig->silent = false;
        rig->exchange();
    }
    QCOMPARE(hidden.log->text(), watched.log->text());
    // Four lines exist, the silent exchange included.
    QCOMPARE(hidden.log->text().count(QStringLiteral("\r\n")), 4);
    // Nobody saw the view meanwhile; it was left as it was.
    QCOMPARE(hidden.log->textView()->document()->blockCount(), 2);

    hidden.log->show();
    // Showing the window brings its view up to the model, and it is then scrolled to the end.
    QCOMPARE(hidden.log->textView()->toPlainText(), watched.log->textView()->toPlainText());
    QScrollBar* bar = hidden.log->textView()->verticalScrollBar();
    QTRY_COMPARE(bar->value(), bar->maximum());
    // Lines go on arriving the usual way once it shows.
    hidden.exchange();
    watched.exchange();
    QCOMPARE(hidden.log->textView()->toPlainText(), watched.log->textView()->toPlainText());

    // Paused while hidden: the skipped lines are counted all the same.
    hidden.click("chkPause");
    hidden.log->hide();
    hidden.exchange();
    // The skip count grows while the window is hidden too.
    QCOMPARE(hidden.find<QLabel>("lblSkipped")->text(), QStringLiteral("Skipped: 1"));
}

void tst_MessageLogDialog::aBurstOfExchangesIsPaintedTogether()
{
    LogWindowRig rig;
    // Waiting a little longer than one repaint interval makes the next exchange count as the first
    // after a quiet spell.
    QTest::qWait(int(MessageLogDialog::kRepaintInterval.count()) + 10);
    QWidget* view = rig.log->textView();
    rig.exchange(); // after a quiet spell a line is painted at once
    QVERIFY(view->updatesEnabled());
    // The text is in the view at once; the painting waits for the burst's next turn.
    int held = 0;
    for (int i = 0; i < 20; ++i) {
        rig.exchange();
        // The count is i + 2 newlines: the line before the burst, plus i + 1 burst lines. At i = 0
        // that makes two.
        QCOMPARE(view->property("plainText").toString().count(u'\n'), i + 2);
        held += view->updatesEnabled() ? 0 : 1;
        QCoreApplication::processEvents();
    }
    // Painting was held on more than half of the 20 burst exchanges.
    QVERIFY(held > 10);
    // Painting must resume within four intervals once the burst stops, and the view then ends
    // scrolled to the last line.
    QTRY_VERIFY_WITH_TIMEOUT(view->updatesEnabled(), int(MessageLogDialog::kRepaintInterval.count()) * 4);
    QScrollBar* bar = rig.log->textView()->verticalScrollBar();
    QTRY_COMPARE(bar->value(), bar->maximum());
}

QTEST_MAIN(tst_MessageLogDialog)
#include "tst_MessageLogDialog.moc"
