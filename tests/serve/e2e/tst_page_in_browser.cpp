// SPDX-License-Identifier: GPL-3.0-or-later
#include "DevTools.h"
#include "ServedWatch.h"

#include "sim/Scenario.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace std::chrono_literals;

// The page in a real browser, served by `korvelctl watch --simulate --serve` on the largest
// system: the module table from the page itself, a module the virtual controller's script drops
// shown on the page within one interval of the watch seeing it, no console errors, the page in
// the browser's language. With KORVEL_SCREENSHOTS set to a folder, the page is saved there at a
// phone's and a desktop's size.
class tst_page_in_browser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void moduleTableAsTheWatchSawIt();
    void aChangeReachesThePageWithinOneInterval();
    void inTheBrowsersLanguage();
    void screenshots();
    void noConsoleErrors();

private:
    QString rows();
    QJsonArray table(const char* selector);

    QTemporaryDir m_dir;
    std::unique_ptr<ServedWatch> m_watch;
    std::unique_ptr<DevTools> m_browser;
};

namespace {

constexpr int kInterval = 4;
// kx3 drops out once the page has been read.
constexpr auto kDropAt = 40s;

// A row of a table as the page shows it: each cell's text.
const char* const kRowsScript = R"(JSON.stringify([...document.querySelectorAll("%1 tbody tr")].map(
    (r) => ({module: r.dataset.module, event: r.dataset.event || "", state: r.dataset.state || "",
             cells: [...r.cells].map((c) => c.textContent)}))))";

} // namespace

void tst_page_in_browser::initTestCase()
{
    if (DevTools::program().isEmpty())
        QSKIP("chromium is not installed (apt-get install chromium): the page is not tried in a browser");
    Scenario scenario = Scenario::largestScenario();
    scenario.script = {{kDropAt, QStringLiteral("kx3"), QStringLiteral("present"), 0}};
    const QString path = m_dir.filePath(QStringLiteral("largest-kx3-drops.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(scenario.toJson()) > 0);
    file.close();
    m_watch = std::make_unique<ServedWatch>(
        QStringList{QStringLiteral("watch"), QStringLiteral("--simulate"), QStringLiteral("--scenario"), path,
                    QStringLiteral("--interval"), QString::number(kInterval), QStringLiteral("--json"),
                    QStringLiteral("--serve"), QStringLiteral("127.0.0.1:0")});
    QVERIFY2(m_watch->waitForAddress(), qPrintable(m_watch->err()));
    m_browser = std::make_unique<DevTools>();
    QString error;
    QVERIFY2(m_browser->start(&error), qPrintable(error));
    m_browser->call(QStringLiteral("Network.enable"));
    m_browser->call(
        QStringLiteral("Network.setExtraHTTPHeaders"),
        {{QStringLiteral("headers"), QJsonObject{{QStringLiteral("Accept-Language"), "en-GB,en;q=0.9"}}}});
    m_browser->call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), m_watch->url.toString()}});
    QTRY_VERIFY_WITH_TIMEOUT(
        m_browser->evaluate(QStringLiteral("document.querySelectorAll('#modules tbody tr').length")).toInt()
            > 40,
        30000);
}

QJsonArray tst_page_in_browser::table(const char* selector)
{
    const QString json =
        m_browser->evaluate(QString::fromLatin1(kRowsScript).arg(QLatin1String(selector))).toString();
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

void tst_page_in_browser::moduleTableAsTheWatchSawIt()
{
    // What korvelctl printed as found is what the page lists, with the same status.
    QMap<QString, QString> found;
    for (const QString& line : m_watch->out().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject e = QJsonDocument::fromJson(line.toUtf8()).object();
        if (e.value(QStringLiteral("event")).toString() == QLatin1String("found"))
            found.insert(e.value(QStringLiteral("module")).toString(),
                         e.value(QStringLiteral("now")).toString());
    }
    QCOMPARE(found.size(), 1 + 32 + 8);
    const QJsonArray rows = table("#modules");
    QMap<QString, QString> shown;
    for (const QJsonValue& r : rows) {
        const QJsonObject row = r.toObject();
        shown.insert(row.value(QStringLiteral("module")).toString(),
                     row.value(QStringLiteral("cells")).toArray().at(2).toString());
    }
    QCOMPARE(shown, found);
    const QJsonObject kx3 = rows.at(4).toObject();
    QCOMPARE(kx3.value(QStringLiteral("module")).toString(), QStringLiteral("kx3"));
    QCOMPARE(kx3.value(QStringLiteral("cells")).toArray().at(0).toString(), QStringLiteral("KX#3"));
    QCOMPARE(kx3.value(QStringLiteral("cells")).toArray().at(1).toString(), QStringLiteral("KX60"));
    QCOMPARE(kx3.value(QStringLiteral("state")).toString(), QStringLiteral("good"));
    // The newest events first, each found one among them.
    QCOMPARE(table("#events").size(), found.size());
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('timeline').naturalWidth")).toInt()
            > 0);
}

