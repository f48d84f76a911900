// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/FrameCodec.h"
#include "sim/VirtualController.h"

#include <QByteArray>
#include <initializer_list>
#include <vector>

// Helpers for talking to the model in frames, as the tool would.
namespace SimFrames {

inline QByteArray values(std::initializer_list<int> list)
{
    QByteArray out;
    for (int v : list)
        out.append(char(v));
    return out;
}

inline QByteArray request(const QByteArray& data, int toggle = 0)
{
    std::vector<quint8> v(data.begin(), data.end());
    return FrameCodec::encodeRequest(v, true, toggle);
}

// One reply frame taken apart; ok only for a single complete frame with a valid checksum.
struct Parsed {
    bool ok = false;
    quint8 header = 0;
    QByteArray data; // values, bit 7 removed
};

inline Parsed parse(const QByteArray& reply)
{
    Parsed p;
    if (reply.size() < 2)
        return p;
    p.header = quint8(reply[0]);
    const int count = p.header & 7;
    if (p.header >= 128 || reply.size() != count + 2 || !FrameCodec::checksumValid(reply))
        return p;
    for (int i = 1; i <= count; ++i) {
        if ((quint8(reply[i]) & 0x80) == 0)
            return p;
        p.data.append(char(reply[i] & 127));
    }
    p.ok = (quint8(reply.back()) & 0x80) != 0;
    return p;
}

// Sends one request and returns the parsed reply.
inline Parsed exchange(VirtualController& vc, const QByteArray& data)
{
    return parse(vc.respond(request(data)));
}

} // namespace SimFrames
