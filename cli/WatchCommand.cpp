// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/WatchCommand.h"

#include "cli/CtlSession.h"
#include "cli/ExitCode.h"
#include "cli/Interruption.h"
#include "cli/Invocation.h"
#include "cli/Output.h"
#include "common/MessageBoxes.h"
#include "serve/core/WatchServing.h"
#include "watch/core/SystemWatch.h"
#include "watch/core/WatchReport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

void WatchCommand::logText(const QString& text)
{
    if (!m_log.isOpen())
        return;
    // Each line goes to the system at once: the file is whole up to the last event even if the
    // program is killed hard, and a line that cannot be written is cut off again rather than kept
    // to pile up. A log that stops taking lines is said once, when it stops.
    const bool written = m_log.append(text.toUtf8());
    if (!written && !m_logFailed)
        tellLogFailure();
    m_logFailed = !written;
    m_logLost = m_logLost || !written;
}

void WatchCommand::tellLogFailure()
{
    m_session.boxes().show(QCoreApplication::translate("WatchCommand", "Cannot write the log %1: %2")
                               .arg(m_invocation.log, m_log.failure().reason),
                           BoxIcon::Critical);
}

QString WatchCommand::where() const
{
    return m_invocation.port.isEmpty() ? m_session.simulatorDevice()
        : m_invocation.portIsNumber()
        ? QCoreApplication::translate("WatchCommand", "port ") + m_invocation.port
        : m_invocation.port;
}

void WatchCommand::print(const WatchEvent& event)
{
    if (m_output.json()) {
        m_output.line(WatchReport::eventJson(event));
        logText(WatchReport::eventJsonLine(event) + QLatin1Char('\n'));
    } else {
        const QString line = WatchReport::eventText(event) + QLatin1Char('\n');
        m_output.text(line);
        logText(line);
    }
}

int WatchCommand::run()
{
    if (!m_invocation.log.isEmpty()) {
        if (!m_log.open(m_invocation.log)) {
            tellLogFailure();
            return ExitCode::BadFile;
        }
    }
    if (const int code = m_session.open())
        return code;
    Interruption::install();

    SystemWatch watch(m_session.link());
    if (m_invocation.interval)
        watch.setInterval(std::chrono::seconds(*m_invocation.interval));
    if (!m_output.json()) {
        const QString until = m_invocation.seconds
            ? QCoreApplication::translate("WatchCommand", "for %1 s").arg(*m_invocation.seconds)
            : QCoreApplication::translate("WatchCommand", "until Ctrl+C");
        m_output.text(
            QCoreApplication::translate("WatchCommand", "Watching %1 with a status scan every %2 s, %3.\n")
                .arg(where())
                .arg(watch.interval().count())
                .arg(until));
    }
    QObject::connect(&watch, &SystemWatch::eventAdded, &watch, [this](const WatchEvent& e) { print(e); });
    WatchServing serving(watch, where());
    if (!m_invocation.serve.isEmpty()) {
        QString error;
        if (!serving.start(*ServeAddress::parse(m_invocation.serve, nullptr), &error)) {
            m_session.boxes().show(
                QCoreApplication::translate("WatchCommand", "Cannot show the watch in a browser: %1")
                    .arg(error),
                BoxIcon::Critical);
            return ExitCode::Usage;
        }
        for (const QString& url : serving.urls()) {
            const QString line =
                QCoreApplication::translate("WatchCommand", "Showing the watch read-only at %1\n").arg(url);
            m_session.boxes().show(line.trimmed(), BoxIcon::Information);
            // A JSON log holds events and summaries only, so that korvelctl timeline reads it.
            if (!m_output.json())
                logText(line);
        }
    }

    QEventLoop loop;
    // The first scan runs inside the loop, so that Ctrl+C during it is noticed right after.
    QTimer::singleShot(0, &watch, [&watch] { watch.start(); });
    Interruption::runLoop(loop, m_invocation.seconds);
    watch.stop();
    m_session.link().heartbeat().stop();

    if (m_output.json()) {
        const QJsonObject summary{{QStringLiteral("summary"), WatchReport::summaryJson(watch)}};
        m_output.line(summary);
        logText(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        const QString summary = QLatin1Char('\n') + WatchReport::summaryText(watch);
        m_output.text(summary);
        logText(summary);
    }
    // What the log holds must reach the disk too.
    if (!m_log.close() && !m_logFailed) {
        tellLogFailure();
        m_logLost = true;
    }
    // The watch itself went on; a script must still learn that its log is not whole.
    return m_logLost ? ExitCode::BadFile : ExitCode::Success;
}
