// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/LineAppender.h"

#include <QFile>
#include <QFileInfo>

LineAppender::~LineAppender()
{
    close();
}

bool LineAppender::open(const QString& path)
{
    close();
    m_name = path;
    m_torn = false;
    m_needsEnd = false;
    m_failure = {};
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: each line leaves the program at once, and a full disk is known at that line.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(file->errorString());
    m_regular = QFileInfo(path).isFile();
    if (m_regular && file->size() > 0) {
        // An earlier run that lost its last write before it could cut it off: our lines start on
        // a line of their own, and what the file held stays.
        QFile last(path);
        m_needsEnd = last.open(QIODevice::ReadOnly) && last.seek(last.size() - 1) && last.read(1) != "\n";
    }
    m_device = std::move(file);
    return true;
}

bool LineAppender::open(std::unique_ptr<QIODevice> device, const QString& name)
{
    close();
    m_name = name;
    m_torn = false;
    m_failure = {};
    m_regular = false;
    m_needsEnd = false;
    m_device = std::move(device);
    return true;
}

bool LineAppender::append(const QByteArray& lines)
{
    if (!m_device)
        return false;
    if (m_torn)
        return fail(m_failure.reason);
    auto* file = qobject_cast<QFileDevice*>(m_device.get());
    const qint64 whole = m_regular ? file->size() : 0;
    const QByteArray bytes = m_needsEnd ? '\n' + lines : lines;
    QString reason;
    if (FileWriter::writeAll(*m_device, bytes, reason) && (!file || FileWriter::flush(*file, reason))) {
        m_needsEnd = false;
        return true;
    }
    // What did get out is cut off again: the file ends with its last whole line.
    if (m_regular && !file->resize(whole))
        m_torn = true;
    return fail(reason);
}

bool LineAppender::close()
{
    if (!m_device)
        return true;
    QString reason;
    bool done = true;
    if (auto* file = qobject_cast<QFileDevice*>(m_device.get()))
        done = FileWriter::flush(*file, reason) && FileWriter::sync(*file, reason);
    m_device->close();
    m_device.reset();
    if (!done) {
        m_failure = {m_name, reason};
        return false;
    }
    return true;
}

bool LineAppender::fail(const QString& reason)
{
    m_failure = {m_name, reason.isEmpty() ? QStringLiteral("write error") : reason};
    return false;
}
