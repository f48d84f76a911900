// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/widgets/SystemWatchDialog.h"

#include "common/FileDialogs.h"
#include "common/FileWriter.h"
#include "common/Language.h"
#include "common/MessageBoxes.h"
#include "common/widgets/Controls.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "serve/widgets/ShowInBrowserDialog.h"
#include "status/core/StatusTexts.h"
#include "watch/core/WatchReport.h"
#include "watch/picture/WatchColours.h"
#include "watch/widgets/EventListModel.h"
#include "watch/widgets/TimelineView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// One line of text per row: the tables are read down, not across.
void compact(QTableView* t)
{
    // With wrapping off and a fixed section size of the font's height plus 6 pixels, every row is
    // one text line high.
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
}

// A read-only table that selects whole rows; its column count comes from the captions, and rows
// are added later through setRowCount.
QTableWidget* table(const QString& name, const QStringList& captions, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(captions.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(captions);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    compact(t);
    return t;
}

QTableWidgetItem* cell(const QString& text)
{
    return new QTableWidgetItem(text);
}

QString number(quint64 n)
{
    // In English the count is plain digits; otherwise the display locale formats it, with its own
    // group separators.
    return Language::isEnglish() ? QString::number(n) : Language::displayLocale().toString(n);
}

// Times and milliseconds as a person reads them in the program's language; files keep their format.
QString moment(qint64 time)
{
    return Language::isEnglish() ? WatchReport::timeText(time) : Language::dateTimeText(time);
}

QString hourText(qint64 start)
{
    // The label of an hour's row: the time text cut to its first 16 characters in English, or with
    // its last 3 characters dropped otherwise.
    return Language::isEnglish() ? WatchReport::timeText(start).left(16)
                                 : Language::dateTimeText(start).chopped(3);
}

QString milliseconds(std::chrono::nanoseconds time)
{
    // Nanoseconds are divided by 1e6 and shown to one decimal: 12,345,678 ns becomes 12.3, or 12,3
    // in a locale whose decimal sign is a comma.
    return Language::isEnglish() ? WatchReport::milliseconds(time)
                                 : Language::displayLocale().toString(double(time.count()) / 1e6, 'f', 1);
}

} // namespace

SystemWatchDialog::SystemWatchDialog(Link& link, MessageBoxes& boxes, FileDialogs& files,
                                     SystemWatch::TimeSource now, QWidget* parent)
    : QDialog(parent), m_link(link), m_boxes(boxes), m_files(files), m_watch(link, std::move(now))
{
    setObjectName(QStringLiteral("dlgSystemWatch"));
    setWindowTitle(tr("KorvelConfig - System Watch"));
    // A command halfway through with a box open is using the line too: the scan waits for it.
    m_watch.scheduler().setBusyCheck([] { return QApplication::activeModalWidget() != nullptr; });
    // The model must exist before buildTables() sets it on the events table.
    m_events = new EventListModel(m_watch.events(), this);
    buildControls();
    buildTables();
    resize(1000, 720);

    // New events reach the model one at a time, so rows are inserted without a reset; the fuller
    // refresh of the other tables waits for the end of each scan.
    connect(&m_watch, &SystemWatch::eventAdded, m_events, &EventListModel::eventAdded);
    connect(&m_watch, &SystemWatch::scanFinished, this, &SystemWatchDialog::refresh);
    connect(&m_watch, &SystemWatch::runningChanged, this, &SystemWatchDialog::showRunning);
    showRunning();
}

SystemWatchDialog::~SystemWatchDialog()
{
    // Serving reads the watch: it ends before the watch goes.
    delete m_showInBrowser;
}

