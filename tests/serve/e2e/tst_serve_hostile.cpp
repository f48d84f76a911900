// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServedWatch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <sys/resource.h>

// `korvelctl watch --serve` against clients that mean harm: each gets its refusal, and all the
// while the watch scans at its interval in bounded memory.
class tst_serve_hostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void slowClientIsCut();
    void idleConnectionIsCut();
    void aThousandConnections();
    void cleanupTestCase();

private:
    std::unique_ptr<ServedWatch> m_local;   // on loopback: the Host is checked
    std::unique_ptr<ServedWatch> m_network; // beyond it: the key is asked
    // Peak memory in KiB of the loopback server, read once it has served both the status and the
    // page; cleanupTestCase measures every later growth against this figure.
    qint64 m_startKiB = 0;
    // Started only once both servers have printed their addresses, so its elapsed seconds are a
    // span that the watch's own summary must fully cover.
    QElapsedTimer m_running;
};

namespace {

// Seconds between scans, passed as --interval. cleanupTestCase expects at least watched /
// kInterval - 1 scans, so 60 watched seconds need 29 scans.
constexpr int kInterval = 2;
// What the page may cost beyond what the program needed once it served its first answers.
constexpr qint64 kAllowanceKiB = 64 * 1024;

QByteArray get(const QByteArray& target, const QByteArray& host = "127.0.0.1",
               const QByteArray& method = "GET", const QByteArray& more = {})
{
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\n";
    // Only a null host drops the Host line; an empty but non-null one would still send "Host: ".
    if (!host.isNull())
        request += "Host: " + host + "\r\n";
    return request + more + "Connection: close\r\n\r\n";
}

} // namespace

void tst_serve_hostile::initTestCase()
{
    // Both servers run the same simulated largest scenario with JSON output, and differ only in
    // the address given to --serve.
    const QStringList common{QStringLiteral("watch"),      QStringLiteral("--simulate"),
                             QStringLiteral("--scenario"), QStringLiteral("largest"),
                             QStringLiteral("--interval"), QString::number(kInterval),
                             QStringLiteral("--json"),     QStringLiteral("--serve")};
    // Port 0 leaves the choice of port to the system; every request below goes to the port that
    // ServedWatch reports.
    m_local = std::make_unique<ServedWatch>(common + QStringList{QStringLiteral("127.0.0.1:0")});
    // Every interface, reached here through loopback alone.
    m_network = std::make_unique<ServedWatch>(common + QStringList{QStringLiteral("0.0.0.0:0")});
    // Nothing is asked until both servers have printed an address; on failure the message is the
    // server's error output.
    QVERIFY2(m_local->waitForAddress(), qPrintable(m_local->err()));
    QVERIFY2(m_network->waitForAddress(), qPrintable(m_network->err()));
    m_running.start();
    QCOMPARE(m_local->url.host(), QStringLiteral("127.0.0.1"));
    // A server bound to loopback alone has no key, while one open to the network has a
    // 32-character key.
    QVERIFY2(m_local->key.isEmpty(), qPrintable(m_local->err()));
    QCOMPARE(m_network->key.size(), 32);
    // Served once, as a quiet evening would.
    QTRY_VERIFY_WITH_TIMEOUT(rawRequest(m_local->port, get("/status.json")).body().contains("trackModules"),
                             20000);
    // The page is fetched as well, so the baseline already holds what it costs to build the page
    // once.
    QCOMPARE(rawRequest(m_local->port, get("/")).status, 200);
    // Taking the baseline after these first answers leaves only what the hostile clients add for
    // the allowance to measure.
    m_startKiB = m_local->peakKiB();
    QVERIFY(m_startKiB > 0);
}

