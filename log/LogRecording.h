// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

// A file that the log keeps appending to while it records; every line leaves the program's buffer
// at once, so a crash loses nothing already logged.
class LogRecording {
public:
    LogRecording() = default;
    ~LogRecording();
    LogRecording(const LogRecording&) = delete;
    LogRecording& operator=(const LogRecording&) = delete;

    // Creates or empties the file at `path` and writes `text` to it.
    bool start(const QString& path, const QString& text);
    // The same on a device already open for writing, named `path` in messages.
    bool start(std::unique_ptr<QIODevice> device, const QString& path, const QString& text);
    // Appends `text`; on failure the recording stops and errorString() says why.
    bool append(const QString& text);
    void stop();

    bool isActive() const { return m_device != nullptr; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& why);

    std::unique_ptr<QIODevice> m_device;
    QString m_path;
    QString m_error;
};
