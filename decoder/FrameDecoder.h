// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Names what a request frame and its reply mean, for people reading the message log.
class FrameDecoder {
public:
    // request: the request frame as written (header, data bytes with bit 7 set, checksum);
    // reply: the reply frame as received (header .. checksum), empty when none came.
    // Never fails; unknown frames read "unknown" plus their bytes.
    static QString describe(QByteArrayView request, QByteArrayView reply);
    static QString describeRequest(QByteArrayView request);
    static QString describeReply(QByteArrayView reply); // incl. module answers carried in it

    // Joins the request's text to the reply's in describe().
    static constexpr const char* kJoin = " -> ";
};
