// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/widgets/BackupCommands.h"
#include "backup/widgets/CompareDialog.h"
#include "common/MessageBoxes.h"
#include "watch/core/SystemWatch.h"

#include "../cli/e2e/CtlRun.h"
#include "../watch/WatchRig.h"
#include "FakeFileDialogs.h"
#include "FaultRig.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// A controller that answers the status poll of one place, twice in a row, with a well-formed reply
// to another request. The scan gives the place up as not known; every flow that uses the reading
// (the comparison in both front ends and between two files, the restore plan, the watch) says
// "not known", never "absent", and still lists the module that really went and the value that
// really changed.
class tst_foreign_reply : public QObject {
    Q_OBJECT
private slots:
    void everyFlowSaysNotKnown_data();
    void everyFlowSaysNotKnown();
};

namespace {

using namespace std::chrono_literals;

// What really changes after the backup: GX20 0 leaves, the KX60's stored HFI level goes from 8 to 3.
void change(VirtualController& vc)
{
    vc.scenario().gx[0].present = false;
    vc.scenario().track[1].permanent[1] = 3;
}

// Every poll of the place is answered with the reply to another request.
void answerForAnother(VirtualController& vc, const QByteArray& poll)
{
    RequestFault f;
    f.request = poll;
    f.fault = Fault::ForeignReply;
    vc.scenario().faults.byRequest = {f};
}

QStringList tableRows(const QTableWidget* table)
{
    QStringList out;
    for (int r = 0; table && r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        out << cells.join(u'|');
    }
    return out;
}

QStringList idsAndKinds(const QJsonArray& rows)
{
    QStringList out;
    for (const QJsonValue& v : rows)
        out << v[QStringLiteral("id")].toString() + QLatin1Char(' ') + v[QStringLiteral("kind")].toString();
    return out;
}

QString brief(const WatchEvent& e)
{
    return QStringLiteral("%1 %2 %3 -> %4").arg(e.module.id(), WatchEvent::kindName(e.kind), e.was, e.now);
}

QStringList briefs(const EventStore& store, qsizetype from)
{
    QStringList out;
    for (qsizetype i = from; i < store.size(); ++i)
        out << brief(store.at(i));
    return out;
}

} // namespace

void tst_foreign_reply::everyFlowSaysNotKnown_data()
{
    QTest::addColumn<QByteArray>("poll"); // the status poll that gets foreign replies
    QTest::addColumn<QString>("id");      // the place as the command line names it
    QTest::addColumn<QString>("name");    // and as tables show it
    QTest::addColumn<QString>("place");   // and as the gaps are named
    QTest::newRow("track unit") << QByteArray("\x01\x0b\x20", 3) << "kx0"
                                << "KX-R 0"
                                << "track module 0";
    QTest::newRow("second unit") << QByteArray("\x01\x0b\x01", 3) << "kx1.1"
                                 << "KX60 1.1"
                                 << "second unit of track module 1";
    QTest::newRow("GX20") << QByteArray("\x01\x0b\x42", 3) << "gx2"
                          << "GX20 2"
                          << "GX20 2";
    QTest::newRow("YQ") << QByteArray("\x01\x0b\x60", 3) << "yq0"
                        << "YQ 0"
                        << "YQ 0";
}