void SystemWatchDialog::buildControls()
{
    m_cmdStart = Controls::button(QStringLiteral("cmdWatchStart"), tr("Start"), this);
    m_cmdStop = Controls::button(QStringLiteral("cmdWatchStop"), tr("Stop"), this);
    auto* lblInterval = Controls::label(QStringLiteral("lblWatchInterval"), tr("Interval"), this);
    m_spnInterval = new QSpinBox(this);
    m_spnInterval->setObjectName(QStringLiteral("spnWatchInterval"));
    // The range comes from the scheduler's limits; the value is set before the valueChanged
    // connection below, so filling it in does not call setInterval().
    m_spnInterval->setRange(int(ScanScheduler::kShortestInterval.count()),
                            int(ScanScheduler::kLongestInterval.count()));
    m_spnInterval->setValue(int(m_watch.interval().count()));
    m_spnInterval->setSuffix(tr(" s"));
    m_spnInterval->setToolTip(tr("Seconds from one status scan to the next"));
    lblInterval->setBuddy(m_spnInterval);
    m_cmdClear = Controls::button(QStringLiteral("cmdWatchClear"), tr("Clear"), this);
    m_cmdSave = Controls::button(QStringLiteral("cmdWatchSave"), tr("Save..."), this);
    m_cmdSave->setToolTip(tr("Save the events shown as CSV, or as JSON lines (.jsonl)"));
    m_cmdCopy = Controls::button(QStringLiteral("cmdWatchCopy"), tr("Copy"), this);
    m_cmdCopy->setToolTip(tr("Copy the selected events, or all shown, to the clipboard"));
    m_lblState = Controls::label(QStringLiteral("lblWatchState"), QString(), this);

    connect(m_cmdStart, &QPushButton::clicked, this, &SystemWatchDialog::onStartClicked);
    connect(m_cmdStop, &QPushButton::clicked, this, &SystemWatchDialog::onStopClicked);
    connect(m_cmdClear, &QPushButton::clicked, this, &SystemWatchDialog::onClearClicked);
    connect(m_cmdSave, &QPushButton::clicked, this, &SystemWatchDialog::onSaveClicked);
    connect(m_cmdCopy, &QPushButton::clicked, this, &SystemWatchDialog::onCopyClicked);
    // Every change takes effect at once and the state label is redrawn, since it shows the
    // interval.
    connect(m_spnInterval, &QSpinBox::valueChanged, this, [this](int seconds) {
        m_watch.setInterval(std::chrono::seconds(seconds));
        showRunning();
    });
}

void SystemWatchDialog::buildTables()
{
    m_timeline = new TimelineView(m_watch, this);
    m_tblState = table(QStringLiteral("tblWatchState"),
                       {tr("Module"), tr("Type"), tr("Status"), tr("Version"), tr("Since")}, this);
    m_cboModule = new QComboBox(this);
    m_cboModule->setObjectName(QStringLiteral("cboWatchModule"));
    // The "All modules" entry carries -1; the activated handler treats any negative slot as no
    // filter.
    m_cboModule->addItem(tr("All modules"), -1);
    // activated fires only on a user's choice, not on the setCurrentIndex() in refreshFilter(), so
    // refilling the list does not reset the filter.
    connect(m_cboModule, &QComboBox::activated, this, [this](int index) {
        const int slot = m_cboModule->itemData(index).toInt();
        m_events->setFilter(slot < 0 ? std::nullopt : std::optional(WatchModule::fromSlot(slot)));
    });
    m_tblEvents = new QTableView(this);
    m_tblEvents->setObjectName(QStringLiteral("tblWatchEvents"));
    m_tblEvents->setModel(m_events);
    m_tblEvents->verticalHeader()->hide();
    m_tblEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tblEvents->horizontalHeader()->setStretchLastSection(true);
    m_tblEvents->setColumnWidth(EventListModel::Time, 150);
    compact(m_tblEvents);
    m_tblHealth =
        table(QStringLiteral("tblLineHealth"),
              {tr("Hour"), tr("Exchanges"), tr("Lost"), tr("Bad checksum"), tr("Noise before reply"),
               tr("Noise bytes"), tr("Reply median ms"), tr("Reply worst ms")},
              this);

    auto* controls = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdStart, m_cmdStop})
        controls->addWidget(w);
    controls->addSpacing(12);
    // The interval label was kept only as a local in buildControls(); it is found again through
    // its object name as a child of the dialog.
    controls->addWidget(findChild<QLabel*>(QStringLiteral("lblWatchInterval")));
    controls->addWidget(m_spnInterval);
    controls->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdClear, m_cmdSave, m_cmdCopy})
        controls->addWidget(w);
    controls->addSpacing(12);
    controls->addWidget(m_lblState, 1);

    auto* eventsBox = new QWidget(this);
    auto* eventsLayout = new QVBoxLayout(eventsBox);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    auto* filterRow = new QHBoxLayout;
    auto* lblModule = Controls::label(QStringLiteral("lblWatchModule"), tr("Events of"), eventsBox);
    lblModule->setBuddy(m_cboModule);
    filterRow->addWidget(lblModule);
    filterRow->addWidget(m_cboModule);
    filterRow->addStretch(1);
    eventsLayout->addLayout(filterRow);
    eventsLayout->addWidget(m_tblEvents);

    auto* middle = new QSplitter(Qt::Horizontal, this);
    middle->addWidget(m_tblState);
    middle->addWidget(eventsBox);
    middle->setStretchFactor(1, 1);
    middle->setSizes({420, 580});
    auto* body = new QSplitter(Qt::Vertical, this);
    body->addWidget(buildTimeline());
    body->addWidget(middle);
    body->addWidget(m_tblHealth);
    // The timeline, the state and events row, and the health table share extra height as 2 : 3 :
    // 1.
    body->setStretchFactor(0, 2);
    body->setStretchFactor(1, 3);
    body->setStretchFactor(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(body, 1);
}

