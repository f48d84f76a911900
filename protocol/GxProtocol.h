// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The requests and reports of a GX20 peripheral unit: the operation value of each, and the values
// its settings take. Operation values get kPermanentFlag added for the stored set, except erase.
namespace GxProtocol {

constexpr int kDevices = 64;
constexpr int kDeviceMax = kDevices - 1;
constexpr int kTimeMax = 127; // sixtieths of a second; a device timing of 0 follows the default
constexpr int kPowerMax = 3;

constexpr quint8 kPermanentFlag = 64;

// Requests.
constexpr quint8 kWriteTiming = 32; // the default timing, or a device's timing with its number
constexpr quint8 kWritePower = 40;
constexpr quint8 kReadTiming = 48; // the default timing without a device, a device's with one
constexpr quint8 kReadPower = 56;
constexpr quint8 kEraseAll = 64; // the same whatever the set

// Reports, each with the header's low four bits it comes with.
constexpr quint8 kDefaultTimingReport = 49;
constexpr quint8 kTimingReport = 50;
constexpr quint8 kPowerReport = 58;
constexpr int kDefaultTimingReportHeader = 12;
constexpr int kDeviceReportHeader = 13;

constexpr quint8 withSet(quint8 operation, bool permanent)
{
    return quint8(operation + (permanent ? kPermanentFlag : 0));
}

// "Normal", "Low", "High", "Unlimited"; empty for a value no level has.
QString powerName(int power);
// The same as a person reads it, in the program's language; files and the command line keep powerName().
QString shownPowerName(int power);
// The level named as the command line takes it ("high"), case-insensitive; -1 when none.
int powerValue(const QString& name);
// A timing in whole milliseconds: sixtieths of a second, rounded down.
constexpr int timingMilliseconds(int sixtieths)
{
    return sixtieths * 100 / 6;
}

} // namespace GxProtocol
