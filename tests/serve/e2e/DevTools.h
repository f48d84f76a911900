// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

// Debian's chromium, headless, driven through its DevTools socket: open a page, run a line of
// script in it, take a picture of it, and hear every error its console reports.
class DevTools : public QObject {
public:
    // Empty when chromium is not on PATH, so a caller can check for that before start.
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

    // Closes the socket first, then asks the browser to end. After 5 s it is killed. The body runs
    // before the members are destroyed, so the profile folder is removed only after chromium has
    // stopped.
    ~DevTools() override
    {
        m_socket.close();
        if (m_browser.state() != QProcess::NotRunning) {
            m_browser.terminate();
            if (!m_browser.waitForFinished(5000)) {
                m_browser.kill();
                m_browser.waitForFinished(5000);
            }
        }
    }

    // Starts the browser on an empty page, its console heard from the first line on.
    bool start(QString* error)
    {
        // The machine's network is closed: nothing may try to reach beyond it.
        m_browser.start(program(),
                        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                         QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                         QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                         QStringLiteral("--user-data-dir=") + m_profile.path(),
                         QStringLiteral("--remote-debugging-port=0"),
                         QStringLiteral("--remote-allow-origins=*"), QStringLiteral("about:blank")});
        // Started only means the process launched; the DevTools endpoint may not exist yet.
        if (!m_browser.waitForStarted(10000))
            return fail(error, QStringLiteral("chromium did not start: ") + m_browser.errorString());
        // It writes the port it picked into the profile.
        QFile portFile(m_profile.filePath(QStringLiteral("DevToolsActivePort")));
        // Port 0 lets chromium pick a free port and write it to DevToolsActivePort. The file is
        // polled for up to 30 s until it has content. qWait keeps the event loop running
        // meanwhile.
        QElapsedTimer timer;
        timer.start();
        while (!(portFile.exists() && portFile.size() > 0) && timer.elapsed() < 30000)
            QTest::qWait(100);
        // If the wait timed out without the file, opening fails and chromium's standard error is
        // reported.
        if (!portFile.open(QIODevice::ReadOnly))
            return fail(
                error, QStringLiteral("chromium gave no DevTools port: ") + m_browser.readAllStandardError());
        // The first line holds the port; trimmed drops its newline.
        const QByteArray port = portFile.readLine().trimmed();
        QNetworkAccessManager network;
        QNetworkReply* list = network.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(QString::fromLatin1(port)))));
        // Blocks until the /json/list reply finishes, with no timeout of its own.
        QEventLoop wait;
        connect(list, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
        QString target;
        // If several targets are pages, the last one listed is used.
        for (const QJsonValue& t : QJsonDocument::fromJson(list->readAll()).array()) {
            if (t.toObject().value(QStringLiteral("type")).toString() == QLatin1String("page"))
                target = t.toObject().value(QStringLiteral("webSocketDebuggerUrl")).toString();
        }
        list->deleteLater();
        if (target.isEmpty())
            return fail(error, QStringLiteral("chromium shows no page"));
        // Connected before opening, so no message arriving after the connection is lost.
        connect(&m_socket, &QWebSocket::textMessageReceived, this, &DevTools::received);
        m_socket.open(QUrl(target));
        timer.restart();
        while (m_socket.state() != QAbstractSocket::ConnectedState && timer.elapsed() < 10000)
            QTest::qWait(50);
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return fail(error, QStringLiteral("no DevTools connection: ") + m_socket.errorString());
        // Enabling these domains makes the browser push console, log and exception events to
        // received. The answers are not checked.
        for (const char* domain : {"Runtime.enable", "Log.enable", "Page.enable"})
            call(QLatin1String(domain));
        return true;
    }

    // Sends a command and waits for its answer's result; an error answer is {"error": ...}.
    QJsonObject call(const QString& method, const QJsonObject& params = {}, int timeoutMs = 15000)
    {
        // Ids start at 1 and grow, so each answer is matched to its command in m_answers.
        const int id = ++m_lastId;
        m_socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                                        {QStringLiteral("method"), method},
                                                        {QStringLiteral("params"), params}})
                                  .toJson(QJsonDocument::Compact)));
        QElapsedTimer timer;
        timer.start();
        // qWait lets received fill m_answers. On a timeout, take returns an empty object, so the
        // caller sees an empty result.
        while (!m_answers.contains(id) && timer.elapsed() < timeoutMs)
            QTest::qWait(20);
        // take removes the answer, so answers already read do not pile up in the map.
        const QJsonObject answer = m_answers.take(id);
        return answer.contains(QStringLiteral("error")) ? answer
                                                        : answer.value(QStringLiteral("result")).toObject();
    }

    // The value of a script expression (a promise is waited for); undefined on an error.
    QJsonValue evaluate(const QString& expression)
    {
        // returnByValue asks for the value as JSON instead of a remote object handle.
        const QJsonObject r = call(QStringLiteral("Runtime.evaluate"),
                                   {{QStringLiteral("expression"), expression},
                                    {QStringLiteral("returnByValue"), true},
                                    {QStringLiteral("awaitPromise"), true}});
        // A page exception and a protocol error both give Undefined, which reads as 0 through
        // toInt and as an empty string through toString.
        if (r.contains(QStringLiteral("exceptionDetails")) || r.contains(QStringLiteral("error")))
            return QJsonValue(QJsonValue::Undefined);
        return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
    }

    // The page as a PNG, as large as a screen of that size shows it.
    QByteArray screenshot(int width, int height, double scale, bool mobile)
    {
        // scale becomes the device pixel ratio: at 390×844 with scale 2, the picture is 780×1688
        // pixels.
        call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
             {{QStringLiteral("width"), width},
              {QStringLiteral("height"), height},
              {QStringLiteral("deviceScaleFactor"), scale},
              {QStringLiteral("mobile"), mobile}});
        QTest::qWait(1500); // the page lays itself out anew and loads the picture at its size
        const QJsonObject shot =
            call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), "png"}});
        // A failed capture has no data, which decodes to an empty array.
        return QByteArray::fromBase64(shot.value(QStringLiteral("data")).toString().toLatin1());
    }

    // Every error, warning and uncaught exception the page's console reported.
    const QStringList& complaints() const { return m_complaints; }

