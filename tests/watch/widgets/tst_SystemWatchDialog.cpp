// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/picture/WatchColours.h"
#include "watch/widgets/EventListModel.h"
#include "watch/widgets/SystemWatchDialog.h"
#include "watch/widgets/TimelineView.h"

#include "../WatchRig.h"
#include "RecordingFileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The window on the scripted line: kx2 drops out at 5 s and is back at 15 s.
struct DialogRig : WatchLine {
    // Declared before `dialog`, so it is built first and the dialog gets a finished object. Tests
    // queue paths in `answers` and read back the captions and suggested names the dialog asked
    // for.
    RecordingFileDialogs files;
    // `link` and `boxes` come from the `WatchLine` base, which is built before any member. The
    // clock lambda hands the dialog the rig's fake wall time, so every stamp in tables, events and
    // the timeline follows `advanceTo`.
    SystemWatchDialog dialog{link, boxes, files, [this] { return wallNow(); }};

    // The scripted scenario reaches the base first. The dialog is shown so that clicks reach
    // visible widgets and the timeline can be grabbed as a picture.
    DialogRig() : WatchLine(story()) { dialog.show(); }

    static Scenario story()
    {
        Scenario s = Scenario::defaultScenario();
        // Each change falls halfway between scans: the 10 s scan sees kx2 gone and the 20 s scan
        // sees it back.
        s.script = {{5s, "kx2", "present", 0}, {15s, "kx2", "present", 1}};
        return s;
    }
    // Looks widgets up by object name. A wrong name or type gives null, and the tests dereference
    // it without a check.
    template <class T> T* find(const char* name) { return dialog.findChild<T*>(QLatin1String(name)); }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // The fake clock moves first, so the scan that `tick` runs at once is stamped with the new
    // time. No real timer is waited on.
    void scanAt(std::chrono::milliseconds at)
    {
        advanceTo(at);
        dialog.watch().scheduler().tick();
    }
    // Start, then the scans at 10 s and 20 s: the drop-out and the return.
    void watchTheStory()
    {
        click("cmdWatchStart");
        scanAt(10s);
        scanAt(20s);
    }
    // Reads through the view's model, so rows are counted as shown: newest first and after any
    // module filter.
    QString eventText(int row, int column)
    {
        auto* view = find<QTableView>("tblWatchEvents");
        return view->model()->index(row, column).data().toString();
    }
};

