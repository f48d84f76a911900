// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// Cuts a byte stream into request frames: a byte below 128 starts a frame, its low three bits
// say how many data bytes follow, then the checksum. Anything else is dropped as noise.
class FrameReader {
public:
    // Takes any number of bytes; returns the frames they completed, in order.
    QList<QByteArray> feed(const QByteArray& bytes);
    // Bytes thrown away because no header preceded them or a new header cut a frame short.
    qint64 droppedBytes() const { return m_dropped; }
    void reset();

private:
    QByteArray m_partial;
    int m_remaining = -1; // bytes still due for the frame in m_partial; -1 while waiting for a header
    qint64 m_dropped = 0;
};