void tst_serve_hostile::refusals_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    // The 9 KiB and 64 KiB fillers are used in both the headers and the request line. A 9 KiB
    // request line is expected to get 431, while a 64 KiB one gets 414.
    const QByteArray pad(9 * 1024, 'a');
    const QByteArray huge(64 * 1024, 'a');
    // clang-format off: one row per request
    QTest::newRow("the page") << false << get("/") << 200;
    // localhost with any port still counts as a loopback Host.
    QTest::newRow("localhost") << false << get("/status.json", "localhost:8080") << 200;
    QTest::newRow("HEAD") << false << get("/events.json", "127.0.0.1", "HEAD") << 200;
    QTest::newRow("headers of 9 KiB")
        << false << get("/", "127.0.0.1", "GET", "X-Pad: " + pad + "\r\n") << 431;
    QTest::newRow("headers of 64 KiB")
        << false << get("/", "127.0.0.1", "GET", "X-Pad: " + huge + "\r\n") << 431;
    QTest::newRow("request line of 9 KiB") << false << get("/?" + pad) << 431;
    QTest::newRow("request line of 64 KiB") << false << get("/?" + huge) << 414;
    // This request announces a four-byte body that it never sends.
    QTest::newRow("POST") << false << get("/", "127.0.0.1", "POST", "Content-Length: 4\r\n") << 405;
    QTest::newRow("PUT") << false << get("/status.json", "127.0.0.1", "PUT") << 405;
    QTest::newRow("DELETE") << false << get("/events.json", "127.0.0.1", "DELETE") << 405;
    QTest::newRow("PATCH") << false << get("/", "127.0.0.1", "PATCH") << 405;
    QTest::newRow("OPTIONS") << false << get("/", "127.0.0.1", "OPTIONS") << 405;
    QTest::newRow("TRACE") << false << get("/", "127.0.0.1", "TRACE") << 405;
    QTest::newRow("a method of its own") << false << get("/", "127.0.0.1", "WRITE") << 405;
    // Escapes out of the served routes, whether plain, percent-encoded, hidden behind a route or
    // written with backslashes, all end in 404.
    QTest::newRow("dot dot") << false << get("/../../etc/passwd") << 404;
    QTest::newRow("encoded dot dot") << false << get("/%2e%2e/%2e%2e/etc/passwd") << 404;
    QTest::newRow("encoded slash") << false << get("/..%2f..%2fetc%2fpasswd") << 404;
    QTest::newRow("through a route") << false << get("/page.js/../../CMakeLists.txt") << 404;
    QTest::newRow("encoded route") << false << get("/status%2ejson") << 404;
    QTest::newRow("encoded zero byte") << false << get("/status.json%00.txt") << 404;
    QTest::newRow("absolute form") << false << get("http://127.0.0.1/../status.json") << 404;
    QTest::newRow("backslashes") << false << get("/..\\..\\etc\\passwd") << 404;
    // A Host that is not loopback is refused with 403, whatever path is asked.
    QTest::newRow("foreign host") << false << get("/status.json", "attacker.example") << 403;
    QTest::newRow("foreign host on our port") << false << get("/", "attacker.example:8080") << 403;
    // A second Host header is added after the loopback one, and the request is refused even though
    // the first Host is loopback.
    QTest::newRow("two hosts") << false << get("/", "127.0.0.1", "GET", "Host: attacker.example\r\n") << 403;
    // An HTTP/1.0 request that has no Host header is refused as well.
    QTest::newRow("no host, HTTP/1.0") << false << QByteArray("GET / HTTP/1.0\r\n\r\n") << 403;
    // These rows go to the network server. Without a valid key the answer is 403, even for a
    // method that would otherwise get 405.
    QTest::newRow("no key") << true << get("/status.json") << 403;
    QTest::newRow("no key, wrong method") << true << get("/", "127.0.0.1", "DELETE") << 403;
    QTest::newRow("wrong key") << true << get("/status.json?key=00000000000000000000000000000000") << 403;
    QTest::newRow("key of another length") << true << get("/status.json?key=0") << 403;
    // clang-format on
}

void tst_serve_hostile::refusals()
{
    QFETCH(bool, network);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // The network column chooses which of the two servers is asked.
    const RawAnswer answer = rawRequest(network ? m_network->port : m_local->port, request);
    // On a mismatch, the first 400 bytes of the answer are shown.
    QVERIFY2(answer.status == status, answer.bytes.left(400).constData());
    // Answers of 200 end here; only refusals are checked for leaked content.
    if (status == 200)
        return;
    // A refusal gives nothing of the watch away.
    QVERIFY2(!answer.bytes.contains("trackModules") && !answer.bytes.contains("<svg"),
             answer.bytes.constData());
    // Every 405 must name the methods that are allowed.
    if (status == 405)
        QVERIFY(answer.hasHeader("Allow: GET, HEAD"));
}

