// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/StatusFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"

namespace {

// Controller family and the status command bytes.
constexpr int kController = 1;
constexpr int kProtocolVersion = 2;
constexpr int kClassic = 3;
constexpr int kControllerType = 10;
constexpr int kUnitStatus = 11;

// Classic status items: the request's third value, and the high nibble of the first bitmap byte.
constexpr int kDip = 0;
constexpr int kTrackPresence = 2;
constexpr int kTrackFaults = 3;
constexpr int kTrackTypes = 4;
constexpr int kGxPresence = 6;

// Module status byte.
constexpr int kPresent = 8;
constexpr int kIdle = 16;
constexpr int kFaultOrHold = 32;

enum class UnitKind { Track, SecondTrack, Gx20, Yq, None };

// Which unit a status request names: 32 + a and a for the two units of track module a,
// 64 + g for GX20 g, 96 + y for YQ module y.
UnitKind unitKind(int x, int& number)
{
    if (x >= 32 && x < 48) {
        number = x - 32;
        return UnitKind::Track;
    }
    if (x < 16) {
        number = x;
        return UnitKind::SecondTrack;
    }
    if (x >= 64 && x < 72) {
        number = x - 64;
        return UnitKind::Gx20;
    }
    if (x >= 96 && x < 112) {
        number = x - 96;
        return UnitKind::Yq;
    }
    return UnitKind::None;
}

void appendUnit(DecodedText& text, UnitKind kind, int number)
{
    switch (kind) {
    case UnitKind::Track:
    case UnitKind::SecondTrack:
        text << "track ";
        break;
    case UnitKind::Gx20:
        text << "GX20 ";
        break;
    case UnitKind::Yq:
        text << "YQ ";
        break;
    case UnitKind::None:
        break;
    }
    text.number(number);
    if (kind == UnitKind::SecondTrack)
        text << ".1";
}

const char* controllerName(int type)
{
    switch (type) {
    case 1:
        return "ZB-K";
    case 2:
        return "ZB-E";
    case 3:
        return "ZB-N";
    case 10:
        return "WZLA";
    default:
        return nullptr;
    }
}

const char* trackType(int field)
{
    switch (field) {
    case 0:
        return "KX-R";
    case 1:
        return "KX60";
    case 2:
        return "WZLA-m";
    default:
        return nullptr;
    }
}

bool describeClassicRequest(int item, DecodedText& text)
{
    text << "classic status: ";
    switch (item) {
    case kDip:
        text << "get DIP switches";
        break;
    case kTrackPresence:
        text << "get track presence";
        break;
    case kTrackFaults:
        text << "get track faults";
        break;
    case kTrackTypes:
        text << "get track types";
        break;
    case kGxPresence:
        text << "get GX20 presence";
        break;
    default:
        (text << "request ").number(item);
        break;
    }
    return true;
}

bool describeClassicReply(const FrameValues& f, DecodedText& text)
{
    if (f.is(3, {kController, kClassic}) && f[2] < 16) {
        // A set bit is a switch that is off.
        text << "classic status: DIP";
        for (int i = 0; i < 4; ++i) {
            text << (i == 0 ? " " : ", ") << char('1' + i) << ((f[2] >> i & 1) ? " Off" : " On");
        }
        return true;
    }
    const int item = f[2] >> 4;
    quint32 bits = 0;
    if (f.is(6, {kController, kClassic})
        && (item == kTrackPresence || item == kTrackFaults || item == kTrackTypes)) {
        for (int i = 0; i < 4; ++i)
            bits |= quint32(f[2 + i] & 15) << (4 * i);
        text << (item == kTrackPresence     ? "classic status: track modules present: "
                     : item == kTrackFaults ? "classic status: track modules in fault: "
                                            : "classic status: track modules of type KXQP: ");
        text.bitList(bits, 16);
        return true;
    }
    if (f.is(4, {kController, kClassic}) && item == kGxPresence) {
        bits = quint32(f[2] & 15) | quint32(f[3] & 15) << 4;
        text << "classic status: GX20 units present: ";
        text.bitList(bits, 8);
        return true;
    }
    return false;
}

bool describeUnitStatus(const FrameValues& f, DecodedText& text)
{
    int number = 0;
    const UnitKind kind = unitKind(f[2], number);
    if (kind == UnitKind::None)
        return false;
    text << "status ";
    appendUnit(text, kind, number);
    const int s = f[3];
    if (!(s & kPresent)) {
        text << ": not found";
        return true;
    }
    text << ": ";
    const bool track = kind == UnitKind::Track || kind == UnitKind::SecondTrack;
    if (track) {
        if (const char* type = trackType(s & 7))
            text << type;
        else
            text << "type " << char('0' + (s & 7));
        text << ", ";
    }
    // Idle is looked at before the fault or hold bit; YQ modules have neither.
    if (s & kIdle)
        text << "Idle";
    else if ((s & kFaultOrHold) && track)
        text << "Fault";
    else if ((s & kFaultOrHold) && kind == UnitKind::Gx20)
        text << "Hold";
    else
        text << "Active";
    text << ", version ";
    if (f[4] == 0 && f[5] == 0)
        text << "unknown";
    else
        text.version(f[4], f[5]);
    return true;
}

} // namespace

namespace StatusFrames {

bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (f.is(2, {kController, kProtocolVersion})) {
        text << "get protocol version";
        return true;
    }
    if (f.is(2, {kController, kControllerType})) {
        text << "get controller type and system version";
        return true;
    }
    if (f.is(3, {kController, kClassic}))
        return describeClassicRequest(f[2], text);
    if (f.is(3, {kController, kUnitStatus})) {
        int number = 0;
        const UnitKind kind = unitKind(f[2], number);
        if (kind == UnitKind::None)
            return false;
        text << "get status of ";
        appendUnit(text, kind, number);
        return true;
    }
    return false;
}

bool describeReply(const FrameValues& f, DecodedText& text)
{
    if (f.is(4, {kController, kProtocolVersion})) {
        text << "protocol version ";
        text.version(f[2], f[3]);
        return true;
    }
    if (f.is(5, {kController, kControllerType})) {
        text << "controller ";
        if (const char* name = controllerName(f[2]))
            text << name;
        else
            (text << "type ").number(f[2]);
        text << ", system version ";
        text.version(f[3], f[4]);
        return true;
    }
    if (f.is(6, {kController, kUnitStatus}))
        return describeUnitStatus(f, text);
    if (f.count >= 3 && f[0] == kController && f[1] == kClassic)
        return describeClassicReply(f, text);
    return false;
}

} // namespace StatusFrames
