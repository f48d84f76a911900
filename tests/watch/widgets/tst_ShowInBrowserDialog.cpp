// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Language.h"
#include "serve/widgets/QrCodeView.h"
#include "serve/widgets/ShowInBrowserDialog.h"
#include "watch/widgets/SystemWatchDialog.h"

#include "../WatchRig.h"
#include "RecordingFileDialogs.h"

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

// "Show in Browser..." on the System Watch window: it serves the watch to this computer or to the
// local network, says where, and draws the address as a QR code for a phone.
class tst_ShowInBrowserDialog : public QObject {
    Q_OBJECT
private slots:
    void servesThisComputerOnly();
    void localNetworkAsksForTheKey();
    void aPortInUseIsSaid();
    void closingKeepsServing();
    void translated_data();
    void translated();
};

namespace {

// A watch line with its watch window shown, a watch started, and the Show in Browser dialog opened
// from the window's button.
struct Rig : WatchLine {
    RecordingFileDialogs files;
    // Default member initializers run after the WatchLine base is built, so link and boxes already
    // exist here; files is declared above watchWindow so that it is built first.
    SystemWatchDialog watchWindow{link, boxes, files, [this] { return wallNow(); }};

    // The steps must run in this order: the dialog button works on a window that is shown and
    // watching.
    Rig() : WatchLine(Scenario::defaultScenario())
    {
        watchWindow.show();
        QTest::mouseClick(watchWindow.findChild<QPushButton*>(QStringLiteral("cmdWatchStart")),
                          Qt::LeftButton);
        QTest::mouseClick(watchWindow.findChild<QPushButton*>(QStringLiteral("cmdWatchShowInBrowser")),
                          Qt::LeftButton);
    }
    // Dereferenced without a check, so this holds only once the dialog button has been clicked.
    ShowInBrowserDialog& dialog() { return *watchWindow.showInBrowser(); }
    // Looks controls up by object name; a name that is not found gives nullptr, and the caller
    // then crashes.
    template <class T> T* find(const char* name) { return dialog().findChild<T*>(QLatin1String(name)); }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    QString address() { return find<QLabel>("lblServeAddress")->text(); }
};

// Listening on port 0 lets the system choose a free port; the probe closes when it goes out of
// scope, so the dialog can then bind that number.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The status and body of a GET, as a browser on this computer gets them.
std::pair<int, QByteArray> fetch(const QString& url)
{
    // NoProxy sends the request straight to the address in the URL. A local event loop waits for
    // the reply or for 10 s, and a status of 0 means no HTTP answer came, which the tests read as
    // nothing serving.
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // The caller owns the reply, so it is deleted here before the manager goes out of scope.
    delete reply;
    return {status, body};
}

} // namespace

void tst_ShowInBrowserDialog::servesThisComputerOnly()
{
    Rig rig;
    QVERIFY(rig.dialog().isVisible());
    QCOMPARE(rig.dialog().objectName(), QStringLiteral("dlgShowInBrowser"));
    QCOMPARE(rig.dialog().windowTitle(), QStringLiteral("KorvelConfig - Show in Browser"));
    // The dialog opens set to this computer only, with Stop disabled and no address.
    QVERIFY(rig.find<QRadioButton>("optServeLocal")->isChecked());
    QVERIFY(!rig.find<QPushButton>("cmdServeStop")->isEnabled());
    QCOMPARE(rig.address(), QStringLiteral("Not serving."));

    const quint16 port = freePort();
    rig.find<QSpinBox>("spnServePort")->setValue(port);
    rig.click("cmdServeStart");
    // Starting showed no message box.
    QVERIFY(rig.boxes.boxes.empty());
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QVERIFY2(rig.address().contains(QStringLiteral("<a href=\"%1\">").arg(url)), qPrintable(rig.address()));
    // Serving this computer only needs no key, so the address carries none, and no QR code is
    // shown.
    QVERIFY(!rig.address().contains(QLatin1String("key=")));
    QVERIFY(!rig.find<QrCodeView>("qrServeAddress")->isVisible());
    // While serving, the start button, the choice of network and the port are all locked.
    QVERIFY(!rig.find<QPushButton>("cmdServeStart")->isEnabled());
    QVERIFY(!rig.find<QRadioButton>("optServeNetwork")->isEnabled());
    QVERIFY(!rig.find<QSpinBox>("spnServePort")->isEnabled());
    QVERIFY(
        rig.find<QLabel>("lblServeNote")->text().contains(QLatin1String("Only a browser on this computer")));

    // status.json reports the running watch and the kx1.1 module.
    const auto [status, body] = fetch(url + QStringLiteral("status.json"));
    QCOMPARE(status, 200);
    QVERIFY2(body.contains(R"("running":true)") && body.contains(R"("module":"kx1.1")"), body.constData());

    rig.click("cmdServeStop");
    QCOMPARE(rig.address(), QStringLiteral("Not serving."));
    QVERIFY(rig.find<QRadioButton>("optServeNetwork")->isEnabled());
    // Once stopped, the port no longer answers, so the status is 0.
    QCOMPARE(fetch(url).first, 0);
}

