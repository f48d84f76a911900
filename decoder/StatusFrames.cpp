// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/StatusFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "protocol/Addressing.h"
#include "protocol/ControllerProtocol.h"
#include "protocol/ModuleTypes.h"
#include "protocol/StatusProtocol.h"

namespace {

using namespace StatusProtocol;

// Short local names for the controller-frame marker and the status item codes that the matching
// below compares against.
constexpr int kController = Addressing::kControllerFrame;
constexpr int kClassic = kSystemParameter;
constexpr int kUnitStatus = kModuleStatus;
constexpr int kDip = kDipSwitches;
constexpr int kGxPresence = kPeripheralPresence;

// SecondTrack is the second unit of a track module; None means the value falls in no range and the
// frame is not described.
enum class UnitKind { Track, SecondTrack, Gx20, Yq, None };

// Which unit a status request names: 32 + a and a for the two units of track module a,
// 64 + g for GX20 g, 96 + y for YQ module y.
UnitKind unitKind(int x, int& number)
{
    using namespace Addressing;
    // Ranges are tried in turn and the first match wins; number is written only on a match, so
    // callers initialise it themselves.
    if (x >= kTrackBase && x < kTrackBase + kTrackAddresses) {
        number = x - kTrackBase;
        return UnitKind::Track;
    }
    // Values below kTrackAddresses name the second unit of the module with the same number: 5
    // reads "track 5.1", while kTrackBase + 5 reads "track 5".
    if (x < kTrackAddresses) {
        number = x;
        return UnitKind::SecondTrack;
    }
    if (x >= kGx20Base && x < kGx20Base + kGx20Units) {
        number = x - kGx20Base;
        return UnitKind::Gx20;
    }
    if (x >= kYqBase && x < kYqBase + kYqModules) {
        number = x - kYqBase;
        return UnitKind::Yq;
    }
    return UnitKind::None;
}

// Writes the family word, then the number; None writes the number alone, and SecondTrack adds ".1"
// after it.
void appendUnit(DecodedText& text, UnitKind kind, int number)
{
    switch (kind) {
    case UnitKind::Track:
    case UnitKind::SecondTrack:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "track ");
        break;
    case UnitKind::Gx20:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "GX20 ");
        break;
    case UnitKind::Yq:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "YQ ");
        break;
    case UnitKind::None:
        break;
    }
    text.number(number);
    if (kind == UnitKind::SecondTrack)
        text << ".1";
}

// Always returns true, so every three-value classic request is described; an unknown item reads
// "request" with its number.
bool describeClassicRequest(int item, DecodedText& text)
{
    text << QT_TRANSLATE_NOOP("FrameMeaning", "classic status: ");
    switch (item) {
    case kDip:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get DIP switches");
        break;
    case kTrackPresence:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get track presence");
        break;
    case kTrackFaults:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get track faults");
        break;
    case kTrackTypes:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get track types");
        break;
    case kGxPresence:
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get GX20 presence");
        break;
    default:
        (text << QT_TRANSLATE_NOOP("FrameMeaning", "request ")).number(item);
        break;
    }
    return true;
}

bool describeClassicReply(const FrameValues& f, DecodedText& text)
{
    // A three-value reply whose third value is under 16 is the DIP reply, with switches 1..4 in
    // bits 0..3. f[2] = 5 (0101) reads "DIP 1 Off, 2 On, 3 Off, 4 On".
    if (f.is(3, {kController, kClassic}) && f[2] < 16) {
        // A set bit is a switch that is off.
        text << QT_TRANSLATE_NOOP("FrameMeaning", "classic status: DIP");
        for (int i = 0; i < 4; ++i) {
            text << (i == 0 ? " " : ", ") << char('1' + i)
                 << ((f[2] >> i & 1) ? QT_TRANSLATE_NOOP("FrameMeaning", " Off")
                                     : QT_TRANSLATE_NOOP("FrameMeaning", " On"));
        }
        return true;
    }
    // Other classic replies carry the item code above bit 3 of the first data value and four data
    // bits in the low nibble of each value.
    const int item = f[2] >> 4;
    quint32 bits = 0;
    if (f.is(6, {kController, kClassic})
        && (item == kTrackPresence || item == kTrackFaults || item == kTrackTypes)) {
        // Four nibbles build a 16-bit mask, f[2] giving bits 0-3 and f[5] bits 12-15; low nibbles
        // 1, 0, 0, 8 give 0x8001, modules 0 and 15.
        for (int i = 0; i < 4; ++i)
            bits |= quint32(f[2 + i] & 15) << (4 * i);
        text << (item == kTrackPresence
                     ? QT_TRANSLATE_NOOP("FrameMeaning", "classic status: track modules present: ")
                     : item == kTrackFaults
                     ? QT_TRANSLATE_NOOP("FrameMeaning", "classic status: track modules in fault: ")
                     : QT_TRANSLATE_NOOP("FrameMeaning", "classic status: track modules of type KXQP: "));
        text.bitList(bits, 16);
        return true;
    }
    // GX20 presence needs only eight bits, so two values suffice: f[2] gives bits 0-3 and f[3]
    // bits 4-7.
    if (f.is(4, {kController, kClassic}) && item == kGxPresence) {
        bits = quint32(f[2] & 15) | quint32(f[3] & 15) << 4;
        text << QT_TRANSLATE_NOOP("FrameMeaning", "classic status: GX20 units present: ");
        text.bitList(bits, 8);
        return true;
    }
    // Classic replies of any other shape append nothing here, so the caller can fall back to an
    // "unknown" description.
    return false;
}

