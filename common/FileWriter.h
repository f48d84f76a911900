// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <functional>

class QFileDevice;
class QIODevice;

// Every file the programs write goes through here, whole or not at all: a file that replaces
// another is written to a temporary file that is renamed into place once it is written, flushed
// and on disk; standard output is flushed and checked. Each write, flush, sync and rename is
// checked (and asks FileFaults first), and a failure comes back as the file and the reason.
namespace FileWriter {

struct Failure {
    QString path;   // as given; "standard output" for the stream
    QString reason; // as the system says it: "No space left on device"
    // "PATH: REASON", the one message about it.
    QString text() const;
};

// Replaces the file at `path` (or makes it) with `bytes`. A failure leaves an earlier file as it
// was and no temporary file behind.
bool replace(const QString& path, const QByteArray& bytes, Failure* failure = nullptr);

// Writes `bytes` as a new file in `folder` under the first of nameFor(1), nameFor(2), ... that no
// file has; it never replaces a file. The path written, or empty after a failure, which leaves
// nothing behind.
QString create(const QString& folder, const QByteArray& bytes, const std::function<QString(int)>& nameFor,
               Failure* failure = nullptr);
// Whether a name in a folder is one of create()'s temporary files, which only a crash leaves.
bool isTemporaryName(const QString& fileName);

// Writes `bytes` to a stream such as standard output and flushes it; false unless all arrived.
bool toStream(std::FILE* stream, const QByteArray& bytes, Failure* failure = nullptr);
// How messages name standard output.
QString standardOutputName();

// The steps every writer shares, each checked and open to FileFaults; false with the reason.
bool writeAll(QIODevice& device, const QByteArray& bytes, QString& reason);
bool flush(QFileDevice& file, QString& reason);
bool sync(QFileDevice& file, QString& reason);

} // namespace FileWriter
