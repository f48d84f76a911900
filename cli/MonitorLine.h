// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ExchangeRecord.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One exchange of a monitored session as a line of text or a JSON object: when it happened, the
// frames in hexadecimal, their data values and, if asked, what they mean.
class MonitorLine {
public:
    // The column heads of the text lines.
    static QString header(bool meaning);
    // seconds: since the monitor started.
    static QString text(const ExchangeRecord& record, double seconds, bool meaning);
    static QJsonObject json(const ExchangeRecord& record, double seconds, bool meaning);

    // The data values of a whole frame (header, data bytes, checksum), bit 7 removed; empty for a
    // frame too short to hold any.
    static QList<int> values(const QByteArray& frame);
};
