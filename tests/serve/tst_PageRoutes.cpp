// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/PageRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The page's routes: who may ask, what may be asked, and what each answer holds.
class tst_PageRoutes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void everyAnswerCarriesTheSecurityHeaders();
    void pageInTheBrowsersLanguage_data();
    void pageInTheBrowsersLanguage();
    void eventsSince_data();
    void eventsSince();
    void timelines();
    void loopbackHosts_data();
    void loopbackHosts();

private:
    // Builds a PageRequest by hand and hands it straight to PageRoutes::answer, with no socket
    // involved.
    PageReply ask(const QByteArray& target, const QByteArray& method = "GET",
                  const QByteArray& host = "127.0.0.1:8080", bool keyed = false,
                  const QByteArray& language = {}) const;

    std::unique_ptr<PageLanguage> m_languages;
    PageSite m_local;
    PageSite m_network;
    // Fixed answers shared by every test, set up once in initTestCase.
    PageAnswers m_answers;
};

namespace {
// The key of the network site; rows with a different key must be refused.
const QByteArray kKey = "00112233445566778899aabbccddeeff";
} // namespace

void tst_PageRoutes::initTestCase()
{
    m_languages = std::make_unique<PageLanguage>();
    // The local site is built without a key and the network site with kKey; ask chooses between
    // them through its keyed flag.
    m_local = PageSite::build(*m_languages, {}, true);
    m_network = PageSite::build(*m_languages, kKey, false);
    // Events 3 to 6 are kept, so 1 and 2 read as already dropped. Timeline 0 was drawn at scan 7
    // (the current scan), timeline 1 at scan 5, and timeline 2 never.
    m_answers.scans = 7;
    m_answers.status = R"({"view":"extended"})";
    m_answers.health = R"({"line":{}})";
    for (quint64 seq = 3; seq <= 6; ++seq)
        m_answers.events.push_back({seq, QByteArray(R"({"seq":)") + QByteArray::number(seq) + '}'});
    m_answers.timelines[0] = {"<svg>hour</svg>", 7};
    m_answers.timelines[1] = {"<svg>ten</svg>", 5};
}

PageReply tst_PageRoutes::ask(const QByteArray& target, const QByteArray& method, const QByteArray& host,
                              bool keyed, const QByteArray& language) const
{
    PageRequest r;
    r.method = method;
    // Splits at the first '?'. A pair without '=' gets a null value, and nothing is
    // percent-decoded, so encoded rows reach PageRoutes exactly as written.
    const qsizetype q = target.indexOf('?');
    r.path = q < 0 ? target : target.left(q);
    if (q >= 0) {
        for (const QByteArray& pair : target.mid(q + 1).split('&')) {
            const qsizetype eq = pair.indexOf('=');
            r.query.append({eq < 0 ? pair : pair.left(eq), eq < 0 ? QByteArray() : pair.mid(eq + 1)});
        }
    }
    r.host = host;
    r.acceptLanguage = language;
    // Gives headerBytes a size that grows with the target.
    r.headerBytes = target.size() + 100;
    return PageRoutes::answer(r, keyed ? m_network : m_local, m_answers);
}

