// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Selector.h"

class QComboBox;

// A drop-down list whose items carry their selector item codes (as item data).
class ComboSelector final : public Selector {
public:
    explicit ComboSelector(const QComboBox& combo) : m_combo(combo) {}

    int count() const override;
    std::optional<int> selectedCode() const override;

    // Replaces the items and selects the given position, without emitting a user pick.
    static void fill(QComboBox& combo, const SelectorFill& fill);
    // The items as text and code, for tests and for the scan's own checks.
    static SelectorFill contents(const QComboBox& combo);

private:
    const QComboBox& m_combo;
};
