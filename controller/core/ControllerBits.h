// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

// The controller's configuration and option bytes, and which of their boxes a controller offers.
namespace ControllerBits {

using Boxes = std::array<bool, 8>; // box k ticked: bit k set

// Count and command bytes for the controller family of the dispatcher.
struct Command {
    quint8 count = 0;
    quint8 operation = 0;
    quint8 parameter = 0;
    quint8 value = 0;
    bool operator==(const Command&) const = default;
};

// Bits 0..3 and bits 4..7 of the configuration byte, each sent as its own data value.
quint8 configLow(const Boxes& boxes);
quint8 configHigh(const Boxes& boxes);
// Bit 7 never reaches the wire: a data value holds seven bits.
quint8 optionByte(const Boxes& boxes);

// Command 6 writes the active configuration, 7 the permanent one.
Command configCommand(const Boxes& boxes, bool permanent);
Command optionsCommand(const Boxes& boxes);

// Visibility after a status scan; an empty entry is left as it is.
struct PanelVisibility {
    bool configFrame = false;
    bool optionFrame = false;
    std::array<std::optional<bool>, 8> configBoxes;
    std::array<std::optional<bool>, 8> optionBoxes;
    bool operator==(const PanelVisibility&) const = default;
};
PanelVisibility panelVisibility(bool showConfig, bool showBaseBits, bool showNewBits);

// Boxes no controller offers: hidden from the start and never shown.
constexpr std::array<bool, 8> kConfigNeverShown{false, true, true, false, false, false, false, true};
constexpr std::array<bool, 8> kOptionNeverShown{true, false, true, true, false, false, false, true};

} // namespace ControllerBits