void tst_PageRoutes::refusals_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<int>("status");

    const QByteArray local = "127.0.0.1:8080";
    const QByteArray key = "key=" + kKey;
    // clang-format off: one row per request
    QTest::newRow("the page") << QByteArray("GET") << QByteArray("/") << local << false << 200;
    QTest::newRow("HEAD") << QByteArray("HEAD") << QByteArray("/status.json") << local << false << 200;
    QTest::newRow("POST") << QByteArray("POST") << QByteArray("/") << local << false << 405;
    QTest::newRow("PUT") << QByteArray("PUT") << QByteArray("/status.json") << local << false << 405;
    QTest::newRow("DELETE") << QByteArray("DELETE") << QByteArray("/events.json") << local << false << 405;
    QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << QByteArray("/") << local << false << 405;
    // Method names are case-sensitive, so a lower-case get is refused with 405.
    QTest::newRow("lower-case get") << QByteArray("get") << QByteArray("/") << local << false << 405;
    QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/etc/passwd") << local << false << 404;
    QTest::newRow("dot dot") << QByteArray("GET") << QByteArray("/../status.json") << local << false << 404;
    QTest::newRow("encoded dot dot") << QByteArray("GET") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << local
                                     << false << 404;
    QTest::newRow("encoded route") << QByteArray("GET") << QByteArray("/status%2Ejson") << local << false
                                   << 404;
    // Only exact route paths answer: a doubled or trailing slash gives 404.
    QTest::newRow("double slash") << QByteArray("GET") << QByteArray("//status.json") << local << false
                                  << 404;
    QTest::newRow("trailing slash") << QByteArray("GET") << QByteArray("/status.json/") << local << false
                                    << 404;
    QTest::newRow("a file's name") << QByteArray("GET") << QByteArray("/page.js/../../main.cpp") << local
                                   << false << 404;
    // Any argument a route does not know, or one given twice, gives 400.
    QTest::newRow("unknown argument")
        << QByteArray("GET") << QByteArray("/status.json?file=x") << local << false << 400;
    QTest::newRow("argument twice") << QByteArray("GET") << QByteArray("/events.json?since=1&since=2")
                                    << local << false << 400;
    QTest::newRow("since not a number")
        << QByteArray("GET") << QByteArray("/events.json?since=-1") << local << false << 400;
    // Twenty nines are more than fits in 64 bits, so the number is refused rather than wrapped.
    QTest::newRow("since too long") << QByteArray("GET")
                                    << QByteArray("/events.json?since=99999999999999999999") << local << false
                                    << 400;
    // Only the offered spans are accepted: none, 10 or 1440 minutes, as the timelines test uses.
    QTest::newRow("minutes not offered")
        << QByteArray("GET") << QByteArray("/timeline.svg?minutes=30") << local << false << 400;
    QTest::newRow("foreign host") << QByteArray("GET") << QByteArray("/") << QByteArray("evil.example")
                                  << false << 403;
    QTest::newRow("foreign host with port")
        << QByteArray("GET") << QByteArray("/") << QByteArray("evil.example:8080") << false << 403;
    QTest::newRow("no host") << QByteArray("GET") << QByteArray("/") << QByteArray() << false << 403;
    // The Host is checked before the method, so a foreign POST gets 403 instead of 405.
    QTest::newRow("foreign host before the method")
        << QByteArray("POST") << QByteArray("/") << QByteArray("evil.example") << false << 403;
    QTest::newRow("no key beyond loopback")
        << QByteArray("GET") << QByteArray("/status.json") << QByteArray("192.168.1.20:8080") << true << 403;
    QTest::newRow("wrong key") << QByteArray("GET") << QByteArray("/?key=00112233445566778899aabbccddeefe")
                               << QByteArray("192.168.1.20") << true << 403;
    QTest::newRow("key cut short") << QByteArray("GET") << QByteArray("/?key=0011")
                                   << QByteArray("192.168.1.20") << true << 403;
    // On the keyed site the key is checked before the route and the method, so a missing key hides
    // both 404 and 405.
    QTest::newRow("no key, no route")
        << QByteArray("GET") << QByteArray("/nothing") << QByteArray("192.168.1.20") << true << 403;
    QTest::newRow("no key, wrong method")
        << QByteArray("POST") << QByteArray("/") << QByteArray("192.168.1.20") << true << 403;
    QTest::newRow("the key") << QByteArray("GET") << QByteArray("/status.json?" + key)
                             << QByteArray("192.168.1.20") << true << 200;
    // With a valid key, any Host is accepted.
    QTest::newRow("the key, any host")
        << QByteArray("GET") << QByteArray("/?" + key) << QByteArray("layout-pi.local") << true << 200;
    QTest::newRow("the key, wrong method")
        << QByteArray("PUT") << QByteArray("/?" + key) << QByteArray("192.168.1.20") << true << 405;
    // The key given twice counts as a repeated argument and gives 400.
    QTest::newRow("the key twice") << QByteArray("GET") << QByteArray("/?" + key + "&" + key)
                                   << QByteArray("192.168.1.20") << true << 400;
    QTest::newRow("events with the key") << QByteArray("GET") << QByteArray("/events.json?since=4&" + key)
                                         << QByteArray("192.168.1.20") << true << 200;
    // clang-format on
}