void tst_foreign_reply::everyFlowSaysNotKnown()
{
    QFETCH(QByteArray, poll);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, place);
    const QString gap = place + QStringLiteral(": the status scan got no answer");

    // The window on one virtual controller, korvelctl on another that holds the same system.
    FaultRig rig;
    SimulatorHost other(Scenario::defaultScenario());
    QString error;
    QVERIFY2(other.start(&error), qPrintable(error));
    const QStringList port{QStringLiteral("--port"), other.devicePath()};
    FakeFileDialogs files;
    rig.window->backup().setFileDialogs(files);
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.json"));
    const auto trigger = [&](const char* action) {
        rig.window->findChild<QAction*>(QLatin1String(action))->trigger();
    };
    files.saves = {before};
    trigger("mnuBackUp");
    QVERIFY(QFile::exists(before));
    rig.boxes.clear();

    for (SimulatorHost* host : {&rig.host, &other}) {
        host->inspect([&](VirtualController& vc) {
            change(vc);
            answerForAnother(vc, poll);
        });
    }
    const QStringList changed{QStringLiteral("KX60 1.0|Permanent|HFI level|8|3"),
                              QStringLiteral("GX20 0||Module|GX20, version 1.00 E|absent")};

    // The window: the real change in the differences, the place apart as not known.
    files.opens = {before};
    trigger("mnuCompare");
    CompareDialog* dialog = rig.window->backup().compareDialog();
    QVERIFY(dialog);
    QCOMPARE(tableRows(dialog->findChild<QTableWidget*>(QStringLiteral("tblDifferences"))), changed);
    const QStringList notKnown = tableRows(dialog->findChild<QTableWidget*>(QStringLiteral("tblNotKnown")));
    QCOMPARE(notKnown.size(), 1);
    QVERIFY2(notKnown[0].startsWith(name + QStringLiteral("||Module|"))
                 && notKnown[0].endsWith(u"|not known"),
             qPrintable(notKnown[0]));
    QVERIFY(!notKnown[0].contains(QLatin1String("absent")));
    // The gap was named; a reply that came is no "Geen antwoord van Korvel".
    QVERIFY(!rig.boxes.texts().contains(Msg::NoAnswer));
    QVERIFY2(rig.boxes.texts().join(u'\n').contains(QLatin1String("The system was read with gaps")),
             qPrintable(rig.boxes.texts().join(u'\n')));

    // korvelctl: the same, and exit status 3 for a reading with gaps.
    const CtlRun compare =
        CtlRun::run(QStringList{QStringLiteral("compare"), before, QStringLiteral("--json")} + port);
    QVERIFY2(compare.exitCode == 3, compare.describe());
    QVERIFY2(compare.err.contains(gap), compare.describe());
    const QJsonObject comparison = compare.json();
    QVERIFY(!comparison[QStringLiteral("matches")].toBool());
    QCOMPARE(idsAndKinds(comparison[QStringLiteral("differences")].toArray()),
             (QStringList{"kx1 value", "gx0 moduleOnlyFirst"}));
    const QJsonArray ctlNotKnown = comparison[QStringLiteral("notKnown")].toArray();
    QCOMPARE(idsAndKinds(ctlNotKnown), QStringList{id + QStringLiteral(" moduleNotKnown")});
    QCOMPARE(ctlNotKnown[0][QStringLiteral("secondText")].toString(), QStringLiteral("not known"));
    QCOMPARE(ctlNotKnown[0][QStringLiteral("module")].toString(), name);
    const CtlRun text = CtlRun::run(QStringList{QStringLiteral("compare"), before} + port);
    QVERIFY2(text.exitCode == 3, text.describe());
    QVERIFY2(text.out.contains(QRegularExpression(
                 QStringLiteral("\n%1 +Module .* not known\n").arg(QRegularExpression::escape(name)))),
             text.describe());
    QVERIFY2(!text.out.contains(
                 QRegularExpression(QRegularExpression::escape(name) + QStringLiteral(" .*absent"))),
             text.describe());

    // The restore plan writes the real change, nothing to the place, and names it as not known.
    const CtlRun dry = CtlRun::run(
        QStringList{QStringLiteral("restore"), before, QStringLiteral("--dry-run"), QStringLiteral("--json")}
        + port);
    QVERIFY2(dry.exitCode == 3, dry.describe());
    const QJsonObject plan = dry.json()[QStringLiteral("plan")].toObject();
    const QJsonArray writes = plan[QStringLiteral("writes")].toArray();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0][QStringLiteral("id")].toString(), QStringLiteral("kx1"));
    QCOMPARE(writes[0][QStringLiteral("key")].toString(), QStringLiteral("hfiLevel"));
    QStringList skipped;
    for (const QJsonValue& v : plan[QStringLiteral("skipped")].toArray())
        skipped << v[QStringLiteral("id")].toString() + QStringLiteral(": ")
                + v[QStringLiteral("reason")].toString().section(QLatin1Char(':'), 1, 1).trimmed();
    skipped.sort();
    QCOMPARE(skipped, (QStringList{"gx0: not found on the layout", id + QStringLiteral(": not known")}));

    // Two files: the one that recorded the place as not known against the one with the module there.
    const QString after = dir.filePath(QStringLiteral("after.json"));
    const CtlRun backup = CtlRun::run(QStringList{QStringLiteral("backup"), after} + port);
    QVERIFY2(backup.exitCode == 3 && backup.err.contains(gap), backup.describe());
    const CtlRun files2 = CtlRun::run({QStringLiteral("compare"), before, after, QStringLiteral("--json")});
    QVERIFY2(files2.exitCode == 3, files2.describe());
    QCOMPARE(idsAndKinds(files2.json()[QStringLiteral("differences")].toArray()),
             (QStringList{"kx1 value", "gx0 moduleOnlyFirst"}));
    const QJsonArray fileNotKnown = files2.json()[QStringLiteral("notKnown")].toArray();
    QCOMPARE(idsAndKinds(fileNotKnown), QStringList{id + QStringLiteral(" moduleNotKnown")});
    QCOMPARE(fileNotKnown[0][QStringLiteral("firstText")].toString(),
             ctlNotKnown[0][QStringLiteral("firstText")].toString());
    QCOMPARE(fileNotKnown[0][QStringLiteral("secondText")].toString(), QStringLiteral("not known"));

    // One scan of the watch: the place is not known, the GX20 that went has disappeared.
    WatchRig watch;
    watch.watch.start();
    const qsizetype found = watch.watch.events().size();
    change(watch.vc);
    answerForAnother(watch.vc, poll);
    watch.scanAt(10s);
    QStringList events = briefs(watch.watch.events(), found);
    events.sort();
    QStringList expected{id + QStringLiteral(" not known Active -> -"),
                         QStringLiteral("gx0 disappeared Active -> Not Found")};
    expected.sort();
    QCOMPARE(events, expected);
    QVERIFY(watch.watch.controllerAnswering());
    bool rowNotKnown = false;
    for (const SystemWatch::Row& row : watch.watch.rows())
        rowNotKnown |= row.module.id() == id && row.state.presence == Presence::NoAnswer;
    QVERIFY(rowNotKnown);
    // Not known from the very first scan: told so, not left out as if nothing were there.
    Scenario faulty = Scenario::defaultScenario();
    RequestFault f;
    f.request = poll;
    f.fault = Fault::ForeignReply;
    faulty.faults.byRequest = {f};
    WatchRig first(faulty);
    first.watch.start();
    const QStringList firstEvents = briefs(first.watch.events(), 0);
    QVERIFY2(firstEvents.contains(id + QStringLiteral(" not known  -> -")),
             qPrintable(firstEvents.join(u'\n')));
    QVERIFY(!firstEvents.contains(id + QStringLiteral(" found  -> Active")));
}

QTEST_MAIN(tst_foreign_reply)
#include "tst_foreign_reply.moc"
