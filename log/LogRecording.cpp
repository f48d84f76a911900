// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRecording.h"

#include "common/FileWriter.h"

#include <QFileInfo>

LogRecording::~LogRecording()
{
    stop();
}

bool LogRecording::start(const QString& path, const QString& text)
{
    // Any recording still running is closed first, before the appender is reopened on the new
    // path.
    stop();
    m_path = path;
    m_error.clear();
    const QFileInfo info(path);
    // A path that exists but is not a regular file, such as a device, is not replaced: it is
    // opened and the header is appended to it.
    if (info.exists() && !info.isFile()) {
        if (!m_appender.open(path))
            return fail(m_appender.failure().reason);
        return append(text);
    }
    FileWriter::Failure failure;
    // The header is written whole through replace(); only after that does the appender open the
    // file for the lines that follow.
    if (!FileWriter::replace(path, text.toUtf8(), &failure))
        return fail(failure.reason);
    if (!m_appender.open(path))
        return fail(m_appender.failure().reason);
    return true;
}

bool LogRecording::start(std::unique_ptr<QIODevice> device, const QString& path, const QString& text)
{
    stop();
    m_path = path;
    m_error.clear();
    m_appender.open(std::move(device), path);
    return append(text);
}

bool LogRecording::append(const QString& text)
{
    if (!m_appender.isOpen())
        return false;
    if (!m_appender.append(text.toUtf8()))
        return fail(m_appender.failure().reason);
    return true;
}

bool LogRecording::stop()
{
    // Stopping when nothing records succeeds, so the destructor and both start() overloads can
    // call it unconditionally.
    if (!m_appender.isOpen())
        return true;
    if (!m_appender.close()) {
        m_error = m_appender.failure().reason;
        return false;
    }
    return true;
}

bool LogRecording::fail(const QString& why)
{
    // An empty reason still leaves a message for errorString().
    m_error = why.isEmpty() ? QStringLiteral("write error") : why;
    m_appender.close();
    return false;
}
