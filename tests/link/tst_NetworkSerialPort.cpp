// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Clock.h"
#include "link/Link.h"
#include "link/NetworkSerialPort.h"
#include "link/PortSelection.h"
#include "link/TargetPort.h"

#include "RecordingMessageBoxes.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QByteArray hex(const char* text)
{
    // No spaces here; the constants below are written as continuous hex.
    return QByteArray::fromHex(text);
}

// A serial server on loopback in a thread of its own, as ser2net would be: it takes one
// connection and plays `script` on it with blocking calls, while the test's thread blocks in the port.
class LoopbackServer {
public:
    // Blocks until the server thread reports the port it listens on, so target() is valid as soon
    // as the constructor returns.
    explicit LoopbackServer(std::function<void(QTcpSocket&)> script)
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        // The server lives wholly in this thread: QTcpServer and its socket are created, used and
        // deleted there, with blocking waits instead of an event loop.
        m_thread = std::thread([this, script = std::move(script), &listening] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost);
            // No port was asked for, so the system chose a free one; serverPort reports which.
            listening.set_value(server.serverPort());
            // If no client comes within 10 s, the thread ends without running the script.
            if (!server.waitForNewConnection(10000))
                return;
            QTcpSocket* socket = server.nextPendingConnection();
            script(*socket);
            // Gives the last bytes sent time to leave before the socket is deleted.
            socket->waitForBytesWritten(1000);
            delete socket;
        });
        m_port = port.get();
    }
    // Joins the thread, so a test cannot return before its script ends. Scripts that end with
    // read(s, 1) wait for the client's last write, or for 5 s.
    ~LoopbackServer() { m_thread.join(); }

    QString target(const char* scheme = "tcp") const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(m_port);
    }

    // Reads until `count` bytes came or 5 s passed.
    static QByteArray read(QTcpSocket& s, qsizetype count)
    {
        QByteArray got;
        // Takes what is buffered first and waits only when nothing is; a 5 s wait without data
        // ends the loop with fewer than count bytes. The read size never goes past count.
        while (got.size() < count && (s.bytesAvailable() > 0 || s.waitForReadyRead(5000)))
            got += s.read(count - got.size());
        return got;
    }
    static void send(QTcpSocket& s, const QByteArray& bytes)
    {
        s.write(bytes);
        s.waitForBytesWritten(1000);
    }

private:
    std::thread m_thread;
    quint16 m_port = 0;
};

// A port on loopback where nothing listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // The server closes when it goes out of scope, so the port it was given has no listener when
    // the caller connects.
    return server.serverPort();
}

QByteArray readAvailable(SerialPort& port, qsizetype count)
{
    QByteArray got;
    while (got.size() < count) {
        // Waits up to 3 s only when the port holds nothing, then drains it byte by byte; a wait
        // that finds nothing returns what was read so far.
        if (port.bytesAvailable() <= 0 && !port.waitForReadyRead(3000ms))
            break;
        quint8 b = 0;
        while (got.size() < count && port.readByte(b))
            got.append(char(b));
    }
    return got;
}

// What ser2net sends as a Telnet client connects, and how it confirms each setting.
const QByteArray kServerOffers = hex("fffb03fffd03fffb01fffe01fffd00fffb00fffd2c");
const QByteArray kClientOffers = hex("fffb00fffd00fffb03fffd03fffb2c");
const QByteArray kSettings = hex("fffa2c0100004b00fff0fffa2c0208fff0fffa2c0301fff0fffa2c0401fff0"
                                 "fffa2c0501fff0fffa2c0508fff0fffa2c050bfff0");
const QByteArray kConfirmations = hex("fffa2c6500004b00fff0fffa2c6608fff0fffa2c6701fff0fffa2c6801fff0"
                                      "fffa2c6901fff0fffa2c6908fff0fffa2c690bfff0");

} // namespace

