// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/MessageLogModel.h"

#include <QIODevice>

namespace {
// Lines split only on CR LF, so a lone CR or LF stays inside a line's text.
const QString kLineBreak = QStringLiteral("\r\n");
} // namespace

MessageLogModel::MessageLogModel(QObject* parent) : QObject(parent)
{}

QString MessageLogModel::appendText(const QString& piece)
{
    // While paused, text is dropped, not buffered, so nothing of it reaches the lines or the open
    // line.
    if (m_paused)
        return {};
    QString shown;
    qsizetype from = 0;
    while (from < piece.size()) {
        // A line's time is taken when its first piece arrives, not when it closes, and its prefix
        // is shown with that piece.
        if (!m_openStarted) {
            m_openStarted = true;
            m_open.msecsOfDay = m_now().time().msecsSinceStartOfDay();
            shown += LogFormat::prefix(m_open, m_options);
        }
        const qsizetype end = piece.indexOf(kLineBreak, from);
        // With no break left, the rest of the piece goes to the open line, which carries over into
        // the next call.
        const QStringView part = QStringView(piece).mid(from, end < 0 ? -1 : end - from);
        m_open.raw += part;
        shown += part;
        if (end < 0)
            break;
        // The display ends lines with "\n", while the text comes in with CR LF.
        shown += u'\n';
        closeOpenLine();
        from = end + kLineBreak.size();
    }
    return shown;
}

QString MessageLogModel::addExchange(const Exchange& exchange)
{
    if (exchange.text.isEmpty())
        return {};
    const QStringView raw = exchange.text.endsWith(kLineBreak) ? QStringView(exchange.text).chopped(2)
                                                               : QStringView(exchange.text);
    // The link appended the exchange's text just before it reports the exchange, so unless the
    // log was paused its line is the last one closed.
    LogLine* line = nullptr;
    // The exchange is attached only when no line is open, the last line has no exchange yet, and
    // its text equals the exchange's text without the trailing CR LF.
    if (!m_paused && !m_openStarted && !m_lines.empty() && !m_lines.back().isExchange()
        && m_lines.back().raw == raw)
        line = &m_lines.back();

    if (line) {
        line->request = exchange.request;
        line->reply = exchange.reply;
    }
    if (m_recording.isActive()) {
        // The recording gets the exchange even while paused or unmatched; it then gets a fresh
        // line stamped with the current time.
        record(line ? *line
                    : LogLine{m_now().time().msecsSinceStartOfDay(), raw.toString(), exchange.request,
                              exchange.reply});
    }
    if (m_paused) {
        ++m_skipped;
        return {};
    }
    // The caller appends this meaning column after the line it has already shown.
    return line ? LogFormat::meaningColumn(*line, m_options) : QString();
}

QString MessageLogModel::shownText() const
{
    QString out;
    // The capacity is an estimate per line, larger when meanings are shown.
    out.reserve(qsizetype(m_lines.size()) * (m_options.meaning ? 140 : 64));
    for (const LogLine& line : m_lines) {
        out += LogFormat::line(line, m_options);
        out += u'\n';
    }
    if (m_openStarted)
        out += LogFormat::line(m_open, m_options);
    return out;
}

void MessageLogModel::clear()
{
    m_lines.clear();
    m_open = {};
    m_openStarted = false;
    m_skipped = 0;
}

void MessageLogModel::setPaused(bool paused)
{
    // The skipped count restarts only on entering a pause, so a repeated setPaused(true) keeps
    // counting.
    if (paused && !m_paused)
        m_skipped = 0;
    m_paused = paused;
}

bool MessageLogModel::startRecording(const QString& path, const QString& text)
{
    // The options are copied at start, so the recorded file keeps one format while the view's
    // options change.
    m_recordOptions = m_options;
    return m_recording.start(path, text);
}

bool MessageLogModel::startRecording(std::unique_ptr<QIODevice> device, const QString& path,
                                     const QString& text)
{
    m_recordOptions = m_options;
    return m_recording.start(std::move(device), path, text);
}

void MessageLogModel::closeOpenLine()
{
    m_lines.push_back(std::move(m_open));
    m_open = {};
    m_openStarted = false;
    // Lines are trimmed in batches: only once more than kLineLimit + kTrimBatch are held, and then
    // back down to kLineLimit, so the erase runs once per batch rather than on every line.
    if (m_lines.size() > std::size_t(kLineLimit + kTrimBatch))
        m_lines.erase(m_lines.begin(), m_lines.end() - kLineLimit);
}

void MessageLogModel::record(const LogLine& line)
{
    if (m_recording.append(LogFormat::line(line, m_recordOptions) + u'\n'))
        return;
    // The box that says so must not interrupt a command that is still talking to the controller.
    QMetaObject::invokeMethod(
        this,
        [this, path = m_recording.path(), error = m_recording.errorString()] {
            emit recordingFailed(path, error);
        },
        Qt::QueuedConnection);
}
