// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes, split at arbitrary moments, to the receive path of the transaction.
// Whatever arrives, a reply is either rejected or complete and checksum-valid, and the reply
// buffer never grows past its ten entries.

#include "link/FrameCodec.h"
#include "link/Link.h"

#include "FakeSerialPort.h"
#include "RecordingMessageBoxes.h"

#include <cstdint>
#include <cstdlib>

using namespace std::chrono_literals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FakeClock clock;
    FakeSerialPort port(clock);
    RecordingMessageBoxes boxes;
    Link link(port, clock, boxes);
    port.openable << QStringLiteral("f");
    port.setPortName(QStringLiteral("f"));
    port.open();

    // The first byte chooses the count of the request; 0xFE splits the input into deliveries
    // spaced 7 ms apart, 0xFD makes the line vanish there.
    const int count = size > 0 ? data[0] % 8 : 0;
    std::chrono::milliseconds at{1};
    QByteArray chunk;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFE || data[i] == 0xFD) {
            port.deliver(chunk, at);
            chunk.clear();
            if (data[i] == 0xFD)
                port.vanish(at + 1ms);
            at += 7ms;
        } else {
            chunk.append(char(data[i]));
        }
    }
    port.deliver(chunk, at);

    const std::array<quint8, 7> values{1, 2, 3, 4, 5, 6, 7};
    const std::optional<Reply> answer =
        link.exchange(std::span<const quint8>(values.data(), std::size_t(count)));
    const bool ok = answer.has_value();
    // A reply given back is the frame as it stands in the buffer.
    if (ok && answer->bytes != link.lastFrame().bytes)
        std::abort();
    const auto& reply = link.lastFrame().bytes;
    if (reply[9] != 0)
        std::abort();
    if (ok) {
        int sum = 0;
        const int c = reply[0] & 7;
        for (int i = 0; i <= c + 1; ++i)
            sum += reply[i];
        if (sum % 128 != 0 || reply[0] >= 128)
            std::abort();
        for (int i = 1; i <= c + 1; ++i)
            if (reply[i] >= 128)
                std::abort();
    } else if (boxes.boxes.size() != 1) {
        std::abort();
    }
    // A second exchange must start clean whatever the first left behind.
    port.deliver(FrameCodec::encode(0x08, {}), 1ms);
    if (port.isOpen() && !link.exchange({}).has_value() && !port.isBroken())
        std::abort();
    return 0;
}
