// SPDX-License-Identifier: GPL-3.0-or-later
#include "peripheral/core/GxSettings.h"

#include <algorithm>

namespace GxSettings {

namespace {

constexpr quint8 kWriteTiming = 32;
constexpr quint8 kWritePower = 40;
constexpr quint8 kErase = 64;

quint8 withSet(quint8 code, bool permanent)
{
    return quint8(code + (permanent ? 64 : 0));
}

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
    return {1, kErase, 0, 0};
}

} // namespace GxSettings
