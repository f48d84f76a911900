// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StderrMessageBoxes.h"

#include "cli/Interruption.h"

#include <QTest>
#include <csignal>
#include <cstdio>

// Box texts on standard error, and questions answered by --yes, by the terminal, or refused.
class tst_StderrMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot fills a table, and QTest runs the slot of the same name once for each of
    // its rows, so format, questions and isYes run once per row.
    void format_data();
    void format();
    void messages();
    void roomIsMadeBeforeWriting();
    void questions_data();
    void questions();
    void isYes_data();
    void isYes();
    // Last: it leaves the program interrupted.
    void afterCtrlCTheAnswerIsNo();
};

namespace {

// A stream in memory that can be read back.
struct Stream {
    // The temporary file is opened for update, so reading and writing share one stream position;
    // text and fill rewind it.
    std::FILE* file = std::tmpfile();
    ~Stream() { std::fclose(file); }
    // Flushes what the boxes wrote, goes back to the start and reads everything, so each call
    // returns all text written so far, not just what came since the last call.
    QString text()
    {
        std::fflush(file);
        std::rewind(file);
        QByteArray out;
        char buffer[256];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            out.append(buffer, qsizetype(n));
        return QString::fromLocal8Bit(out);
    }
    // Writes what is to be typed and rewinds, so the boxes read it from the start as if typed at
    // the terminal; it has to come before the question is shown.
    void fill(const char* text)
    {
        std::fputs(text, file);
        std::rewind(file);
    }
};

} // namespace

void tst_StderrMessageBoxes::format_data()
{
    // clang-format off: one row per line
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("out");

    // A text of one line with no detail gets the program prefix and one line end.
    QTest::newRow("one line") << "Geen antwoord van Korvel"
                              << ""
                              << "korvelctl: Geen antwoord van Korvel\n";
    // Each line of the detail goes on its own line, indented by two spaces under the text.
    QTest::newRow("with detail")
        << "Fout bij openen COM poort"
        << "The device /dev/ttyUSB0 does not exist.\nPlug it in."
        << "korvelctl: Fout bij openen COM poort\n  The device /dev/ttyUSB0 does not exist.\n  Plug it in.\n";
    // CR LF becomes LF, and the empty line stays empty without indent. Later lines of the text
    // itself are indented like detail.
    QTest::newRow("CR LF lines") << "KX-R 0 is master\r\n\r\nYour master/slave settings are OK"
                                 << ""
                                 << "korvelctl: KX-R 0 is master\n\n  Your master/slave settings are OK\n";
    // A trailing line end is dropped rather than leaving an empty last line.
    QTest::newRow("trailing line end") << "Done\r\n"
                                       << ""
                                       << "korvelctl: Done\n";
    // clang-format on
}

void tst_StderrMessageBoxes::format()
{
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(QString, out);
    // format is static and is checked without any stream.
    QCOMPARE(StderrMessageBoxes::format(text, detail), out);
}

void tst_StderrMessageBoxes::messages()
{
    Stream err;
    Stream in;
    StderrMessageBoxes boxes(err.file, in.file, StderrMessageBoxes::Questions::Refuse);
    // A message without buttons is written and answered Ok, even in Refuse mode.
    QCOMPARE(boxes.show(QStringLiteral("Selecteer communicatie poort")), BoxAnswer::Ok);
    QCOMPARE(boxes.show(QStringLiteral("Geen antwoord van Korvel"), BoxIcon::Critical), BoxAnswer::Ok);
    // shown counts every box, and lastText keeps the text of the latest one.
    QCOMPARE(boxes.shown(), 2);
    QCOMPARE(boxes.lastText(), QStringLiteral("Geen antwoord van Korvel"));
    // Each message is one prefixed line, in the order the messages were shown.
    QCOMPARE(
        err.text(),
        QStringLiteral("korvelctl: Selecteer communicatie poort\nkorvelctl: Geen antwoord van Korvel\n"));
}

void tst_StderrMessageBoxes::roomIsMadeBeforeWriting()
{
    Stream err;
    Stream in;
    StderrMessageBoxes boxes(err.file, in.file, StderrMessageBoxes::Questions::Confirm);
    // A progress line on the same stream is wiped first; here the hook leaves a mark instead.
    boxes.setBeforeWrite([&err] { std::fputs("|", err.file); });
    // The hook runs before this message is written, so its mark lands in front of the text.
    boxes.show(QStringLiteral("Geen antwoord van Korvel"));
    // A question answered by --yes writes nothing, so needs no room.
    QCOMPARE(boxes.show(QStringLiteral("Write?"), BoxIcon::Warning, BoxButtons::OkCancel), BoxAnswer::Ok);
    // The single mark shows the hook was called once, for the one box that was written.
    QCOMPARE(err.text(), QStringLiteral("|korvelctl: Geen antwoord van Korvel\n"));
}