QWidget* SystemWatchDialog::buildTimeline()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    struct Span {
        const char* name;
        const char* caption;
        qint64 span;
    };
    // QT_TR_NOOP only marks the captions for translation; tr(span.caption) below translates them
    // at run time in this dialog's context. A span of 0 is what "All" passes to showLast().
    static constexpr std::array<Span, 4> kSpans{{{"cmdTimeline10Min", QT_TR_NOOP("Last 10 min"), 600'000},
                                                 {"cmdTimelineHour", QT_TR_NOOP("Last hour"), 3'600'000},
                                                 {"cmdTimelineDay", QT_TR_NOOP("Last day"), 86'400'000},
                                                 {"cmdTimelineAll", QT_TR_NOOP("All"), 0}}};
    for (const Span& span : kSpans) {
        auto* button = Controls::button(QLatin1String(span.name), tr(span.caption), box);
        // The span is captured by value, so each button keeps its own length.
        connect(button, &QPushButton::clicked, this, [this, s = span.span] { m_timeline->showLast(s); });
        row->addWidget(button);
    }
    auto* only =
        Controls::checkBox(QStringLiteral("chkTimelineChanged"), tr("Only modules with events"), box);
    only->setToolTip(tr("Show only the lanes of modules that changed in the time shown"));
    connect(only, &QCheckBox::toggled, this, [this](bool on) { m_timeline->setOnlyChanged(on); });
    row->addSpacing(12);
    row->addWidget(only);
    row->addStretch(1);
    m_cmdSavePicture = Controls::button(QStringLiteral("cmdWatchSavePicture"), tr("Save Picture..."), box);
    m_cmdSavePicture->setToolTip(tr("Save the timeline as shown: PNG, or SVG when the name ends in .svg"));
    connect(m_cmdSavePicture, &QPushButton::clicked, this, &SystemWatchDialog::onSavePictureClicked);
    row->addWidget(m_cmdSavePicture);
    m_cmdShowInBrowser =
        Controls::button(QStringLiteral("cmdWatchShowInBrowser"), tr("Show in Browser..."), box);
    m_cmdShowInBrowser->setToolTip(tr("Serve the watch as a read-only page to a browser or a phone"));
    connect(m_cmdShowInBrowser, &QPushButton::clicked, this, &SystemWatchDialog::onShowInBrowserClicked);
    row->addWidget(m_cmdShowInBrowser);
    layout->addLayout(row);
    // Events picked on the timeline are selected in the events table, dropping the module filter
    // when it hides them.
    connect(m_timeline, &TimelineView::eventsPicked, this, &SystemWatchDialog::selectEvents);
    layout->addWidget(m_timeline, 1);
    return box;
}

void SystemWatchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // refresh() skips the tables while hidden, so showing the window brings them up to date.
    refresh();
}

void SystemWatchDialog::refresh()
{
    showRunning();
    // While hidden only the buttons and state label are updated.
    if (!isVisible())
        return; // a hidden window catches up when it is shown
    refreshState();
    refreshHealth();
    refreshFilter();
    m_timeline->refresh();
}

void SystemWatchDialog::showRunning()
{
    const bool running = m_watch.isRunning();
    m_cmdStart->setEnabled(!running);
    m_cmdStop->setEnabled(running);
    QString text;
    // The text depends on whether the watch is running and whether the scheduler is waiting;
    // running, it reads e.g. "Watching: 12 scans, one every 5 s".
    if (!running)
        text = m_watch.scans() ? tr("Stopped after %1 scans").arg(m_watch.scans()) : tr("Stopped");
    else if (m_watch.scheduler().isWaiting())
        text = tr("Waiting for the line");
    else
        text = tr("Watching: %1 scans, one every %2 s").arg(m_watch.scans()).arg(m_watch.interval().count());
    // Appended in every state once a scan has run, so a stopped watch still tells that its last
    // scans got no answer.
    if (m_watch.scans() > 0 && !m_watch.controllerAnswering())
        text += tr("; the controller does not answer");
    m_lblState->setText(text);
}

