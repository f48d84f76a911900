// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RecordLine.h"

#include "decoder/FrameDecoder.h"
#include "link/FrameCodec.h"

namespace RecordLine {

namespace {

QString hex(const QByteArray& bytes)
{
    // Bytes 0x2a and 0x81 become "2A 81".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

QString text(const QByteArray& request, const QByteArray& reply)
{
    // The checksum is tested first, so a request with a bad checksum reads as ignored even when a
    // reply is passed in.
    QString line = hex(request) + QStringLiteral("  ->  ")
        + (!FrameCodec::checksumValid(request) ? QStringLiteral("(bad checksum, ignored)")
               : reply.isEmpty()               ? QStringLiteral("(no reply)")
                                               : hex(reply));
    // The line is padded to kMeaningColumn, but at least two blanks are added even when the hex
    // text already reaches or passes it.
    line += QString(std::max<qsizetype>(2, kMeaningColumn - line.size()), u' ');
    line += FrameDecoder::describe(request, reply);
    line += u'\n';
    return line;
}

} // namespace RecordLine