void tst_serve_hostile::slowClientIsCut()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_local->port);
    QVERIFY(socket.waitForConnected(3000));
    QElapsedTimer timer;
    timer.start();
    const QByteArray request = get("/status.json");
    // One byte every 300 ms: each keeps the connection busy, none makes the request whole in time.
    qsizetype sent = 0;
    // The loop stops on a disconnect, after 15 s, or before the last byte. The request is 65
    // bytes, so at about 300 ms a byte the 15 s cap comes first and the request is never complete.
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 15000
           && sent < request.size() - 1) {
        socket.write(request.mid(sent++, 1));
        socket.waitForBytesWritten(100);
        // Paces the bytes and also notices the cut as soon as it happens.
        socket.waitForDisconnected(300);
    }
    QVERIFY2(socket.state() != QAbstractSocket::ConnectedState, "still connected after 15 s");
    // The cut must fall between 4 and 9 s after connecting: a slow sender is tolerated for a
    // while, but not for the whole run.
    QVERIFY2(timer.elapsed() < 9000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(timer.elapsed() >= 4000);
    // Whatever arrived before the cut is not a successful answer.
    QVERIFY(!socket.readAll().startsWith("HTTP/1.1 200"));
}

// A client that connects to the network server and sends nothing must be disconnected within 9 s.
void tst_serve_hostile::idleConnectionIsCut()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_network->port);
    QVERIFY(socket.waitForConnected(3000));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(socket.waitForDisconnected(12000));
    QVERIFY2(timer.elapsed() < 9000, qPrintable(QString::number(timer.elapsed())));
}

void tst_serve_hostile::aThousandConnections()
{
    constexpr int kConnections = 1000;
    // Raises the soft limit on open files to 1200 when it is lower, but never past the hard limit,
    // so that a thousand sockets fit in this process.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < kConnections + 200) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kConnections + 200);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // All connections are started without waiting for any of them to complete.
    for (int i = 0; i < kConnections; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), m_local->port);
    }
    // The server takes its clients' worth and cuts each that sends nothing, then takes the next.
    const auto cut = [&] {
        // Counts the sockets that are back in UnconnectedState, meaning the server has cut them.
        return std::count_if(sockets.begin(), sockets.end(),
                             [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(cut() >= 32, 12000);
    // Once they are gone, a client that asks properly is answered at once.
    sockets.clear();
    // Retried for up to 8 s until a well-formed request gets 200.
    QTRY_VERIFY_WITH_TIMEOUT(rawRequest(m_local->port, get("/status.json")).status == 200, 8000);
}

void tst_serve_hostile::cleanupTestCase()
{
    // If initTestCase failed before creating both servers, there is nothing to stop.
    if (!m_local || !m_network)
        return;
    // Peak memory and elapsed time are read before the interrupt, while the process is still
    // running.
    const qint64 peak = m_local->peakKiB();
    const double seconds = double(m_running.elapsed()) / 1000.0;
    // Both servers must exit with code 0 after the interrupt.
    const int code = m_local->interrupt();
    QCOMPARE(m_network->interrupt(), 0);
    QVERIFY2(code == 0, qPrintable(m_local->err()));
    // The allowance is 64 MiB above the baseline peak.
    QVERIFY2(
        peak - m_startKiB < kAllowanceKiB,
        qPrintable(QStringLiteral("peak %1 kB, after the first answers %2 kB").arg(peak).arg(m_startKiB)));
    // The watch kept its interval through all of it.
    const QString out = m_local->out();
    // The output ends in a newline, so section -1 is empty and section -2 is the last printed
    // line, which must hold the JSON summary.
    const QJsonObject summary = QJsonDocument::fromJson(out.section(QLatin1Char('\n'), -2, -2).toUtf8())
                                    .object()
                                    .value(QStringLiteral("summary"))
                                    .toObject();
    const int scans = summary.value(QStringLiteral("scans")).toInt();
    const double watched = summary.value(QStringLiteral("seconds")).toDouble();
    // The watch must report having watched at least the test's own elapsed time, less 1 s.
    QVERIFY2(watched >= seconds - 1, qPrintable(out.right(2000)));
    QVERIFY2(
        scans >= int(watched / kInterval) - 1,
        qPrintable(
            QStringLiteral("%1 scans in %2 s at one every %3 s").arg(scans).arg(watched).arg(kInterval)));
}

QTEST_GUILESS_MAIN(tst_serve_hostile)
#include "tst_serve_hostile.moc"