// The network serial port against a server of the test's own on loopback: raw and Telnet bytes,
// no Nagle delay, open failures by code, and a connection that drops as an unplugged adapter.
class tst_NetworkSerialPort : public QObject {
    Q_OBJECT
private slots:
    void rawBytesPassUnchanged();
    void telnetNegotiatesAndEscapes();
    void telnetAnswersNegotiationThatComesWithTheData();
    void telnetToAServerThatNeverNegotiates();
    void telnetRefused();
    void refusedConnection();
    void hostThatDoesNotAnswer();
    void unknownHost();
    void droppedConnectionIsAnUnpluggedAdapter();
    void quietLineIsNotBroken();
    void keepsLittleAndCountsWhatItDrops();
    void floodIsCutOff_data();
    void floodIsCutOff();
    void burstShorterThanAMomentIsNoFlood();
    void writesThatWouldPileUpFail();
    void clearInputDropsALateReply();
    void listedWithoutBeingContacted();
    void targetPortChoosesByScheme();
    void openFailureIsExplained();
};

void tst_NetworkSerialPort::rawBytesPassUnchanged()
{
    QByteArray seen;
    LoopbackServer server([&](QTcpSocket& s) {
        seen = LoopbackServer::read(s, 5);
        LoopbackServer::send(s, hex("0dff00fe0a"));
        LoopbackServer::read(s, 1); // stays until the client is done
    });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY2(port.open(), qPrintable(port.errorString()));
    QVERIFY(port.isOpen());
    QVERIFY(port.sendsAtOnce());
    // 0xFF and 0x0D go out unchanged on a raw target.
    QVERIFY(port.write(hex("2aff0d0080")));
    QCOMPARE(readAvailable(port, 5), hex("0dff00fe0a"));
    // This last byte releases the server's final read, so the destructor's join returns at once.
    port.write(hex("00"));
    QCOMPARE(seen, hex("2aff0d0080"));
    port.close();
    QVERIFY(!port.isOpen());
}

void tst_NetworkSerialPort::telnetNegotiatesAndEscapes()
{
    QByteArray offers;
    QByteArray answers;
    QByteArray data;
    LoopbackServer server([&](QTcpSocket& s) {
        offers = LoopbackServer::read(s, kClientOffers.size());
        LoopbackServer::send(s, kServerOffers);
        // Three bytes answering the server's offers, then the serial settings.
        answers = LoopbackServer::read(s, 3 + kSettings.size());
        LoopbackServer::send(s, kConfirmations);
        data = LoopbackServer::read(s, 4);
        // The doubled 0xFF must come out as one, so five bytes on the wire read as four.
        LoopbackServer::send(s, hex("08ffff0d00"));
        LoopbackServer::read(s, 1);
    });
    NetworkSerialPort port;
    port.setPortName(server.target("rfc2217"));
    QVERIFY2(port.open(), qPrintable(port.errorString()));
    QVERIFY(port.sendsAtOnce());
    QVERIFY(port.write(hex("2aff0d")));
    QCOMPARE(readAvailable(port, 4), hex("08ff0d00"));
    port.write(hex("00"));
    QCOMPARE(offers, kClientOffers);
    QCOMPARE(answers, hex("fffe01") + kSettings); // DONT ECHO, then 19200 8N1, no flow control, DTR, RTS
    QCOMPARE(data, hex("2affff0d"));              // IAC doubled; a CR alone in binary mode
}

void tst_NetworkSerialPort::telnetAnswersNegotiationThatComesWithTheData()
{
    QByteArray late;
    LoopbackServer server([&](QTcpSocket& s) {
        LoopbackServer::read(s, kClientOffers.size());
        LoopbackServer::send(s, kServerOffers);
        LoopbackServer::read(s, 3 + kSettings.size());
        LoopbackServer::send(s, kConfirmations);
        LoopbackServer::read(s, 1);
        // A notice of the modem lines and a question come between and within the reply's bytes.
        LoopbackServer::send(s, hex("08fffa2c6b30fff0"));
        LoopbackServer::send(s, hex("fffd01f8"));
        late = LoopbackServer::read(s, 3);
    });
    NetworkSerialPort port;
    port.setPortName(server.target("rfc2217"));
    QVERIFY2(port.open(), qPrintable(port.errorString()));
    port.write(hex("2a"));
    QCOMPARE(readAvailable(port, 2), hex("08f8"));
    QVERIFY(!port.waitForReadyRead(100ms)); // the commands alone are nothing to read
    // The port's three-byte answer to the question, sent while it was reading the data.
    QCOMPARE(late, hex("fffc01"));
}

