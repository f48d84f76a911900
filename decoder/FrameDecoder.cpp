// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/FrameDecoder.h"

#include "decoder/ControllerFrames.h"
#include "decoder/DecodedText.h"
#include "decoder/FrameValues.h"
#include "decoder/PeripheralFrames.h"
#include "decoder/StatusFrames.h"
#include "decoder/TestPanelFrames.h"
#include "decoder/TrackFrames.h"
#include "link/FrameCodec.h"
#include "protocol/StatusProtocol.h"

#include <QByteArray>

namespace {

using FrameCodec::kDataBit;
// A request header has bit 3 set and bit 4 clear (in a reply, bit 4 is the system's hold state).
constexpr quint8 kRequestForm = FrameCodec::kHeaderBit3 | StatusProtocol::kHoldBit;

// Checks the framing and fills `frame`; otherwise says what is wrong, with the bytes.
bool readFrame(QByteArrayView bytes, DecodedText& text, FrameValues& frame)
{
    // Callers return on empty input before calling here, so byte 0 always exists.
    const auto header = quint8(bytes[0]);
    if (header & kDataBit) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown, no header: ");
        text.hexBytes(bytes);
        return false;
    }
    // The header's count bits give the number of data bytes. The frame is the header, those bytes
    // and one more, so count 3 means five bytes in all.
    const int count = header & FrameCodec::kCountMask;
    if (bytes.size() != count + 2) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown, header announces ");
        text.number(count) << QT_TRANSLATE_NOOP("FrameMeaning", " data bytes: ");
        text.hexBytes(bytes);
        return false;
    }
    // Every byte after the header must have the data bit set, since a clear data bit marks a
    // header.
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        if (!(quint8(bytes[i]) & kDataBit)) {
            text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown, header byte inside: ");
            text.hexBytes(bytes);
            return false;
        }
    }
    // No copy: the codec reads the caller's bytes in place.
    if (!FrameCodec::checksumValid(QByteArray::fromRawData(bytes.data(), bytes.size()))) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "bad checksum: ");
        text.hexBytes(bytes);
        return false;
    }
    // The frame is filled only after every check passes, so callers never see values from a
    // malformed frame.
    frame.header = header;
    frame.count = count;
    // The data bit is stripped, leaving the seven-bit values the describers compare against.
    for (int i = 0; i < count; ++i)
        frame.values[std::size_t(i)] = quint8(bytes[i + 1]) & ~kDataBit;
    return true;
}

void appendUnknown(DecodedText& text, const FrameValues& frame)
{
    text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown: ");
    text.valueList(frame.values.data(), frame.count);
}

void appendRequest(QByteArrayView bytes, DecodedText& text)
{
    if (bytes.isEmpty()) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "no request");
        return;
    }
    FrameValues f;
    if (!readFrame(bytes, text, f))
        return;
    // Bit 3 set and the hold bit clear mark a request. A reply header here is reported raw instead
    // of being decoded as a request.
    if ((f.header & kRequestForm) != FrameCodec::kHeaderBit3) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "unknown, not a request header: ");
        text.hexBytes(bytes);
        return;
    }
    // A frame with no data bytes is a heartbeat or poll.
    if (f.count == 0) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "heartbeat / poll");
    } else if (!ControllerFrames::describeRequest(f, text) && !StatusFrames::describeRequest(f, text)
               && !TrackFrames::describeRequest(f, text) && !PeripheralFrames::describeRequest(f, text)
               && !TestPanelFrames::describeRequest(f, text)) {
        // The describers are tried in order, and the first one that returns true wins. Each one
        // appends nothing when it declines, so the unknown text starts on a clean line.
        appendUnknown(text, f);
    }
    // Toggle and Stop bits are reported for every well-formed request, including unknown ones.
    text << QT_TRANSLATE_NOOP("FrameMeaning", " [toggle ")
         << char('0' + ((f.header & FrameCodec::kToggleBit) ? 1 : 0));
    if (f.header & FrameCodec::kStopBit)
        text << QT_TRANSLATE_NOOP("FrameMeaning", ", Stop");
    text << ']';
}

void appendReply(QByteArrayView bytes, DecodedText& text)
{
    if (bytes.isEmpty()) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "no reply");
        return;
    }
    FrameValues f;
    if (!readFrame(bytes, text, f))
        return;
    // A reply with no data bytes only shows its system flags.
    if (f.count == 0) {
        text << QT_TRANSLATE_NOOP("FrameMeaning", "empty");
    } else if (!StatusFrames::describeReply(f, text) && !TrackFrames::describeReply(f, text)
               && !PeripheralFrames::describeReply(f, text)) {
        // Replies are offered to three describers, and the controller family has none, so
        // controller replies fall through to here.
        appendUnknown(text, f);
    }
    // In a reply, this bit is the system hold state, the same bit a request header must have
    // clear.
    const bool hold = f.header & StatusProtocol::kHoldBit;
    const bool fault = f.header & StatusProtocol::kFaultBit;
    // Nothing is appended when neither flag is set, and both flags together share one bracket.
    if (hold || fault)
        text << (hold && fault ? QT_TRANSLATE_NOOP("FrameMeaning", " [system Fault+Hold]")
                     : hold    ? QT_TRANSLATE_NOOP("FrameMeaning", " [system Hold]")
                               : QT_TRANSLATE_NOOP("FrameMeaning", " [system Fault]"));
}

} // namespace

QString FrameDecoder::describe(QByteArrayView request, QByteArrayView reply)
{
    DecodedText text;
    appendRequest(request, text);
    // Request and reply are joined in one string, and each side is described even if the other is
    // empty or malformed.
    text << kJoin;
    appendReply(reply, text);
    return text.take();
}

QString FrameDecoder::describeRequest(QByteArrayView request)
{
    DecodedText text;
    appendRequest(request, text);
    return text.take();
}

QString FrameDecoder::describeReply(QByteArrayView reply)
{
    DecodedText text;
    appendReply(reply, text);
    return text.take();
}
