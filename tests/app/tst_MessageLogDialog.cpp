#include "app/MainWindow.h"
#include "app/MessageLogDialog.h"
#include "common/widgets/FixedFont.h"
#include "link/FrameCodec.h"

#include "FakeSerialPort.h"
#include "RecordingFileDialogs.h"
#include "RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

const QString kAnswered = QStringLiteral(">> 2A 01 00 55                 << 08 78");
const QString kUnanswered = QStringLiteral(">> 2A 01 00 55               ");

QString meaning(const QString& raw, const char* text)
{
    return QString(62 - raw.size(), u' ') + QLatin1String(text);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The main window over a scripted port that answers every frame with an empty reply (or, when
// `silent`, not at all), with the message log open on a clock that reads 2024-05-01 14:03:22.917.
struct Rig {
    FakeClock clock;
    FakeSerialPort port{clock};
    RecordingMessageBoxes boxes;
    RecordingFileDialogs files;
    std::unique_ptr<MainWindow> window;
    MessageLogDialog* log = nullptr;
    QDateTime now{QDate(2024, 5, 1), QTime(14, 3, 22, 917)};
    bool silent = false;
    QTemporaryDir dir;

    Rig()
    {
        PortTable table;
        for (int n = 1; n <= 16; ++n)
            table.map(n, QStringLiteral("/dev/test%1").arg(n));
        port.openable = {QStringLiteral("/dev/test5")};
        port.responder = [this](FakeSerialPort& p, const QByteArray&) {
            if (!silent)
                p.deliver(FrameCodec::encode(0x08, {}), 1ms);
        };
        window = std::make_unique<MainWindow>(port, clock, boxes, table);
        window->setFileDialogs(files);
        window->ports().open(5);
        window->showDiagnostics();
        log = window->messageLog();
        log->model().setTimeSource([this] { return now; });
    }
    template <typename T = QWidget> T* find(const char* name) const
    {
        T* w = log->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // One logged exchange ("Reset Fault"), with the heartbeat held so the test alone sends frames.
    void exchange()
    {
        window->resetFault();
        window->link().heartbeat().stop();
        now = now.addMSecs(250);
    }
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Lets a file grow to `bytes` only, as a full disk does; restored when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// The log window's controls: each one clicked, over the real link on a scripted port.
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
    void save();
    void saveCancelledOrFailed();
    void record();
    void recordToAFullDisk();
    void recordingStopsWhenTheDiskFills();
    void closingTheLogEndsTheRecording();
    void copy();
    void viewFollowsTheNewestLineUntilScrolledAway();
    void oldestLinesLeaveAtTheLimit();
};

void tst_MessageLogDialog::windowKeepsItsPlaceAndGrowsOnlyWider()
{
    Rig rig;
    QCOMPARE(rig.log->windowTitle(), QStringLiteral("Message Log"));
    QCOMPARE(rig.log->size(), QSize(1100, 507));
    QCOMPARE(rig.log->minimumSize(), rig.log->maximumSize()); // a fixed border
    QCOMPARE(rig.log->geometry().topLeft(), QPoint(186, 250));
    QCOMPARE(rig.find("cmdClear")->geometry(), QRect(8, 472, 81, 25));
    QPlainTextEdit* text = rig.log->textView();
    QCOMPARE(text->geometry(), QRect(8, 8, 1085, 457));
    QCOMPARE(text->font(), FixedFont::logFont(9));
    QVERIFY(rig.find("cmdClear")->hasFocus() || !rig.log->isActiveWindow());
    QCOMPARE(rig.find("cmdClear")->nextInFocusChain(), text);
}

void tst_MessageLogDialog::controlsInARowBesideClearLog_data()
{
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
    Rig rig;
    QWidget* w = rig.find(name.toLatin1().constData());
    const QString text = qobject_cast<QAbstractButton*>(w) ? static_cast<QAbstractButton*>(w)->text()
                                                           : qobject_cast<QLabel*>(w)->text();
    QCOMPARE(text, caption);
    QCOMPARE(w->isVisible(), visible);
    if (auto* check = qobject_cast<QCheckBox*>(w))
        QVERIFY(!check->isChecked());
    // In the row of "Clear Log", right of it, inside the window, wide enough for its caption.
    const QRect g = w->geometry();
    QVERIFY2(g.top() >= 472 && g.bottom() <= 472 + 25, qPrintable(name));
    QVERIFY(g.left() > 8 + 81);
    QVERIFY(g.right() < rig.log->width() - 7);
    QVERIFY(g.width() >= w->sizeHint().width() || name == QStringLiteral("lblSkipped"));
    // No other control of the row overlaps it.
    for (QWidget* other : rig.log->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != w && other != rig.log->textView())
            QVERIFY2(!other->geometry().intersects(g), qPrintable(name + " overlaps " + other->objectName()));
    }
}

void tst_MessageLogDialog::byDefaultTheTextIsTheBytes()
{
    Rig rig;
    rig.exchange();
    rig.silent = true;
    rig.exchange();
    QCOMPARE(rig.log->text(), kAnswered + "\r\n>> 6A 01 00 15               \r\n");
}

void tst_MessageLogDialog::showMeaning()
{
    Rig rig;
    rig.exchange();
    rig.click("chkMeaning");
    const QString first = kAnswered + meaning(kAnswered, "reset fault [toggle 0, Stop] -> empty");
    QCOMPARE(rig.log->text(), first + "\r\n");
    rig.exchange();
    const QString second = QStringLiteral(">> 6A 01 00 15                 << 08 78");
    const QString both =
        first + "\r\n" + second + meaning(second, "reset fault [toggle 1, Stop] -> empty") + "\r\n";
    QCOMPARE(rig.log->text(), both);
    // The meaning column starts at the same place on every line.
    const QStringList lines = rig.log->textView()->toPlainText().split(u'\n');
    QCOMPARE(lines[0].indexOf(QStringLiteral("reset")), lines[1].indexOf(QStringLiteral("reset")));

    rig.click("chkMeaning");
    QCOMPARE(rig.log->text(), kAnswered + "\r\n" + second + "\r\n");
}

void tst_MessageLogDialog::meaningOfAFailedExchangeComesAfterItsBox()
{
    Rig rig;
    rig.click("chkMeaning");
    rig.silent = true;
    // While the box is open the request stands alone, as it always has.
    QString duringBox;
    rig.boxes.onShow = [&](const RecordingMessageBoxes::Box&) { duringBox = rig.log->text(); };
    rig.exchange();
    QCOMPARE(duringBox, kUnanswered);
    QCOMPARE(rig.log->text(),
             kUnanswered + meaning(kUnanswered, "reset fault [toggle 0, Stop] -> no reply") + "\r\n");
}

void tst_MessageLogDialog::aRequestStillWaitingShowsWhenTheWindowRepaints()
{
    Rig rig;
    rig.click("chkMeaning");
    const QByteArray request = FrameCodec::encodeRequest(std::vector<quint8>{1, 0}, true, 0);
    rig.log->append(kUnanswered);
    QCOMPARE(rig.log->text(), kUnanswered);
    // A box open during the wait runs the event loop: the request appears on its own.
    QCoreApplication::processEvents();
    QCOMPARE(rig.log->textView()->toPlainText(), kUnanswered);
    rig.log->append(QStringLiteral("\r\n"));
    rig.log->addExchange({request, {}, kUnanswered + QStringLiteral("\r\n")});
    QCOMPARE(rig.log->textView()->toPlainText(),
             kUnanswered + meaning(kUnanswered, "reset fault [toggle 0, Stop] -> no reply") + u'\n');
}

void tst_MessageLogDialog::timestamps()
{
    Rig rig;
    rig.exchange();
    rig.click("chkTimestamps");
    rig.exchange();
    QCOMPARE(rig.log->text(),
             "14:03:22.917 " + kAnswered + "\r\n14:03:23.167 >> 6A 01 00 15                 << 08 78\r\n");
    rig.click("chkMeaning");
    QVERIFY(rig.log->text().startsWith(
        "14:03:22.917 " + kAnswered + meaning(kAnswered, "reset fault [toggle 0, Stop] -> empty") + "\r\n"));
    rig.click("chkTimestamps");
    rig.click("chkMeaning");
    QVERIFY(rig.log->text().startsWith(kAnswered + "\r\n"));
}

void tst_MessageLogDialog::pause()
{
    Rig rig;
    rig.exchange();
    rig.click("chkPause");
    auto* skipped = rig.find<QLabel>("lblSkipped");
    QVERIFY(skipped->isVisible());
    QCOMPARE(skipped->text(), QStringLiteral("Skipped: 0"));
    rig.exchange();
    rig.window->link().exchange({}); // an empty reply to a heartbeat logs nothing, so skips nothing
    rig.window->link().heartbeat().stop();
    rig.exchange();
    QCOMPARE(skipped->text(), QStringLiteral("Skipped: 2"));
    QCOMPARE(rig.log->text(), kAnswered + "\r\n");

    rig.click("chkPause");
    QVERIFY(!skipped->isVisible());
    rig.exchange();
    QCOMPARE(rig.log->text(), kAnswered + "\r\n>> 2A 01 00 55                 << 08 78\r\n");
}

void tst_MessageLogDialog::save()
{
    Rig rig;
    rig.exchange();
    rig.click("chkMeaning");
    const QString path = rig.path("saved.txt");
    rig.files.answers = {path};
    rig.click("cmdSave");
    QCOMPARE(rig.files.captions, QStringList{QStringLiteral("Save Message Log")});
    QVERIFY(rig.files.suggested[0].endsWith(QStringLiteral("/korvel-log-2024-05-01-140323.txt")));
    const QString shown = rig.log->textView()->toPlainText();
    QCOMPARE(QString::fromUtf8(contents(path)),
             "KorvelConfig 1.31 message log\nDate: 2024-05-01 14:03:23\nPort: 5 (/dev/test5)\n\n" + shown);
    QVERIFY(shown.contains(QStringLiteral("reset fault")));
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_MessageLogDialog::saveCancelledOrFailed()
{
    Rig rig;
    rig.exchange();
    rig.click("cmdSave"); // no answer: cancelled
    QCOMPARE(rig.files.captions.size(), 1);
    QVERIFY(rig.boxes.boxes.empty());
    QCOMPARE(QDir(rig.dir.path()).entryList(QDir::Files), QStringList());

    const QString path = rig.path("missing/saved.txt");
    rig.files.answers = {path};
    rig.click("cmdSave");
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The message log could not be saved.")});
    QCOMPARE(rig.boxes.boxes[0].icon, BoxIcon::Warning);
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(path + QStringLiteral(": ")));
    rig.exchange(); // the program goes on
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 2);
}

void tst_MessageLogDialog::record()
{
    Rig rig;
    rig.exchange();
    auto* record = rig.find<QCheckBox>("chkRecord");
    rig.click("chkRecord"); // cancelled in the dialog
    QVERIFY(!record->isChecked());

    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    QCOMPARE(rig.files.captions.last(), QStringLiteral("Record Message Log"));
    QVERIFY(record->isChecked());
    QVERIFY(record->toolTip().contains(path));
    const QString header = QStringLiteral(
        "KorvelConfig 1.31 message log recording\nDate: 2024-05-01 14:03:23\nPort: 5 (/dev/test5)\n\n");
    QCOMPARE(QString::fromUtf8(contents(path)), header + kAnswered + "\n");

    rig.exchange();
    rig.click("chkPause");
    rig.exchange(); // skipped in the window, not in the file
    rig.click("cmdClear");
    rig.exchange(); // a cleared window still records
    const QString lines = kAnswered + "\n>> 6A 01 00 15                 << 08 78\n" + kAnswered + "\n"
        + ">> 6A 01 00 15                 << 08 78\n";
    QCOMPARE(QString::fromUtf8(contents(path)), header + lines);

    rig.click("chkRecord");
    QVERIFY(!record->isChecked());
    rig.exchange();
    QCOMPARE(QString::fromUtf8(contents(path)), header + lines);
    QVERIFY(rig.boxes.boxes.empty());
}

void tst_MessageLogDialog::recordToAFullDisk()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    Rig rig;
    rig.exchange();
    rig.files.answers = {QStringLiteral("/dev/full")};
    rig.click("chkRecord");
    QVERIFY(!rig.find<QCheckBox>("chkRecord")->isChecked());
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The message log could not be recorded.")});
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(QStringLiteral("/dev/full: ")));
    rig.exchange();
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 2);
}

