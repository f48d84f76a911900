// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/core/TestPanel.h"

#include "common/NumberField.h"
#include "protocol/ControllerProtocol.h"

#include <optional>

namespace TestPanel {

namespace {

using namespace ControllerProtocol;

std::optional<int> wholeInRange(const QString& text, int hi)
{
    // Reads the field's number and rounds it half to even, so "2.5" gives 2 and "3.5" gives 4.
    // Unreadable text, or any value outside 0..hi, is refused with nullopt.
    const auto v = NumberField::roundHalfEven(NumberField::read(text));
    if (!v || *v < 0 || *v > hi)
        return std::nullopt;
    return int(*v);
}

} // namespace

quint8 pattern(const std::array<bool, 8>& boxes)
{
    quint8 f = 0;
    // Walks from box 7 down to box 0 and doubles at each step, so box k ends up as bit k. Boxes 0
    // and 4 ticked give 1 + 16 = 17.
    for (int k = 7; k >= 0; --k)
        f = quint8(2 * f + (boxes[std::size_t(k)] ? 1 : 0));
    return f;
}

std::vector<quint8> dataBytes(int group, int block, int decoder, quint8 f)
{
    const auto b = quint8(block);
    std::vector<quint8> data;
    switch (group) {
    case 0:
        // Short groups carry the pattern inside the group byte. Group 0 keeps five bits (f % 32),
        // and groups 1 and 2 keep four (f % 16), so any higher ticked boxes are dropped.
        data = {kFunctionsShort, b, quint8(kGroupLight + f % 32)};
        break;
    case 1:
        data = {kFunctionsShort, b, quint8(kGroupF5 + f % 16)};
        break;
    case 2:
        data = {kFunctionsShort, b, quint8(kGroupF9 + f % 16)};
        break;
    case 3:
        // Long groups split all eight bits. Bit 7 (f / 128) is added to the group byte, and the
        // low seven bits (f % 128) get their own byte. For example, f = 200 gives +1 and 72.
        data = {kFunctionsLong, b, quint8(kGroupF13 + f / 128), quint8(f % 128)};
        break;
    case 4:
        data = {kFunctionsLong, b, quint8(kGroupF21 + f / 128), quint8(f % 128)};
        break;
    default:
        // A group outside 0..4 yields no bytes, and the tab then sends nothing.
        return {};
    }
    data.push_back(quint8(decoder % 128));
    // Short addresses travel in one byte; the high part follows only when there is one.
    if (decoder >= 128)
        data.push_back(quint8(decoder / 128));
    return data;
}

Request build(int group, const QString& blockText, const QString& decoderText, quint8 f)
{
    // Block is checked before decoder, so when both are out of range only the block refusal
    // reaches the user.
    const auto block = wholeInRange(blockText, kBlockMax);
    if (!block)
        return {{}, BlockOutOfRange};
    const auto decoder = wholeInRange(decoderText, kDecoderMax);
    if (!decoder)
        return {{}, DecoderOutOfRange};
    return {dataBytes(group, *block, *decoder, f), {}};
}

} // namespace TestPanel
