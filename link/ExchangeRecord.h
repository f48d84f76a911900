// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

// One request and what came back, for whoever watches the line.
struct ExchangeRecord {
    QByteArray request;    // the request frame exactly as written to the port
    QByteArray reply;      // the reply frame's bytes as received (header..checksum), empty if none complete
    bool answered = false; // a complete reply with a valid checksum arrived
    QString logText;       // what the message log appends for it (may be empty)

    // How the line behaved, for whoever keeps its health.
    bool badChecksum = false; // a whole frame came back, but its checksum was wrong
    int noiseBytes = 0; // bytes dropped before the header of the last frame: stray bytes, cut-off frames
    std::chrono::nanoseconds replyTime{0}; // from the request's write to the valid reply's last byte
};
