// SPDX-License-Identifier: GPL-3.0-or-later
#include "serve/core/ServeAddress.h"

#include <QTest>

// Where the page listens: what --serve takes, what it refuses, and the addresses it gives to open.
class tst_ServeAddress : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void urlsCarryTheKeyBeyondLoopback();
};

// Each row gives a --serve text, whether parse accepts it, the text() it then reports and whether
// it counts as loopback. Refused rows leave the last two columns empty and false, and parse()
// never reads them.
void tst_ServeAddress::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("address"); // as text() says it
    QTest::addColumn<bool>("loopback");

    // A bare port binds to the IPv4 loopback. Of the names, only localhost is taken and turned
    // into an address: the row with another host name is refused.
    QTest::newRow("port alone is loopback") << "8080" << true << "127.0.0.1:8080" << true;
    QTest::newRow("localhost") << "localhost:8080" << true << "127.0.0.1:8080" << true;
    QTest::newRow("another loopback address") << "127.0.0.2:80" << true << "127.0.0.2:80" << true;
    // The unspecified address of either family is valid but not loopback, so urls() has to list
    // the machine's own addresses in its place.
    QTest::newRow("every interface") << "0.0.0.0:8080" << true << "0.0.0.0:8080" << false;
    QTest::newRow("a network address") << "192.168.1.20:8080" << true << "192.168.1.20:8080" << false;
    QTest::newRow("IPv6 loopback") << "[::1]:8080" << true << "[::1]:8080" << true;
    QTest::newRow("IPv6 everywhere") << "[::]:9000" << true << "[::]:9000" << false;
    // Port 0 is accepted and kept as 0 in text(). The real port is known only after binding, which
    // is why urls() takes the port separately.
    QTest::newRow("any free port") << "0" << true << "127.0.0.1:0" << true;
    QTest::newRow("highest port") << "65535" << true << "127.0.0.1:65535" << true;
    // Ports run from 0 to 65535 and take no sign, so "+80" and "-1" both fail, as does an empty
    // port after the colon.
    QTest::newRow("port too high") << "65536" << false << "" << false;
    QTest::newRow("negative port") << "-1" << false << "" << false;
    QTest::newRow("no port") << "127.0.0.1:" << false << "" << false;
    QTest::newRow("empty") << "" << false << "" << false;
    QTest::newRow("port with sign") << "+80" << false << "" << false;
    QTest::newRow("a name, not an address") << "layout-pi:8080" << false << "" << false;
    // IPv6 needs brackets, since without them the port's colon is one more colon of the address. A
    // scope and an unclosed bracket are refused as well.
    QTest::newRow("IPv6 without brackets") << "::1:8080" << false << "" << false;
    QTest::newRow("IPv6 with a scope") << "[fe80::1%eth0]:8080" << false << "" << false;
    QTest::newRow("unclosed bracket") << "[::1:8080" << false << "" << false;
}

// A refused text must also fill the error string so the user learns why. An accepted text is
// checked for its written form and its loopback flag.
void tst_ServeAddress::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, address);
    QFETCH(bool, loopback);
    QString error;
    const std::optional<ServeAddress> parsed = ServeAddress::parse(text, &error);
    QCOMPARE(parsed.has_value(), valid);
    // Returns here because a refused parse holds no value to dereference below.
    if (!valid) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(parsed->text(), address);
    QCOMPARE(parsed->isLoopback(), loopback);
}

// urls(key, port) takes the port actually bound. The loopback rows pass no key and get a bare URL,
// while the network address gets the key as a query after the slash.
void tst_ServeAddress::urlsCarryTheKeyBeyondLoopback()
{
    QCOMPARE(ServeAddress::loopback(8080).urls(QString(), 8080), QStringList{"http://127.0.0.1:8080/"});
    // The port the system picked is the one to open.
    QCOMPARE(ServeAddress::parse(QStringLiteral("[::1]:0"), nullptr)->urls(QString(), 41234),
             QStringList{"http://[::1]:41234/"});
    QCOMPARE(
        ServeAddress::parse(QStringLiteral("192.168.1.20:8080"), nullptr)->urls(QStringLiteral("ab12"), 8080),
        QStringList{"http://192.168.1.20:8080/?key=ab12"});
    // Every interface: each address of the machine beyond loopback, never 0.0.0.0 itself.
    const QStringList every = ServeAddress::everyInterface(8080).urls(QStringLiteral("ab12"), 8080);
    // Needs the machine running the test to have at least one address beyond loopback.
    QVERIFY(!every.isEmpty());
    for (const QString& url : every) {
        // The host differs from interface to interface, so only the port and key ending are
        // compared.
        QVERIFY2(url.endsWith(QLatin1String(":8080/?key=ab12")), qPrintable(url));
        QVERIFY2(!url.contains(QLatin1String("0.0.0.0")) && !url.contains(QLatin1String("127.0.0.1")),
                 qPrintable(url));
    }
}

// No window or font is needed here, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(tst_ServeAddress)
#include "tst_ServeAddress.moc"
