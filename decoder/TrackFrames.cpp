// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/TrackFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"

namespace {

// Addressing: module family 0, then 32 + address; the second unit of a KX60 adds 16 to the
// operation byte. Parameter byte: code in bits 0..5, 64 for the permanent set.
constexpr int kModuleFamily = 0;
constexpr int kTrackBase = 32;
constexpr int kSecondUnit = 16;
constexpr int kRequest = 8;
constexpr int kReport = 10;
constexpr int kPermanent = 64;
constexpr int kErase = 64; // code 0 on the permanent set
constexpr int kHeaderBit3 = 8;

enum class Meaning { Range, Ocd, Ms, PowerControl, Pwm };

struct Parameter {
    const char* name;
    Meaning meaning;
    int lo;
    int hi;
};

// Codes 1..15 as the track tab's panels know them.
constexpr Parameter kParameters[16] = {
    {nullptr, Meaning::Range, 0, 0},
    {"HFI level", Meaning::Range, 0, 15},
    {"alarm off-delay", Meaning::Range, 0, 127},
    {"alarm on-delay", Meaning::Range, 0, 127},
    {"switch off-delay bank 0", Meaning::Range, 0, 7},
    {"switch off-delay bank 1", Meaning::Range, 0, 7},
    {"switch on-delay bank 0", Meaning::Range, 0, 7},
    {"switch on-delay bank 1", Meaning::Range, 0, 7},
    {"DC shift", Meaning::Range, 0, 7},
    {"PWM multiplier", Meaning::Pwm, 2, 32},
    {"OCD mode", Meaning::Ocd, 0, 2},
    {"MS mode", Meaning::Ms, 0, 2},
    {"power control", Meaning::PowerControl, 0, 1},
    {"loop current A", Meaning::Range, 20, 70},
    {"loop current B", Meaning::Range, 20, 70},
    {"address", Meaning::Range, 0, 15},
};

constexpr const char* kOcdModes[] = {"Fast", "Moderate", "Slow"};
constexpr const char* kMsModes[] = {"Auto", "Master", "Slave"};
constexpr const char* kPowerControl[] = {"Single", "Double"};

// The value with its meaning: an option by its name, a number with a note when no panel could
// have sent it.
void appendValue(DecodedText& text, const Parameter& p, int value)
{
    const bool inRange = value >= p.lo && value <= p.hi;
    switch (p.meaning) {
    case Meaning::Ocd:
        if (inRange)
            text << kOcdModes[value];
        break;
    case Meaning::Ms:
        if (inRange)
            text << kMsModes[value];
        break;
    case Meaning::PowerControl:
        if (inRange)
            text << kPowerControl[value];
        break;
    case Meaning::Pwm:
        if (value == 2 || value == 4 || value == 8 || value == 16 || value == 32) {
            text.number(value);
            return;
        }
        text.number(value) << " (invalid)";
        return;
    case Meaning::Range:
        text.number(value);
        if (!inRange)
            text << " (out of range)";
        return;
    }
    if (!inRange)
        text.number(value) << " (invalid)";
}

// "track 5" for a module's first unit, "track 5.1" for the second unit of a KX60.
void appendModule(DecodedText& text, const FrameValues& f)
{
    text << "track ";
    text.number(f[1] - kTrackBase);
    if (f[2] & kSecondUnit)
        text << ".1";
}

bool isTrack(const FrameValues& f, int operation)
{
    return f.count >= 4 && f[0] == kModuleFamily && f[1] >= kTrackBase && f[1] < kTrackBase + 16
        && (f[2] & ~kSecondUnit) == operation;
}

} // namespace

namespace TrackFrames {

bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (!isTrack(f, kRequest) || f.count > 5)
        return false;
    const int code = f[3] & ~kPermanent;
    if (f.count == 4 && f[3] == kErase) {
        appendModule(text, f);
        text << ": erase all settings";
        return true;
    }
    if (code < 1 || code > 15)
        return false;
    const Parameter& p = kParameters[code];
    appendModule(text, f);
    if (f.count == 4) {
        text << ": get " << p.name;
    } else {
        text << ": set " << p.name << " = ";
        appendValue(text, p, f[4]);
    }
    text.settingsSet(f[3] & kPermanent);
    return true;
}

bool describeReply(const FrameValues& f, DecodedText& text)
{
    // The tool takes a report only from a header with bit 3 set.
    if (!isTrack(f, kReport) || f.count != 5 || !(f.header & kHeaderBit3))
        return false;
    const int code = f[3] & ~kPermanent;
    if (code < 1 || code > 15)
        return false;
    const Parameter& p = kParameters[code];
    text << "report ";
    appendModule(text, f);
    text << ": " << p.name << " = ";
    appendValue(text, p, f[4]);
    text.settingsSet(f[3] & kPermanent);
    return true;
}

} // namespace TrackFrames
