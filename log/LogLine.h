// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// One line of the message log: when it began, its text as the link wrote it, and the frames of
// the exchange it stands for (both empty for text that no exchange claimed).
struct LogLine {
    int msecsOfDay = 0; // local time
    QString raw;        // without the line break
    QByteArray request;
    QByteArray reply;

    bool isExchange() const { return !request.isEmpty(); }
};
