// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/PeripheralFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "link/FrameCodec.h"
#include "protocol/Addressing.h"
#include "protocol/GxProtocol.h"

namespace {

using namespace GxProtocol;

// Timings count sixtieths of a second, shown in whole milliseconds like the configuration report;
// a device timing of 0 follows the unit's default.
void appendTiming(DecodedText& text, int t, bool device)
{
    // Only a device timing falls back to the unit's default, so a zero there reads "default"; a
    // unit's own default timing (device false) sends 0 through the millisecond conversion like any
    // other value.
    if (t == 0 && device) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "default");
        return;
    }
    text.number(timingMilliseconds(t)) << QT_TRANSLATE_NOOP("FrameMeaning", " ms");
}

// An empty name from powerName means no level is known for w, so the raw number is shown and
// marked invalid.
void appendPower(DecodedText& text, int w)
{
    if (const QString name = powerName(w); !name.isEmpty())
        text << name;
    else
        text.number(w) << QT_TRANSLATE_NOOP("FrameMeaning", " (invalid)");
}

// f[1] is the bus address; subtracting the GX20 base gives the unit number, so kGx20Base + 2 reads
// "GX20 2". Callers reach this only after isGx has held f[1] to the unit range.
void appendUnit(DecodedText& text, const FrameValues& f)
{
    text << QT_TRANSLATE_NOOP("FrameMeaning", "GX20 ");
    text.number(f[1] - Addressing::kGx20Base);
}

// The device number is the fourth value, so this serves only frames of four or more values; every
// caller checks a count of 4 or 5 first.
void appendDevice(DecodedText& text, const FrameValues& f)
{
    appendUnit(text, f);
    text << QT_TRANSLATE_NOOP("FrameMeaning", " device ");
    text.number(f[3]);
}

// Checks only what every GX20 frame shares: the module-frame marker, then an address inside the
// GX20 unit range. The command in f[2] and the exact count are left to the callers.
bool isGx(const FrameValues& f)
{
    return f.count >= 3 && f[0] == Addressing::kModuleFrame && f[1] >= Addressing::kGx20Base
        && f[1] < Addressing::kGx20Base + Addressing::kGx20Units;
}

} // namespace

namespace PeripheralFrames {

// The meaning comes from the command in f[2] with the permanent flag removed, plus the value
// count, which tells a unit-wide form (no device value) from a device form.
bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (!isGx(f))
        return false;
    // Erase is compared against the whole byte before the flag is stripped, and only the
    // three-value form counts; erase returns before settingsSet, so it never reports a stored or
    // temporary state.
    if (f[2] == kEraseAll) {
        if (f.count != 3)
            return false;
        appendUnit(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": erase all settings");
        return true;
    }
    // Stripping the flag lets stored and temporary writes match the same command; the flag is
    // passed on through settingsSet once a form has matched.
    const int command = f[2] & ~kPermanentFlag;
    const bool permanent = f[2] & kPermanentFlag;
    if (command == kWriteTiming && f.count == 4) {
        appendUnit(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": set default timing = ");
        appendTiming(text, f[3], false);
    } else if (command == kWriteTiming && f.count == 5) {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": set timing = ");
        appendTiming(text, f[4], true);
    } else if (command == kWritePower && f.count == 5) {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": set power = ");
        appendPower(text, f[4]);
    } else if (command == kReadTiming && f.count == 3) {
        appendUnit(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": get default timing");
    } else if (command == kReadTiming && f.count == 4) {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": get timing");
    } else if (command == kReadPower && f.count == 4) {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": get power");
    } else {
        return false;
    }
    // Reached only after a branch matched; the unmatched case returned false with nothing
    // appended.
    text.settingsSet(permanent);
    return true;
}

bool describeReply(const FrameValues& f, DecodedText& text)
{
    // The configuration report takes a unit's answer only from a header with bit 3 set.
    if (!isGx(f) || !(f.header & FrameCodec::kHeaderBit3))
        return false;
    // Reports use their own command codes; the count again picks the form: four values for a
    // unit's default timing, five for a device's timing or power.
    const int command = f[2] & ~kPermanentFlag;
    const bool defaultTiming = command == kDefaultTimingReport && f.count == 4;
    const bool timing = command == kTimingReport && f.count == 5;
    const bool power = command == kPowerReport && f.count == 5;
    if (!defaultTiming && !timing && !power)
        return false;
    // Nothing is appended before this point, so a false return leaves the text unchanged.
    text << QT_TRANSLATE_NOOP("FrameMeaning", "report ");
    if (defaultTiming) {
        appendUnit(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": default timing = ");
        appendTiming(text, f[3], false);
    } else if (timing) {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": timing = ");
        appendTiming(text, f[4], true);
    } else {
        appendDevice(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": power = ");
        appendPower(text, f[4]);
    }
    text.settingsSet(f[2] & kPermanentFlag);
    return true;
}

} // namespace PeripheralFrames
