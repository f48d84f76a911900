// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/FrameCodec.h"

#include "FakeSerialPort.h"

#include <QByteArray>
#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <vector>

using Bytes = std::vector<quint8>;

// A controller with track modules behind it, scripted on a FakeSerialPort: every frame gets a
// reply; a module's answer to a parameter request rides on the reply to a later frame.
class FakeTrackBus {
public:
    struct Unit {
        std::array<quint8, 128> values{}; // by parameter byte (Permanent flag included)
        int delay = 1;                    // frames between the request and the reply carrying the answer
        bool silent = false;              // takes requests, never answers
        quint8 operation = 10;            // low bits of data byte 3 in its answers (10: a report)
        int answerParameter = -1;         // reports this parameter byte instead of the one asked for
        quint8 header = 8 + 5;            // header of the reply that carries its answer
        int erased = 0;                   // erase requests taken
    };

    std::map<int, Unit> units;
    std::vector<Bytes> frames; // data values of every frame received
    int noReplyFrom = -1;      // frames from this index on (0-based) get no reply
    std::chrono::milliseconds replyDelay{3};

    void attach(FakeSerialPort& port)
    {
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) { onWrite(p, written); };
    }

    // The values of every frame that carried data (empty frames left out).
    std::vector<Bytes> requests() const
    {
        std::vector<Bytes> out;
        for (const Bytes& f : frames)
            if (!f.empty())
                out.push_back(f);
        return out;
    }
    int emptyFramesBetween(std::size_t from, std::size_t to) const
    {
        int n = 0;
        for (std::size_t i = from + 1; i < to && i < frames.size(); ++i)
            n += frames[i].empty() ? 1 : 0;
        return n;
    }

    static Bytes decode(const QByteArray& frame)
    {
        Bytes values;
        for (int i = 1; i + 1 < frame.size(); ++i)
            values.push_back(quint8(frame[i]) & 0x7F);
        return values;
    }

private:
    struct Queued {
        std::size_t readyAt = 0;
        Bytes values;
        quint8 header = 13;
    };

    void onWrite(FakeSerialPort& port, const QByteArray& written)
    {
        const Bytes v = decode(written);
        frames.push_back(v);
        const std::size_t index = frames.size() - 1;
        if (noReplyFrom >= 0 && int(index) >= noReplyFrom)
            return;
        if (v.size() >= 4 && v[0] == 0 && (v[1] & 0xE0) == 32 && (v[2] & 15) == 8)
            handleParameter(v, index);
        QByteArray reply = FrameCodec::encode(8, {});
        if (!m_queue.empty() && m_queue.front().readyAt <= index) {
            // As many data values as the header announces, so odd headers still make whole frames.
            Bytes values = m_queue.front().values;
            values.resize(m_queue.front().header & 7, 0);
            reply = FrameCodec::encode(m_queue.front().header, values);
            m_queue.pop_front();
        }
        port.deliver(reply, replyDelay);
    }

    void handleParameter(const Bytes& v, std::size_t index)
    {
        const int address = (v[1] - 32) + 16 * (v[2] / 16);
        auto it = units.find(address);
        if (it == units.end())
            return;
        Unit& u = it->second;
        const quint8 parameter = v[3];
        if (v.size() == 4 && parameter == 64) { // erase: the permanent set back to zero
            std::fill(u.values.begin() + 64, u.values.end(), quint8(0));
            ++u.erased;
            return;
        }
        if (v.size() >= 5) {
            u.values[parameter] = v[4];
            return;
        }
        if (u.silent)
            return;
        const quint8 reported = u.answerParameter >= 0 ? quint8(u.answerParameter) : parameter;
        m_queue.push_back(
            {index + std::size_t(u.delay),
             Bytes{0, v[1], quint8(16 * (address / 16) + u.operation), reported, u.values[reported]},
             u.header});
    }

    std::deque<Queued> m_queue;
};
