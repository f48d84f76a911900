// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/core/WatchReport.h"
#include "watch/picture/TimelinePainter.h"
#include "watch/picture/WatchColours.h"
#include "watch/widgets/EventListModel.h"
#include "watch/widgets/SystemWatchDialog.h"
#include "watch/widgets/TimelineView.h"

#include "../WatchRig.h"
#include "RecordingFileDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kMinute = 60'000;

// The largest system watched for an hour, a scan a minute: KX#3.1 leaves for one scan at 10 min,
// GX#2 holds from 20 to 25 min, KX#5 is at fault from 30 to 40 min.
struct HourRig : WatchLine {
    RecordingFileDialogs files;
    SystemWatchDialog dialog{link, boxes, files, [this] { return wallNow(); }};

    HourRig() : WatchLine(story())
    {
        dialog.resize(1000, 720);
        dialog.show();
    }

    static Scenario story()
    {
        Scenario s = Scenario::largestScenario();
        s.script = {{9min + 30s, "kx19", "present", 0}, {10min + 30s, "kx19", "present", 1},
                    {19min + 30s, "gx2", "hold", 1},    {24min + 30s, "gx2", "hold", 0},
                    {29min + 30s, "kx5", "fault", 1},   {39min + 30s, "kx5", "fault", 0}};
        return s;
    }
    template <class T> T* find(const char* name) { return dialog.findChild<T*>(QLatin1String(name)); }
    TimelineView& view() { return dialog.timeline(); }

    void watchTheHour()
    {
        QTest::mouseClick(find<QPushButton>("cmdWatchStart"), Qt::LeftButton);
        for (int minute = 1; minute <= 60; ++minute) {
            advanceTo(std::chrono::minutes(minute));
            dialog.watch().scheduler().tick();
        }
    }
    int laneOf(WatchModule module)
    {
        const auto lanes = view().lanes();
        for (int i = 0; i < int(lanes.size()); ++i) {
            if (lanes[std::size_t(i)].module == module)
                return i;
        }
        return -1;
    }
    // The number of the first event of `module` of this kind.
    quint64 eventNumber(WatchModule module, WatchEvent::Kind kind)
    {
        const EventStore& store = dialog.watch().events();
        for (qsizetype i = 0; i < store.size(); ++i) {
            if (store.at(i).module == module && store.at(i).kind == kind)
                return store.dropped() + quint64(i);
        }
        return quint64(-1);
    }
    const WatchEvent& event(quint64 number)
    {
        const EventStore& store = dialog.watch().events();
        return store.at(qsizetype(number - store.dropped()));
    }
    // The point in `module`'s lane at `time`, the lane scrolled into sight.
    QPoint pointAt(WatchModule module, qint64 time)
    {
        const int index = laneOf(module);
        view().scrollBar().setValue(index * TimelinePainter(view().font()).laneHeight());
        const QRect lane = view().laneRect(index);
        const QRect area = view().laneArea();
        return {TimelinePainter::xOf(time, area, view().from(), view().to()), lane.center().y()};
    }
};

} // namespace

// The timeline of the largest system: legible lanes, a time axis to zoom and pan, hover and click.
class tst_WatchTimelineView : public QObject {
    Q_OBJECT
private slots:
    void lanesAreATextLineHighAndScroll();
    void zoomAndPanChangeTheSpan();
    void hoverAndClickFindTheEvents();
    void notScannedYetBeforeTheFirstScan();
    void onlyModulesWithEvents();
    void savePicture_data();
    void savePicture();
};

