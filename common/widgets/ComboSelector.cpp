// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ComboSelector.h"

#include <QComboBox>
#include <QSignalBlocker>

int ComboSelector::count() const
{
    return m_combo.count();
}

std::optional<int> ComboSelector::selectedCode() const
{
    // The index is -1 when the list is empty or nothing is chosen.
    const int index = m_combo.currentIndex();
    if (index < 0)
        return std::nullopt;
    bool ok = false;
    // An item whose data does not convert to an int counts as no choice rather than code 0.
    const int code = m_combo.itemData(index).toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

void ComboSelector::fill(QComboBox& combo, const SelectorFill& fill)
{
    // Clearing, adding and selecting would each emit the combo's change signals; the blocker holds
    // them back until it goes out of scope, so listeners never take a refill for a user pick.
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (const SelectorItem& item : fill.items)
        combo.addItem(item.text, item.code);
    // A position past the new items selects nothing: selected 5 with 3 items gives -1.
    combo.setCurrentIndex(fill.selected < combo.count() ? fill.selected : -1);
}

SelectorFill ComboSelector::contents(const QComboBox& combo)
{
    SelectorFill out;
    for (int i = 0; i < combo.count(); ++i)
        out.items.push_back({combo.itemText(i), combo.itemData(i).toInt()});
    out.selected = combo.currentIndex();
    return out;
}