void tst_StderrMessageBoxes::questions_data()
{
    // clang-format off: one row per line
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");

    // The modes travel through the table as int, and questions casts them back.
    const int ask = int(StderrMessageBoxes::Questions::Ask);
    // Confirm answers yes even though "n" waits in the input, and it writes no prompt.
    QTest::newRow("--yes asks nothing") << int(StderrMessageBoxes::Questions::Confirm) << "n\n" << true << "";
    // Refuse writes the question without the [y/N] prompt and answers no even though "y" waits in
    // the input.
    QTest::newRow("no terminal refuses") << int(StderrMessageBoxes::Questions::Refuse) << "y\n"
                                         << false << "korvelctl: Write 3 values?\n";
    QTest::newRow("answered y") << ask << "y\n" << true << "korvelctl: Write 3 values? [y/N] ";
    // Surrounding spaces and letter case are ignored.
    QTest::newRow("answered yes") << ask << " YES \n" << true << "korvelctl: Write 3 values? [y/N] ";
    QTest::newRow("answered n") << ask << "n\n" << false << "korvelctl: Write 3 values? [y/N] ";
    // An empty answer is no, the default that the capital N shows.
    QTest::newRow("just Enter") << ask << "\n" << false << "korvelctl: Write 3 values? [y/N] ";
    // At end of input a line end is written so that the prompt line is finished.
    QTest::newRow("end of input") << ask << "" << false << "korvelctl: Write 3 values? [y/N] \n";
    // clang-format on
}

void tst_StderrMessageBoxes::questions()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, err);
    Stream errStream;
    Stream in;
    // The typed rows are plain ASCII, so the Latin-1 bytes are exactly what the boxes read.
    in.fill(typed.toLatin1().constData());
    StderrMessageBoxes boxes(errStream.file, in.file, StderrMessageBoxes::Questions(mode));
    const BoxAnswer answer =
        boxes.show(QStringLiteral("Write 3 values?"), BoxIcon::Warning, BoxButtons::OkCancel);
    // Ok counts as yes; any other answer counts as no.
    QCOMPARE(answer == BoxAnswer::Ok, ok);
    QCOMPARE(errStream.text(), err);
}

void tst_StderrMessageBoxes::isYes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("y") << "y" << true;
    QTest::newRow("Y") << "Y" << true;
    // The line end around the word is ignored.
    QTest::newRow("yes") << "yes\n" << true;
    // The whole answer has to match, not just its start.
    QTest::newRow("yes please") << "yes please" << false;
    // Only the English y and yes are taken as yes.
    QTest::newRow("ja") << "ja" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_StderrMessageBoxes::isYes()
{
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QCOMPARE(StderrMessageBoxes::isYes(answer), yes);
}

void tst_StderrMessageBoxes::afterCtrlCTheAnswerIsNo()
{
    // The handler has to be installed before the signal is raised. Without it SIGINT keeps its
    // default action and ends the test program.
    Interruption::install();
    std::raise(SIGINT);
    // Checked first, so a handler that did not record the signal is told apart from a wrong answer
    // below.
    QVERIFY(Interruption::raised());
    Stream err;
    Stream in;
    in.fill("y\n");
    StderrMessageBoxes boxes(err.file, in.file, StderrMessageBoxes::Questions::Ask);
    // A "y" waiting in the input does not count once Ctrl+C has been pressed.
    QCOMPARE(boxes.show(QStringLiteral("Write 3 values?"), BoxIcon::Warning, BoxButtons::OkCancel),
             BoxAnswer::Cancel);
    // The prompt is still written and ended with a line end, as at end of input, and the waiting
    // "y" is not used.
    QCOMPARE(err.text(), QStringLiteral("korvelctl: Write 3 values? [y/N] \n"));
}

// Runs the private slots in the order they are declared, with a QCoreApplication and no GUI;
// afterCtrlCTheAnswerIsNo relies on that order to run last.
QTEST_GUILESS_MAIN(tst_StderrMessageBoxes)
#include "tst_StderrMessageBoxes.moc"
