// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes from a Telnet server to the codec of an rfc2217:// port, whole and cut in
// two where the first byte says. Both ways give the same line bytes and the same answers, the line
// never gets more bytes than came in, and what the codec escapes for sending reads back unchanged.

#include "link/TelnetCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray wire(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype cut = wire.isEmpty() ? 0 : data[0] % (wire.size() + 1);

    TelnetCodec whole;
    whole.start();
    QByteArray wholeAnswer;
    const QByteArray line = whole.decode(wire, wholeAnswer);

    TelnetCodec split;
    split.start();
    QByteArray splitAnswer;
    QByteArray splitLine = split.decode(wire.left(cut), splitAnswer);
    splitLine += split.decode(wire.mid(cut), splitAnswer);

    if (line != splitLine || wholeAnswer != splitAnswer || line.size() > wire.size()
        || whole.isConfigured() != split.isConfigured())
        std::abort();

    // Escaped for sending and read by a codec in binary mode, the bytes come back as they were.
    const QByteArray agreed = QByteArray::fromHex("fffd00fffb00");
    QByteArray ignored;
    TelnetCodec writer;
    writer.start();
    writer.decode(agreed, ignored);
    TelnetCodec reader;
    reader.start();
    reader.decode(agreed, ignored);
    if (reader.decode(writer.encode(wire), ignored) != wire)
        std::abort();
    return 0;
}
