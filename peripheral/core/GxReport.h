// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Reply.h"
#include "protocol/GxProtocol.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class Link;

// Reads one GX20 unit's default timing and the timing and power of its 64 devices, and writes
// the report text piece by piece as the answers come in.
class GxReport {
public:
    static constexpr std::chrono::seconds kDefaultTimingWait{2};
    static constexpr std::chrono::seconds kFinalPollLimit{10};
    static constexpr int kDevices = GxProtocol::kDevices;

    enum class Result {
        Complete,   // every request was answered by the controller (some answers may be missing)
        PortClosed, // nothing was sent
        NoAnswer,   // the controller fell silent; the text so far stands
    };

    using Sink = std::function<void(const QString&)>;

    struct DeviceValue {
        quint8 device = 0;
        quint8 value = 0;
        bool operator==(const DeviceValue&) const = default;
    };

    explicit GxReport(Link& link) : m_link(link) {}

    // The whole report for the unit at address (0..7), from its permanent or active settings.
    Result run(int address, bool permanent, const Sink& sink);

    // Recognising a reply by its content: kind, unit address and settings set must all fit.
    static std::optional<quint8> matchDefaultTiming(const Reply& reply, int address, bool permanent);
    static std::optional<DeviceValue> matchDeviceTiming(const Reply& reply, int address, bool permanent);
    static std::optional<DeviceValue> matchDevicePower(const Reply& reply, int address, bool permanent);

    static QString titleLine(int address, bool permanent);
    static QString defaultTimingLine(quint8 t);
    static QString headerLine();

private:
    // Appends whatever device part the reply carries.
    void handleReply(const Reply& reply, int address, bool permanent, const Sink& sink);

    Link& m_link;
    int m_lastPowerDevice = 0;
};
