// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

// What the page answers.
struct PageReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers; // every reply's own, and any of its kind
    // The span of a timeline picture asked for, by its index, and whether the picture served is
    // older than the newest scan.
    int timeline = -1;
    bool timelineStale = false;
};
