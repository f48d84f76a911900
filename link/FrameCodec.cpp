// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FrameCodec.h"

namespace FrameCodec {

// Any nonzero toggle sets bit 6. For example, count 3 with Stop and toggle 1 gives 3 + 8 + 32 + 64
// = 107.
quint8 requestHeader(int count, bool stop, int toggle)
{
    return static_cast<quint8>(count + kHeaderBit3 + (stop ? kStopBit : 0) + (toggle ? kToggleBit : 0));
}

quint8 checksum(const QByteArray& sent)
{
    // The running sum stays within 1..256 after every step, so the result always fits a byte.
    int s = 0;
    // The first byte starts the sum and each later byte is added with wrap. For example, header 11
    // then data 129 gives 140.
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const int b = static_cast<quint8>(sent[i]);
        if (i == 0) {
            s = b;
            continue;
        }
        s += b;
        if (s > 256)
            s -= 256;
    }
    // The complement is lifted into 128..255 so the checksum has bit 7 set like a data byte: s =
    // 140 gives 116, then 244. The 7-bit values 11 + 1 + 116 then sum to 128, as checksumValid
    // requires.
    int c = 256 - s;
    if (c < 128)
        c += 128;
    return static_cast<quint8>(c);
}

QByteArray encode(quint8 header, std::span<const quint8> values)
{
    // The header's three count bits cannot say more; a longer frame is a fault in the caller.
    Q_ASSERT_X(values.size() <= std::size_t(kMaxData), "FrameCodec::encode", "more than seven data values");
    QByteArray frame;
    frame.reserve(int(values.size()) + 2);
    frame.append(char(header));
    for (quint8 v : values)
        frame.append(char(kDataBit | (v & ~kDataBit)));
    frame.append(char(checksum(frame)));
    return frame;
}

QByteArray encodeRequest(std::span<const quint8> values, bool stop, int toggle)
{
    return encode(requestHeader(int(values.size()), stop, toggle), values);
}

bool checksumValid(const QByteArray& frame)
{
    int sum = 0;
    for (char c : frame)
        sum += static_cast<quint8>(c) & ~kDataBit;
    // Only the sum modulo 128 is tested, so an empty frame also passes.
    return sum % 128 == 0;
}

QString formatLogByte(quint8 byte)
{
    static const char hex[] = "0123456789ABCDEF";
    // Bit 7 is dropped from the first digit, so header 0x01 and data byte 0x81 both read " 01".
    QString s(3, u' ');
    s[1] = QChar(u'0' + ((byte >> 4) & 7));
    s[2] = QChar(hex[byte & 15]);
    return s;
}

QString requestText(const QByteArray& frame)
{
    QString text = QStringLiteral(">>");
    for (char c : frame)
        text += formatLogByte(static_cast<quint8>(c));
    // leftJustified pads a shorter text but keeps a longer one whole.
    return text.leftJustified(kRequestTextLength, u' ');
}

QString replyText(const QByteArray& frame)
{
    QString text;
    for (char c : frame)
        text += formatLogByte(static_cast<quint8>(c));
    return text;
}

} // namespace FrameCodec