// Reads a six-value status reply: f[2] names the unit as in the request, f[3] holds the status
// bits, and f[4] and f[5] the version. Nothing is appended when f[2] names no unit.
bool describeUnitStatus(const FrameValues& f, DecodedText& text)
{
    int number = 0;
    const UnitKind kind = unitKind(f[2], number);
    if (kind == UnitKind::None)
        return false;
    text << QT_TRANSLATE_NOOP("FrameMeaning", "status ");
    appendUnit(text, kind, number);
    const int s = f[3];
    // Without the present bit, the other status bits and the version are ignored.
    if (!(s & kPresentBit)) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": not found");
        return true;
    }
    text << ": ";
    const bool track = kind == UnitKind::Track || kind == UnitKind::SecondTrack;
    if (track) {
        // Only track units carry a module type; a type field the table does not recognise is shown
        // as a digit built from the raw field.
        const qint16 type = ModuleTypes::fromStatusTypeField(s & kTypeMask);
        if (type != KxCode::Unrecognised)
            text << ModuleTypes::fileName(type);
        else
            text << QT_TRANSLATE_NOOP("FrameMeaning", "type ") << char('0' + (s & kTypeMask));
        text << ", ";
    }
    // Idle is looked at before the fault or hold bit; YQ modules have neither.
    if (s & kIdleBit)
        text << QT_TRANSLATE_NOOP("FrameMeaning", "Idle");
    else if ((s & kFaultOrHoldBit) && track)
        text << QT_TRANSLATE_NOOP("FrameMeaning", "Fault");
    else if ((s & kFaultOrHoldBit) && kind == UnitKind::Gx20)
        text << QT_TRANSLATE_NOOP("FrameMeaning", "Hold");
    else
        text << QT_TRANSLATE_NOOP("FrameMeaning", "Active");
    // A version of 0.0 is taken as not reported rather than printed.
    text << QT_TRANSLATE_NOOP("FrameMeaning", ", version ");
    if (f[4] == 0 && f[5] == 0)
        text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown");
    else
        text.version(f[4], f[5]);
    return true;
}

} // namespace

namespace StatusFrames {

// Requests are recognised by their exact count and two leading values; a unit-status request is
// described only for values unitKind places in a range.
bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (f.is(2, {kController, kProtocolVersion})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get protocol version");
        return true;
    }
    if (f.is(2, {kController, kControllerType})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get controller type and system version");
        return true;
    }
    if (f.is(3, {kController, kClassic}))
        return describeClassicRequest(f[2], text);
    if (f.is(3, {kController, kUnitStatus})) {
        int number = 0;
        const UnitKind kind = unitKind(f[2], number);
        if (kind == UnitKind::None)
            return false;
        text << QT_TRANSLATE_NOOP("FrameMeaning", "get status of ");
        appendUnit(text, kind, number);
        return true;
    }
    return false;
}

// The fixed-size forms are matched first; the classic test comes last and accepts any count of
// three or more, leaving describeClassicReply to reject shapes it does not know.
bool describeReply(const FrameValues& f, DecodedText& text)
{
    if (f.is(4, {kController, kProtocolVersion})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "protocol version ");
        text.version(f[2], f[3]);
        return true;
    }
    if (f.is(5, {kController, kControllerType})) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "controller ");
        // An empty model name means the type code is unknown, so the raw number is shown instead.
        if (const QString name = ControllerProtocol::modelName(f[2]); !name.isEmpty())
            text << name;
        else
            (text << QT_TRANSLATE_NOOP("FrameMeaning", "type ")).number(f[2]);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ", system version ");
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