void tst_NetworkSerialPort::telnetToAServerThatNeverNegotiates()
{
    // Reads but never negotiates, so the open must give up on its own.
    LoopbackServer server([&](QTcpSocket& s) { LoopbackServer::read(s, 1000); });
    NetworkSerialPort port;
    port.setPortName(server.target("rfc2217"));
    QElapsedTimer t;
    t.start();
    QVERIFY(!port.open());
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(port.failure(), PortError::NoTelnet);
    QVERIFY(!port.isOpen());
}

void tst_NetworkSerialPort::telnetRefused()
{
    LoopbackServer server([&](QTcpSocket& s) {
        LoopbackServer::read(s, kClientOffers.size());
        // This single reply to the client's offers makes the open fail with NoTelnet.
        LoopbackServer::send(s, hex("fffe2c"));
        LoopbackServer::read(s, 1);
    });
    NetworkSerialPort port;
    port.setPortName(server.target("rfc2217"));
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::NoTelnet);
}

void tst_NetworkSerialPort::refusedConnection()
{
    NetworkSerialPort port;
    port.setPortName(QStringLiteral("tcp://127.0.0.1:%1").arg(closedPort()));
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::Refused);
    QVERIFY(!port.isOpen());
    // A connection that never opened is a failure to open, not a broken port.
    QVERIFY(!port.isBroken());
}

void tst_NetworkSerialPort::hostThatDoesNotAnswer()
{
    // A listening socket whose queue is full drops every further handshake unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    // Backlog 0 keeps the accept queue as short as the system allows, and nothing ever accepts.
    QVERIFY(::listen(listener, 0) == 0);
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) == 0);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking connects fill the queue without waiting for handshakes that may never
        // finish.
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(c);
    }
    // Lets the filler handshakes settle before the port tries its own.
    QTest::qWait(200);

    NetworkSerialPort port;
    port.setPortName(QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(addr.sin_port)));
    QElapsedTimer t;
    t.start();
    const bool opened = port.open();
    const qint64 took = t.elapsed();
    // Closed before any check, so a skip or failure below leaves no descriptors open.
    for (int c : fillers)
        ::close(c);
    ::close(listener);
    // Some systems accept into a full queue, and the test then has nothing to show.
    if (opened)
        QSKIP("this system answers a handshake even on a full queue");
    QCOMPARE(port.failure(), PortError::TimedOut);
    // The open must give up by its own connect timeout, between 2.5 and 4.5 s here; a failure
    // prints the time taken.
    QVERIFY2(took >= 2500 && took < 4500, qPrintable(QString::number(took)));
}

void tst_NetworkSerialPort::unknownHost()
{
    NetworkSerialPort port;
    // The .invalid top-level domain is reserved and never resolves.
    port.setPortName(QStringLiteral("tcp://korvel-no-such-host.invalid:4001"));
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::HostUnknown);
}

void tst_NetworkSerialPort::droppedConnectionIsAnUnpluggedAdapter()
{
    LoopbackServer server([&](QTcpSocket& s) {
        LoopbackServer::read(s, 1);
        s.close(); // mid-command: the request came, the reply never will
    });
    // A real steady clock: the link waits in real time, so a missed loss would show as a full
    // reply timeout.
    TargetPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    Link link(port, clock, boxes);
    port.setPortName(server.target());
    QVERIFY(port.open());
    QElapsedTimer t;
    t.start();
    QVERIFY(!link.exchange({}).has_value());
    QVERIFY2(t.elapsed() < 1500, "a closed connection must not wait out the reply time");
    // The loss stays reported as Lost after the link has closed the port, and a write on it then
    // fails.
    QVERIFY(port.isBroken());
    QCOMPARE(port.failure(), PortError::Lost);
    // As with a pulled adapter the link closes the port: commands now ask for a port.
    QVERIFY(!port.isOpen());
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes.front().text, Msg::NoAnswer);
    QVERIFY(!port.write(hex("2a")));
}

