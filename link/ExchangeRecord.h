// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// One request and what came back, for whoever watches the line.
struct ExchangeRecord {
    QByteArray request;    // the request frame exactly as written to the port
    QByteArray reply;      // the reply frame's bytes as received (header..checksum), empty if none complete
    bool answered = false; // a complete reply with a valid checksum arrived
    QString logText;       // what the message log appends for it (may be empty)
};
