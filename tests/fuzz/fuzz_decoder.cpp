// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a request and a reply: the decoder always answers with a short text, joins
// the two texts exactly, and never takes a frame the codec formed for a broken one.

#include "decoder/FrameDecoder.h"
#include "link/FrameCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Longer than any text a frame can produce; a longer one means a runaway loop or list.
constexpr qsizetype kLongest = 160;

void checkText(const QString& text)
{
    if (text.isEmpty() || text.size() > kLongest)
        std::abort();
}

bool readsBroken(const QString& text)
{
    return text.startsWith(QLatin1String("unknown,")) || text.startsWith(QLatin1String("bad checksum"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte says where the request ends and the reply begins.
    const std::size_t split = size > 0 ? 1 + data[0] % size : 0;
    const QByteArrayView all(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView request = size > 0 ? all.sliced(1, qsizetype(split - 1)) : all;
    const QByteArrayView reply = size > 0 ? all.sliced(qsizetype(split)) : all;

    const QString req = FrameDecoder::describeRequest(request);
    const QString rep = FrameDecoder::describeReply(reply);
    checkText(req);
    checkText(rep);
    if (FrameDecoder::describe(request, reply) != req + QLatin1String(FrameDecoder::kJoin) + rep)
        std::abort();

    // The same bytes as data values of frames the codec forms: always read as well-formed.
    std::array<quint8, FrameCodec::kMaxData> values{};
    const std::size_t n = std::min<std::size_t>(size > 0 ? (data[0] >> 4) % 8 : 0, size > 0 ? size - 1 : 0);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = data[i + 1] & 0x7F;
    const std::span<const quint8> span(values.data(), n);
    const int bits = size > 0 ? data[size - 1] : 0;
    const QString sent =
        FrameDecoder::describeRequest(FrameCodec::encodeRequest(span, bits & 1, (bits >> 1) & 1));
    const QString got = FrameDecoder::describeReply(FrameCodec::encode(quint8(n + 8 + (bits & 0x30)), span));
    checkText(sent);
    checkText(got);
    if (readsBroken(sent) || readsBroken(got))
        std::abort();
    return 0;
}