void tst_NetworkSerialPort::keepsLittleAndCountsWhatItDrops()
{
    // Noise while nobody reads (less than a flood), then a reply that comes too late.
    const QByteArray noise = QByteArray(12000, char(0x80)) + hex("08f8");
    LoopbackServer server([&](QTcpSocket& s) {
        LoopbackServer::send(s, noise);
        LoopbackServer::read(s, 1);
    });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY(port.open());
    // Leaves time for the bytes to arrive while nobody reads the port.
    std::this_thread::sleep_for(300ms);
    QVERIFY(port.waitForReadyRead(1000ms));
    QVERIFY(port.bytesAvailable() > 0);
    // The port keeps at most kKeptBytes and drops the rest, counting it.
    QVERIFY(port.bytesAvailable() <= NetworkSerialPort::kKeptBytes);
    qint64 dropped = 0;
    // Bytes may still be arriving, so clearing and collecting repeat until every sent byte is
    // counted, for up to 200 rounds.
    for (int i = 0; i < 200 && dropped < noise.size(); ++i) {
        port.clearInput();
        dropped += port.takeDroppedBytes();
    }
    // Dropped bytes and bytes cleared from the buffer together account for every byte sent, each
    // once.
    QCOMPARE(dropped, qint64(noise.size()));
    // Taking the count resets it.
    QCOMPARE(port.takeDroppedBytes(), qint64(0));
    QVERIFY(!port.isBroken());
    port.write(hex("00"));
}

void tst_NetworkSerialPort::floodIsCutOff_data()
{
    QTest::addColumn<bool>("telnet");
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("raw, stray bytes") << false << hex("80");
    QTest::newRow("telnet, stray bytes") << true << hex("80");
    QTest::newRow("telnet, an option offered over and over") << true << hex("fffb05");
}

void tst_NetworkSerialPort::floodIsCutOff()
{
    QFETCH(bool, telnet);
    QFETCH(QByteArray, pattern);
    // Set by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> done{false};
    LoopbackServer server([&](QTcpSocket& s) {
        if (telnet) {
            LoopbackServer::read(s, kClientOffers.size());
            LoopbackServer::send(s, kServerOffers);
            LoopbackServer::read(s, 3 + kSettings.size());
            LoopbackServer::send(s, kConfirmations);
        }
        // About 64 KiB of the pattern per write; a three-byte pattern gives 21845 copies, 65535
        // bytes.
        const QByteArray chunk = pattern.repeated(65536 / pattern.size());
        QElapsedTimer t;
        t.start();
        // Tops the outgoing buffer up whenever it holds less than one chunk, and reads what the
        // port sends so the port's writes never pile up. It stops when the test is done, the port
        // disconnects, or after 20 s.
        while (!done && s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 20000) {
            if (s.bytesToWrite() < chunk.size())
                s.write(chunk);
            s.waitForBytesWritten(50);
            s.readAll();
        }
    });
    TargetPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    Link link(port, clock, boxes);
    port.setPortName(server.target(telnet ? "rfc2217" : "tcp"));
    QVERIFY2(port.open(), qPrintable(port.errorString()));
    QElapsedTimer t;
    t.start();
    // Each exchange reads the port; the flood check must close it within these 10 s.
    while (port.isOpen() && t.elapsed() < 10000)
        link.exchange({});
    done = true;
    QVERIFY(!port.isOpen());
    QVERIFY(port.isBroken());
    QCOMPARE(port.failure(), PortError::Flood);
    // The error text is the target followed by the flood message.
    const QString said = server.target(telnet ? "rfc2217" : "tcp")
        + QStringLiteral(": the network port sends more than a serial line can carry");
    QCOMPARE(port.errorString(), said);
    // Said once, beside the box of the exchange it cut short.
    const auto shown =
        std::count_if(boxes.boxes.begin(), boxes.boxes.end(), [&](const auto& b) { return b.text == said; });
    QCOMPARE(shown, 1);
}

void tst_NetworkSerialPort::burstShorterThanAMomentIsNoFlood()
{
    // A burst of far more than the line carries, over in less than a moment, then quiet.
    LoopbackServer server([&](QTcpSocket& s) {
        // Four fifths of one second's flood limit, sent all at once.
        LoopbackServer::send(s, QByteArray(4 * NetworkSerialPort::kFloodBytesPerSecond / 5, char(0x80)));
        LoopbackServer::read(s, 1);
    });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY(port.open());
    QElapsedTimer t;
    t.start();
    // Reads and clears for 1.5 s, long enough for the flood check to trip if a single burst could
    // trip it.
    while (t.elapsed() < 1500) {
        port.waitForReadyRead(100ms);
        port.clearInput();
    }
    QVERIFY(!port.isBroken());
    // The burst still overflowed what the port keeps, so bytes were dropped and counted.
    QVERIFY(port.takeDroppedBytes() > 0);
    port.write(hex("00"));
}

