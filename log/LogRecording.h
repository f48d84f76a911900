// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/LineAppender.h"

#include <QIODevice>
#include <QString>
#include <memory>

// A file that the log keeps appending to while it records; every line leaves the program's buffer
// at once, so a crash loses nothing already logged, and a line that cannot be written is cut off
// again, so the file ends with its last whole line.
class LogRecording {
public:
    LogRecording() = default;
    ~LogRecording();
    LogRecording(const LogRecording&) = delete;
    LogRecording& operator=(const LogRecording&) = delete;

    // Replaces the file at `path` with `text`, whole or not at all (an earlier file stays as it was
    // when that fails), and appends to it from then on. A device is written to as it is.
    bool start(const QString& path, const QString& text);
    // The same on a device already open for writing, named `path` in messages.
    bool start(std::unique_ptr<QIODevice> device, const QString& path, const QString& text);
    // Appends `text`; on failure the recording stops and errorString() says why.
    bool append(const QString& text);
    // Ends the recording with what it wrote on disk; false with errorString() when that failed.
    bool stop();

    bool isActive() const { return m_appender.isOpen(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    LineAppender m_appender;
    QString m_path;
    QString m_error;
};