void tst_WatchTimelineView::lanesAreATextLineHighAndScroll()
{
    HourRig rig;
    rig.watchTheHour();
    TimelineView& view = rig.view();
    view.resize(700, 300);
    const auto lanes = view.lanes();
    QCOMPARE(int(lanes.size()), 41); // the controller, 16 KX60 with both units, 8 GX20 units
    const QFontMetrics metrics = view.fontMetrics();
    int widest = 0;
    for (const auto& lane : lanes)
        widest = std::max(widest, metrics.horizontalAdvance(lane.module.label()));
    const QRect area = view.laneArea();
    QVERIFY(view.scrollBar().isVisibleTo(&view));
    QVERIFY(view.scrollBar().maximum() > 0);
    // Every lane, scrolled into sight: a text line high at least, with room left of it for the
    // longest name, and directly under the one before.
    for (int i = 0; i < int(lanes.size()); ++i) {
        view.scrollBar().setValue(view.scrollBar().maximum());
        view.scrollBar().setValue(std::min(view.scrollBar().maximum(), i * (metrics.height() + 4)));
        const QRect lane = view.laneRect(i);
        QVERIFY2(!lane.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(lane.height() >= metrics.height());
        QVERIFY(lane.left() >= widest);
        QVERIFY(area.contains(lane.topLeft()));
        if (i > 0) {
            const QRect before = view.laneRect(i - 1);
            if (!before.isEmpty())
                QCOMPARE(before.bottom() + 1, lane.top());
        }
    }
    // Painted at the bottom of the scroll: the last lane shows, its name's pixels drawn in its row.
    view.scrollBar().setValue(view.scrollBar().maximum());
    const QRect last = view.laneRect(int(lanes.size()) - 1);
    QVERIFY(!last.isEmpty());
    QVERIFY(last.bottom() <= area.bottom());
    const QImage image = view.grab().toImage();
    int ink = 0;
    for (int y = last.top(); y <= last.bottom(); ++y) {
        for (int x = 0; x < last.left(); ++x)
            ink += image.pixelColor(x, y) != view.palette().base().color();
    }
    QVERIFY2(ink > 10, qPrintable(QString::number(ink)));
}

void tst_WatchTimelineView::zoomAndPanChangeTheSpan()
{
    HourRig rig;
    rig.watchTheHour();
    TimelineView& view = rig.view();
    const qint64 now = rig.wallNow();
    QCOMPARE(view.from(), rig.wallStart);
    QCOMPARE(view.to(), now);

    QTest::mouseClick(rig.find<QPushButton>("cmdTimeline10Min"), Qt::LeftButton);
    QCOMPARE(view.to(), now);
    QCOMPARE(view.to() - view.from(), 10 * kMinute);

    // Zooming keeps the time under the pointer where it is.
    const QRect area = view.laneArea();
    const int x = area.left() + area.width() / 4;
    const qint64 under = TimelinePainter::timeAt(x, area, view.from(), view.to());
    view.zoom(0.5, x);
    QCOMPARE(view.to() - view.from(), 5 * kMinute);
    QVERIFY(qAbs(TimelinePainter::timeAt(x, area, view.from(), view.to()) - under) < 1000);

    // The wheel: a notch forward narrows the span.
    const qint64 before = view.to() - view.from();
    const QPointF at(area.center());
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    QVERIFY2(view.to() - view.from() < before, qPrintable(QString::number(view.to() - view.from())));

    // A drag to the right shows earlier times; the span stays.
    const qint64 span = view.to() - view.from();
    const qint64 end = view.to();
    QTest::mousePress(&view, Qt::LeftButton, {}, area.center());
    QMouseEvent move(QEvent::MouseMove, QPointF(area.center() + QPoint(100, 0)),
                     view.mapToGlobal(QPointF(area.center() + QPoint(100, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, area.center() + QPoint(100, 0));
    QVERIFY2(view.to() < end, qPrintable(QString::number(end - view.to())));
    QCOMPARE(view.to() - view.from(), span);

    QTest::mouseClick(rig.find<QPushButton>("cmdTimelineHour"), Qt::LeftButton);
    QCOMPARE(view.to() - view.from(), 60 * kMinute);
    QCOMPARE(view.to(), now);
    // Widening past the whole record shows it all.
    view.zoom(4.0, area.center().x());
    QCOMPARE(view.from(), rig.wallStart);
    QCOMPARE(view.to(), now);
    QTest::mouseClick(rig.find<QPushButton>("cmdTimelineDay"), Qt::LeftButton);
    QCOMPARE(view.to() - view.from(), 24 * 60 * kMinute);
    QTest::mouseClick(rig.find<QPushButton>("cmdTimelineAll"), Qt::LeftButton);
    QCOMPARE(view.from(), rig.wallStart);
}

void tst_WatchTimelineView::hoverAndClickFindTheEvents()
{
    HourRig rig;
    rig.watchTheHour();
    TimelineView& view = rig.view();
    QTest::mouseClick(rig.find<QPushButton>("cmdTimelineHour"), Qt::LeftButton);
    const WatchModule kx31 = WatchModule::track(19);
    const quint64 gone = rig.eventNumber(kx31, WatchEvent::Kind::Disappeared);
    // Stamped when the scan at 10 min ended.
    QVERIFY(qAbs(rig.event(gone).time - (rig.wallStart + 10 * kMinute)) < 2000);

    // At the moment KX#3.1 left: that event, and what the lane showed from then on.
    // A pixel is about 4 s of the hour: a point just after the event, the event within reach.
    QPoint at = rig.pointAt(kx31, rig.event(gone).time + 8000);
    QCOMPARE(view.eventsAt(at), QList<quint64>{gone});
    const QString hover = view.hoverText(at);
    QVERIFY2(hover.startsWith(
                 QStringLiteral("KX#3.1: Not Found\nfrom 2025-03-14 20:10:00 to 2025-03-14 20:11:00")),
             qPrintable(hover));
    QVERIFY2(hover.contains(WatchReport::eventText(rig.event(gone))), qPrintable(hover));

    // In the middle of a long stretch: the event that began it.
    const quint64 fault = rig.eventNumber(WatchModule::track(5), WatchEvent::Kind::Status);
    at = rig.pointAt(WatchModule::track(5), rig.wallStart + 35 * kMinute);
    QCOMPARE(view.eventsAt(at), QList<quint64>{fault});
    QVERIFY(view.hoverText(at).startsWith(QStringLiteral("KX#5: Fault\n")));

    // A click selects it in the event list, showing all modules' events when needed.
    auto* list = rig.find<QTableView>("tblWatchEvents");
    rig.dialog.events().setFilter(WatchModule::gx20(2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rig.dialog.events().eventAt(rows.first().row()), rig.event(fault));
    QVERIFY(!rig.dialog.events().filter());
    // Off the lanes there is nothing to find.
    QVERIFY(view.eventsAt(QPoint(2, 2)).isEmpty());
    QVERIFY(view.hoverText(QPoint(2, 2)).isEmpty());
}

void tst_WatchTimelineView::notScannedYetBeforeTheFirstScan()
{
    HourRig rig;
    auto* state = rig.find<QTableWidget>("tblWatchState");
    QCOMPARE(state->rowCount(), 1);
    QCOMPARE(state->item(0, 2)->text(), QStringLiteral("not scanned yet"));
    QVERIFY(!state->item(0, 2)->data(Qt::DecorationRole).isValid());
    const QRect lane = rig.view().laneRect(0);
    QVERIFY(!lane.isEmpty());
    QCOMPARE(rig.view().hoverText(lane.center()), QStringLiteral("Controller: not scanned yet"));
    QTest::mouseClick(rig.find<QPushButton>("cmdWatchStart"), Qt::LeftButton);
    QCOMPARE(state->item(0, 2)->text(), QStringLiteral("OK"));
}

void tst_WatchTimelineView::onlyModulesWithEvents()
{
    HourRig rig;
    rig.watchTheHour();
    rig.find<QCheckBox>("chkTimelineChanged")->setChecked(true);
    QStringList names;
    for (const auto& lane : rig.view().lanes())
        names << lane.module.label();
    QCOMPARE(names, (QStringList{"Controller", "KX#5", "KX#3.1", "GX#2"}));
    // In the last ten minutes nothing changed: the controller alone.
    QTest::mouseClick(rig.find<QPushButton>("cmdTimeline10Min"), Qt::LeftButton);
    QCOMPARE(int(rig.view().lanes().size()), 1);
    rig.find<QCheckBox>("chkTimelineChanged")->setChecked(false);
    QCOMPARE(int(rig.view().lanes().size()), 41);
}

void tst_WatchTimelineView::savePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "hour.png";
    QTest::newRow("SVG") << "hour.svg";
}

void tst_WatchTimelineView::savePicture()
{
    QFETCH(QString, name);
    HourRig rig;
    rig.watchTheHour();
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    rig.files.answers.push_back(path);
    QTest::mouseClick(rig.find<QPushButton>("cmdWatchSavePicture"), Qt::LeftButton);
    QVERIFY(rig.boxes.boxes.empty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (name.endsWith(QLatin1String(".png"))) {
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), std::max(800, rig.view().width()));
        // Every lane, not only those in sight.
        QVERIFY2(image.height() > 41 * rig.view().fontMetrics().height(),
                 qPrintable(QString::number(image.height())));
    } else {
        QVERIFY(bytes.startsWith("<?xml"));
        const QString text = QString::fromUtf8(bytes);
        for (const char* lane : {"Controller", "KX#3.1", "KX#15.1", "GX#7"})
            QVERIFY2(text.contains(QLatin1String(lane)), lane);
        QVERIFY(text.contains(QStringLiteral("from 2025-03-14 20:00:00 to 2025-03-14 21:00:00, 61 scans")));
    }
}

QTEST_MAIN(tst_WatchTimelineView)
#include "tst_WatchTimelineView.moc"