void tst_NetworkSerialPort::writesThatWouldPileUpFail()
{
    LoopbackServer server([&](QTcpSocket& s) { LoopbackServer::read(s, 1); });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY(port.open());
    // A write of exactly kPendingWriteBytes is accepted; one a byte longer is refused, and the
    // port then counts as broken with Lost.
    QVERIFY(port.write(QByteArray(NetworkSerialPort::kPendingWriteBytes, '\x01')));
    QVERIFY(!port.write(QByteArray(NetworkSerialPort::kPendingWriteBytes + 1, '\x01')));
    QVERIFY(port.isBroken());
    QCOMPARE(port.failure(), PortError::Lost);
}

void tst_NetworkSerialPort::quietLineIsNotBroken()
{
    LoopbackServer server([&](QTcpSocket& s) { LoopbackServer::read(s, 1); });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY(port.open());
    QElapsedTimer t;
    t.start();
    // The wait runs its full 300 ms, with 10 ms slack for timer granularity, and reports no data.
    QVERIFY(!port.waitForReadyRead(300ms));
    QVERIFY(t.elapsed() >= 290);
    QVERIFY(!port.isBroken());
    QVERIFY(port.isOpen());
    port.write(hex("00"));
}

void tst_NetworkSerialPort::clearInputDropsALateReply()
{
    LoopbackServer server([&](QTcpSocket& s) {
        LoopbackServer::read(s, 1);
        LoopbackServer::send(s, hex("0102"));
        LoopbackServer::read(s, 1);
        LoopbackServer::send(s, hex("08f8"));
        LoopbackServer::read(s, 1);
    });
    NetworkSerialPort port;
    port.setPortName(server.target());
    QVERIFY(port.open());
    port.write(hex("00"));
    // clearInput must drop bytes still held by the system as well as those in the port; otherwise
    // 01 02 would be read before the next reply.
    QTest::qSleep(200); // the late reply reaches the system, not yet the port
    port.clearInput();
    QCOMPARE(port.bytesAvailable(), 0);
    port.write(hex("00"));
    // Only the reply to the second write comes through.
    QCOMPARE(readAvailable(port, 2), hex("08f8"));
    port.write(hex("00"));
}

void tst_NetworkSerialPort::listedWithoutBeingContacted()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TargetPort port;
    // isUsable accepts a network target with a port number and rejects one without, and the
    // listening server sees no connection while it does so.
    QVERIFY(port.isUsable(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(port.isUsable(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(!port.isUsable(QStringLiteral("tcp://127.0.0.1")));
    QVERIFY(!server.waitForNewConnection(200));
}

void tst_NetworkSerialPort::targetPortChoosesByScheme()
{
    TargetPort port;
    // Device paths and network targets reach different ports, each with its own failure: NoDevice
    // for a missing device, Refused for a closed TCP port.
    port.setPortName(QStringLiteral("/dev/korvel-no-such-device"));
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::NoDevice);
    port.setPortName(QStringLiteral("tcp://127.0.0.1:%1").arg(closedPort()));
    QVERIFY(!port.open());
    QCOMPARE(port.failure(), PortError::Refused);
    // Rebuilds the expected name from the port number after the last colon, to check that the name
    // is kept in the form it was given.
    QCOMPARE(port.portName(), QStringLiteral("tcp://127.0.0.1:%1").arg(port.portName().section(u':', -1)));
}

void tst_NetworkSerialPort::openFailureIsExplained()
{
    TargetPort port;
    SteadyClock clock;
    RecordingMessageBoxes boxes;
    Link link(port, clock, boxes);
    PortTable table;
    const quint16 closed = closedPort();
    // Entry 7 names an rfc2217 target on a port with no listener.
    table.map(7, QStringLiteral("rfc2217://127.0.0.1:%1").arg(closed));
    PortSelection ports(port, link, boxes, table);
    // Opening through the selection turns the failure into one box whose detail names the host and
    // the port.
    ports.open(7);
    QVERIFY(!port.isOpen());
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes.front().text, Msg::OpenFailed);
    QCOMPARE(
        boxes.boxes.front().detail,
        QStringLiteral("127.0.0.1 refused the connection on port %1: nothing listens there. Is ser2net (or "
                       "the serial bridge) running, and is the port number right?")
            .arg(closed));
}

QTEST_GUILESS_MAIN(tst_NetworkSerialPort)
#include "tst_NetworkSerialPort.moc"
