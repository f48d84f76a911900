// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/core/TrackAddress.h"

#include "link/FrameCodec.h"
#include "protocol/Addressing.h"

namespace {
// Converts between a unit number and the address and operation values of its frames. The address
// value holds the unit modulo kModules above kBase, and a second unit adds kSecondUnitOperation to
// the operation value.
constexpr quint8 kBase = Addressing::kTrackBase;
constexpr int kModules = Addressing::kTrackAddresses;
} // namespace

quint8 TrackAddress::addressByte(int unit)
{
    return quint8(kBase + unit % kModules);
}

quint8 TrackAddress::operationByte(int unit, quint8 operation)
{
    return quint8(Addressing::kSecondUnitOperation * (unit / kModules) + operation);
}

int TrackAddress::unitOf(quint8 addressByte, quint8 operationByte)
{
    // An address whose top three bits differ from kBase belongs to no track module; otherwise this
    // inverts addressByte and operationByte.
    if ((addressByte & 0xE0) != kBase)
        return -1;
    return (addressByte - kBase) + kModules * (operationByte / Addressing::kSecondUnitOperation);
}

bool TrackAddress::isParameterReport(const Reply& reply)
{
    // A report has bit 3 of its header set and at least five data values.
    return (reply.header() & FrameCodec::kHeaderBit3) && (reply.header() & FrameCodec::kCountMask) >= 5
        && reply.value(0) == Addressing::kModuleFrame && unitOf(reply.value(1), 0) >= 0;
}