void tst_ShowInBrowserDialog::localNetworkAsksForTheKey()
{
    Rig rig;
    const quint16 port = freePort();
    rig.find<QSpinBox>("spnServePort")->setValue(port);
    rig.find<QRadioButton>("optServeNetwork")->setChecked(true);
    QVERIFY(rig.find<QLabel>("lblServeNote")->text().contains(QLatin1String("key")));
    rig.click("cmdServeStart");
    QVERIFY(rig.boxes.boxes.empty());
    // Capture 1 is the whole address, 2 its port, and 3 a 32-hex-digit key.
    static const QRegularExpression link(
        QStringLiteral("href=\"(http://[^\"]+:(\\d+)/\\?key=([0-9a-f]{32}))\""));
    const QRegularExpressionMatch m = link.match(rig.address());
    QVERIFY2(m.hasMatch(), qPrintable(rig.address()));
    QCOMPARE(m.captured(2).toInt(), int(port));
    auto* code = rig.find<QrCodeView>("qrServeAddress");
    QVERIFY(code->isVisible());
    QCOMPARE(code->text(), m.captured(1));
    QVERIFY(code->code());
    QCOMPARE(rig.dialog().serving().key(), m.captured(3));

    // Reached here through loopback: the key decides, not the name.
    const QString base = QStringLiteral("http://127.0.0.1:%1/status.json").arg(port);
    // Even over loopback, a request without the key is refused with 403.
    QCOMPARE(fetch(base).first, 403);
    QCOMPARE(fetch(base + QStringLiteral("?key=") + QString(32, QLatin1Char('0'))).first, 403);
    QCOMPARE(fetch(base + QStringLiteral("?key=") + m.captured(3)).first, 200);

    // Serving anew makes a new key.
    rig.click("cmdServeStop");
    // Stopping and starting again makes a new key, so the old one is refused.
    rig.click("cmdServeStart");
    QVERIFY(!rig.dialog().serving().key().isEmpty());
    QVERIFY(rig.dialog().serving().key() != m.captured(3));
    QCOMPARE(fetch(base + QStringLiteral("?key=") + m.captured(3)).first, 403);
}

void tst_ShowInBrowserDialog::aPortInUseIsSaid()
{
    Rig rig;
    QTcpServer taken;
    // This listener holds the port, so the dialog's bind must fail.
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    rig.find<QSpinBox>("spnServePort")->setValue(taken.serverPort());
    rig.click("cmdServeStart");
    // Exactly one message box, whose detail names the address that could not be bound.
    QCOMPARE(rig.boxes.texts(), QStringList{QStringLiteral("The watch cannot be shown in a browser.")});
    QVERIFY2(rig.boxes.boxes.front().detail.contains(QStringLiteral("127.0.0.1:%1").arg(taken.serverPort())),
             qPrintable(rig.boxes.boxes.front().detail));
    QVERIFY(!rig.dialog().serving().isServing());
    QCOMPARE(rig.address(), QStringLiteral("Not serving."));
    QVERIFY(rig.find<QPushButton>("cmdServeStart")->isEnabled());
}

void tst_ShowInBrowserDialog::closingKeepsServing()
{
    Rig rig;
    const quint16 port = freePort();
    rig.find<QSpinBox>("spnServePort")->setValue(port);
    rig.click("cmdServeStart");
    // Closing the dialog and the watch window leaves the server running.
    rig.dialog().close();
    rig.watchWindow.close();
    QCOMPARE(fetch(QStringLiteral("http://127.0.0.1:%1/").arg(port)).first, 200);
    // Opened again, it shows what it serves.
    QTest::mouseClick(rig.watchWindow.findChild<QPushButton*>(QStringLiteral("cmdWatchShowInBrowser")),
                      Qt::LeftButton);
    // When reopened, the dialog shows the address it is already serving.
    QVERIFY(rig.address().contains(QStringLiteral("127.0.0.1:%1").arg(port)));
}

void tst_ShowInBrowserDialog::translated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::newRow("nl") << "nl"
                        << "Tonen starten";
    QTest::newRow("de") << "de"
                        << "Anzeige starten";
}

void tst_ShowInBrowserDialog::translated()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    // The language is switched back to English at the end, after the block has destroyed the rig.
    QVERIFY(Language::install(language));
    {
        Rig rig;
        // The README's picture shows the usual port where it is free.
        const quint16 port = QTcpServer().listen(QHostAddress::Any, ShowInBrowserDialog::kDefaultPort)
            ? ShowInBrowserDialog::kDefaultPort
            : freePort();
        rig.find<QSpinBox>("spnServePort")->setValue(port);
        rig.find<QRadioButton>("optServeNetwork")->setChecked(true);
        rig.click("cmdServeStart");
        QCOMPARE(rig.find<QPushButton>("cmdServeStart")->text(), start);
        QVERIFY(rig.watchWindow.findChild<QPushButton*>(QStringLiteral("cmdWatchShowInBrowser"))->text()
                != QLatin1String("Show in Browser..."));
        // Every caption fits its control.
        for (QAbstractButton* b : rig.dialog().findChildren<QAbstractButton*>()) {
            // Hidden buttons are skipped; a size hint no wider than the button means the
            // translated caption is not cut off.
            if (b->isVisible())
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
        }
        // A screenshot is saved only when this variable names a directory.
        const QString dir = qEnvironmentVariable("KORVEL_SCREENSHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(rig.dialog().grab().save(
                QDir(dir).filePath(QStringLiteral("show-in-browser-%1.png").arg(language))));
        }
    }
    QVERIFY(Language::install(QStringLiteral("en")));
}

// QTEST_MAIN rather than the GUI-less form, because these tests show widgets.
QTEST_MAIN(tst_ShowInBrowserDialog)
#include "tst_ShowInBrowserDialog.moc"
