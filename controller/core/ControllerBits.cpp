// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/core/ControllerBits.h"

#include "protocol/ControllerProtocol.h"

namespace ControllerBits {

namespace {

constexpr quint8 kWriteConfig = ControllerProtocol::kWriteConfiguration;
constexpr quint8 kWriteOptions = ControllerProtocol::kWriteOptions;

// Packs boxes from..to, both inclusive, into the low bits of one byte, so box `from` becomes bit
// 0. For example, configHigh with boxes 4 and 6 ticked gives 1 + 4 = 5.
quint8 bits(const Boxes& boxes, int from, int to)
{
    quint8 v = 0;
    for (int k = from; k <= to; ++k)
        if (boxes[std::size_t(k)])
            v |= quint8(1u << (k - from));
    return v;
}

} // namespace

quint8 configLow(const Boxes& boxes)
{
    return bits(boxes, 0, 3);
}

quint8 configHigh(const Boxes& boxes)
{
    return bits(boxes, 4, 7);
}

quint8 optionByte(const Boxes& boxes)
{
    return bits(boxes, 0, 6);
}

Command configCommand(const Boxes& boxes, bool permanent)
{
    // The configuration byte goes out as two four-bit values. Permanent adds one to the
    // write-configuration command, which turns the active command into the permanent one.
    return {4, quint8(kWriteConfig + (permanent ? 1 : 0)), configLow(boxes), configHigh(boxes)};
}

Command optionsCommand(const Boxes& boxes)
{
    // The options command declares three bytes, so the trailing value byte is left at 0.
    return {3, kWriteOptions, optionByte(boxes), 0};
}

PanelVisibility panelVisibility(bool showConfig, bool showBaseBits, bool showNewBits)
{
    PanelVisibility v;
    v.configFrame = showConfig;
    // The option frame shows when either set of bits is offered. Entries not assigned below stay
    // empty, for example config boxes 1, 2, 3, 4 and 7, so applyVisibility leaves those boxes as
    // they are.
    v.optionFrame = showBaseBits || showNewBits;
    for (int k : {0, 5, 6})
        v.configBoxes[std::size_t(k)] = showBaseBits;
    for (int k : {1, 6})
        v.optionBoxes[std::size_t(k)] = showBaseBits;
    for (int k : {4, 5})
        v.optionBoxes[std::size_t(k)] = showNewBits;
    return v;
}

} // namespace ControllerBits
