#include "peripheral/core/GxReport.h"

#include "link/Link.h"
#include "link/SerialPort.h"
#include "peripheral/core/GxFormat.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Command codes of the peripheral family; +64 selects the permanent settings.
constexpr quint8 kReadTiming = 48;
constexpr quint8 kReadPower = 56;
constexpr quint8 kDefaultTimingReply = 49;
constexpr quint8 kDeviceTimingReply = 50;
constexpr quint8 kDevicePowerReply = 58;

quint8 withSet(quint8 code, bool permanent)
{
    return quint8(code + (permanent ? 64 : 0));
}

bool fits(const GxReport::Reply& r, int headerLow, int address, quint8 code)
{
    return (r[0] & 15) == headerLow && r[1] == 0 && r[2] == 64 + address && r[3] == code;
}

} // namespace

std::optional<quint8> GxReport::matchDefaultTiming(const Reply& reply, int address, bool permanent)
{
    if (!fits(reply, 12, address, withSet(kDefaultTimingReply, permanent)))
        return std::nullopt;
    return reply[4];
}

std::optional<GxReport::DeviceValue> GxReport::matchDeviceTiming(const Reply& reply, int address,
                                                                 bool permanent)
{
    if (!fits(reply, 13, address, withSet(kDeviceTimingReply, permanent)))
        return std::nullopt;
    return DeviceValue{reply[4], reply[5]};
}

std::optional<GxReport::DeviceValue> GxReport::matchDevicePower(const Reply& reply, int address,
                                                                bool permanent)
{
    if (!fits(reply, 13, address, withSet(kDevicePowerReply, permanent)))
        return std::nullopt;
    return DeviceValue{reply[4], reply[5]};
}

QString GxReport::titleLine(int address, bool permanent)
{
    return QStringLiteral("GX20#") + QString::number(address)
        + (permanent ? QStringLiteral(" Permanent settings:") : QStringLiteral(" Active settings:"))
        + kLineEnd;
}

QString GxReport::defaultTimingLine(quint8 t)
{
    return QStringLiteral("Default Timing =") + GxFormat::timingText(t) + kLineEnd;
}

QString GxReport::headerLine()
{
    return QStringLiteral("Device  Timing  Power") + kLineEnd;
}

void GxReport::handleReply(int address, bool permanent, const Sink& sink)
{
    const Reply& reply = m_link.lastFrame();
    if (const auto timing = matchDeviceTiming(reply, address, permanent))
        sink(GxFormat::rightAligned(timing->device, 6) + GxFormat::timingText(timing->value));
    if (const auto power = matchDevicePower(reply, address, permanent)) {
        sink(QStringLiteral("  ") + GxFormat::powerText(power->value) + kLineEnd);
        m_lastPowerDevice = power->device;
    }
}

GxReport::Result GxReport::run(int address, bool permanent, const Sink& sink)
{
    if (!m_link.port().isOpen())
        return Result::PortClosed;
    if (!m_link.exchange(0))
        return Result::NoAnswer;
    sink(titleLine(address, permanent));

    const quint8 unit = quint8(64 + address);
    const auto within = [this](Clock::time_point start, Clock::duration limit) {
        const Clock::time_point now = m_link.clock().now();
        return now >= start && now <= start + limit;
    };

    // The unit may answer in the reply to a later frame, so poll until it does or time runs out.
    const Clock::time_point t0 = m_link.clock().now();
    if (!m_link.exchange(3, 0, unit, withSet(kReadTiming, permanent)))
        return Result::NoAnswer;
    bool written = false;
    do {
        if (const auto t = matchDefaultTiming(m_link.lastFrame(), address, permanent)) {
            sink(defaultTimingLine(*t));
            written = true;
        } else if (!m_link.exchange(0)) {
            return Result::NoAnswer;
        }
    } while (!written && within(t0, kDefaultTimingWait));
    sink(headerLine());

    // All 64 requests go out back to back; answers are recognised by content whenever they come.
    m_lastPowerDevice = 0;
    for (int d = 0; d < kDevices; ++d) {
        if (!m_link.exchange(4, 0, unit, withSet(kReadTiming, permanent), quint8(d)))
            return Result::NoAnswer;
        handleReply(address, permanent, sink);
        if (!m_link.exchange(4, 0, unit, withSet(kReadPower, permanent), quint8(d)))
            return Result::NoAnswer;
        handleReply(address, permanent, sink);
    }

    const Clock::time_point t1 = m_link.clock().now();
    do {
        if (!m_link.exchange(0))
            return Result::NoAnswer;
        handleReply(address, permanent, sink);
    } while (m_lastPowerDevice != kDevices - 1 && within(t1, kFinalPollLimit));
    return Result::Complete;
}
