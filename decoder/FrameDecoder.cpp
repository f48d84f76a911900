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
    const auto header = quint8(bytes[0]);
    if (header & kDataBit) {
        text << "unknown, no header: ";
        text.hexBytes(bytes);
        return false;
    }
    const int count = header & FrameCodec::kCountMask;
    if (bytes.size() != count + 2) {
        text << "unknown, header announces ";
        text.number(count) << " data bytes: ";
        text.hexBytes(bytes);
        return false;
    }
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        if (!(quint8(bytes[i]) & kDataBit)) {
            text << "unknown, header byte inside: ";
            text.hexBytes(bytes);
            return false;
        }
    }
    // No copy: the codec reads the caller's bytes in place.
    if (!FrameCodec::checksumValid(QByteArray::fromRawData(bytes.data(), bytes.size()))) {
        text << "bad checksum: ";
        text.hexBytes(bytes);
        return false;
    }
    frame.header = header;
    frame.count = count;
    for (int i = 0; i < count; ++i)
        frame.values[std::size_t(i)] = quint8(bytes[i + 1]) & ~kDataBit;
    return true;
}

void appendUnknown(DecodedText& text, const FrameValues& frame)
{
    text << "unknown: ";
    text.valueList(frame.values.data(), frame.count);
}

void appendRequest(QByteArrayView bytes, DecodedText& text)
{
    if (bytes.isEmpty()) {
        text << "no request";
        return;
    }
    FrameValues f;
    if (!readFrame(bytes, text, f))
        return;
    if ((f.header & kRequestForm) != FrameCodec::kHeaderBit3) {
        text << "unknown, not a request header: ";
        text.hexBytes(bytes);
        return;
    }
    if (f.count == 0) {
        text << "heartbeat / poll";
    } else if (!ControllerFrames::describeRequest(f, text) && !StatusFrames::describeRequest(f, text)
               && !TrackFrames::describeRequest(f, text) && !PeripheralFrames::describeRequest(f, text)
               && !TestPanelFrames::describeRequest(f, text)) {
        appendUnknown(text, f);
    }
    text << " [toggle " << char('0' + ((f.header & FrameCodec::kToggleBit) ? 1 : 0));
    if (f.header & FrameCodec::kStopBit)
        text << ", Stop";
    text << ']';
}

void appendReply(QByteArrayView bytes, DecodedText& text)
{
    if (bytes.isEmpty()) {
        text << "no reply";
        return;
    }
    FrameValues f;
    if (!readFrame(bytes, text, f))
        return;
    if (f.count == 0) {
        text << "empty";
    } else if (!StatusFrames::describeReply(f, text) && !TrackFrames::describeReply(f, text)
               && !PeripheralFrames::describeReply(f, text)) {
        appendUnknown(text, f);
    }
    const bool hold = f.header & StatusProtocol::kHoldBit;
    const bool fault = f.header & StatusProtocol::kFaultBit;
    if (hold || fault)
        text << (hold && fault ? " [system Fault+Hold]" : hold ? " [system Hold]" : " [system Fault]");
}

} // namespace

QString FrameDecoder::describe(QByteArrayView request, QByteArrayView reply)
{
    DecodedText text;
    appendRequest(request, text);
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
