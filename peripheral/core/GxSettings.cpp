// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxSettings.h"

#include <algorithm>

namespace GxSettings {

namespace {

using GxProtocol::kWritePower;
using GxProtocol::kWriteTiming;
using GxProtocol::withSet;

// A data byte carries seven bits; a caller's slip must not spill into the next field.
quint8 limited(int v, int hi)
{
    return quint8(std::clamp(v, 0, hi));
}

} // namespace

Command defaultTime(bool permanent, int time)
{
    return {2, withSet(kWriteTiming, permanent), limited(time, kTimeMax), 0};
}

Command deviceTime(bool permanent, int device, int time)
{
    return {3, withSet(kWriteTiming, permanent), limited(device, kDeviceMax), limited(time, kTimeMax)};
}

Command devicePower(bool permanent, int device, int power)
{
    return {3, withSet(kWritePower, permanent), limited(device, kDeviceMax), limited(power, kPowerMax)};
}

Command eraseAll()
{
    return {1, GxProtocol::kEraseAll, 0, 0};
}

} // namespace GxSettings