void tst_PageRoutes::refusals()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, host);
    QFETCH(bool, keyed);
    QFETCH(int, status);
    const PageReply reply = ask(target, method, host, keyed);
    QCOMPARE(reply.status, status);
    if (status == 405)
        QVERIFY(reply.headers.contains(std::pair<QByteArray, QByteArray>("Allow", "GET, HEAD")));
    // Every refusal is short plain text and never contains the status bytes.
    if (status != 200) {
        // A refusal says why in a line of text and gives away nothing else.
        QCOMPARE(reply.contentType, QByteArray("text/plain; charset=utf-8"));
        QVERIFY(reply.body.size() < 200);
        QVERIFY(!reply.body.contains("extended"));
    }
}

void tst_PageRoutes::everyAnswerCarriesTheSecurityHeaders()
{
    // The targets include ones that give 404, and POST gives 405, so refusals must carry the
    // headers too.
    for (const QByteArray& target : {"/", "/page.js", "/status.json", "/nothing", "/timeline.svg"}) {
        for (const QByteArray& method : {"GET", "POST"}) {
            const PageReply reply = ask(target, method);
            QList<QByteArray> names;
            for (const auto& [name, value] : reply.headers)
                names << name;
            for (const auto& [name, value] : PageRoutes::securityHeaders())
                QVERIFY2(reply.headers.contains(std::pair(name, value)), target + " " + method + ": " + name);
        }
    }
    // The security policy comes first among the security headers.
    const auto policy = PageRoutes::securityHeaders().front();
    QCOMPARE(policy.first, QByteArray("Content-Security-Policy"));
    // No script but the program's own file, never one written into the page.
    QVERIFY(policy.second.contains("script-src 'self';"));
    QVERIFY(!policy.second.contains("unsafe-inline"));
    QVERIFY(PageRoutes::securityHeaders().contains(
        std::pair<QByteArray, QByteArray>("Referrer-Policy", "no-referrer")));
}

void tst_PageRoutes::pageInTheBrowsersLanguage_data()
{
    QTest::addColumn<QByteArray>("acceptLanguage");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("heading");

    QTest::newRow("English") << QByteArray("en-US,en;q=0.9") << QByteArray("en") << "System Watch";
    QTest::newRow("Dutch") << QByteArray("nl-NL,nl;q=0.9,en;q=0.8") << QByteArray("nl") << "Systeembewaking";
    QTest::newRow("German") << QByteArray("de") << QByteArray("de") << QString::fromUtf8("Systemüberwachung");
}

void tst_PageRoutes::pageInTheBrowsersLanguage()
{
    QFETCH(QByteArray, acceptLanguage);
    QFETCH(QByteArray, lang);
    QFETCH(QString, heading);
    // The Host is localhost here, which also confirms that localhost is accepted on the local
    // site.
    const PageReply page = ask("/", "GET", "localhost:8080", false, acceptLanguage);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("<html lang=\"" + lang + "\">"));
    QVERIFY2(page.body.contains("<h1>" + heading.toUtf8() + "</h1>"), page.body.constData());
    QVERIFY(page.headers.contains(std::pair<QByteArray, QByteArray>("Content-Language", lang)));
    // The only scripts are the program's file and a data block that never runs.
    QCOMPARE(page.body.count("<script"), 2);
    QVERIFY(page.body.contains("<script src=\"page.js\" defer></script>"));
    QVERIFY(page.body.contains("<script type=\"application/json\" id=\"texts\">"));
    // What a program reads is the same in every language.
    QCOMPARE(ask("/status.json", "GET", "localhost", false, acceptLanguage).body, m_answers.status);
}

