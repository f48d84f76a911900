// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Output.h"

#include <QJsonDocument>

void Output::text(const QString& text)
{
    write(text.toUtf8());
}

void Output::document(const QJsonObject& object)
{
    write(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void Output::line(const QJsonObject& object)
{
    write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

void Output::write(const QByteArray& bytes)
{
    FileWriter::Failure failure;
    // Later writes are still attempted after a failure, but only the first failure is kept, so
    // failure() reports where delivery first broke.
    if (!FileWriter::toStream(m_stream, bytes, &failure) && !m_failure)
        m_failure = failure;
}
