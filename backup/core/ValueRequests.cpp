// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/core/ValueRequests.h"

#include "backup/core/BackupParameters.h"
#include "link/Dispatcher.h"
#include "peripheral/core/GxAddress.h"
#include "peripheral/core/GxReport.h"
#include "peripheral/core/GxSettings.h"
#include "protocol/Addressing.h"
#include "protocol/GxProtocol.h"
#include "protocol/TrackProtocol.h"
#include "track/core/TrackAddress.h"

namespace {

std::vector<quint8> trackBytes(const ValueRef& ref, quint8 count, quint8 parameter, quint8 value)
{
    // The unit's registry index picks both the address byte and the request operation byte.
    const int unit = ref.module.registryIndex();
    return Dispatcher::moduleBytes({TrackAddress::addressByte(unit),
                                    TrackAddress::operationByte(unit, TrackProtocol::kRequestOperation)},
                                   count, parameter, value);
}

std::vector<quint8> gxBytes(const ValueRef& ref, quint8 count, quint8 operation, quint8 parameter,
                            quint8 value)
{
    // The operation comes from the caller, so this one helper serves both reads and writes.
    return Dispatcher::moduleBytes({GxAddress::addressByte(ref.module.address), operation}, count, parameter,
                                   value);
}

quint8 trackParameterByte(const ValueRef& ref)
{
    // Built from the parameter code and from whether the reference is to the permanent set.
    return TrackProtocol::parameterValue(ref.code, ref.permanent());
}

std::optional<ValueRequests::Answer> matchTrack(const Reply& reply)
{
    // A parameter report: five data values, 0, 32 + address, 16 x unit + 10, parameter, value.
    if (!TrackAddress::isParameterReport(reply))
        return std::nullopt;
    // The unit comes from the address and operation bytes; the reply is kept only when the unit is
    // in range and byte 2 is exactly that unit's report operation, not its request operation.
    const int unit = TrackAddress::unitOf(reply.value(1), reply.value(2));
    if (unit < 0 || unit >= TrackAddress::kUnits
        || TrackAddress::operationByte(unit, TrackProtocol::kReportOperation) != reply.value(2))
        return std::nullopt;
    // The low bits give the code; a code outside kFirstCode..kTrackParameters, or any bit set
    // beyond the code mask and the permanent flag, rejects the reply.
    const int code = reply.value(3) & TrackProtocol::kCodeMask;
    if (code < TrackProtocol::kFirstCode || code > BackupParameters::kTrackParameters
        || (reply.value(3) & ~(TrackProtocol::kCodeMask | TrackProtocol::kPermanentFlag)))
        return std::nullopt;
    const SettingsSet set =
        reply.value(3) & TrackProtocol::kPermanentFlag ? SettingsSet::Permanent : SettingsSet::Active;
    return ValueRequests::Answer{ValueRef::track(ModuleKey::trackUnit(unit), set, code), reply.value(4)};
}

std::optional<ValueRequests::Answer> matchGx20(const Reply& reply)
{
    // The address counts from unit 0's address byte, so a byte below it goes negative and is
    // rejected.
    const int address = reply.value(1) - GxAddress::addressByte(0);
    if (address < 0 || address >= GxAddress::kUnits)
        return std::nullopt;
    const ModuleKey key = ModuleKey::gx20(address);
    // Each set is tried with each of the three report shapes, and the first match wins; device
    // numbers from kDevices up are rejected.
    for (SettingsSet set : {SettingsSet::Permanent, SettingsSet::Active}) {
        const bool perm = set == SettingsSet::Permanent;
        if (const auto t = GxReport::matchDefaultTiming(reply, address, perm))
            return ValueRequests::Answer{ValueRef::gx20(key, set, GxField::DefaultTiming), *t};
        if (const auto d = GxReport::matchDeviceTiming(reply, address, perm);
            d && d->device < GxProtocol::kDevices)
            return ValueRequests::Answer{ValueRef::gx20(key, set, GxField::Timing, d->device), d->value};
        if (const auto d = GxReport::matchDevicePower(reply, address, perm);
            d && d->device < GxProtocol::kDevices)
            return ValueRequests::Answer{ValueRef::gx20(key, set, GxField::Power, d->device), d->value};
    }
    return std::nullopt;
}

} // namespace

std::vector<quint8> ValueRequests::read(const ValueRef& ref)
{
    if (ref.module.family == ModuleFamily::Track) {
        // The Get of the tab: a Set without its value.
        return trackBytes(ref, 2, trackParameterByte(ref), 0);
    }
    // Any family other than Track and Gx20 yields no bytes.
    if (ref.module.family != ModuleFamily::Gx20)
        return {};
    using GxProtocol::withSet;
    switch (ref.field) {
    case GxField::DefaultTiming:
        // The default timing read carries one value and no device; the per-device reads carry the
        // device as their parameter.
        return gxBytes(ref, 1, withSet(GxProtocol::kReadTiming, ref.permanent()), 0, 0);
    case GxField::Timing:
        return gxBytes(ref, 2, withSet(GxProtocol::kReadTiming, ref.permanent()), quint8(ref.device), 0);
    case GxField::Power:
        return gxBytes(ref, 2, withSet(GxProtocol::kReadPower, ref.permanent()), quint8(ref.device), 0);
    }
    // Reached only when field holds none of the listed values.
    return {};
}

std::vector<quint8> ValueRequests::write(const ValueRef& ref, int value)
{
    if (ref.module.family == ModuleFamily::Track) {
        // The value is masked with kDataValueMax, which keeps only the bits that a data value can
        // hold.
        return trackBytes(ref, 3, trackParameterByte(ref), quint8(value & Addressing::kDataValueMax));
    }
    if (ref.module.family != ModuleFamily::Gx20)
        return {};
    // GxSettings builds the whole command; only the unit's address byte is added here.
    GxSettings::Command c;
    switch (ref.field) {
    case GxField::DefaultTiming:
        c = GxSettings::defaultTime(ref.permanent(), value);
        break;
    case GxField::Timing:
        c = GxSettings::deviceTime(ref.permanent(), ref.device, value);
        break;
    case GxField::Power:
        c = GxSettings::devicePower(ref.permanent(), ref.device, value);
        break;
    }
    return gxBytes(ref, c.count, c.operation, c.parameter, c.value);
}

std::optional<ValueRequests::Answer> ValueRequests::match(const Reply& reply)
{
    // Only module frames can carry a value.
    if (reply.value(0) != Addressing::kModuleFrame)
        return std::nullopt;
    // Byte 1 decides the family: a reply with a track address goes to matchTrack and is never
    // tried as GX20, even when matchTrack rejects it.
    if (TrackAddress::unitOf(reply.value(1), 0) >= 0)
        return matchTrack(reply);
    return matchGx20(reply);
}