// Unset cells have no item. They read as an empty string, so a comparison fails instead of
// crashing.
QString text(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// The System Watch window: its controls, tables and the timeline's model, on a fake clock.
class tst_SystemWatchDialog : public QObject {
    Q_OBJECT
private slots:
    void startShowsTheSystem();
    void eventsNewestFirstAndByModule();
    void timelineShowsTheDropOut();
    void placeNotKnownIsShownSo();
    void lineHealthTable();
    // Qt Test runs `save` once per row added here, and each row gets a fresh rig.
    void save_data();
    void save();
    void saveThatFails();
    void copy();
    void clearAndStop();
};

void tst_SystemWatchDialog::startShowsTheSystem()
{
    DialogRig rig;
    QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("KorvelConfig - System Watch"));
    QVERIFY(!rig.find<QPushButton>("cmdWatchStop")->isEnabled());
    rig.click("cmdWatchStart");
    QVERIFY(rig.dialog.watch().isRunning());
    QVERIFY(!rig.find<QPushButton>("cmdWatchStart")->isEnabled());
    QVERIFY(rig.find<QPushButton>("cmdWatchStop")->isEnabled());
    auto* state = rig.find<QTableWidget>("tblWatchState");
    // Nine rows: the controller and the eight modules of the default scenario.
    QCOMPARE(state->rowCount(), 9);
    QCOMPARE(text(state, 0, 0), QStringLiteral("Controller"));
    QCOMPARE(text(state, 0, 2), QStringLiteral("OK"));
    QCOMPARE(text(state, 0, 3), QStringLiteral("ZB-E 1.01 A"));
    QCOMPARE(text(state, 2, 0), QStringLiteral("KX#1"));
    QCOMPARE(text(state, 2, 1), QStringLiteral("KX60"));
    QCOMPARE(text(state, 5, 0), QStringLiteral("KX#1.1"));
    QCOMPARE(text(state, 5, 4), QStringLiteral("2025-03-14 20:00:00"));
    // The first scan gives one "found" event per row of the state table. Newest first puts the
    // controller, found first, at row 8.
    QCOMPARE(rig.find<QTableView>("tblWatchEvents")->model()->rowCount(), 9);
    QCOMPARE(rig.eventText(0, EventListModel::Module), QStringLiteral("YQ#0"));
    QCOMPARE(rig.eventText(8, EventListModel::Module), QStringLiteral("Controller"));
    QVERIFY2(rig.find<QLabel>("lblWatchState")
                 ->text()
                 .startsWith(QStringLiteral("Watching: 1 scans, one every 10 s")),
             qPrintable(rig.find<QLabel>("lblWatchState")->text()));
    // A plain start shows no message box.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatchDialog::eventsNewestFirstAndByModule()
{
    DialogRig rig;
    rig.watchTheStory();
    QCOMPARE(rig.eventText(0, EventListModel::Module), QStringLiteral("KX#2"));
    QCOMPARE(rig.eventText(0, EventListModel::Event), QStringLiteral("appeared"));
    QCOMPARE(rig.eventText(1, EventListModel::Event), QStringLiteral("disappeared"));
    QCOMPARE(rig.eventText(1, EventListModel::Was), QStringLiteral("Active"));
    QCOMPARE(rig.eventText(1, EventListModel::Now), QStringLiteral("Not Found"));
    QVERIFY(rig.eventText(1, EventListModel::Time).startsWith(QStringLiteral("2025-03-14 20:00:10")));

    auto* filter = rig.find<QComboBox>("cboWatchModule");
    // Index 0 is the entry for all modules, so any single module's index is above 0.
    QCOMPARE(filter->count(), 10); // all modules, the controller and the eight modules
    const int kx2 = filter->findText(QStringLiteral("KX#2"));
    QVERIFY(kx2 > 0);
    filter->setCurrentIndex(kx2);
    // `setCurrentIndex` alone does not emit `activated`, which Qt sends only for user choices. The
    // test emits it so the dialog applies the filter.
    emit filter->activated(kx2);
    auto* model = rig.find<QTableView>("tblWatchEvents")->model();
    // KX#2 has three events: found at the start, then disappeared, then appeared.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(rig.eventText(2, EventListModel::Event), QStringLiteral("found"));
    // A new scan keeps the choice and adds only what belongs to it.
    rig.scanAt(30s);
    QCOMPARE(filter->currentText(), QStringLiteral("KX#2"));
    QCOMPARE(model->rowCount(), 3);
    emit filter->activated(0);
    // 11 = nine first "found" events + the drop-out + the return. The 30 s scan added none.
    QCOMPARE(model->rowCount(), 11);

    auto* state = rig.find<QTableWidget>("tblWatchState");
    QCOMPARE(text(state, 3, 0), QStringLiteral("KX#2"));
    QCOMPARE(text(state, 3, 2), QStringLiteral("Active"));
    // Column 4 now carries the 20 s scan's time, when KX#2 came back.
    QVERIFY(text(state, 3, 4).startsWith(QStringLiteral("2025-03-14 20:00:20")));
}

void tst_SystemWatchDialog::timelineShowsTheDropOut()
{
    DialogRig rig;
    rig.watchTheStory();
    // No scan runs here. The timeline's end still follows the clock to 30 s.
    rig.advanceTo(30s);
    TimelineView& view = rig.dialog.timeline();
    QCOMPARE(view.from(), rig.wallStart);
    QCOMPARE(view.to(), rig.wallNow());
    const auto lanes = view.lanes();
    QCOMPARE(int(lanes.size()), 9);
    // Lane order matches the state table: lane 3 and row 3 are both KX#2.
    QCOMPARE(lanes[3].module, WatchModule::track(2));
    const auto& segments = lanes[3].segments;
    // Three segments: present, absent from the 10 s scan, present again from the 20 s scan up to
    // now.
    QCOMPARE(int(segments.size()), 3);
    QCOMPARE(segments[1].state, WatchTimeline::State::Absent);
    QCOMPARE(segments[2].to, view.to());
    QCOMPARE(lanes[3].changes, 3);

    // Painted: the drop-out is a stretch of the absent colour in KX#2's lane.
    view.resize(700, 300);
    const QImage image = view.grab().toImage();
    const QRect lane = view.laneRect(3);
    const int y = lane.center().y();
    int absent = 0;
    for (int x = lane.left(); x < image.width(); ++x)
        absent += image.pixelColor(x, y) == WatchColours::of(WatchTimeline::State::Absent);
    QVERIFY2(absent > 50 && absent < 400, qPrintable(QString::number(absent)));
    // `tickStep` is static, so it is checked without the widget.
    QCOMPARE(TimelinePainter::tickStep(3'600'000, 700, 70), qint64(600'000));
    QCOMPARE(TimelinePainter::tickStep(30'000, 700, 70), qint64(5'000));
}

void tst_SystemWatchDialog::placeNotKnownIsShownSo()
{
    DialogRig rig;
    rig.click("cmdWatchStart");
    // GX20 2's poll is answered, twice, for another request: the scan cannot tell what is there.
    rig.vc.scenario().gx[2].inject = Fault::ForeignReply;
    rig.scanAt(10s);
    auto* state = rig.find<QTableWidget>("tblWatchState");
    QCOMPARE(text(state, 7, 0), QStringLiteral("GX#2"));
    QCOMPARE(text(state, 7, 2), QStringLiteral("not known"));
    QCOMPARE(rig.eventText(0, EventListModel::Module), QStringLiteral("GX#2"));
    QCOMPARE(rig.eventText(0, EventListModel::Event), QStringLiteral("not known"));
    QCOMPARE(rig.eventText(0, EventListModel::Was), QStringLiteral("Active"));
    // Its lane goes grey for no answer, never the colour of a module not found.
    rig.advanceTo(20s);
    const auto lanes = rig.dialog.timeline().lanes();
    const auto lane = std::find_if(lanes.begin(), lanes.end(),
                                   [](const auto& l) { return l.module == WatchModule::gx20(2); });
    QVERIFY(lane != lanes.end());
    QCOMPARE(lane->segments.back().state, WatchTimeline::State::NoAnswer);
    // An unanswered module is reported in the tables, not by a message box.
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatchDialog::lineHealthTable()
{
    DialogRig rig;
    rig.click("cmdWatchStart");
    auto* health = rig.find<QTableWidget>("tblLineHealth");
    QCOMPARE(health->rowCount(), 2);
    QCOMPARE(text(health, 0, 0), QStringLiteral("Since the start"));
    // Column 1 counts every write the fake port saw, so it must equal the port's own tally.
    QCOMPARE(text(health, 0, 1), QString::number(rig.port.writes.size()));
    QCOMPARE(text(health, 0, 2), QStringLiteral("0"));
    QCOMPARE(text(health, 0, 6), QStringLiteral("3.0"));
    QCOMPARE(text(health, 1, 0), QStringLiteral("2025-03-14 20:00"));
    // Makes the next poll go unanswered, which shows as one failure in column 2 after the 10 s
    // scan.
    rig.faultAt(0, Fault::NoReply);
    rig.scanAt(10s);
    QCOMPARE(text(health, 0, 2), QStringLiteral("1"));
    QCOMPARE(text(health, 0, 1), QString::number(rig.port.writes.size()));
}

void tst_SystemWatchDialog::save_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("CSV") << "events.csv" << false;
    QTest::newRow("JSON lines") << "events.jsonl" << false;
    QTest::newRow("CSV of one module") << "kx2.csv" << true;
}

void tst_SystemWatchDialog::save()
{
    QFETCH(QString, file);
    QFETCH(bool, filtered);
    DialogRig rig;
    rig.watchTheStory();
    if (filtered) {
        auto* filter = rig.find<QComboBox>("cboWatchModule");
        emit filter->activated(filter->findText(QStringLiteral("KX#2")));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // The recording file dialog answers the save prompt with this path.
    rig.files.answers = {path};
    rig.click("cmdWatchSave");
    QCOMPARE(rig.files.captions, QStringList{QStringLiteral("Save Watch Events")});
    // The suggested name ends in .csv even for the JSON-lines row. It is stamped from the fake
    // clock's date and minute.
    QCOMPARE(rig.files.suggested, QStringList{QStringLiteral("korvel-watch-20250314-2000.csv")});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const bool json = file.endsWith(QLatin1String(".jsonl"));
    // CSV files carry one header line more than JSON lines.
    const int events = filtered ? 3 : 11;
    QCOMPARE(lines.size(), events + (json ? 0 : 1));
    if (json) {
        // The last line is the newest event, so saved files run oldest first, unlike the list.
        // Modules are written as lower-case keys such as "kx2".
        const QJsonObject last = QJsonDocument::fromJson(lines.last().toUtf8()).object();
        QCOMPARE(last.value(QStringLiteral("module")).toString(), QStringLiteral("kx2"));
        QCOMPARE(last.value(QStringLiteral("event")).toString(), QStringLiteral("appeared"));
    } else {
        QCOMPARE(lines.first(), QStringLiteral("time,module,event,was,now"));
        QVERIFY2(lines.last().endsWith(QStringLiteral(",kx2,appeared,Not Found,Active")),
                 qPrintable(lines.last()));
        // The first data line is the oldest event. That is the controller's "found" unfiltered, or
        // KX#2's own when filtered.
        QVERIFY(lines[1].contains(filtered ? QStringLiteral(",kx2,found,")
                                           : QStringLiteral(",controller,found,")));
    }
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_SystemWatchDialog::saveThatFails()
{
    DialogRig rig;
    rig.click("cmdWatchStart");
    // With no answer queued, the recorded dialog gives no path.
    rig.click("cmdWatchSave"); // cancelled: nothing happens
    QVERIFY(rig.boxes.boxes.empty());
    // A path in a directory that does not exist makes the write fail and brings up one box.
    rig.files.answers = {QStringLiteral("/nonexistent-korvel-dir/events.csv")};
    rig.click("cmdWatchSave");
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The watch events could not be saved.")});
    QVERIFY(!rig.boxes.boxes[0].detail.isEmpty());
}

void tst_SystemWatchDialog::copy()
{
    DialogRig rig;
    rig.watchTheStory();
    rig.click("cmdWatchCopy");
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // 12 = one header + the 11 events, since nothing is selected and all rows are copied.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("Time\tModule\tEvent\tWas\tNow"));
    // The clipboard is tab-separated and newest first, with display labels such as "KX#2" rather
    // than the saved keys.
    QCOMPARE(lines[1], QStringLiteral("2025-03-14 20:00:20\tKX#2\tappeared\tNot Found\tActive"));
    // Once a row is selected, only that row is copied, after the header.
    rig.find<QTableView>("tblWatchEvents")->selectRow(1);
    rig.click("cmdWatchCopy");
    lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[1].endsWith(QStringLiteral("\tKX#2\tdisappeared\tActive\tNot Found")));
}

void tst_SystemWatchDialog::clearAndStop()
{
    DialogRig rig;
    rig.watchTheStory();
    // The spin box is in seconds and changes the running watch at once.
    rig.find<QSpinBox>("spnWatchInterval")->setValue(30);
    QCOMPARE(rig.dialog.watch().interval(), 30s);
    rig.click("cmdWatchClear");
    // Clearing empties the events and the health counts, but the state table keeps all nine
    // modules.
    QCOMPARE(rig.find<QTableView>("tblWatchEvents")->model()->rowCount(), 0);
    QCOMPARE(text(rig.find<QTableWidget>("tblLineHealth"), 0, 1), QStringLiteral("0"));
    QCOMPARE(rig.find<QTableWidget>("tblWatchState")->rowCount(), 9);
    rig.click("cmdWatchStop");
    QVERIFY(!rig.dialog.watch().isRunning());
    QVERIFY(rig.find<QPushButton>("cmdWatchStart")->isEnabled());
    // Three scans: the one at start, then those at 10 s and 20 s.
    QCOMPARE(rig.find<QLabel>("lblWatchState")->text(), QStringLiteral("Stopped after 3 scans"));
    // Closing the window leaves a running watch running.
    rig.click("cmdWatchStart");
    rig.dialog.close();
    QVERIFY(rig.dialog.watch().isRunning());
}

// `QTEST_MAIN` makes the application object the widgets need. The moc include is needed because
// the `Q_OBJECT` class is declared in this .cpp.
QTEST_MAIN(tst_SystemWatchDialog)
#include "tst_SystemWatchDialog.moc"
