// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <span>

// The wire format of one frame: header, 0..7 data bytes (128 + value), checksum. Pure functions.
namespace FrameCodec {

constexpr int kMaxData = 7;

// Header bits: the low three count the data values, bit 3 is set in every request and in every
// report of a module, bit 5 is a request's Stop flag and bit 6 its toggle. A data byte has bit 7.
constexpr quint8 kCountMask = 0x07;
constexpr quint8 kHeaderBit3 = 0x08;
constexpr quint8 kStopBit = 0x20;
constexpr quint8 kToggleBit = 0x40;
constexpr quint8 kDataBit = 0x80;
constexpr int kRequestTextLength = 29;

// Request header: count + 8 + 32 x Stop + 64 x toggle.
quint8 requestHeader(int count, bool stop, int toggle);

// Checksum byte that follows the given bytes (header and data bytes as sent).
quint8 checksum(const QByteArray& sent);

// A whole frame of 0..7 values: the header as given, each value with bit 7 set, then the checksum.
// Requests and replies share this; a reply header carries the status bits of the controller.
QByteArray encode(quint8 header, std::span<const quint8> values);
inline QByteArray encode(quint8 header, std::initializer_list<quint8> values)
{
    return encode(header, std::span<const quint8>(values.begin(), values.size()));
}

// A request frame as exchange sends it.
QByteArray encodeRequest(std::span<const quint8> values, bool stop, int toggle);

// True when the 7-bit values of the whole frame sum to a multiple of 128.
bool checksumValid(const QByteArray& frame);

// Three characters: a blank, bits 4-6 as a digit, bits 0-3 as an upper-case hex digit.
QString formatLogByte(quint8 byte);

// ">>" and each byte's rendering, padded with blanks to 29 characters.
QString requestText(const QByteArray& frame);

// Each byte's rendering, no prefix, no padding.
QString replyText(const QByteArray& frame);

} // namespace FrameCodec
