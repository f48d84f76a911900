// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeSerialPort.h"
#include "link/FrameCodec.h"

#include <QByteArray>
#include <array>
#include <chrono>
#include <deque>
#include <vector>

// Plays the controller with one GX20 unit behind it: answers the unit's read requests by
// content, either in the reply to the request itself or riding on the reply to a later frame.
class GxUnitResponder {
public:
    using Values = std::vector<quint8>;

    struct Settings {
        quint8 defaultTiming = 12;
        std::array<quint8, 64> timing{};
        std::array<quint8, 64> power{};
    };

    int address = 3;
    Settings active;
    Settings permanent;
    bool answerDefaultTiming = true;
    // Answers come back this many frames after their request (0: in the request's own reply).
    int delayFrames = 0;
    // Swap the answers of devices 2k and 2k+1, so a later device is reported first.
    bool swapDevicePairs = false;
    // Before every real answer, an answer for another address and one for the other settings set.
    bool foreignAnswers = false;
    // Frames after which the controller falls silent; -1 never.
    int silentAfterFrames = -1;

    // Every frame written, as data values, with the clock time it was written at.
    std::vector<Values> frames;
    std::vector<std::chrono::steady_clock::time_point> times;

    static Values dataOf(const QByteArray& frame)
    {
        Values v;
        const int count = quint8(frame.at(0)) & 7;
        for (int i = 1; i <= count && i < frame.size(); ++i)
            v.push_back(quint8(frame.at(i)) & 127);
        return v;
    }

    void operator()(FakeSerialPort& port, const QByteArray& written, const Clock& clock)
    {
        frames.push_back(dataOf(written));
        times.push_back(clock.now());
        if (silentAfterFrames >= 0 && int(frames.size()) > silentAfterFrames)
            return;
        queueAnswer(frames.back());
        Values reply;
        if (!m_queue.empty() && m_queue.front().due <= frames.size()) {
            reply = m_queue.front().values;
            m_queue.pop_front();
        }
        port.deliver(FrameCodec::encode(quint8(reply.size() + 8), reply), std::chrono::milliseconds(3));
    }

    // Installs this responder on the port; it must outlive the port's use.
    void attach(FakeSerialPort& port, const Clock& clock)
    {
        port.responder = [this, &clock](FakeSerialPort& p, const QByteArray& w) { (*this)(p, w, clock); };
    }

private:
    struct Pending {
        std::size_t due = 0; // answered in the reply to this frame (1-based)
        Values values;
    };

    void push(Values v)
    {
        const std::size_t due = frames.size() + std::size_t(delayFrames);
        m_queue.push_back({std::max(due, m_queue.empty() ? 0 : m_queue.back().due + 1), std::move(v)});
    }

    void queueAnswer(const Values& req)
    {
        if (req.size() < 3 || req[0] != 0 || req[1] != 64 + address)
            return;
        const bool perm = req[2] >= 64;
        const quint8 code = quint8(req[2] % 64);
        const Settings& s = perm ? permanent : active;
        const quint8 p = perm ? 64 : 0;
        Values answer;
        if (code == 48 && req.size() == 3) {
            if (!answerDefaultTiming)
                return;
            answer = {0, quint8(64 + address), quint8(49 + p), s.defaultTiming};
        } else if ((code == 48 || code == 56) && req.size() == 4 && req[3] < 64) {
            int d = req[3];
            if (swapDevicePairs)
                d ^= 1;
            const bool power = code == 56;
            answer = {0, quint8(64 + address), quint8((power ? 58 : 50) + p), quint8(d),
                      power ? s.power[std::size_t(d)] : s.timing[std::size_t(d)]};
        } else {
            return;
        }
        if (foreignAnswers) {
            Values other = answer;
            other[1] = quint8(64 + (address + 1) % 8);
            push(other);
            Values otherSet = answer;
            otherSet[2] = quint8(otherSet[2] ^ 64);
            push(otherSet);
        }
        push(answer);
    }

    std::deque<Pending> m_queue;
};