void tst_PageRoutes::eventsSince_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QList<int>>("seqs");

    // first and last always report 3 and 6, while only events with a seq greater than since are
    // listed. since=1, below the first kept event, lists all four.
    QTest::newRow("all kept") << QByteArray("/events.json") << QList<int>{3, 4, 5, 6};
    QTest::newRow("since 0") << QByteArray("/events.json?since=0") << QList<int>{3, 4, 5, 6};
    QTest::newRow("since one dropped") << QByteArray("/events.json?since=1") << QList<int>{3, 4, 5, 6};
    QTest::newRow("since the first kept") << QByteArray("/events.json?since=3") << QList<int>{4, 5, 6};
    QTest::newRow("since the newest") << QByteArray("/events.json?since=6") << QList<int>{};
    QTest::newRow("since beyond") << QByteArray("/events.json?since=60") << QList<int>{};
}

void tst_PageRoutes::eventsSince()
{
    QFETCH(QByteArray, target);
    QFETCH(QList<int>, seqs);
    const PageReply reply = ask(target);
    QCOMPARE(reply.status, 200);
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    QCOMPARE(o.value(QStringLiteral("first")).toInt(), 3);
    QCOMPARE(o.value(QStringLiteral("last")).toInt(), 6);
    QList<int> got;
    for (const QJsonValue& e : o.value(QStringLiteral("events")).toArray())
        got << e.toObject().value(QStringLiteral("seq")).toInt();
    QCOMPARE(got, seqs);
}

void tst_PageRoutes::timelines()
{
    // With no minutes argument, the first timeline is served. It was drawn at scan 7, the current
    // scan, so it is not stale.
    const PageReply hour = ask("/timeline.svg");
    QCOMPARE(hour.status, 200);
    QCOMPARE(hour.body, QByteArray("<svg>hour</svg>"));
    QCOMPARE(hour.contentType, QByteArray("image/svg+xml"));
    QCOMPARE(hour.timeline, 0);
    QVERIFY(!hour.timelineStale);
    // Drawn two scans ago: served, and told to be drawn anew.
    const PageReply ten = ask("/timeline.svg?minutes=10&scan=7");
    QCOMPARE(ten.body, QByteArray("<svg>ten</svg>"));
    QCOMPARE(ten.timeline, 1);
    QVERIFY(ten.timelineStale);
    // Never drawn yet: ask again in a moment.
    const PageReply day = ask("/timeline.svg?minutes=1440");
    QCOMPARE(day.status, 503);
    QCOMPARE(day.timeline, 2);
    QVERIFY(day.headers.contains(std::pair<QByteArray, QByteArray>("Retry-After", "1")));
}

void tst_PageRoutes::loopbackHosts_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("loopback");

    // Any 127.x address, localhost in any case and [::1] count as loopback, with or without a
    // numeric port. Names that merely contain localhost, empty or non-numeric ports, malformed
    // brackets and an empty Host do not count.
    QTest::newRow("127.0.0.1") << QByteArray("127.0.0.1") << true;
    QTest::newRow("127.0.0.1 with port") << QByteArray("127.0.0.1:8080") << true;
    QTest::newRow("localhost") << QByteArray("localhost:8080") << true;
    QTest::newRow("LOCALHOST") << QByteArray("LOCALHOST") << true;
    QTest::newRow("127.0.0.2") << QByteArray("127.0.0.2:80") << true;
    QTest::newRow("::1") << QByteArray("[::1]:8080") << true;
    QTest::newRow("::1 without port") << QByteArray("[::1]") << true;
    QTest::newRow("a name") << QByteArray("layout.example:8080") << false;
    QTest::newRow("localhost as a subdomain") << QByteArray("localhost.evil.example") << false;
    QTest::newRow("a name ending in localhost") << QByteArray("evillocalhost") << false;
    QTest::newRow("network address") << QByteArray("192.168.1.20:8080") << false;
    QTest::newRow("port not a number") << QByteArray("127.0.0.1:x") << false;
    QTest::newRow("empty port") << QByteArray("localhost:") << false;
    QTest::newRow("bracket not closed") << QByteArray("[::1:8080") << false;
    QTest::newRow("text after the bracket") << QByteArray("[::1]x") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_PageRoutes::loopbackHosts()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, loopback);
    QCOMPARE(PageRoutes::isLoopbackHost(host), loopback);
}

QTEST_GUILESS_MAIN(tst_PageRoutes)
#include "tst_PageRoutes.moc"