void SystemWatchDialog::refreshState()
{
    // The rows are taken once and used for every cell of the table.
    const auto rows = m_watch.rows();
    m_tblState->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const SystemWatch::Row& row = rows[std::size_t(r)];
        m_tblState->setItem(r, 0, cell(row.module.label()));
        m_tblState->setItem(r, 1, cell(row.state.type));
        // Before the first scan nothing is known yet, which is not the same as no answer.
        const bool scanned = !row.state.status.isEmpty();
        // A module's row that got no answer says what that means: not known, not gone.
        const bool notKnown = scanned && row.module.slot() != 0 && row.state.presence == Presence::NoAnswer;
        // An unanswered module reads as not known, a scanned one shows its status text, and an
        // unscanned one the timeline's not-scanned text.
        auto* status = cell(notKnown      ? WatchEvent::shownKindName(WatchEvent::Kind::NotKnown)
                                : scanned ? StatusTexts::shown(row.state.status)
                                          : TimelinePainter::notScannedText());
        // Only a scanned row gets a colour swatch, so an unscanned one is not coloured as if a
        // state were known.
        if (scanned)
            status->setData(Qt::DecorationRole, WatchColours::of(WatchTimeline::classify(row.state.status)));
        m_tblState->setItem(r, 2, status);
        m_tblState->setItem(r, 3, cell(row.state.version));
        // A zero since leaves the cell empty.
        m_tblState->setItem(r, 4, cell(row.since ? moment(row.since) : QString()));
    }
    m_tblState->resizeColumnsToContents();
}

void SystemWatchDialog::refreshHealth()
{
    const LineHealth& health = m_watch.health();
    const auto& hours = health.hours();
    // Row 0 holds the totals since the start, then one row per hour.
    m_tblHealth->setRowCount(1 + int(hours.size()));
    const auto fill = [this](int r, const QString& label, const HealthFigures& f) {
        // Without any reply times the median and worst cells stay empty.
        const bool timed = f.replyTimes.count() > 0;
        const QStringList texts{label,
                                number(f.exchanges),
                                number(f.lost),
                                number(f.badChecksums),
                                number(f.noisy),
                                number(f.noiseBytes),
                                timed ? milliseconds(f.replyTimes.median()) : QString(),
                                timed ? milliseconds(f.replyTimes.worst()) : QString()};
        for (int c = 0; c < int(texts.size()); ++c)
            m_tblHealth->setItem(r, c, cell(texts[c]));
    };
    fill(0, tr("Since the start"), health.total());
    // The newest hour first, under the totals.
    for (int i = 0; i < int(hours.size()); ++i) {
        // Reading from the back of hours: with three hours, row 1 shows hours[2], row 3 shows
        // hours[0].
        const LineHealth::Hour& hour = hours[hours.size() - 1 - std::size_t(i)];
        fill(1 + i, hourText(hour.start), hour.figures);
    }
    m_tblHealth->resizeColumnsToContents();
}

void SystemWatchDialog::refreshFilter()
{
    // Every module the watch has seen can be picked; the choice stays where it was.
    const int chosen = m_cboModule->currentData().toInt();
    m_cboModule->clear();
    m_cboModule->addItem(tr("All modules"), -1);
    for (const SystemWatch::Row& row : m_watch.rows())
        m_cboModule->addItem(row.module.label(), row.module.slot());
    // findData() gives -1 when the chosen module is no longer listed, and max() turns that into
    // index 0, "All modules".
    m_cboModule->setCurrentIndex(std::max(0, m_cboModule->findData(chosen)));
}

void SystemWatchDialog::onStartClicked()
{
    m_watch.start();
    // Refreshing right after start() updates the buttons and label without waiting for the first
    // scan.
    refresh();
}

void SystemWatchDialog::onStopClicked()
{
    m_watch.stop();
}

void SystemWatchDialog::onClearClicked()
{
    m_watch.clear();
    // The model handles only additions as they come, so it is rebuilt after the store is cleared.
    m_events->reload();
    refresh();
}

QStringList SystemWatchDialog::shownEvents(bool json) const
{
    QStringList lines;
    // CSV starts with its header line; JSON lines have none.
    if (!json)
        lines << WatchReport::csvHeader();
    // Rows run newest first, so walking from the last row up writes the events oldest first.
    for (int row = m_events->rowCount() - 1; row >= 0; --row) {
        const WatchEvent& e = m_events->eventAt(row);
        lines << (json ? WatchReport::eventJsonLine(e) : WatchReport::eventCsv(e));
    }
    return lines;
}

