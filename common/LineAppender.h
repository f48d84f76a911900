// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileWriter.h"

#include <QIODevice>
#include <memory>

// A file that grows by whole lines, as logs do. Each append goes to the system at once; one that
// fails is cut off again, so the file ends with its last whole line and stays readable. A file
// that cannot be cut back takes nothing more.
class LineAppender {
public:
    LineAppender() = default;
    ~LineAppender();
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    // Opens `path` to append to, making the file when there is none.
    bool open(const QString& path);
    // A device already open for writing, named `name` in messages.
    bool open(std::unique_ptr<QIODevice> device, const QString& name);
    bool isOpen() const { return m_device != nullptr; }

    // Appends `lines`, each ending in "\n"; false with failure() saying why.
    bool append(const QByteArray& lines);
    // Puts what was appended on disk and closes; false when that failed. Nothing open is no failure.
    bool close();

    // The last failure: the file and the reason.
    const FileWriter::Failure& failure() const { return m_failure; }
    // A failed append whose part could not be cut off: the file ends in a torn line.
    bool isTorn() const { return m_torn; }

private:
    bool fail(const QString& reason);

    std::unique_ptr<QIODevice> m_device;
    QString m_name;
    bool m_regular = false;  // a regular file, which can be cut back
    bool m_needsEnd = false; // the file ended inside a line: the next append starts a new one
    bool m_torn = false;
    FileWriter::Failure m_failure;
};
