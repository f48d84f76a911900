// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/TrackFrames.h"

#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "link/FrameCodec.h"
#include "protocol/Addressing.h"
#include "protocol/TrackProtocol.h"

namespace {

using namespace TrackProtocol;

// The value with its meaning: an option by its name, a number with a note when no panel could
// have sent it.
void appendValue(DecodedText& text, const ParameterInfo& p, int value)
{
    const QString option = optionName(p.code, value);
    if (!option.isEmpty()) {
        text << option;
        return;
    }
    text.number(value);
    if (!accepts(p.code, value))
        text << (p.options.empty() ? QT_TRANSLATE_NOOP("FrameMeaning", " (out of range)")
                                   : QT_TRANSLATE_NOOP("FrameMeaning", " (invalid)"));
}

// "track 5" for a module's first unit, "track 5.1" for the second unit of a KX60.
void appendModule(DecodedText& text, const FrameValues& f)
{
    text << QT_TRANSLATE_NOOP("FrameMeaning", "track ");
    text.number(f[1] - Addressing::kTrackBase);
    if (f[2] & Addressing::kSecondUnitOperation)
        text << ".1";
}

bool isTrack(const FrameValues& f, int operation)
{
    return f.count >= 4 && f[0] == Addressing::kModuleFrame && f[1] >= Addressing::kTrackBase
        && f[1] < Addressing::kTrackBase + Addressing::kTrackAddresses
        && (f[2] & ~Addressing::kSecondUnitOperation) == operation;
}

} // namespace

namespace TrackFrames {

bool describeRequest(const FrameValues& f, DecodedText& text)
{
    if (!isTrack(f, kRequestOperation) || f.count > 5)
        return false;
    const int code = f[3] & ~kPermanentFlag;
    if (f.count == 4 && f[3] == kEraseParameter) {
        appendModule(text, f);
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": erase all settings");
        return true;
    }
    const ParameterInfo* p = parameter(code);
    if (!p)
        return false;
    appendModule(text, f);
    if (f.count == 4) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": get ") << p->logName;
    } else {
        text << QT_TRANSLATE_NOOP("FrameMeaning", ": set ") << p->logName << " = ";
        appendValue(text, *p, f[4]);
    }
    text.settingsSet(f[3] & kPermanentFlag);
    return true;
}

bool describeReply(const FrameValues& f, DecodedText& text)
{
    // The tool takes a report only from a header with bit 3 set.
    if (!isTrack(f, kReportOperation) || f.count != 5 || !(f.header & FrameCodec::kHeaderBit3))
        return false;
    const ParameterInfo* p = parameter(f[3] & ~kPermanentFlag);
    if (!p)
        return false;
    text << QT_TRANSLATE_NOOP("FrameMeaning", "report ");
    appendModule(text, f);
    text << ": " << p->logName << " = ";
    appendValue(text, *p, f[4]);
    text.settingsSet(f[3] & kPermanentFlag);
    return true;
}

} // namespace TrackFrames
