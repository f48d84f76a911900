// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"
#include "link/FrameCodec.h"
#include "status/core/ScanListener.h"

#include "FakeSerialPort.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <deque>
#include <optional>

// A controller for scan tests on the scripted port: answers each request from a table keyed by
// its data values, lets a test put chosen replies in front, and can fall silent.
struct ScriptedController {
    using Values = QByteArray;

    // Bits 4 and 5 of every reply header (hold, fault); headerBitsAfterFirst, when set, from the second reply on.
    quint8 statusBits = 0;
    std::optional<quint8> headerBitsAfterFirst;
    // Reply data values per request; a request not in the table gets an empty reply.
    QMap<Values, Values> table;
    // Requests that get no reply at all.
    QList<Values> unanswered;
    // Replies for the next frames, before the table is consulted; nullopt: no reply.
    std::deque<std::optional<Values>> upcoming;
    // Raw bytes instead of a reply, by index of the frame counted from 0 (broken frames).
    QMap<int, QByteArray> rawAtFrame;
    // After this many frames nothing answers any more; -1 never.
    int silentAfter = -1;
    // Every request's data values, in order.
    QList<Values> requests;

    void attach(FakeSerialPort& port)
    {
        port.responder = [this](FakeSerialPort& p, const QByteArray& written) {
            const int count = written.at(0) & 7;
            Values values;
            for (int i = 1; i <= count; ++i)
                values.append(char(written.at(i) & 0x7F));
            requests << values;
            if (silentAfter >= 0 && requests.size() > silentAfter)
                return;
            if (rawAtFrame.contains(int(requests.size()) - 1)) {
                p.deliver(rawAtFrame.value(int(requests.size()) - 1), std::chrono::milliseconds(3));
                return;
            }
            std::optional<Values> reply = table.value(values);
            if (!upcoming.empty()) {
                reply = upcoming.front();
                upcoming.pop_front();
            } else if (unanswered.contains(values)) {
                reply.reset();
            }
            if (reply)
                p.deliver(
                    frame(*reply,
                          requests.size() > 1 && headerBitsAfterFirst ? *headerBitsAfterFirst : statusBits),
                    std::chrono::milliseconds(3));
        };
    }

    static QByteArray frame(const Values& values, quint8 bits = 0)
    {
        const std::vector<quint8> v(values.begin(), values.end());
        return FrameCodec::encode(quint8(values.size() + 8 + bits), v);
    }

    int emptyFrames() const { return int(requests.count(Values())); }

    // Reply builders.
    static Values v(std::initializer_list<int> values)
    {
        Values out;
        for (int x : values)
            out.append(char(x));
        return out;
    }
    // Two 7-bit values of a decimal version whose hundreds and units digits are 0..7.
    static std::pair<int, int> versionBytes(int version)
    {
        return {(version / 1000) * 8 + (version / 100) % 10, ((version / 10) % 10) * 8 + version % 10};
    }
    static Values versionReply(int version)
    {
        const auto [b1, b2] = versionBytes(version);
        return v({1, 2, b1, b2});
    }
    static Values controllerReply(int type, int systemVersion)
    {
        const auto [b1, b2] = versionBytes(systemVersion);
        return v({1, 10, type, b1, b2});
    }
    static Values moduleReply(int address, int status, int version)
    {
        const auto [b1, b2] = versionBytes(version);
        return v({1, 11, address, status, b1, b2});
    }
    // Classic bitmap of 16 (or 8) units for request 1, 3, p.
    static Values bitmapReply(int parameter, int bits, int bytes = 4)
    {
        Values out = v({1, 3, (parameter << 4) | (bits & 15)});
        for (int i = 1; i < bytes; ++i)
            out.append(char((bits >> (4 * i)) & 15));
        return out;
    }

    // A controller of the given protocol version, type and system version.
    void setSystem(int protocol, int type, int systemVersion)
    {
        table[v({1, 2})] = versionReply(protocol);
        table[v({1, 10})] = controllerReply(type, systemVersion);
    }
};

// Records what the scan tells the window, in order.
struct RecordingListener : ScanListener {
    QStringList calls;
    SelectorFill kx{{}, -99};
    SelectorFill gx{{}, -99};

    void fillTrackSelector(const SelectorFill& fill) override
    {
        calls << QStringLiteral("fillKx");
        kx = fill;
    }
    void updateTrackSelection() override { calls << QStringLiteral("updateTrackSelection"); }
    void fillPeripheralSelector(const SelectorFill& fill) override
    {
        calls << QStringLiteral("fillGx");
        gx = fill;
    }
    void updatePeripheralSelection() override { calls << QStringLiteral("updatePeripheralSelection"); }
    void showControllerPanels(bool c, bool b, bool n) override
    {
        calls << QStringLiteral("showControllerPanels(%1,%2,%3)").arg(int(c)).arg(int(b)).arg(int(n));
    }
    void showControllerType(const QString& caption) override
    {
        calls << QStringLiteral("showControllerType(%1)").arg(caption);
    }
};
