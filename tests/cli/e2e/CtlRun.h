// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

// One run of the korvelctl program: its exit status and what it wrote to each stream. Standard
// input is a pipe (no terminal), closed after `input`.
struct CtlRun {
    int exitCode = -1;
    QString out;
    QString err;

    static CtlRun run(const QStringList& arguments, const QByteArray& input = {}, int timeoutMs = 60000)
    {
        QProcess process;
        process.start(QStringLiteral(KORVELCTL_PROGRAM), arguments);
        CtlRun r;
        if (!process.waitForStarted()) {
            r.err = QStringLiteral("did not start: ") + process.errorString();
            return r;
        }
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            r.err = QStringLiteral("did not finish in time");
            return r;
        }
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(process.readAllStandardError());
        return r;
    }

    // Standard output read as one JSON object; null when it is none.
    QJsonObject json() const
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8(), &error);
        return error.error == QJsonParseError::NoError && doc.isObject() ? doc.object() : QJsonObject();
    }

    // For a failed comparison: what the program said.
    QByteArray describe() const
    {
        return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
            .arg(exitCode)
            .arg(out, err)
            .toLocal8Bit();
    }
};
