// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FrameReader.h"

QList<QByteArray> FrameReader::feed(const QByteArray& bytes)
{
    QList<QByteArray> frames;
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // A byte with bit 7 clear is a header. Its low three bits plus one for the checksum give
        // the bytes still due: 0x2A has low bits 2, so 3 bytes follow.
        if (b < 128) {
            // A header always starts afresh, whatever was half-read before it.
            m_dropped += m_partial.size();
            m_partial = QByteArray(1, c);
            m_remaining = (b & 7) + 1;
            continue;
        }
        // A data byte that arrives while no header is pending is counted as dropped.
        if (m_remaining < 0) {
            ++m_dropped;
            continue;
        }
        m_partial.append(c);
        if (--m_remaining == 0) {
            frames.append(m_partial);
            m_partial.clear();
            m_remaining = -1;
        }
    }
    return frames;
}

// Only the half-read frame is discarded; the dropped count is kept.
void FrameReader::reset()
{
    m_partial.clear();
    m_remaining = -1;
}