void tst_page_in_browser::aChangeReachesThePageWithinOneInterval()
{
    // The moment korvelctl prints the event is the moment the watch saw it.
    QElapsedTimer seen;
    QTRY_VERIFY_WITH_TIMEOUT(m_watch->out().contains(QLatin1String(R"("event":"disappeared")")), 60000);
    seen.start();
    // A KX60 goes with both its units: kx3 and kx3.1 disappear, the newest two events on the page.
    const auto shownOnPage = [this] {
        const QJsonArray events = table("#events");
        bool told = false;
        for (int i = 0; i < 2; ++i) {
            const QJsonObject e = events.at(i).toObject();
            told = told
                || (e.value(QStringLiteral("module")).toString() == QLatin1String("kx3")
                    && e.value(QStringLiteral("event")).toString() == QLatin1String("disappeared"));
        }
        for (const QJsonValue& m : table("#modules")) {
            if (m.toObject().value(QStringLiteral("module")).toString() == QLatin1String("kx3"))
                return told
                    && m.toObject().value(QStringLiteral("cells")).toArray().at(2).toString()
                    == QLatin1String("Not Found")
                    && m.toObject().value(QStringLiteral("state")).toString() == QLatin1String("absent");
        }
        return false;
    };
    while (!shownOnPage() && seen.elapsed() < 3 * kInterval * 1000)
        QTest::qWait(100);
    QVERIFY2(shownOnPage(), "the drop-out never reached the page");
    QVERIFY2(seen.elapsed() <= kInterval * 1000,
             qPrintable(QStringLiteral("on the page %1 ms after the watch saw it").arg(seen.elapsed())));
}

void tst_page_in_browser::inTheBrowsersLanguage()
{
    const auto heading = [this] {
        return m_browser->evaluate(QStringLiteral("document.querySelector('h1').textContent")).toString();
    };
    QCOMPARE(heading(), QStringLiteral("System Watch"));
    m_browser->call(
        QStringLiteral("Network.setExtraHTTPHeaders"),
        {{QStringLiteral("headers"), QJsonObject{{QStringLiteral("Accept-Language"), "de-DE,de;q=0.9"}}}});
    m_browser->call(QStringLiteral("Page.reload"));
    QTRY_COMPARE_WITH_TIMEOUT(heading(), QString::fromUtf8("Systemüberwachung"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(table("#modules").size() > 40, 15000);
    // The words from the system in German too; the module's name as it is.
    const QJsonObject kx0 = table("#modules").at(1).toObject();
    QCOMPARE(kx0.value(QStringLiteral("cells")).toArray().at(2).toString(), QStringLiteral("Aktiv"));
    QCOMPARE(kx0.value(QStringLiteral("cells")).toArray().at(0).toString(), QStringLiteral("KX#0"));
    m_browser->call(QStringLiteral("Network.setExtraHTTPHeaders"),
                    {{QStringLiteral("headers"), QJsonObject{{QStringLiteral("Accept-Language"), "en"}}}});
    m_browser->call(QStringLiteral("Page.reload"));
    QTRY_COMPARE_WITH_TIMEOUT(heading(), QStringLiteral("System Watch"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(table("#modules").size() > 40, 15000);
}

void tst_page_in_browser::screenshots()
{
    const QString dir = qEnvironmentVariable("KORVEL_SCREENSHOTS");
    const QByteArray phone = m_browser->screenshot(390, 844, 2, true);
    const QByteArray desktop = m_browser->screenshot(1280, 1000, 1, false);
    QVERIFY(phone.startsWith("\x89PNG"));
    QVERIFY(desktop.startsWith("\x89PNG"));
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    for (const auto& [name, png] :
         {std::pair{"watch-page-phone.png", phone}, std::pair{"watch-page-desktop.png", desktop}}) {
        QFile file(QDir(dir).filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(png), png.size());
    }
}

void tst_page_in_browser::noConsoleErrors()
{
    QVERIFY2(m_browser->complaints().isEmpty(), qPrintable(m_browser->complaints().join(u'\n')));
    m_browser.reset();
    QCOMPARE(m_watch->interrupt(), 0);
}

QTEST_MAIN(tst_page_in_browser)
#include "tst_page_in_browser.moc"
