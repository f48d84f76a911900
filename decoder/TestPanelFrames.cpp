// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/TestPanelFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "protocol/ControllerProtocol.h"

namespace {

// First values of the two request forms: four-function groups, and eight-function groups whose
// top bit rides in the group byte.
using namespace ControllerProtocol;
constexpr int kShortGroup = kFunctionsShort;
constexpr int kLongGroup = kFunctionsLong;

struct Group {
    const char* name = nullptr;
    int first = 0; // number of the function in bit 0
    int bits = 0;  // function bits in the pattern
    int pattern = 0;
    int decoderAt = 0; // index of the decoder's low part
};

// The function group byte as a DCC instruction without its top bit: 100LFFFF, 1011FFFF, 1010FFFF.
bool readGroup(const FrameValues& f, Group& g)
{
    if (f[0] == kShortGroup && (f.count == 4 || f.count == 5)) {
        const int x = f[2];
        if (x < kGroupF9) {
            g = {"F1..F4+L", 1, 5, x, 3};
            return true;
        }
        if (x >= kGroupF5 && x < kGroupF5 + 16) {
            g = {"F5..F8", 5, 4, x & 15, 3};
            return true;
        }
        if (x >= kGroupF9 && x < kGroupF9 + 16) {
            g = {"F9..F12", 9, 4, x & 15, 3};
            return true;
        }
        return false;
    }
    if (f[0] == kLongGroup && (f.count == 5 || f.count == 6)) {
        const int x = f[2] & ~1;
        const int pattern = (f[2] & 1) * 128 + f[3];
        if (x == kGroupF13) {
            g = {"F13..F20", 13, 8, pattern, 4};
            return true;
        }
        if (x == kGroupF21) {
            g = {"F21..F28", 21, 8, pattern, 4};
            return true;
        }
    }
    return false;
}

} // namespace

namespace TestPanelFrames {

bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (f.count < 4)
        return false;
    Group g;
    if (!readGroup(f, g))
        return false;
    // The high part of the decoder number is sent only from 128 on.
    int decoder = f[g.decoderAt];
    if (f.count > g.decoderAt + 1)
        decoder += 128 * f[g.decoderAt + 1];
    text << QT_TRANSLATE_NOOP("FrameMeaning", "decoder ");
    text.number(decoder) << QT_TRANSLATE_NOOP("FrameMeaning", ", block ");
    text.number(f[1]) << ": " << g.name;
    if (g.pattern == 0) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", " all off");
        return true;
    }
    text << QT_TRANSLATE_NOOP("FrameMeaning", " on:");
    bool first = true;
    for (int k = 0; k < g.bits; ++k) {
        if (!(g.pattern >> k & 1))
            continue;
        text << (first ? " " : ", ");
        first = false;
        // In the first group bit 4 is the light.
        if (g.first == 1 && k == 4)
            text << QT_TRANSLATE_NOOP("FrameMeaning", "light");
        else
            (text << 'F').number(g.first + k);
    }
    return true;
}

} // namespace TestPanelFrames
