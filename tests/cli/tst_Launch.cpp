// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Launch.h"

#include "RecordingMessageBoxes.h"
#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "cli/TerminalProgress.h"

#include <QTest>
#include <cstdio>

// Dispatch runs only the command it is given by name: anything else is a usage error, and
// never falls through to another command.
class tst_Launch : public QObject {
    Q_OBJECT
private slots:
    void unknownCommandIsAUsageError_data();
    void unknownCommandIsAUsageError();
};

void tst_Launch::unknownCommandIsAUsageError_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("unknown") << "frobnicate";
    QTest::newRow("empty") << "";
    QTest::newRow("restore in capitals") << "RESTORE";
    QTest::newRow("restore with a blank") << "restore ";
}

void tst_Launch::unknownCommandIsAUsageError()
{
    QFETCH(QString, command);
    Invocation invocation;
    invocation.command = command;
    invocation.arguments = {QStringLiteral("layout.json")};
    invocation.port = QStringLiteral("/dev/korvel-test-missing");
    invocation.yes = true;
    RecordingMessageBoxes boxes;
    CtlSession session(boxes);
    std::FILE* out = std::tmpfile();
    Output output(out, false);
    TerminalProgress progress(out, false);

    QCOMPARE(dispatch(invocation, session, output, progress), ExitCode::Usage);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unknown command: ") + command});
    // Nothing was opened, so nothing could have been read or written.
    QVERIFY(!session.port().isOpen());
    QCOMPARE(std::ftell(out), 0L);
    std::fclose(out);
}

QTEST_GUILESS_MAIN(tst_Launch)
#include "tst_Launch.moc"
