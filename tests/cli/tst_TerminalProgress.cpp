// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include <QTest>
#include <cstdio>

// The progress line: its text, drawn in place only where someone watches, wiped before others write.
class tst_TerminalProgress : public QObject {
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void drawnAndWiped();
    void silentWithoutATerminal();
};

namespace {

// Reads back everything written to f from the start as raw bytes, so the escape sequences compare
// exactly.
QByteArray contents(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    QByteArray out;
    char buffer[256];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.append(buffer, qsizetype(n));
    return out;
}

// Builds a report. left is set only when an estimate is given and otherwise keeps the default of
// JobProgress.
JobProgress progress(const char* step, int done, int total, std::optional<int> left)
{
    JobProgress p;
    p.step = QString::fromLatin1(step);
    p.done = done;
    p.total = total;
    if (left)
        p.left = std::chrono::seconds(*left);
    return p;
}

} // namespace

void tst_TerminalProgress::line_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("left"); // -1: no estimate
    QTest::addColumn<QString>("text");

    // With a total of 0 the count is left out and only the step is shown.
    QTest::newRow("scan, amount unknown") << "Scanning the system" << 0 << 0 << -1 << "Scanning the system";
    // The count follows the step after two spaces.
    QTest::newRow("count, no estimate yet")
        << "Reading KX-R 0, active set" << 3 << 588 << -1 << "Reading KX-R 0, active set  3/588";
    // 75 seconds is written as 1 min 15 s, after two more spaces.
    QTest::newRow("with estimate") << "Reading GX20 2, permanent set" << 500 << 588 << 75
                                   << "Reading GX20 2, permanent set  500/588  About 1 min 15 s left";
    // A step of 100 characters is cut to 75 plus three dots, and no count follows.
    QTest::newRow("cut to the terminal")
        << QString(100, QLatin1Char('x')) << 1 << 2 << -1 << QString(75, QLatin1Char('x')) + "...";
    // clang-format on
}

void tst_TerminalProgress::line()
{
    QFETCH(QString, step);
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(int, left);
    QFETCH(QString, text);
    // The step is set afterwards because the column is a QString. A left of -1 becomes no
    // estimate.
    JobProgress p = progress("", done, total, left < 0 ? std::nullopt : std::optional<int>(left));
    p.step = step;
    QCOMPARE(TerminalProgress::line(p), text);
}

void tst_TerminalProgress::drawnAndWiped()
{
    std::FILE* f = std::tmpfile();
    {
        // true treats the stream as a terminal, so lines are drawn.
        TerminalProgress bar(f, true);
        // Each drawn line starts with a carriage return and ESC [K, which goes back to column 0
        // and erases the line.
        bar.show(progress("Scanning the system", 0, 0, std::nullopt));
        // Within the redraw interval the next report is skipped: a job reports after every exchange.
        bar.show(progress("Reading values", 1, 10, std::nullopt));
        // clear wipes the shown line with the same carriage return and erase.
        bar.clear();
        bar.clear(); // nothing shown, nothing to wipe
        // This report is drawn although it follows the skipped one closely: after the clear
        // nothing is on screen.
        bar.show(progress("Reading values", 2, 10, std::nullopt));
    } // the last line is wiped when the command ends
    // Trace: the first line, one wipe for the first clear and none for the second, the third
    // report, and a last wipe from the destructor.
    QCOMPARE(contents(f),
             QByteArray("\r\033[KScanning the system\r\033[K\r\033[KReading values  2/10\r\033[K"));
    std::fclose(f);
}

void tst_TerminalProgress::silentWithoutATerminal()
{
    std::FILE* f = std::tmpfile();
    {
        // false means no terminal, so nothing is drawn.
        TerminalProgress bar(f, false);
        bar.show(progress("Scanning the system", 0, 0, std::nullopt));
        bar.clear();
        const JobHooks hooks = bar.hooks();
        hooks.progress(progress("Reading values", 1, 2, 1));
        // Here the hooks report no request to cancel.
        QVERIFY(!hooks.cancelRequested());
    }
    // Not a byte was written by show, clear, the hooks or the destructor.
    QCOMPARE(contents(f), QByteArray());
    std::fclose(f);
}

QTEST_GUILESS_MAIN(tst_TerminalProgress)
#include "tst_TerminalProgress.moc"