void tst_MessageLogDialog::recordingStopsWhenTheDiskFills()
{
    Rig rig;
    rig.exchange();
    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    const qint64 start = contents(path).size();
    {
        FileSizeLimit limit(rlim_t(start + 100)); // room for two more lines, not three
        for (int i = 0; i < 3; ++i)
            rig.exchange();
    }
    // The box comes once the command is over, and says where and why.
    QTRY_COMPARE(rig.boxes.texts(), QStringList{QStringLiteral("Recording of the message log has stopped.")});
    QVERIFY(rig.boxes.boxes[0].detail.startsWith(path + QStringLiteral(": ")));
    QVERIFY(!rig.find<QCheckBox>("chkRecord")->isChecked());
    QCOMPARE(contents(path).count('\n'), 4 + 1 + 2); // header, the first line, two more
    rig.exchange();
    QCOMPARE(rig.log->text().count(QStringLiteral("\r\n")), 5);
    QCOMPARE(rig.boxes.boxes.size(), std::size_t(1));
}

void tst_MessageLogDialog::closingTheLogEndsTheRecording()
{
    Rig rig;
    const QString path = rig.path("rec.txt");
    rig.files.answers = {path};
    rig.click("chkRecord");
    rig.exchange();
    const QByteArray before = contents(path);
    QPointer<MessageLogDialog> log = rig.log;
    log->close();
    QTRY_VERIFY(log.isNull());
    rig.exchange(); // a new, hidden log takes it, without a recording
    QCOMPARE(contents(path), before);
    QVERIFY(before.endsWith(kAnswered.toLatin1() + '\n'));
}

