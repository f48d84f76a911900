// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <vector>

// Group item codes of the track-module selector.
namespace KxItem {
constexpr int AllKXxx = -1;
constexpr int AllKXR = -2;
constexpr int AllWZLA = -3;
constexpr int AllKX60 = -4;
} // namespace KxItem

// Group item code of the peripheral selector.
namespace GxItem {
constexpr int All = -1;
}

struct SelectorItem {
    QString text;
    int code = 0;
    bool operator==(const SelectorItem&) const = default;
};

// A selector's new contents and the position to select (-1: nothing).
struct SelectorFill {
    std::vector<SelectorItem> items;
    int selected = -1;
    bool operator==(const SelectorFill&) const = default;
};

// Read-only view of a module selector, so logic can read the user's choice without widgets.
class Selector {
public:
    virtual ~Selector() = default;
    virtual int count() const = 0;
    // Item code of the chosen entry; empty when nothing is chosen.
    virtual std::optional<int> selectedCode() const = 0;
};
