// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FileWriter.h"

#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <optional>

// Where a command's result goes: standard output, as aligned text or, with --json, as JSON. Every
// write is flushed and checked; the first that did not arrive is kept, so that the command does
// not end as if its result had been delivered.
class Output {
public:
    Output(std::FILE* stream, bool json) : m_stream(stream), m_json(json) {}

    bool json() const { return m_json; }

    // Text as it stands, in UTF-8.
    void text(const QString& text);
    // One JSON document, indented for people who read it too.
    void document(const QJsonObject& object);
    // One JSON object on a line of its own, flushed at once: a stream that another program follows.
    void line(const QJsonObject& object);

    // The first write that did not arrive, if any.
    const std::optional<FileWriter::Failure>& failure() const { return m_failure; }

private:
    void write(const QByteArray& bytes);

    std::FILE* m_stream;
    bool m_json;
    std::optional<FileWriter::Failure> m_failure;
};