private:
    // error may be null, in which case only false is returned.
    static bool fail(QString* error, const QString& why)
    {
        if (error)
            *error = why;
        return false;
    }

    void received(const QString& text)
    {
        // Text that is not JSON becomes an empty object and falls through every branch.
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        if (message.contains(QStringLiteral("id"))) {
            // An answer that arrives after call gave up stays in the map.
            m_answers.insert(message.value(QStringLiteral("id")).toInt(), message);
            return;
        }
        const QString method = message.value(QStringLiteral("method")).toString();
        const QJsonObject params = message.value(QStringLiteral("params")).toObject();
        // Uncaught exceptions are kept with all their details, as compact JSON.
        if (method == QLatin1String("Runtime.exceptionThrown")) {
            m_complaints << QStringLiteral("exception: ")
                    + QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact));
        } else if (method == QLatin1String("Runtime.consoleAPICalled")) {
            const QString type = params.value(QStringLiteral("type")).toString();
            // Only error, warning and assert calls count; log and info are ignored.
            if (type == QLatin1String("error") || type == QLatin1String("warning")
                || type == QLatin1String("assert"))
                m_complaints << type + QStringLiteral(": ")
                        + QString::fromUtf8(QJsonDocument(params.value(QStringLiteral("args")).toArray())
                                                .toJson(QJsonDocument::Compact));
        } else if (method == QLatin1String("Log.entryAdded")) {
            // Log entries come from the browser itself. Error and warning entries are kept with
            // their text and URL.
            const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
            const QString level = entry.value(QStringLiteral("level")).toString();
            if (level == QLatin1String("error") || level == QLatin1String("warning"))
                m_complaints << level + QStringLiteral(": ") + entry.value(QStringLiteral("text")).toString()
                        + u' ' + entry.value(QStringLiteral("url")).toString();
        }
    }

    QProcess m_browser;
    // A fresh profile for each instance, so the port file always belongs to this browser.
    QTemporaryDir m_profile;
    QWebSocket m_socket;
    int m_lastId = 0;
    // Answers keyed by command id: filled by received, emptied by call.
    QHash<int, QJsonObject> m_answers;
    // Grows for the object's whole life and is never cleared.
    QStringList m_complaints;
};