void SystemWatchDialog::onSaveClicked()
{
    // The suggested name takes its time from the watch's clock, formatted in the C locale so its
    // digits stay the same whatever the program's language.
    const QString suggested = QStringLiteral("korvel-watch-%1.csv")
                                  .arg(QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(m_watch.now()),
                                                             QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = m_files.saveFileName(tr("Save Watch Events"), suggested);
    if (path.isEmpty())
        return;
    // A name ending in .json or .jsonl, in any case, gets JSON lines; any other name gets CSV.
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".jsonl"), Qt::CaseInsensitive);
    // The lines are joined with newlines and end with one, encoded as UTF-8.
    const QByteArray bytes = (shownEvents(json).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    FileWriter::Failure failure;
    // FileWriter::replace() reports why it failed, and that reason goes into the warning box.
    if (!FileWriter::replace(path, bytes, &failure))
        m_boxes.show(tr("The watch events could not be saved."), BoxIcon::Warning, BoxButtons::Ok,
                     failure.text());
}

void SystemWatchDialog::onCopyClicked()
{
    QList<int> rows;
    // selectedRows() lists rows whose every column is selected; sorting puts them in table order,
    // newest first.
    for (const QModelIndex& index : m_tblEvents->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    // With nothing selected every shown row is copied.
    if (rows.isEmpty()) {
        for (int r = 0; r < m_events->rowCount(); ++r)
            rows << r;
    }
    // Fields are tab-separated and hold the cells' display texts, so they follow the program's
    // language, unlike Save, which uses the report formats.
    QStringList lines{tr("Time\tModule\tEvent\tWas\tNow")};
    for (int r : rows) {
        QStringList fields;
        for (int c = 0; c < EventListModel::ColumnCount; ++c)
            fields << m_events->data(m_events->index(r, c), Qt::DisplayRole).toString();
        lines << fields.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void SystemWatchDialog::selectEvents(const QList<quint64>& numbers)
{
    const auto allShown = [&] {
        return std::all_of(numbers.begin(), numbers.end(),
                           [this](quint64 n) { return m_events->rowOf(n) >= 0; });
    };
    // When any picked event is hidden and a filter is on, the filter is dropped; the combo box is
    // set by hand because setCurrentIndex() does not emit activated, and setFilter() reloads the
    // rows.
    if (!allShown() && m_events->filter()) {
        m_cboModule->setCurrentIndex(0);
        m_events->setFilter(std::nullopt);
    }
    QItemSelection selection;
    for (const quint64 number : numbers) {
        const int row = m_events->rowOf(number);
        // Events that are not shown, such as those the store has let go, are skipped.
        if (row >= 0)
            selection.select(m_events->index(row, 0), m_events->index(row, EventListModel::ColumnCount - 1));
    }
    // ClearAndSelect replaces any earlier selection, and the table scrolls to the first picked
    // row.
    m_tblEvents->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty())
        m_tblEvents->scrollTo(selection.indexes().first());
}

void SystemWatchDialog::onSavePictureClicked()
{
    const QString suggested = QStringLiteral("korvel-watch-%1.png")
                                  .arg(QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(m_watch.now()),
                                                             QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = m_files.saveFileName(tr("Save Timeline Picture"), suggested);
    if (path.isEmpty())
        return;
    // The scene is the timeline's current one, so the picture matches what the view shows.
    TimelineScene scene = m_timeline->scene();
    quint64 events = 0;
    const EventStore& store = m_watch.events();
    for (qsizetype i = 0; i < store.size(); ++i)
        events += store.at(i).time >= scene.from && store.at(i).time <= scene.to;
    const QString port = m_link.port().portName();
    scene.title = TimelinePainter::titleText(port.isEmpty() ? tr("No port") : tr("Port %1").arg(port),
                                             scene.from, scene.to, m_watch.scans(), events);
    QString error;
    // The picture is at least 800 pixels wide, however narrow the view is.
    if (!TimelinePainter::save(path, scene, std::max(800, m_timeline->width()), &error))
        m_boxes.show(tr("The timeline picture could not be saved."), BoxIcon::Warning, BoxButtons::Ok, error);
}

void SystemWatchDialog::onShowInBrowserClicked()
{
    // The serving dialog is made once, on first use, and shown again afterwards; the port name is
    // taken when it is made.
    if (!m_showInBrowser) {
        const QString port = m_link.port().portName();
        m_showInBrowser = new ShowInBrowserDialog(
            m_watch, port.isEmpty() ? tr("No port") : tr("Port %1").arg(port), m_boxes, this);
    }
    m_showInBrowser->show();
    m_showInBrowser->raise();
}