void tst_MessageLogDialog::copy()
{
    Rig rig;
    rig.exchange();
    rig.exchange();
    rig.click("cmdCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), rig.log->textView()->toPlainText());
    QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 2);

    // With a selection, the selection only: here the first line and its line break.
    QTextCursor c(rig.log->textView()->document());
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    rig.log->textView()->setTextCursor(c);
    rig.click("cmdCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), kAnswered + "\n");
}

void tst_MessageLogDialog::viewFollowsTheNewestLineUntilScrolledAway()
{
    Rig rig;
    QScrollBar* bar = rig.log->textView()->verticalScrollBar();
    for (int i = 0; i < 60; ++i)
        rig.exchange();
    QTRY_VERIFY(bar->maximum() > 20);
    QTRY_COMPARE(bar->value(), bar->maximum());

    bar->setValue(3); // the user reads an older line
    for (int i = 0; i < 5; ++i)
        rig.exchange();
    QTest::qWait(20);
    QCOMPARE(bar->value(), 3);

    bar->setValue(bar->maximum()); // and comes back to the end
    for (int i = 0; i < 5; ++i)
        rig.exchange();
    QTRY_COMPARE(bar->value(), bar->maximum());
    QCOMPARE(rig.log->textView()->document()->blockCount(), 71);
}

void tst_MessageLogDialog::oldestLinesLeaveAtTheLimit()
{
    Rig rig;
    const int limit = MessageLogModel::kLineLimit;
    const int full = limit + MessageLogModel::kTrimBatch;
    const QByteArray request = FrameCodec::encodeRequest(std::vector<quint8>{1, 0}, true, 0);
    const auto line = [&](int i) {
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

QTEST_MAIN(tst_MessageLogDialog)
#include "tst_MessageLogDialog.moc"
