// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRecording.h"

#include <QFile>

LogRecording::~LogRecording()
{
    stop();
}

bool LogRecording::start(const QString& path, const QString& text)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_path = path;
        return fail(file->errorString());
    }
    return start(std::move(file), path, text);
}

bool LogRecording::start(std::unique_ptr<QIODevice> device, const QString& path, const QString& text)
{
    stop();
    m_device = std::move(device);
    m_path = path;
    m_error.clear();
    return append(text);
}

bool LogRecording::append(const QString& text)
{
    if (!m_device)
        return false;
    const QByteArray bytes = text.toUtf8();
    if (m_device->write(bytes) != bytes.size())
        return fail(m_device->errorString());
    // Hand each line to the system at once: an unattended recording may end by a crash.
    if (auto* file = qobject_cast<QFileDevice*>(m_device.get()); file && !file->flush())
        return fail(file->errorString());
    return true;
}

void LogRecording::stop()
{
    if (!m_device)
        return;
    m_device->close();
    m_device.reset();
}

bool LogRecording::fail(const QString& why)
{
    m_error = why.isEmpty() ? QStringLiteral("write error") : why;
    m_device.reset();
    return false;
}
