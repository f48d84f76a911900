// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxReport.h"

#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/SerialPort.h"
#include "peripheral/core/GxAddress.h"
#include "peripheral/core/GxFormat.h"
#include "protocol/Addressing.h"
#include "protocol/GxProtocol.h"

#include <QCoreApplication>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

using GxProtocol::kReadPower;
using GxProtocol::kReadTiming;
using GxProtocol::withSet;

// Only header bit 3 and the count bits are compared. The first data bytes must be the module frame
// marker, the unit's address byte, and the report code with its settings-set flag.
bool fits(const Reply& r, int headerLow, int address, quint8 code)
{
    return (r.header() & (FrameCodec::kHeaderBit3 | FrameCodec::kCountMask)) == headerLow
        && r.value(0) == Addressing::kModuleFrame && r.value(1) == GxAddress::addressByte(address)
        && r.value(2) == code;
}

} // namespace

std::optional<quint8> GxReport::matchDefaultTiming(const Reply& reply, int address, bool permanent)
{
    if (!fits(reply, GxProtocol::kDefaultTimingReportHeader, address,
              withSet(GxProtocol::kDefaultTimingReport, permanent)))
        return std::nullopt;
    // The fourth data value holds the default timing.
    return reply.value(3);
}

std::optional<GxReport::DeviceValue> GxReport::matchDeviceTiming(const Reply& reply, int address,
                                                                 bool permanent)
{
    if (!fits(reply, GxProtocol::kDeviceReportHeader, address, withSet(GxProtocol::kTimingReport, permanent)))
        return std::nullopt;
    // A device reply carries the device number first, then its value.
    return DeviceValue{reply.value(3), reply.value(4)};
}

std::optional<GxReport::DeviceValue> GxReport::matchDevicePower(const Reply& reply, int address,
                                                                bool permanent)
{
    if (!fits(reply, GxProtocol::kDeviceReportHeader, address, withSet(GxProtocol::kPowerReport, permanent)))
        return std::nullopt;
    return DeviceValue{reply.value(3), reply.value(4)};
}

QString GxReport::titleLine(int address, bool permanent)
{
    return QStringLiteral("GX20#") + QString::number(address)
        + (permanent ? QCoreApplication::translate("GxReport", " Permanent settings:")
                     : QCoreApplication::translate("GxReport", " Active settings:"))
        + kLineEnd;
}

QString GxReport::defaultTimingLine(quint8 t)
{
    return QCoreApplication::translate("GxReport", "Default Timing =") + GxFormat::timingText(t) + kLineEnd;
}

QString GxReport::headerLine()
{
    return QCoreApplication::translate("GxReport", "Device  Timing  Power") + kLineEnd;
}

void GxReport::handleReply(const Reply& reply, int address, bool permanent, const Sink& sink)
{
    // A timing answer starts a device's line without ending it, and the power answer ends it, so
    // each device's line is complete only once its power answer arrives.
    if (const auto timing = matchDeviceTiming(reply, address, permanent))
        sink(GxFormat::rightAligned(timing->device, 6) + GxFormat::timingText(timing->value));
    if (const auto power = matchDevicePower(reply, address, permanent)) {
        sink(QStringLiteral("  ") + GxFormat::powerText(power->value) + kLineEnd);
        // The last power answer seen tells run when the final device has answered.
        m_lastPowerDevice = power->device;
    }
}

GxReport::Result GxReport::run(int address, bool permanent, const Sink& sink)
{
    // With the port closed, nothing is sent and no text is written.
    if (!m_link.port().isOpen())
        return Result::PortClosed;
    // An exchange with an empty frame must get an answer before the title is written.
    if (!m_link.exchange({}))
        return Result::NoAnswer;
    sink(titleLine(address, permanent));

    // The unit's address byte goes into every request frame.
    const quint8 unit = GxAddress::addressByte(address);
    // True only between start and start plus limit; a clock reading earlier than start counts as
    // outside the window.
    const auto within = [this](Clock::time_point start, Clock::duration limit) {
        const Clock::time_point now = m_link.clock().now();
        return now >= start && now <= start + limit;
    };

    // The unit may answer in the reply to a later frame, so poll until it does or time runs out.
    const Clock::time_point t0 = m_link.clock().now();
    std::optional<Reply> reply =
        m_link.exchange({Addressing::kModuleFrame, unit, withSet(kReadTiming, permanent)});
    if (!reply)
        return Result::NoAnswer;
    bool written = false;
    do {
        if (const auto t = matchDefaultTiming(*reply, address, permanent)) {
            sink(defaultTimingLine(*t));
            written = true;
        } else if (!(reply = m_link.exchange({}))) {
            return Result::NoAnswer;
        }
    } while (!written && within(t0, kDefaultTimingWait));
    sink(headerLine());

    // All 64 requests go out back to back; answers are recognised by content whenever they come.
    m_lastPowerDevice = 0;
    for (int d = 0; d < kDevices; ++d) {
        for (quint8 kind : {kReadTiming, kReadPower}) {
            // Each device gets a timing request and then a power request, and whatever answer
            // comes back with each one is handled by content.
            reply = m_link.exchange({Addressing::kModuleFrame, unit, withSet(kind, permanent), quint8(d)});
            if (!reply)
                return Result::NoAnswer;
            handleReply(*reply, address, permanent, sink);
        }
    }

    // Empty frames collect the answers still outstanding until the power of device kDevices - 1
    // has arrived or kFinalPollLimit has passed; at least one such frame is always sent.
    const Clock::time_point t1 = m_link.clock().now();
    do {
        reply = m_link.exchange({});
        if (!reply)
            return Result::NoAnswer;
        handleReply(*reply, address, permanent, sink);
    } while (m_lastPowerDevice != kDevices - 1 && within(t1, kFinalPollLimit));
    return Result::Complete;
}
