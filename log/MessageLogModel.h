// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/LogFormat.h"
#include "log/LogLine.h"
#include "log/LogRecording.h"

#include <QDateTime>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>

class QIODevice;

// The message log as records: the lines the link writes, the exchange each one stands for, and
// the text shown for them with the chosen options. Keeps the newest lines (see kLineLimit), counts
// the exchanges skipped while paused, and records every exchange to a file, paused or not.
class MessageLogModel : public QObject {
    Q_OBJECT
public:
    // The log keeps at least the newest kLineLimit lines: once it holds kTrimBatch more, the oldest
    // of them leave together, which costs a text view far less than one line at a time.
    static constexpr int kLineLimit = 20000;
    static constexpr int kTrimBatch = 1000;

    // An exchange as the link reports it once it is over.
    struct Exchange {
        QByteArray request;
        QByteArray reply; // empty when no valid reply came
        QString text;     // what the link appended to the log for it, "" for nothing
    };

    explicit MessageLogModel(QObject* parent = nullptr);

    // Local time, for the timestamps and the header of a file.
    void setTimeSource(std::function<QDateTime()> now) { m_now = std::move(now); }
    QDateTime now() const { return m_now(); }

    // Text as the link writes it, in pieces; "\r\n" ends a line. Returns the piece as shown
    // (each new line with its timestamp), or "" while paused.
    QString appendText(const QString& piece);
    // The exchange whose text was just appended: its line takes the frames. Returns what the
    // shown line gains at its end (the meaning column), or "".
    QString addExchange(const Exchange& exchange);

    // Every line as shown, "\n" between them; the line still open comes last.
    QString shownText() const;
    void clear();

    LogFormat::Options options() const { return m_options; }
    void setOptions(LogFormat::Options options) { m_options = options; }

    // While paused nothing is appended; exchanges that would have been are counted.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);
    int skipped() const { return m_skipped; }

    // Starts writing `text` and then every exchange's line, in the form the options have now.
    bool startRecording(const QString& path, const QString& text);
    bool startRecording(std::unique_ptr<QIODevice> device, const QString& path, const QString& text);
    // False with recordingError() when the end of the recording did not reach the disk.
    bool stopRecording() { return m_recording.stop(); }
    bool isRecording() const { return m_recording.isActive(); }
    QString recordingPath() const { return m_recording.path(); }
    QString recordingError() const { return m_recording.errorString(); }

    const std::deque<LogLine>& lines() const { return m_lines; }

signals:
    // A write failed and the recording has stopped; sent once the current exchange is over.
    void recordingFailed(const QString& path, const QString& error);

private:
    void closeOpenLine();
    void record(const LogLine& line);

    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    std::deque<LogLine> m_lines;
    LogLine m_open;
    bool m_openStarted = false;
    LogFormat::Options m_options;
    bool m_paused = false;
    int m_skipped = 0;
    LogRecording m_recording;
    LogFormat::Options m_recordOptions;
};
